/* What the installer test asks of Windows from inside the Wine prefix:
 *   InstallerProbe shortcut LNK-FILE   prints the shortcut's target path
 *   InstallerProbe close TITLE         waits up to 20 s for a visible top-level
 *                                      window titled exactly TITLE and asks it
 *                                      to close (WM_CLOSE, as the close box does)
 *   InstallerProbe keys KEY...         prints every key below each KEY (HKLM\...
 *                                      or HKCU\..., 64-bit view) and each of
 *                                      their values' names, one a line: what an
 *                                      install added or an uninstall left shows
 *                                      in a comparison, in one process instead
 *                                      of one reg.exe per key
 * Exit code 0 on success, 1 with a message otherwise, 2 on a usage error. */
#define COBJMACROS
#include <windows.h>

#include <shlobj.h>
#include <stdio.h>
#include <wchar.h>

static int PrintShortcutTarget(const wchar_t *file) {
    wchar_t target[MAX_PATH];
    IShellLinkW *link = NULL;
    IPersistFile *persist = NULL;
    HRESULT result = CoInitialize(NULL);
    if (SUCCEEDED(result))
        result = CoCreateInstance(&CLSID_ShellLink, NULL, CLSCTX_INPROC_SERVER, &IID_IShellLinkW,
                                  (void **)&link);
    if (SUCCEEDED(result))
        result = IShellLinkW_QueryInterface(link, &IID_IPersistFile, (void **)&persist);
    if (SUCCEEDED(result))
        result = IPersistFile_Load(persist, file, STGM_READ);
    /* The raw path: no search for a moved target, so a wrong one shows. */
    if (SUCCEEDED(result))
        result = IShellLinkW_GetPath(link, target, MAX_PATH, NULL, SLGP_RAWPATH);
    if (persist)
        IPersistFile_Release(persist);
    if (link)
        IShellLinkW_Release(link);
    if (result != S_OK) {
        fwprintf(stderr, L"%ls: not a shortcut with a target (0x%08lx)\n", file,
                 (unsigned long)result);
        return 1;
    }
    /* UTF-8, so that the shell reads any name. */
    char text[4 * MAX_PATH];
    WideCharToMultiByte(CP_UTF8, 0, target, -1, text, sizeof text, NULL, NULL);
    printf("%s\n", text);
    return 0;
}

struct Search {
    const wchar_t *title;
    HWND found;
};

static BOOL CALLBACK MatchTitle(HWND window, LPARAM parameter) {
    struct Search *search = (struct Search *)parameter;
    wchar_t title[256];
    if (IsWindowVisible(window) && GetWindowTextW(window, title, 256) &&
        wcscmp(title, search->title) == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

static int CloseWindowTitled(const wchar_t *title) {
    struct Search search = {title, NULL};
    for (int tries = 0; tries < 400 && !search.found; ++tries) {
        EnumWindows(MatchTitle, (LPARAM)&search);
        if (!search.found)
            Sleep(50);
    }
    if (!search.found) {
        fwprintf(stderr, L"no visible window titled \"%ls\" within 20 s\n", title);
        return 1;
    }
    PostMessageW(search.found, WM_CLOSE, 0, 0);
    return 0;
}

static void PrintUtf8(const wchar_t *text) {
    static char bytes[4 * 32768];
    WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes, sizeof bytes, NULL, NULL);
    printf("%s\n", bytes);
}

/* Key and value names are at most 255 and 16383 characters long. The buffers
 * are static, out of the stack of the recursion: a name is used up before the
 * call for a subkey. */
static void PrintKeyTree(HKEY key, wchar_t *path, size_t length) {
    static wchar_t name[16384], line[32768];
    PrintUtf8(path);
    for (DWORD i = 0;; ++i) {
        DWORD size = 16384;
        if (RegEnumValueW(key, i, name, &size, NULL, NULL, NULL, NULL) != ERROR_SUCCESS)
            break;
        swprintf(line, 32768, L"%ls = %ls", path, name);
        PrintUtf8(line);
    }
    for (DWORD i = 0;; ++i) {
        DWORD size = 256;
        if (RegEnumKeyExW(key, i, name, &size, NULL, NULL, NULL, NULL) != ERROR_SUCCESS)
            break;
        HKEY child;
        if (RegOpenKeyExW(key, name, 0, KEY_READ | KEY_WOW64_64KEY, &child) != ERROR_SUCCESS)
            continue;
        swprintf(path + length, 4096 - length, L"\\%ls", name);
        PrintKeyTree(child, path, length + 1 + size);
        path[length] = 0;
        RegCloseKey(child);
    }
}

static int PrintKeys(int count, wchar_t **keys) {
    for (int i = 0; i < count; ++i) {
        HKEY root = NULL;
        const wchar_t *rest = NULL;
        if (wcsncmp(keys[i], L"HKLM\\", 5) == 0)
            root = HKEY_LOCAL_MACHINE, rest = keys[i] + 5;
        else if (wcsncmp(keys[i], L"HKCU\\", 5) == 0)
            root = HKEY_CURRENT_USER, rest = keys[i] + 5;
        else {
            fwprintf(stderr, L"%ls: neither HKLM\\ nor HKCU\\\n", keys[i]);
            return 2;
        }
        HKEY key;
        /* A key that is not there has nothing below it. */
        if (RegOpenKeyExW(root, rest, 0, KEY_READ | KEY_WOW64_64KEY, &key) != ERROR_SUCCESS)
            continue;
        wchar_t path[4096];
        swprintf(path, 4096, L"%ls", keys[i]);
        PrintKeyTree(key, path, wcslen(path));
        RegCloseKey(key);
    }
    return 0;
}

int wmain(int argc, wchar_t **argv) {
    if (argc == 3 && wcscmp(argv[1], L"shortcut") == 0)
        return PrintShortcutTarget(argv[2]);
    if (argc == 3 && wcscmp(argv[1], L"close") == 0)
        return CloseWindowTitled(argv[2]);
    if (argc >= 3 && wcscmp(argv[1], L"keys") == 0)
        return PrintKeys(argc - 2, argv + 2);
    fwprintf(stderr, L"usage: InstallerProbe shortcut LNK-FILE | close TITLE | keys KEY...\n");
    return 2;
}
