// SPDX-License-Identifier: MIT
// The initialisers and terminators, atexit and _Exit (startup.h says why).

#include "startup.h"

// The linker sorts the sections .CRT$X* by name: what the compiler or a
// program puts in .CRT$XIU, .CRT$XCU, .CRT$XPU or .CRT$XTU lies between the
// bounds of its kind.
#pragma section(".CRT$XIA", read)
#pragma section(".CRT$XIZ", read)
#pragma section(".CRT$XCA", read)
#pragma section(".CRT$XCZ", read)
#pragma section(".CRT$XPA", read)
#pragma section(".CRT$XPZ", read)
#pragma section(".CRT$XTA", read)
#pragma section(".CRT$XTZ", read)

namespace {

__declspec(allocate(".CRT$XIA")) const c_initialiser first_c = nullptr;
__declspec(allocate(".CRT$XIZ")) const c_initialiser last_c = nullptr;
__declspec(allocate(".CRT$XCA")) const initialiser first_cpp = nullptr;
__declspec(allocate(".CRT$XCZ")) const initialiser last_cpp = nullptr;
__declspec(allocate(".CRT$XPA")) const initialiser first_pre = nullptr;
__declspec(allocate(".CRT$XPZ")) const initialiser last_pre = nullptr;
__declspec(allocate(".CRT$XTA")) const initialiser first_term = nullptr;
__declspec(allocate(".CRT$XTZ")) const initialiser last_term = nullptr;

// The bounds are never read but through their addresses: the walk must not
// be folded away.
template <typename function>
void run(const function *from, const function *to) {
    for (const volatile function *at = from + 1; at < to; ++at) {
        if (*at != nullptr) {
            (*at)();
        }
    }
}

// Registered before anything else is, so that exit calls it last.
int __cdecl terminate() {
    run(&first_pre, &last_pre);
    run(&first_term, &last_term);
    return 0;
}

} // namespace

extern "C" {

void __cdecl marks_start_c() {
    __security_init_cookie();
    constexpr int console_application = 1;
    __set_app_type(console_application);
    _onexit(terminate);
    // A C initialiser that fails stops the program, as the platform's
    // start-up does.
    for (const volatile c_initialiser *at = &first_c + 1; at < &last_c; ++at) {
        if (*at != nullptr) {
            const int status = (*at)();
            if (status != 0) {
                exit(status);
            }
        }
    }
}

void __cdecl marks_start_cpp() { run(&first_cpp, &last_cpp); }

int __cdecl atexit(void(__cdecl *function)()) {
    return _onexit(reinterpret_cast<exit_function>(function)) == nullptr ? -1
                                                                         : 0;
}

[[noreturn]] void __cdecl _Exit(int status) { _exit(status); }
}
