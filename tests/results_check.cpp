// SPDX-License-Identifier: MIT
// Linked into the program beside its own code: a static object's constructor
// runs before main and its destructor after main returns, so what it checks
// is the work of the program as its start-up and exit run it. A failure says
// why on stderr and ends the process with status 1. A pass says so on
// stdout: a process that ends before the destructor runs (_Exit, quick_exit)
// says nothing, and that must not pass for success.

#include "marks.h"

#include <cinttypes>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct results {
    std::int32_t sum;
    float average;
};

// The table and results as the build states them apart from the program,
// in the file that a failure names for the maintainer who changes them
// (EXPECTED_FROM, which the build gives).
const std::int32_t expected_marks[] = {EXPECTED_MARKS};
static_assert(
    sizeof expected_marks / sizeof expected_marks[0] ==
        static_cast<std::size_t>(count),
    "the program's count of marks is not the expected table's" EXPECTED_FROM);
constexpr results before_main = {0, 0.0F};
constexpr results after_main = {EXPECTED_SUM, EXPECTED_AVERAGE};

std::uint32_t bits(float value) {
    std::uint32_t word = 0;
    std::memcpy(&word, &value, sizeof word);
    return word;
}

// Reports every difference, then fails the process if there was one.
void check(const char *when, const results &expected) {
    bool failed = false;
    for (std::int32_t i = 0; i < count; ++i) {
        if (marks[i] != expected_marks[i]) {
            std::fprintf(stderr,
                         "results check, %s: marks[%" PRId32 "] is %" PRId32
                         ", expected %" PRId32 EXPECTED_FROM "\n",
                         when, i, marks[i], expected_marks[i]);
            failed = true;
        }
    }
    if (sum != expected.sum) {
        std::fprintf(stderr,
                     "results check, %s: sum is %" PRId32
                     ", expected %" PRId32 EXPECTED_FROM "\n",
                     when, sum, expected.sum);
        failed = true;
    }
    // Bit for bit: 24.0000019 must not pass for 24.0, nor -0.0 for 0.0.
    if (bits(average) != bits(expected.average)) {
        std::fprintf(stderr,
                     "results check, %s: average is %.9g (0x%08" PRIX32
                     "), expected %.9g (0x%08" PRIX32 ")" EXPECTED_FROM "\n",
                     when, static_cast<double>(average), bits(average),
                     static_cast<double>(expected.average),
                     bits(expected.average));
        failed = true;
    }
    if (failed) {
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
}

struct results_check {
    results_check() { check("before main", before_main); }
    ~results_check() {
        check("after main", after_main);
        std::fputs(RESULTS_CHECK_PASSED "\n", stdout);
        std::fflush(stdout);
    }
};

const results_check checker;

} // namespace
