// SPDX-License-Identifier: MIT
// Each uses what the MSVC-style start-up layer does not support (USES
// names which), and must fail to link with a message that says so.

#if USES == 1
thread_local int counter = 0;
int main(int argc, char * /*argv*/[]) {
    counter += argc;
    return counter;
}
#elif USES == 2
struct base {
    virtual ~base() = default;
};
struct derived : base {};
int main(int argc, char * /*argv*/[]) {
    derived one;
    base other;
    base *either = argc > 1 ? static_cast<base *>(&one) : &other;
    return dynamic_cast<derived *>(either) != nullptr ? 1 : 0;
}
#elif USES == 3
struct held {
    virtual ~held() = default;
};
held *volatile kept = nullptr;
int main() {
    kept = new held;
    delete kept;
    return 0;
}
#endif
