// SPDX-License-Identifier: MIT
// Prints what Windows reports of the version resource of the file named on
// the command line, as the file's Properties show it: the fixed part
// (versions, flags, system, type), then the strings, one "name: value" line
// each; and then the file's manifest, as the loader reads it.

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

// The manifest that the loader applies as it starts the program.
int print_manifest(const wchar_t *file) {
    HMODULE image = LoadLibraryExW(file, nullptr,
                                   LOAD_LIBRARY_AS_DATAFILE |
                                       LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (image == nullptr) {
        std::fprintf(stderr, "cannot load: error %lu\n", GetLastError());
        return 1;
    }
    HRSRC found =
        FindResourceW(image, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    HGLOBAL loaded = found == nullptr ? nullptr : LoadResource(image, found);
    const void *text = loaded == nullptr ? nullptr : LockResource(loaded);
    if (text == nullptr) {
        std::fputs("manifest: (none)\n", stdout);
    } else {
        std::fputs("manifest:\n", stdout);
        std::fwrite(text, 1, SizeofResource(image, found), stdout);
        std::fputs("\n", stdout);
    }
    FreeLibrary(image);
    return 0;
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
    std::printf("file flags: 0x%lx\n",
                fixed->dwFileFlags & fixed->dwFileFlagsMask);
    std::printf("file system: 0x%lx\n", fixed->dwFileOS);
    std::printf("file type: 0x%lx\n", fixed->dwFileType);

    // The strings stand under the first language and code page listed.
    if (!VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", &found,
                        &length) ||
        length < 2 * sizeof(WORD)) {
        std::fputs("no translation\n", stderr);
        return 1;
    }
    const auto *translation = static_cast<const WORD *>(found);
    for (const wchar_t *name :
         {L"CompanyName", L"FileDescription", L"FileVersion", L"InternalName",
          L"LegalCopyright", L"OriginalFilename", L"ProductName",
          L"ProductVersion"}) {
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
    return print_manifest(argv[1]);
}
