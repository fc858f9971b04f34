// SPDX-License-Identifier: MIT
// The yardstick for the cost check: a program that does nothing, built with
// the same compiler and options as marks.
int main() { return 0; }
