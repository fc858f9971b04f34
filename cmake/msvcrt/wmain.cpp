// SPDX-License-Identifier: MIT
// The entry point of a program with wmain (startup.h says why).

#include "startup.h"

int wmain(int argc, wchar_t *argv[], wchar_t *envp[]);

extern "C" int wmainCRTStartup() {
    int argc = 0;
    wchar_t **argv = nullptr;
    wchar_t **envp = nullptr;
    int mode = 0;
    __security_cookie ^= __builtin_ia32_rdtsc();
    __wgetmainargs(&argc, &argv, &envp, 0, &mode);
    _initterm(&first_initialiser, &last_initialiser);
    exit(wmain(argc, argv, envp));
}
