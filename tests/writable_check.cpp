// SPDX-License-Identifier: MIT
// Linked into the program beside its own code: after main returns, a static
// object's destructor writes an entry of the table and puts it back, as code
// linked into the program may. The table is the program's writable state,
// not a constant: in read-only pages the write ends the process by a fault,
// and the line that says it passed is never written.

#include "marks.h"

#include <cstdint>
#include <cstdio>

namespace {

struct writable_check {
    writable_check() = default;
    writable_check(const writable_check &) = delete;
    writable_check &operator=(const writable_check &) = delete;
    ~writable_check() {
        volatile std::int32_t &first = marks[0];
        const std::int32_t kept = first;
        first = -kept;
        first = kept;
        std::fputs(WRITABLE_CHECK_PASSED "\n", stdout);
        std::fflush(stdout);
    }
};

const writable_check checker;

} // namespace
