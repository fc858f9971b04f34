// SPDX-License-Identifier: MIT
// The entry point of a program with main (startup.h says why).

#include "startup.h"

int main(int argc, char *argv[], char *envp[]);

extern "C" int mainCRTStartup() {
    int argc = 0;
    char **argv = nullptr;
    char **envp = nullptr;
    int mode = 0;
    __security_cookie ^= __builtin_ia32_rdtsc();
    __getmainargs(&argc, &argv, &envp, 0, &mode);
    _initterm(&first_initialiser, &last_initialiser);
    exit(main(argc, argv, envp));
}
