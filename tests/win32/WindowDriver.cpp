// Drives the Windows program from a second program in the same Wine prefix,
// as a user would, and checks what the window shows. Every failure names what
// differed; the exit code is 0 when all checks passed, 1 otherwise, 2 on a
// usage error.
//   window_driver layout PROGRAM
//       place and outer size, every control's rectangle, caption and color
//       against the designed table (tests/support/form-layout.tsv), the
//       titles, the tab order with its selection and the heavy frame, Enter
//       on "Calcola", the scroll bars of a smaller window, each edit box's name
//       as a screen reader reads it (the caption of the label form-labels.tsv
//       pairs it with); then "ESCI" ends it with exit code 0
//   window_driver clicks PROGRAM CASES EXPECTED SHOTS-PREFIX
//       each case's boxes typed in, "Calcola" clicked, the error dialog (its
//       caption, text, stop icon, the window disabled behind it, the window
//       active again after it) and the 13 boxes against the corpus output
//       EXPECTED; screenshots SHOTS-PREFIX-window.bmp and -dialog.bmp
//   window_driver ending PROGRAM esci|close|altf4
//       that way of ending gives exit code 0
#include "CorpusText.h"
#include "FormLayout.h"
#include "Win32Names.h"
#include "Win32Text.h"

#include <windows.h>

#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace trovaradici;

namespace {

int failures = 0;

void Fail(const std::string &what) {
    std::fprintf(stderr, "FAIL: %s\n", what.c_str());
    ++failures;
}

std::string TextOf(HWND window) {
    wchar_t text[4096];
    const LRESULT length =
        SendMessageW(window, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text));
    return win32::Narrowed(std::wstring_view(text, static_cast<std::size_t>(length)));
}

std::string Rect(const RECT &r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " +
           std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
}

// Waits up to `seconds` for `ready`, checking every 20 ms.
template <class Ready> bool WaitFor(Ready &&ready, double seconds = 20) {
    for (int i = 0; i < seconds * 50; ++i) {
        if (ready())
            return true;
        Sleep(20);
    }
    return ready();
}

class Program {
public:
    explicit Program(const std::wstring &path) {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        std::wstring command = L"\"" + path + L"\"";
        if (!CreateProcessW(path.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            nullptr, &startup, &process_))
            throw std::runtime_error("the program could not be started");
        CloseHandle(process_.hThread);
        // The main window: the form class, caption "Trovaradici", of this process.
        WaitFor([&] {
            window_ = FindWindowW(win32::FormClass, L"Trovaradici");
            DWORD owner = 0;
            if (window_)
                GetWindowThreadProcessId(window_, &owner);
            return window_ && owner == process_.dwProcessId && IsWindowVisible(window_);
        });
        if (!window_)
            throw std::runtime_error("the window did not appear");
        thread_ = GetWindowThreadProcessId(window_, nullptr);
        canvas_ = FindWindowExW(window_, nullptr, win32::CanvasClass, nullptr);
        SetForegroundWindow(window_);
    }
    ~Program() {
        if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(process_.hProcess, 99);
        CloseHandle(process_.hProcess);
    }

    HWND Window() const { return window_; }
    HWND Control(std::string_view name) const {
        // The port numbers the controls in the description's order.
        const std::vector<designed::Control> &controls = designed::Controls();
        for (std::size_t i = 0; i < controls.size(); ++i)
            if (controls[i].Name == name)
                return GetDlgItem(canvas_, win32::FirstControlId + static_cast<int>(i));
        return nullptr;
    }
    GUITHREADINFO Gui() const {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        GetGUIThreadInfo(thread_, &info);
        return info;
    }
    HWND Focus() const { return Gui().hwndFocus; }
    std::string NameOf(HWND control) const {
        for (const designed::Control &designed : designed::Controls())
            if (Control(designed.Name) == control)
                return designed.Name;
        return control ? "another window" : "no window";
    }
    // The exit code once the program has ended within 20 s, or nothing.
    std::optional<DWORD> Ended() const {
        if (WaitForSingleObject(process_.hProcess, 20000) != WAIT_OBJECT_0)
            return std::nullopt;
        DWORD code = 0;
        GetExitCodeProcess(process_.hProcess, &code);
        return code;
    }

private:
    PROCESS_INFORMATION process_{};
    HWND window_ = nullptr, canvas_ = nullptr;
    DWORD thread_ = 0;
};

