// SPDX-License-Identifier: MIT
// Prints what Windows reports of the version resource of the file named on
// the command line, as the file's Properties show it: the fixed part
// (versions, flags, system, type), then the strings, one "name: value" line
// each; and then the settings of the file's manifest, as the loader applies
// them, and its text. Fails where the loader cannot apply the manifest.

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <initializer_list>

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

BOOL CALLBACK count_resource(HMODULE /*image*/, LPCWSTR /*type*/,
                             LPWSTR /*name*/, LONG_PTR count) {
    ++*reinterpret_cast<int *>(count);
    return TRUE;
}

const char *run_level_name(ACTCTX_REQUESTED_RUN_LEVEL level) {
    switch (level) {
    case ACTCTX_RUN_LEVEL_AS_INVOKER:
        return "asInvoker";
    case ACTCTX_RUN_LEVEL_HIGHEST_AVAILABLE:
        return "highestAvailable";
    case ACTCTX_RUN_LEVEL_REQUIRE_ADMIN:
        return "requireAdministrator";
    default:
        return "(none)";
    }
}

// The manifest as the loader applies it: Windows makes an activation context
// of it as it starts the program, and what that context holds is what it
// obeys; a setting it does not know, or a manifest it cannot read, is not
// there.
int print_manifest(const wchar_t *file) {
    HMODULE image = LoadLibraryExW(file, nullptr,
                                   LOAD_LIBRARY_AS_DATAFILE |
                                       LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (image == nullptr) {
        std::fprintf(stderr, "cannot load: error %lu\n", GetLastError());
        return 1;
    }
    int manifests = 0;
    EnumResourceNamesW(image, MAKEINTRESOURCEW(24), count_resource,
                       reinterpret_cast<LONG_PTR>(&manifests));
    std::printf("manifests: %d\n", manifests);
    // Its text, last: Wine accepts what Windows refuses, a version of fewer
    // than four parts among it.
    HRSRC found =
        FindResourceW(image, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    HGLOBAL loaded = found == nullptr ? nullptr : LoadResource(image, found);
    const void *text = loaded == nullptr ? nullptr : LockResource(loaded);
    static char manifest[16384];
    const DWORD length = text == nullptr ? 0 : SizeofResource(image, found);
    if (text != nullptr && length < sizeof manifest) {
        std::memcpy(manifest, text, length);
    }
    FreeLibrary(image);

    ACTCTXW request = {};
    request.cbSize = sizeof request;
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = file;
    request.lpResourceName = MAKEINTRESOURCEW(1);
    HANDLE context = CreateActCtxW(&request);
    if (context == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "the manifest is not applied: error %lu\n",
                     GetLastError());
        return 1;
    }

    ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION level = {};
    SIZE_T written = 0;
    if (QueryActCtxW(0, context, nullptr,
                     RunlevelInformationInActivationContext, &level,
                     sizeof level, &written)) {
        std::printf("run level: %s, UI access: %lu\n",
                    run_level_name(level.RunLevel), level.UiAccess);
    }

    // Windows 10 and later, and Wine, write each element with the version
    // it was tested for: a layout newer than mingw-w64 10's headers.
    struct compatibility_element {
        GUID id;
        ACTCTX_COMPATIBILITY_ELEMENT_TYPE type;
        ULONGLONG max_version_tested;
    };
    struct {
        DWORD count;
        compatibility_element elements[16];
    } compatibility = {};
    if (QueryActCtxW(0, context, nullptr,
                     CompatibilityInformationInActivationContext,
                     &compatibility, sizeof compatibility, &written)) {
        for (DWORD i = 0; i < compatibility.count && i < 16; ++i) {
            const compatibility_element &element = compatibility.elements[i];
            if (element.type != ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS) {
                continue;
            }
            const GUID &id = element.id;
            std::printf("supported OS: {%08lx-%04x-%04x-%02x%02x-"
                        "%02x%02x%02x%02x%02x%02x}\n",
                        id.Data1, id.Data2, id.Data3, id.Data4[0], id.Data4[1],
                        id.Data4[2], id.Data4[3], id.Data4[4], id.Data4[5],
                        id.Data4[6], id.Data4[7]);
        }
    }

    wchar_t page[64] = {};
    if (QueryActCtxSettingsW(
            0, context,
            L"http://schemas.microsoft.com/SMI/2019/WindowsSettings",
            L"activeCodePage", page, sizeof page / sizeof page[0], &written)) {
        print_line(L"active code page", page);
    } else {
        print_line(L"active code page", L"(none)");
    }
    ReleaseActCtx(context);
    std::printf("manifest text:\n%s\n", manifest);
    return 0;
}

} // namespace

int wmain(int argc, wchar_t *argv[]) {
    if (argc != 2) {
        std::fputs("usage: version_info FILE\n", stderr);
        return 2;
    }
    // A version resource is a few kilobytes; this holds any.
    static unsigned char info[65536];
    DWORD unused = 0;
    const DWORD size = GetFileVersionInfoSizeW(argv[1], &unused);
    if (size == 0 || size > sizeof info ||
        !GetFileVersionInfoW(argv[1], 0, size, info)) {
        std::fprintf(stderr, "no version resource: error %lu\n",
                     GetLastError());
        return 1;
    }

    void *found = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(info, L"\\", &found, &length) ||
        length < sizeof(VS_FIXEDFILEINFO)) {
        std::fputs("no fixed file information\n", stderr);
        return 1;
    }
    const auto *fixed = static_cast<const VS_FIXEDFILEINFO *>(found);
    print_version("file version", fixed->dwFileVersionMS,
                  fixed->dwFileVersionLS);
    print_version("product version", fixed->dwProductVersionMS,
                  fixed->dwProductVersionLS);
    std::printf("file flags mask: 0x%lx\n", fixed->dwFileFlagsMask);
    std::printf("file flags: 0x%lx\n", fixed->dwFileFlags);
    std::printf("file system: 0x%lx\n", fixed->dwFileOS);
    std::printf("file type: 0x%lx\n", fixed->dwFileType);

    // The strings stand under the first language and code page listed.
    if (!VerQueryValueW(info, L"\\VarFileInfo\\Translation", &found, &length) ||
        length < 2 * sizeof(WORD)) {
        std::fputs("no translation\n", stderr);
        return 1;
    }
    const auto *translation = static_cast<const WORD *>(found);
    for (const wchar_t *name :
         {L"CompanyName", L"FileDescription", L"FileVersion", L"InternalName",
          L"LegalCopyright", L"OriginalFilename", L"PrivateBuild",
          L"ProductName", L"ProductVersion"}) {
        wchar_t path[128] = {};
        std::swprintf(path, sizeof path / sizeof path[0],
                      L"\\StringFileInfo\\%04x%04x\\%ls", translation[0],
                      translation[1], name);
        if (VerQueryValueW(info, path, &found, &length) && length > 0) {
            print_line(name, static_cast<const wchar_t *>(found));
        } else {
            print_line(name, L"(none)");
        }
    }
    return print_manifest(argv[1]);
}
