// SPDX-License-Identifier: MIT
// The buffer security check's cookie (startup.h says why).

#include "startup.h"

extern "C" {

int __cdecl rand_s(unsigned int *);

namespace {
// The platform's value before the draw: a check against it alone means the
// cookie was never drawn.
constexpr unsigned long long unset_cookie = 0x00002B992DDFA232ULL;
} // namespace

unsigned long long __security_cookie = unset_cookie;

// From the system's random numbers (rand_s, as msvcrt.dll gives it); where
// they fail, the time stamp counter and where the stack lies. Its top 16 bits
// are clear, as the platform's are, so that a string overrun cannot forge
// it. Not itself checked: the cookie changes under it.
__declspec(safebuffers) void __cdecl __security_init_cookie() {
    unsigned int low = 0;
    unsigned int high = 0;
    unsigned long long cookie = 0;
    if (rand_s(&low) == 0 && rand_s(&high) == 0) {
        cookie = (static_cast<unsigned long long>(high) << 32U) | low;
    } else {
        cookie = __builtin_ia32_rdtsc() ^
                 reinterpret_cast<unsigned long long>(&cookie);
    }
    cookie &= 0x0000FFFFFFFFFFFFULL;
    if (cookie == unset_cookie || cookie == 0) {
        cookie = unset_cookie + 1;
    }
    __security_cookie = cookie;
}

// The stack is overrun: nothing more of the process may run, not even the
// handlers of exit or of the DLLs. The platform's fail-fast ends it at once
// with STATUS_STACK_BUFFER_OVERRUN (0xC0000409).
void __cdecl __security_check_cookie(unsigned long long cookie) {
    if (cookie != __security_cookie) {
        constexpr unsigned int stack_cookie_check_failure = 2;
        __fastfail(stack_cookie_check_failure);
    }
}
}