void ExpectExit0(Program &program, const std::string &how) {
    const std::optional<DWORD> code = program.Ended();
    if (!code)
        Fail(how + ": the program did not end within 20 s");
    else if (*code != 0)
        Fail(how + ": exit code " + std::to_string(*code));
}

// The screen as a 24-bit BMP file.
void Screenshot(const std::wstring &file) {
    HDC screen = GetDC(nullptr);
    const int width = GetDeviceCaps(screen, HORZRES), height = GetDeviceCaps(screen, VERTRES);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    const DWORD rowBytes = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
    std::vector<char> pixels(rowBytes * static_cast<DWORD>(height));
    GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), pixels.data(),
              reinterpret_cast<BITMAPINFO *>(&header), DIB_RGB_COLORS);
    BITMAPFILEHEADER fileHeader{};
    fileHeader.bfType = 0x4D42;
    fileHeader.bfOffBits = sizeof fileHeader + sizeof header;
    fileHeader.bfSize = fileHeader.bfOffBits + static_cast<DWORD>(pixels.size());
    std::ofstream out(std::filesystem::path(file), std::ios::binary);
    out.write(reinterpret_cast<const char *>(&fileHeader), sizeof fileHeader);
    out.write(reinterpret_cast<const char *>(&header), sizeof header);
    out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

// The named colors of the designed table, clBtnFace the system's.
COLORREF NamedColor(const std::string &name) {
    return designed::NamedColor(name, GetSysColor(COLOR_BTNFACE), [](int red, int green, int blue) {
        return static_cast<COLORREF>(RGB(red, green, blue));
    });
}

std::string Hex(COLORREF color) {
    char text[16];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", GetRValue(color), GetGValue(color),
                  GetBValue(color));
    return text;
}

