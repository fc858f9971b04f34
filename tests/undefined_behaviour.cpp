// SPDX-License-Identifier: MIT
// Known undefined behaviours, one of each kind that the undefined behaviour
// sanitizer enables, the one named by the first argument, which that
// sanitizer must stop: unstopped, or with a name it does not know, the
// program ends with status 0. Each value is read from a volatile, so that
// the optimiser cannot fold the fault away. Built only where the build
// promises that sanitizer.
#include <climits>
#include <cstring>

int main(int argc, char **argv) {
    const char *fault = argc > 1 ? argv[1] : "";
    volatile int largest = INT_MAX;
    volatile int width = 32;
    volatile int index = 4;
    volatile double huge = 1e300;
    int table[4] = {};
    volatile int result = 0;
    if (std::strcmp(fault, "signed-integer-overflow") == 0) {
        result = largest + 1;
    } else if (std::strcmp(fault, "shift") == 0) {
        result = 1 << width;
    } else if (std::strcmp(fault, "bounds") == 0) {
        result = table[index];
    } else if (std::strcmp(fault, "float-cast-overflow") == 0) {
        result = static_cast<int>(huge);
    }
    static_cast<void>(result);
    return 0;
}
