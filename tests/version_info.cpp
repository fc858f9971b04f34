// SPDX-License-Identifier: MIT
// Prints what Windows reports of the version resource of the file named on
// the command line, as the file's Properties show it: the fixed file and
// product versions, then the strings, one "name: value" line each.

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <vector>

namespace {

void print_line(const wchar_t *name, const wchar_t *value) {
    char name_text[64] = {};
    char value_text[512] = {};
    WideCharToMultiByte(CP_UTF8, 0, name, -1, name_text, sizeof name_text,
                        nullptr, nullptr);
    WideCharToMultiByte(CP_UTF8, 0, value, -1, value_text, sizeof value_text,
                        nullptr, nullptr);
    std::printf("%s: %s\n", name_text, value_text);
}

void print_version(const char *name, DWORD most, DWORD least) {
    std::printf("%s: %u.%u.%u.%u\n", name, HIWORD(most), LOWORD(most),
                HIWORD(least), LOWORD(least));
}

} // namespace

int wmain(int argc, wchar_t *argv[]) {
    if (argc != 2) {
        std::fputs("usage: version_info FILE\n", stderr);
        return 2;
    }
    DWORD unused = 0;
    const DWORD size = GetFileVersionInfoSizeW(argv[1], &unused);
    std::vector<unsigned char> info(size);
    if (size == 0 || !GetFileVersionInfoW(argv[1], 0, size, info.data())) {
        std::fprintf(stderr, "no version resource: error %lu\n",
                     GetLastError());
        return 1;
    }

    void *found = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(info.data(), L"\\", &found, &length) ||
        length < sizeof(VS_FIXEDFILEINFO)) {
        std::fputs("no fixed file information\n", stderr);
        return 1;
    }
    const auto *fixed = static_cast<const VS_FIXEDFILEINFO *>(found);
    print_version("file version", fixed->dwFileVersionMS,
                  fixed->dwFileVersionLS);
    print_version("product version", fixed->dwProductVersionMS,
                  fixed->dwProductVersionLS);

    // The strings stand under the first language and code page listed.
    if (!VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", &found,
                        &length) ||
        length < 2 * sizeof(WORD)) {
        std::fputs("no translation\n", stderr);
        return 1;
    }
    const auto *translation = static_cast<const WORD *>(found);
    for (const wchar_t *name :
         {L"FileDescription", L"FileVersion", L"OriginalFilename",
          L"ProductName", L"ProductVersion"}) {
        wchar_t path[128] = {};
        std::swprintf(path, sizeof path / sizeof path[0],
                      L"\\StringFileInfo\\%04x%04x\\%ls", translation[0],
                      translation[1], name);
        if (VerQueryValueW(info.data(), path, &found, &length) && length > 0) {
            print_line(name, static_cast<const wchar_t *>(found));
        } else {
            print_line(name, L"(none)");
        }
    }
    return 0;
}
