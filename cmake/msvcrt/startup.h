// SPDX-License-Identifier: MIT
// The static part of MSVC's C runtime that each executable links, which
// Wine's import library for msvcrt.dll does not hold: the entry points,
// which run the C++ initialisers before main and, through exit, what was
// registered with atexit after it; and atexit and _Exit, which msvcrt.dll
// lacks; and the buffer security check's cookie. A library of one object
// each, so that an executable links the entry point it needs.

#ifndef MARKS_MSVCRT_STARTUP_H
#define MARKS_MSVCRT_STARTUP_H

using initialiser = void(__cdecl *)();
using exit_function = int(__cdecl *)();

// msvcrt.dll's own, declared here: its headers declare atexit and _Exit as
// msvcrt.dll's too.
extern "C" {
[[noreturn]] void __cdecl exit(int);
[[noreturn]] void __cdecl _exit(int);
exit_function __cdecl _onexit(exit_function);
void __cdecl __getmainargs(int *, char ***, char ***, int, int *);
void __cdecl __wgetmainargs(int *, wchar_t ***, wchar_t ***, int, int *);
void __cdecl _initterm(initialiser *, initialiser *);
extern initialiser first_initialiser;
extern initialiser last_initialiser;
extern unsigned long long __security_cookie;
}

#endif
