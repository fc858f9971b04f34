// SPDX-License-Identifier: MIT
// Runs a program with an argument vector that holds nothing, not even its
// name, as execve allows, and the environment this one was given; Linux
// since 5.18 passes one empty argument in its place. Linux only.
//
//   empty_argv PROGRAM

#include <unistd.h>

#include <cstdio>

namespace {
constexpr int usage_status = 2;
constexpr int exec_status = 127;
} // namespace

int main(int argc, char *argv[]) {
    if (argc != 2) {
        std::fputs("usage: empty_argv PROGRAM\n", stderr);
        return usage_status;
    }
    char *none[] = {nullptr};
    execve(argv[1], none, environ);
    std::perror("empty_argv: exec");
    return exec_status;
}
