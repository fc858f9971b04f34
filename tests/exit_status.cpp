// SPDX-License-Identifier: MIT
// Built as marks is, this program's entry function returns the status that
// its one argument gives in decimal: the start-up must end the process with
// it unchanged. Built with EXIT_STATUS_WIDE, the entry function is wmain.
// Any other command line, such as a start-up that read no arguments would
// give it, ends it with status 125.

namespace {

constexpr int not_told = 125;

template <typename character> int told(int argc, character *argv[]) {
    if (argc != 2 || argv == nullptr || argv[1] == nullptr ||
        argv[2] != nullptr || argv[1][0] == 0) {
        return not_told;
    }
    int status = 0;
    constexpr int base = 10;
    constexpr int largest = 255;
    for (const character *digit = argv[1]; *digit != 0; ++digit) {
        if (*digit < '0' || *digit > '9' || status > largest) {
            return not_told;
        }
        status = status * base + static_cast<int>(*digit - '0');
    }
    return status;
}

} // namespace

#if defined(EXIT_STATUS_WIDE)
int wmain(int argc, wchar_t *argv[]) { return told(argc, argv); }
#else
int main(int argc, char *argv[]) { return told(argc, argv); }
#endif
