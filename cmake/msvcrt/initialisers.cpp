// SPDX-License-Identifier: MIT
// The bounds of the C++ initialisers, atexit and _Exit (startup.h says why).

#include "startup.h"

extern "C" {

// The linker sorts the sections .CRT$XC* by name: what the compiler puts in
// .CRT$XCU lies between these two.
#pragma section(".CRT$XCA", read)
#pragma section(".CRT$XCZ", read)
__declspec(allocate(".CRT$XCA")) initialiser first_initialiser = nullptr;
__declspec(allocate(".CRT$XCZ")) initialiser last_initialiser = nullptr;

int __cdecl atexit(void(__cdecl *function)()) {
    return _onexit(reinterpret_cast<exit_function>(function)) == nullptr ? -1
                                                                         : 0;
}

[[noreturn]] void __cdecl _Exit(int status) { _exit(status); }

// The buffer security check's cookie, which the entry points draw anew
// before any code they run uses it.
unsigned long long __security_cookie = 0x2B992DDFA232ULL;

void __cdecl __security_check_cookie(unsigned long long cookie) {
    if (cookie != __security_cookie) {
        _exit(3);
    }
}
}
