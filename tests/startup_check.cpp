// SPDX-License-Identifier: MIT
// What the MSVC-style start-up layer promises (cmake/msvcrt/startup.h), seen
// from a program linked with it. Without arguments: each stage of the
// start-up and exit notes its turn, and the last, a terminator, prints the
// order it saw. With "cookie": prints the buffer security check's cookie.
// With "overrun": writes past the end of a buffer on the stack, which the
// check must stop before the function returns; it prints "returned" if not.

#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" unsigned long long __security_cookie;

namespace {

char order[128] = "";
bool report = false;

void note(const char *stage) {
    if (order[0] != '\0') {
        std::strncat(order, ", ", sizeof order - std::strlen(order) - 1);
    }
    std::strncat(order, stage, sizeof order - std::strlen(order) - 1);
}

int __cdecl c_initialiser() {
    note("C");
    return 0;
}
void __cdecl pre_terminator() { note("pre-terminators"); }
void __cdecl terminator() {
    note("terminators");
    if (report) {
        std::puts(order);
        std::fflush(stdout);
    }
}

struct cpp_initialiser {
    cpp_initialiser() { note("C++"); }
};
const cpp_initialiser initialised;

// Where the platform's start-up looks for them, as a program of its own may
// put them.
#pragma section(".CRT$XIU", read)
#pragma section(".CRT$XPU", read)
#pragma section(".CRT$XTU", read)
[[gnu::used]]
__declspec(allocate(".CRT$XIU")) int(__cdecl *const at_c)() = c_initialiser;
[[gnu::used]]
__declspec(allocate(".CRT$XPU")) void(__cdecl *const at_pre)() = pre_terminator;
[[gnu::used]]
__declspec(allocate(".CRT$XTU")) void(__cdecl *const at_term)() = terminator;

[[gnu::noinline]] void overrun(const char *text, std::size_t length) {
    char buffer[16];
    // Through a pointer that the compiler cannot follow, so that it neither
    // bounds the writes nor puts the text in the buffer's place.
    char *volatile into = buffer;
    for (std::size_t at = 0; at < length; ++at) {
        into[at] = text[at];
    }
    std::puts(buffer);
}

} // namespace

int main(int argc, char *argv[]) {
    if (argc == 2 && std::strcmp(argv[1], "cookie") == 0) {
        std::printf("%016llx\n", __security_cookie);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "overrun") == 0) {
        static const char text[64] = "far more than sixteen characters, to "
                                     "overwrite the cookie";
        overrun(text, argc * sizeof text / 2);
        std::puts("returned");
        return 0;
    }
    note("main");
    report = true;
    std::atexit([] { note("atexit"); });
    return 0;
}
