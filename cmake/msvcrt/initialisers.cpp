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
    return _onexit(reinterpret_cast<exit_function>(function)) == nullptr ? -1 : 0;
}

[[noreturn]] void __cdecl _Exit(int status) { _exit(status); }
}
