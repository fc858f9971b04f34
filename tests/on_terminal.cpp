// SPDX-License-Identifier: MIT
// Runs a program with a terminal as its standard streams and its controlling
// terminal, one that nobody types on, so that a read waits for ever, and of
// 100 rows by 300 columns, wider than a program may think worth filling. Writes
// to its own standard output all that the program wrote to the terminal,
// and exits with the program's exit status, or 124 where the program does
// not end within the seconds given, which it then kills. Linux only.
//
//   on_terminal SECONDS PROGRAM [ARGUMENT...]

// The POSIX calls, from the C headers that declare them.
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int usage_status = 2;
constexpr int timeout_status = 124;
constexpr int exec_status = 127;
constexpr int signal_status = 128;
constexpr std::size_t chunk = 4096;

// In the child: the terminal's other end becomes its controlling terminal
// and its three standard streams, and the program replaces it.
[[noreturn]] void start(const char *name, char *argv[]) {
    setsid();
    const int tty = open(name, O_RDWR);
    // sys/ioctl.h brings TIOCSCTTY from a kernel header not for including.
    // NOLINTNEXTLINE(misc-include-cleaner)
    if (tty < 0 || ioctl(tty, TIOCSCTTY, 0) != 0) {
        std::perror("on_terminal: terminal");
        _exit(exec_status);
    }
    for (int stream = 0; stream < 3; ++stream) {
        dup2(tty, stream);
    }
    if (tty > 2) {
        close(tty);
    }
    execvp(argv[0], argv);
    std::perror("on_terminal: exec");
    _exit(exec_status);
}

} // namespace

int main(int argc, char *argv[]) {
    if (argc < 3) {
        std::fputs("usage: on_terminal SECONDS PROGRAM [ARGUMENT...]\n",
                   stderr);
        return usage_status;
    }
    const std::chrono::seconds limit(std::strtol(argv[1], nullptr, 10));
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    const char *name =
        terminal < 0 || grantpt(terminal) != 0 || unlockpt(terminal) != 0
            ? nullptr
            : ptsname(terminal);
    if (name == nullptr) {
        std::perror("on_terminal: no terminal");
        return usage_status;
    }
    constexpr unsigned short rows = 100;
    constexpr unsigned short columns = 300;
    const winsize size = {rows, columns, 0, 0};
    // NOLINTNEXTLINE(misc-include-cleaner): as TIOCSCTTY above.
    if (ioctl(terminal, TIOCSWINSZ, &size) != 0) {
        std::perror("on_terminal: terminal size");
        return usage_status;
    }
    const pid_t child = fork();
    if (child < 0) {
        std::perror("on_terminal: fork");
        return usage_status;
    }
    if (child == 0) {
        close(terminal);
        start(name, argv + 2);
    }

    // Everything written to the terminal until the program has ended and
    // nothing is left to read, or the time is up.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    constexpr int poll_ms = 20;
    std::string said;
    int status = 0;
    bool ended = false;
    while (!ended && std::chrono::steady_clock::now() < deadline) {
        pollfd terminal_end = {terminal, POLLIN, 0};
        if (poll(&terminal_end, 1, poll_ms) > 0 &&
            (terminal_end.revents & POLLIN) != 0) {
            char buffer[chunk];
            const ssize_t got = read(terminal, buffer, sizeof buffer);
            if (got > 0) {
                said.append(buffer, static_cast<std::size_t>(got));
                continue;
            }
        }
        ended = waitpid(child, &status, WNOHANG) == child;
    }
    std::fwrite(said.data(), 1, said.size(), stdout);
    if (!ended) {
        kill(-child, SIGKILL);
        waitpid(child, &status, 0);
        std::fprintf(stderr,
                     "on_terminal: %s did not end within %lld s at a "
                     "terminal: does it wait for input?\n",
                     argv[2], static_cast<long long>(limit.count()));
        return timeout_status;
    }
    if (WIFSIGNALED(status)) {
        return signal_status + WTERMSIG(status);
    }
    return WEXITSTATUS(status);
}
