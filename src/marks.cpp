// SPDX-License-Identifier: MIT
// marks: totals a fixed table of marks and keeps the total and the integer
// average in place, where code linked into the program can read them.

#include "marks.h"

#include <cstdint>
#include <limits>

static_assert(std::numeric_limits<float>::is_iec559 && sizeof(float) == 4,
              "average must be a 32-bit IEEE 754 float");

// Nothing in the program reads these after main; code linked beside it and
// debuggers do: `used` keeps them global and written even when the whole
// program is optimised at link time. cl.exe has no such attribute, and warns
// of one it does not know. The table is writable data, not a constant: it
// is part of the program's state.
#if __has_cpp_attribute(gnu::used)
#define KEPT [[gnu::used]]
#else
#define KEPT
#endif
// NOLINTNEXTLINE(readability-magic-numbers): the marks are the data itself.
KEPT std::int32_t marks[count] = {12, 32, 45, 13, 19};
KEPT std::int32_t sum;
KEPT float average;

int main(int /*argc*/, char * /*argv*/[], char * /*envp*/[]) {
    // Accumulate onto sum as it stands: zero-initialised, it starts at 0.
    for (std::int32_t i = 0; i < count; ++i) {
        sum += marks[i];
    }
    // The quotient is truncated before the conversion: the fraction is lost.
    // NOLINTNEXTLINE(bugprone-integer-division): the integer mean is meant.
    average = static_cast<float>(sum / count);
    return 0;
}
