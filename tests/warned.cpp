// SPDX-License-Identifier: MIT
// A known warning of the strict ones (-Wconversion), on which a build that
// makes warnings errors must fail: built by the warnings check alone.
int narrowed(long long value) { return value; }

int main() { return narrowed(0); }
