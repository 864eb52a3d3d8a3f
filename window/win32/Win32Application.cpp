// The application's window and event loop, the executable's path, the
// program's module, and the regional settings read again when they change.
#include "Error.h"
#include "RegionalSettings.h"
#include "Win32Port.h"
#include "Win32Text.h"

#include <objbase.h>

namespace trovaradici {

namespace win32 {

namespace {

HWND applicationWindow = nullptr;
HWND mainWindow = nullptr;
// Posted to the application window: the activation it got goes on to the main window.
constexpr UINT ActivateMainWindow = WM_APP + 1;

LRESULT CALLBACK ApplicationProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE: // the taskbar button's Close
        PostQuitMessage(0);
        return 0;
    case WM_SETTINGCHANGE:
        NoteSettingChange(lParam);
        break;
    case WM_ACTIVATE:
        // Activated by its taskbar button, it has nothing to show: the main
        // window takes over (not while a dialog has disabled it).
        if (LOWORD(wParam) != WA_INACTIVE)
            PostMessageW(window, ActivateMainWindow, 0, 0);
        break;
    case ActivateMainWindow:
        if (mainWindow && IsWindowVisible(mainWindow) && IsWindowEnabled(mainWindow) &&
            GetActiveWindow() == window)
            SetActiveWindow(mainWindow);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

bool NoteSettingChange(LPARAM area) {
    const auto *name = reinterpret_cast<const wchar_t *>(area);
    if (name == nullptr || std::wstring_view(name) != L"intl")
        return false;
    ReadRegionalSettings();
    return true;
}

HINSTANCE Instance() {
    return GetModuleHandleW(nullptr);
}

Win32ApplicationPort::Win32ApplicationPort() {
    // Screen readers' questions are answered with COM objects (WM_GETOBJECT):
    // the thread of the windows is an apartment of its own. A failure leaves
    // the boxes unnamed, nothing else.
    comInitialized_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    RegisterWindowClass(ApplicationClass, ApplicationProcedure);
    // Of no size, so never seen; but shown, so that the taskbar button
    // reads its caption, the application title, while the main window,
    // which it owns, keeps its own caption in its title bar.
    applicationWindow =
        CreateWindowExW(0, ApplicationClass, L"",
                        WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0,
                        0, 0, nullptr, nullptr, Instance(), nullptr);
    if (!applicationWindow)
        throw Error("The window system refused the application window");
}

Win32ApplicationPort::~Win32ApplicationPort() {
    DestroyWindow(applicationWindow);
    applicationWindow = nullptr;
    if (comInitialized_)
        CoUninitialize();
}

std::string Win32ApplicationPort::ExecutablePath() const {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return Narrowed(path);
        }
        path.resize(path.size() * 2);
    }
}

void Win32ApplicationPort::SetTitle(const std::string &title) {
    SetWindowTextW(applicationWindow, Widened(title).c_str());
}

void Win32ApplicationPort::Run(TForm &mainForm) {
    Win32FormPort &form = FormPortOf(mainForm);
    mainWindow = form.Window();
    ShowWindow(applicationWindow, SW_SHOWNOACTIVATE);
    mainForm.Show();
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (form.HandleDialogKey(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    mainWindow = nullptr;
}

HWND ApplicationWindow() {
    return applicationWindow;
}

} // namespace win32

} // namespace trovaradici
