// SPDX-License-Identifier: MIT
// The static part of MSVC's C runtime that each executable links, which
// Wine's import library for msvcrt.dll does not hold. In the order the
// entry points run it: the buffer security check's cookie, drawn at random;
// the console application type; the C initialisers (.CRT$XI*); the
// arguments; the C++ initialisers (.CRT$XC*); main or wmain, whose result
// exit takes as the process's status; after what atexit registered, the
// pre-terminators (.CRT$XP*) and terminators (.CRT$XT*). Besides: atexit
// and _Exit, which msvcrt.dll lacks, and the check of the cookie, which ends
// the process at once with STATUS_STACK_BUFFER_OVERRUN. A library of one
// object each, so that an executable links the entry point it needs.
//
// Not supported, and a program that needs one fails to link with an
// undefined symbol that names it: thread-local storage (thread_local), the
// C++ runtime's sized and aligned new and delete (msvcrt.dll has the plain
// ones), and run-time type information, which exceptions need too.

#ifndef MARKS_MSVCRT_STARTUP_H
#define MARKS_MSVCRT_STARTUP_H

using initialiser = void(__cdecl *)();
using c_initialiser = int(__cdecl *)();
using exit_function = int(__cdecl *)();

// msvcrt.dll's own, declared here: its headers declare atexit and _Exit as
// msvcrt.dll's too.
extern "C" {
[[noreturn]] void __cdecl exit(int);
[[noreturn]] void __cdecl _exit(int);
[[noreturn]] void __cdecl _amsg_exit(int);
exit_function __cdecl _onexit(exit_function);
int __cdecl __getmainargs(int *, char ***, char ***, int, int *);
int __cdecl __wgetmainargs(int *, wchar_t ***, wchar_t ***, int, int *);
void __cdecl __set_app_type(int);
void __cdecl __security_init_cookie();
// Before the arguments are read: the cookie, the application type, the
// terminators' turn at exit, and the C initialisers.
void __cdecl marks_start_c();
// Once the arguments are read: the C++ initialisers.
void __cdecl marks_start_cpp();
}

// The run-time error that __getmainargs' failure reports: no room for the
// arguments.
constexpr int no_room_for_arguments = 8;

#endif
