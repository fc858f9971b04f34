// SPDX-License-Identifier: MIT
// A known finding, a read past an array's end, on which each analyser of the
// analyse preset must fail: never built, only analysed.
int main() {
    const int marks[2] = {1, 2};
    return marks[2];
}