void CheckLayout(Program &program) {
    RECT outer;
    GetWindowRect(program.Window(), &outer);
    const designed::WindowProperties &window = designed::Window;
    const RECT designedOuter{window.Left, window.Top, window.Left + window.Width,
                             window.Top + window.Height};
    if (Rect(outer) != Rect(designedOuter))
        Fail("the window is at " + Rect(outer) + " (outer), not " + Rect(designedOuter));
    if (GetWindowLongW(program.Window(), GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL))
        Fail("scroll bars at the designed size");
    const LONG style = GetWindowLongW(program.Window(), GWL_STYLE);
    if ((style & WS_OVERLAPPEDWINDOW) != WS_OVERLAPPEDWINDOW)
        Fail("the frame lacks a sizeable border, the system menu or the min/max boxes");
    HWND application = GetWindow(program.Window(), GW_OWNER);
    if (!application || TextOf(application) != "trovaradici")
        Fail("the taskbar's window is titled '" + (application ? TextOf(application) : "") +
             "', not 'trovaradici'");
    // Its taskbar button clicked, the program shows its main window active.
    if (application) {
        SetForegroundWindow(application);
        Sleep(300); // the activation arrives, then the program hands it on
        if (!WaitFor([&] { return program.Gui().hwndActive == program.Window(); }, 5))
            Fail("activating the taskbar's window leaves the main window inactive");
    }

    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    const int depth = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
    if (dpi != 96)
        Fail("the screen has " + std::to_string(dpi) + " dpi: the table's rectangles need 96");
    // With fewer bits a channel is rounded (clSilver reads #C6C3C6 at 16), so
    // the pixels read back would not be the named colors.
    if (depth < 24)
        Fail("the screen has " + std::to_string(depth) +
             " bits per pixel: the named colors need 24");
    for (const designed::Control &control : designed::Controls()) {
        HWND handle = program.Control(control.Name);
        if (!handle) {
            Fail(control.Name + " is missing");
            continue;
        }
        RECT r;
        GetWindowRect(handle, &r);
        MapWindowPoints(nullptr, program.Window(), reinterpret_cast<POINT *>(&r), 2);
        const RECT want{control.Left, control.Top, control.Right(), control.Bottom()};
        if (Rect(r) != Rect(want))
            Fail(control.Name + " at " + Rect(r) + " instead of " + Rect(want));
        // Labels and edit boxes in their colors: a pixel where no caption reaches
        // (a label's bottom-left corner, an empty box's inside right edge).
        if (!control.IsButton()) {
            const bool label = control.IsLabel();
            POINT at =
                label ? POINT{control.Left, control.Top + control.Height - 1}
                      : POINT{control.Left + control.Width - 4, control.Top + control.Height / 2};
            ClientToScreen(program.Window(), &at);
            HDC screen = GetDC(nullptr);
            const COLORREF shown = GetPixel(screen, at.x, at.y);
            ReleaseDC(nullptr, screen);
            const COLORREF want =
                control.Color == "default" ? GetSysColor(COLOR_WINDOW) : NamedColor(control.Color);
            if (shown != want)
                Fail(control.Name + " is painted " + Hex(shown) + ", not " + control.Color + " " +
                     Hex(want));
        }
        if (TextOf(handle) != control.Caption)
            Fail(control.Name + " reads '" + TextOf(handle) + "' instead of '" + control.Caption +
                 "'");
    }
}

// The name of the window's client area through Windows' accessibility
// interface, from this process as a screen reader asks; nothing when there is
// no accessible object or it has no name. (__uuidof, since MinGW's
// IID_IAccessible links to a thunk, not to the identifier.)
std::optional<std::wstring> AccessibleName(HWND window) {
    IAccessible *object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                          __uuidof(IAccessible),
                                          reinterpret_cast<void **>(&object))) ||
        !object)
        return std::nullopt;
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    const HRESULT result = object->get_accName(self, &name);
    object->Release();
    if (result != S_OK || !name)
        return std::nullopt;
    std::wstring text(name, SysStringLen(name));
    SysFreeString(name);
    return text;
}

void CheckAccessibleNames(Program &program) {
    for (const designed::Control &control : designed::Controls()) {
        if (!control.IsEdit())
            continue;
        const std::optional<std::wstring> name = AccessibleName(program.Control(control.Name));
        if (!name)
            Fail(control.Name + " has no accessible name");
        else if (win32::Narrowed(*name) != control.NamedBy)
            Fail(control.Name + " is named '" + win32::Narrowed(*name) + "' instead of '" +
                 control.NamedBy + "'");
    }
}

