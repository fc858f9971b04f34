// SPDX-License-Identifier: MIT
// The table of marks and the two results, shared by name with any code
// linked into the program.

#ifndef MARKS_MARKS_H
#define MARKS_MARKS_H

#include <cstdint>

// Bounds the loop over the table and divides its total.
constexpr std::int32_t count = 5;

extern std::int32_t marks[count];
extern std::int32_t sum;
extern float average;

#endif
