// Linked into the program beside its own code: a static object's constructor
// runs before main and its destructor after main returns, so the program's
// own start-up and exit are what the check sees. A failure ends the process
// with status 1 and says why on stderr.

#include "marks.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const std::int32_t expected_marks[count] = {12, 32, 45, 13, 19};
constexpr std::int32_t expected_sum = 121;
constexpr float expected_average = 24.0F;

bool failed = false;

std::uint32_t bits(float value) {
    std::uint32_t word = 0;
    std::memcpy(&word, &value, sizeof word);
    return word;
}

void check_marks(const char *when) {
    for (std::int32_t i = 0; i < count; ++i) {
        if (marks[i] != expected_marks[i]) {
            std::fprintf(stderr,
                         "results check, %s: marks[%" PRId32 "] is %" PRId32
                         ", expected %" PRId32 "\n",
                         when, i, marks[i], expected_marks[i]);
            failed = true;
        }
    }
}

void check_results(const char *when, std::int32_t want_sum,
                   float want_average) {
    if (sum != want_sum) {
        std::fprintf(stderr,
                     "results check, %s: sum is %" PRId32 ", expected %" PRId32
                     "\n",
                     when, sum, want_sum);
        failed = true;
    }
    // Bit for bit: 24.0000019 or -0.0 must not pass for 24.0 or 0.0.
    if (bits(average) != bits(want_average)) {
        std::fprintf(stderr,
                     "results check, %s: average is %.9g (0x%08" PRIX32
                     "), expected %.9g (0x%08" PRIX32 ")\n",
                     when, static_cast<double>(average), bits(average),
                     static_cast<double>(want_average), bits(want_average));
        failed = true;
    }
}

void finish() {
    if (failed) {
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
}

struct results_check {
    results_check() {
        check_marks("before main");
        check_results("before main", 0, 0.0F);
        finish();
    }
    ~results_check() {
        check_marks("after main");
        check_results("after main", expected_sum, expected_average);
        finish();
    }
    results_check(const results_check &) = delete;
    results_check &operator=(const results_check &) = delete;
    results_check(results_check &&) = delete;
    results_check &operator=(results_check &&) = delete;
};

const results_check check;

} // namespace