// Made smaller than the canvas, the window shows both scroll bars and no
// control moves on the canvas; back at its size, the bars go again.
void CheckScrollBars(Program &program) {
    HWND window = program.Window(), edit = program.Control("Edit10");
    auto canvasRect = [&] {
        RECT r;
        GetWindowRect(edit, &r);
        MapWindowPoints(nullptr, GetParent(edit), reinterpret_cast<POINT *>(&r), 2);
        return Rect(r);
    };
    const std::string before = canvasRect();
    auto bars = [&] { return GetWindowLongW(window, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL); };
    SetWindowPos(window, nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (!WaitFor([&] { return bars() == (WS_HSCROLL | WS_VSCROLL); }, 5))
        Fail("at 400x300 the window lacks a scroll bar");
    if (canvasRect() != before)
        Fail("at 400x300 Edit10 moved on the canvas to " + canvasRect() + " from " + before);
    SetWindowPos(window, nullptr, 0, 0, 634, 393, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (!WaitFor([&] { return bars() == 0; }, 5))
        Fail("back at 634x393 the window keeps a scroll bar");
}

HWND WaitForFocusChange(Program &program, HWND from) {
    WaitFor([&] { return program.Focus() != from; }, 5);
    return program.Focus();
}

void CheckTabOrder(Program &program) {
    const std::vector<std::string> order = designed::TabOrder();
    WaitFor([&] { return program.Focus() != nullptr; }, 5);
    if (program.Focus() != program.Control("Edit1")) {
        Fail("at start the focus is on " + program.NameOf(program.Focus()) + ", not Edit1");
        return;
    }
    // A text in Edit2, which Tab must select whole.
    SendMessageW(program.Control("Edit2"), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"abc"));
    HWND focus = program.Focus();
    for (std::size_t step = 1; step <= order.size(); ++step) {
        PostMessageW(focus, WM_KEYDOWN, VK_TAB, 1);
        focus = WaitForFocusChange(program, focus);
        const std::string &want = order[step % order.size()];
        if (focus != program.Control(want)) {
            Fail("Tab " + std::to_string(step) + " put the focus on " + program.NameOf(focus) +
                 ", not " + want);
            return;
        }
        if (want == "Edit2") {
            DWORD start = 0, end = 0;
            SendMessageW(focus, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                         reinterpret_cast<LPARAM>(&end));
            if (start != 0 || end != 3)
                Fail("entered by Tab, Edit2 selects " + std::to_string(start) + ".." +
                     std::to_string(end) + ", not its whole text 0..3");
        }
        for (std::string_view button : {"Button1", "Button2"}) {
            const bool heavy = (GetWindowLongW(program.Control(button), GWL_STYLE) & BS_TYPEMASK) ==
                               BS_DEFPUSHBUTTON;
            if (heavy != (want == button))
                Fail(std::string(button) + (heavy ? " has" : " lacks") +
                     " the heavy frame with the focus on " + want);
        }
    }
    // Enter on the focused "Calcola" calculates: all boxes empty give x0's default.
    HWND calculate = program.Control("Button2");
    SetWindowTextW(program.Control("Edit2"), L"");
    while (program.Focus() != calculate) {
        HWND before = program.Focus();
        PostMessageW(before, WM_KEYDOWN, VK_TAB, 1);
        if (WaitForFocusChange(program, before) == before)
            break;
    }
    PostMessageW(calculate, WM_KEYDOWN, VK_RETURN, 1);
    WaitFor([&] { return TextOf(program.Control("Edit2")) != ""; }, 10);
    if (TextOf(program.Control("Edit2")) != "-0.567143290409784")
        Fail("Enter on Calcola left x= reading '" + TextOf(program.Control("Edit2")) + "'");
}

// The pixels of a screen rectangle, 32 bits each; `draw` paints over them first.
template <class Draw> std::vector<DWORD> Pixels(const RECT &r, Draw &&draw) {
    const int width = r.right - r.left, height = r.bottom - r.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
    draw(memory, width, height);
    SelectObject(memory, old);
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = -height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    std::vector<DWORD> pixels(static_cast<std::size_t>(width * height));
    GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), pixels.data(),
              reinterpret_cast<BITMAPINFO *>(&header), DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// Which of the message box icons the control shows: each drawn here on the
// control's background (its top-left pixel) and compared with the screen; the
// one differing least, by the sum of its channels' differences.
std::wstring IconShown(HWND control) {
    RECT r;
    GetWindowRect(control, &r);
    const std::vector<DWORD> shown = Pixels(r, [](HDC, int, int) {});
    if (shown.empty())
        return L"none";
    struct Candidate {
        const wchar_t *Name;
        LPCWSTR Id;
    };
    const Candidate candidates[] = {{L"stop", IDI_HAND},
                                    {L"warning", IDI_EXCLAMATION},
                                    {L"information", IDI_ASTERISK},
                                    {L"question", IDI_QUESTION}};
    std::wstring best = L"none";
    long long bestDifference = -1;
    for (const Candidate &candidate : candidates) {
        const std::vector<DWORD> drawn = Pixels(r, [&](HDC dc, int width, int height) {
            HBRUSH background = CreateSolidBrush(GetPixel(dc, 0, 0));
            RECT all{0, 0, width, height};
            FillRect(dc, &all, background);
            DeleteObject(background);
            DrawIconEx(dc, 0, 0, LoadIconW(nullptr, candidate.Id), 0, 0, 0, nullptr, DI_NORMAL);
        });
        long long difference = 0;
        for (std::size_t i = 0; i < shown.size(); ++i)
            for (int shift : {0, 8, 16})
                difference += std::abs(static_cast<int>((shown[i] >> shift) & 0xFF) -
                                       static_cast<int>((drawn[i] >> shift) & 0xFF));
        if (bestDifference < 0 || difference < bestDifference) {
            bestDifference = difference;
            best = candidate.Name;
        }
    }
    return best;
}

HWND FindDialog(const std::wstring &caption) {
    HWND dialog = FindWindowW(L"#32770", caption.c_str());
    return dialog && IsWindowVisible(dialog) ? dialog : nullptr;
}

// The error dialog of a failing click: its caption, text and icon, the main
// window disabled behind it; dismissed, the main window enabled and active.
void CheckDialog(Program &program, const std::string &message, int number,
                 const std::wstring &shots) {
    const std::string where = "case " + std::to_string(number) + ": ";
    HWND dialog = nullptr;
    WaitFor([&] { return (dialog = FindDialog(L"trovaradici")) != nullptr; });
    if (!dialog) {
        Fail(where + "no dialog captioned 'trovaradici'");
        return;
    }
    Sleep(300); // drawn before the picture
    Screenshot(shots + L"-dialog.bmp");
    const std::string text = TextOf(GetDlgItem(dialog, 0xFFFF));
    if (text != message + ".")
        Fail(where + "the dialog reads '" + text + "' instead of '" + message + ".'");
    // The icon's control, found by its style: its identifier differs between systems.
    HWND icon = nullptr;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (wchar_t name[16]; GetClassNameW(child, name, 16) && lstrcmpiW(name, L"Static") == 0 &&
                              (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
            icon = child;
    // An icon handle is the showing process's own: the icon is compared as drawn.
    const std::wstring shownIcon = icon ? IconShown(icon) : L"none";
    if (shownIcon != L"stop")
        Fail(where + "the dialog's icon is the " + win32::Narrowed(shownIcon) +
             " icon, not the stop icon");
    if (GetDlgItem(dialog, IDCANCEL) || !GetDlgItem(dialog, IDOK))
        Fail(where + "the dialog's buttons are not OK alone");
    if (IsWindowEnabled(program.Window()))
        Fail(where + "the main window is enabled while the dialog shows");
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    if (!WaitFor([&] { return !IsWindow(dialog); }, 10))
        Fail(where + "OK did not close the dialog");
    if (!WaitFor([&] { return IsWindowEnabled(program.Window()) != 0; }, 5))
        Fail(where + "the main window stays disabled after the dialog");
    if (!WaitFor([&] { return program.Gui().hwndActive == program.Window(); }, 5))
        Fail(where + "after the dialog the active window is not the main window");
}

constexpr const char *Boxes[] = {"Edit1", "Edit2", "Edit3",  "Edit4",  "Edit5",  "Edit6", "Edit7",
                                 "Edit8", "Edit9", "Edit10", "Edit11", "Edit12", "Edit13"};

std::vector<std::string> Lines(const std::wstring &file) {
    std::ifstream in(std::filesystem::path(file), std::ios::binary);
    if (!in)
        throw std::runtime_error("a case file cannot be read");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#')
            lines.push_back(line);
    return lines;
}

void CheckClicks(Program &program, const std::wstring &casesFile, const std::wstring &expectedFile,
                 const std::wstring &shots) {
    const std::vector<std::string> cases = Lines(casesFile), expected = Lines(expectedFile);
    if (cases.size() != expected.size())
        throw std::runtime_error("the case file and the expected output differ in length");
    Sleep(300);
    Screenshot(shots + L"-window.bmp");
    HWND calculate = program.Control("Button2");
    for (std::size_t n = 0; n < cases.size(); ++n) {
        const auto input = corpus::Fields(cases[n]);
        const auto want = corpus::Fields(expected[n]);
        const std::string where = "case " + std::to_string(n + 1) + ": ";
        if (input.size() != 14 || want.size() < 16)
            throw std::runtime_error(where + "not a case and its output");
        for (std::size_t box = 0; box < 13; ++box) {
            std::string text;
            corpus::Unescape(input[box + 1], text);
            const std::wstring wide = win32::Widened(text);
            SendMessageW(program.Control(Boxes[box]), WM_SETTEXT, 0,
                         reinterpret_cast<LPARAM>(wide.c_str()));
        }
        if (want[15] == "error") {
            // Posted: the dialog's own loop would hold a sent click.
            PostMessageW(calculate, BM_CLICK, 0, 0);
            std::string message;
            corpus::Unescape(want.at(16), message);
            CheckDialog(program, message, static_cast<int>(n + 1), shots);
        } else {
            SendMessageW(calculate, BM_CLICK, 0, 0);
        }
        for (std::size_t box = 0; box < 13; ++box) {
            std::string text;
            corpus::Unescape(want[box + 2], text);
            const std::string shown = TextOf(program.Control(Boxes[box]));
            if (shown != text)
                Fail(where + Boxes[box] + " reads '" + shown + "' instead of '" + text + "'");
        }
        std::printf("case %zu (%s): the 13 boxes as on this machine\n", n + 1,
                    std::string(want[15]).c_str());
    }
}

void End(Program &program, std::wstring_view how) {
    if (how == L"esci") {
        PostMessageW(program.Control("Button1"), BM_CLICK, 0, 0);
    } else if (how == L"close") {
        PostMessageW(program.Window(), WM_CLOSE, 0, 0);
    } else if (how == L"altf4") {
        // As the keyboard delivers it: to the focused control, Alt held (bit 29).
        HWND focus = program.Focus() ? program.Focus() : program.Window();
        PostMessageW(focus, WM_SYSKEYDOWN, VK_F4, 1 | (1 << 29));
    } else {
        throw std::invalid_argument("ending: esci, close or altf4");
    }
    ExpectExit0(program, win32::Narrowed(how));
}

} // namespace

int wmain(int argc, wchar_t **argv) {
    const std::wstring mode = argc > 2 ? argv[1] : L"";
    // The accessible objects come from the program's process through COM.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    try {
        if (mode == L"layout" && argc == 3) {
            Program program(argv[2]);
            CheckLayout(program);
            CheckAccessibleNames(program);
            CheckScrollBars(program);
            CheckTabOrder(program);
            End(program, L"esci");
        } else if (mode == L"clicks" && argc == 6) {
            Program program(argv[2]);
            CheckClicks(program, argv[3], argv[4], argv[5]);
            End(program, L"esci");
        } else if (mode == L"ending" && argc == 4) {
            Program program(argv[2]);
            End(program, argv[3]);
        } else {
            std::fprintf(stderr, "usage: window_driver layout PROGRAM | clicks PROGRAM CASES "
                                 "EXPECTED SHOTS | ending PROGRAM esci|close|altf4\n");
            return 2;
        }
    } catch (const std::exception &error) {
        Fail(error.what());
    }
    if (failures == 0)
        std::printf("%ls: passed\n", mode.c_str());
    return failures == 0 ? 0 : 1;
}
