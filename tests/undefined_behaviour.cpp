// SPDX-License-Identifier: MIT
// A known undefined behaviour, a signed overflow, which the undefined
// behaviour sanitizer must stop: unstopped, the program ends with status 0.
// Built only where the build promises that sanitizer.
#include <climits>

int main() {
    volatile int largest = INT_MAX;
    volatile int past = largest + 1;
    static_cast<void>(past);
    return 0;
}
