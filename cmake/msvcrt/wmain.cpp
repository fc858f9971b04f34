// SPDX-License-Identifier: MIT
// The entry point of a program with wmain (startup.h says why).

#include "startup.h"

int wmain(int argc, wchar_t *argv[], wchar_t *envp[]);

// Not checked: the cookie is drawn after it starts.
extern "C" __declspec(safebuffers) int wmainCRTStartup() {
    marks_start_c();
    int argc = 0;
    wchar_t **argv = nullptr;
    wchar_t **envp = nullptr;
    int mode = 0;
    if (__wgetmainargs(&argc, &argv, &envp, 0, &mode) < 0) {
        _amsg_exit(no_room_for_arguments);
    }
    marks_start_cpp();
    exit(wmain(argc, argv, envp));
}
