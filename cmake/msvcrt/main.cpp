// SPDX-License-Identifier: MIT
// The entry point of a program with main (startup.h says why).

#include "startup.h"

int main(int argc, char *argv[], char *envp[]);

// Not checked: the cookie is drawn after it starts.
extern "C" __declspec(safebuffers) int mainCRTStartup() {
    marks_start_c();
    int argc = 0;
    char **argv = nullptr;
    char **envp = nullptr;
    int mode = 0;
    if (__getmainargs(&argc, &argv, &envp, 0, &mode) < 0) {
        _amsg_exit(no_room_for_arguments);
    }
    marks_start_cpp();
    exit(main(argc, argv, envp));
}
