// SPDX-License-Identifier: MIT
// A known address error, a read past the end of a heap block, which the
// address sanitizer must stop: unstopped, the program ends with status 0.
// Built only where the build promises that sanitizer.
int main() {
    volatile int *marks = new int[2]{};
    volatile int index = 2;
    volatile int past = marks[index];
    static_cast<void>(past);
    delete[] marks;
    return 0;
}
