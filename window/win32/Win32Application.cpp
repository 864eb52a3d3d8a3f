// The application's window and event loop, the error dialog and what the
// portable layer asks of the system: the executable's path, lower case, the
// regional settings' decimal separator.
#include "Application.h"
#include "RegionalSettings.h"
#include "Win32Port.h"
#include "Win32Text.h"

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

class Win32ApplicationPort : public ApplicationPort {
public:
    Win32ApplicationPort() {
        RegisterWindowClass(ApplicationClass, ApplicationProcedure);
        // Of no size, so never seen; but shown, so that the taskbar button
        // reads its caption, the application title, while the main window,
        // which it owns, keeps its own caption in its title bar.
        applicationWindow =
            CreateWindowExW(0, ApplicationClass, L"",
                            WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                            0, 0, 0, 0, nullptr, nullptr, Instance(), nullptr);
        if (!applicationWindow)
            throw Error("The window system refused the application window");
    }
    ~Win32ApplicationPort() override {
        DestroyWindow(applicationWindow);
        applicationWindow = nullptr;
    }

    std::string ExecutablePath() const override {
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
    void SetTitle(const std::string &title) override {
        SetWindowTextW(applicationWindow, Widened(title).c_str());
    }
    void Initialize() override {}
    void Run(TForm &mainForm) override {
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
    // WM_QUIT goes after every message already queued.
    void Terminate() override { PostQuitMessage(0); }
};

} // namespace

HWND ApplicationWindow() {
    return applicationWindow;
}

DecimalSeparator DecimalSeparatorOfSetting(std::wstring_view setting) {
    if (setting.size() == 1 && !IS_HIGH_SURROGATE(setting[0]) && !IS_LOW_SURROGATE(setting[0]))
        return static_cast<DecimalSeparator>(setting[0]);
    // One character beyond the BMP is two UTF-16 units.
    if (setting.size() == 2 && IS_SURROGATE_PAIR(setting[0], setting[1]))
        return 0x10000 + ((static_cast<DecimalSeparator>(setting[0]) - 0xD800) << 10) +
               (static_cast<DecimalSeparator>(setting[1]) - 0xDC00);
    return U'.';
}

bool NoteSettingChange(LPARAM area) {
    const auto *name = reinterpret_cast<const wchar_t *>(area);
    if (name == nullptr || std::wstring_view(name) != L"intl")
        return false;
    ReadRegionalSettings();
    return true;
}

} // namespace win32

std::unique_ptr<ApplicationPort> CreateApplicationPort(int &, char **) {
    return std::make_unique<win32::Win32ApplicationPort>();
}

DecimalSeparator SystemDecimalSeparator() {
    // LOCALE_SDECIMAL holds at most four characters; a failure reads as none.
    wchar_t text[LOCALE_NAME_MAX_LENGTH];
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, text,
                                       static_cast<int>(std::size(text)));
    return win32::DecimalSeparatorOfSetting(
        length > 0 ? std::wstring_view(text, static_cast<std::size_t>(length - 1))
                   : std::wstring_view());
}

std::string_view PathSeparators() {
    return "\\/:";
}

std::string LowerCase(std::string_view text) {
    std::wstring wide = win32::Widened(text);
    if (!wide.empty())
        CharLowerBuffW(wide.data(), static_cast<DWORD>(wide.size()));
    return win32::Narrowed(wide);
}

void ShowStopMessage(const std::string &caption, const std::string &text) {
    HWND previouslyActive = GetActiveWindow();
    // No owner and MB_TASKMODAL: every window of the thread is disabled while it shows.
    MessageBoxW(nullptr, win32::Widened(text).c_str(), win32::Widened(caption).c_str(),
                MB_OK | MB_ICONSTOP | MB_TASKMODAL);
    if (previouslyActive && IsWindow(previouslyActive))
        SetActiveWindow(previouslyActive);
}

} // namespace trovaradici
