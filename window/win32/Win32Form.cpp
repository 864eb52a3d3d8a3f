// The form's window and canvas: their window classes (the application
// window's too), place and size, scroll bars, colors and cursors of the
// children, the dialog keys and the focus.
#include "Error.h"
#include "Win32Port.h"
#include "Win32Text.h"

#include <algorithm>
#include <optional>

namespace trovaradici {

namespace win32 {

namespace {

template <class Owner> Owner *OwnerOf(HWND window) {
    return reinterpret_cast<Owner *>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

void AdoptWindow(HWND window, LPARAM createParameters) {
    auto *create = reinterpret_cast<const CREATESTRUCTW *>(createParameters);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
}

} // namespace

void RegisterWindowClass(const wchar_t *name, WNDPROC procedure) {
    WNDCLASSEXW windowClass{};
    if (GetClassInfoExW(Instance(), name, &windowClass))
        return;
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = Instance();
    windowClass.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = name;
    if (!RegisterClassExW(&windowClass))
        throw Error("The window system refused a window class");
}

Win32FormPort::Win32FormPort(TForm &form) : form_(form) {
    RegisterWindowClass(FormClass, Procedure<&Win32FormPort::OnFormMessage>);
    RegisterWindowClass(CanvasClass, Procedure<&Win32FormPort::OnCanvasMessage>);
    // Owned by the application window, which carries the taskbar button; so
    // it has none of its own.
    window_ = CreateWindowExW(0, FormClass, L"", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                              ApplicationWindow(), nullptr, Instance(), this);
    if (window_)
        canvas_ = CreateWindowExW(WS_EX_CONTROLPARENT, CanvasClass, L"",
                                  WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0, window_,
                                  nullptr, Instance(), this);
    if (!canvas_) {
        if (window_)
            DestroyWindow(window_);
        throw Error("The window system refused the form");
    }
}

Win32FormPort::~Win32FormPort() {
    HWND window = window_;
    window_ = canvas_ = nullptr; // no messages to a half-destroyed port
    DestroyWindow(window);
}

Win32FormPort &FormPortOf(const TForm &form) {
    return static_cast<Win32FormPort &>(form.Port());
}

void Win32FormPort::SetCaption(const std::string &caption) {
    SetWindowTextW(window_, Widened(caption).c_str());
}

// Every control has its own font; the form's gives the scroll bars' line.
void Win32FormPort::SetFont(const Font &font, const Color &) {
    line_ = TextHeight(font);
}

void Win32FormPort::SetCanvasSize(const Size &size) {
    canvasSize_ = size;
    UpdateScrollBars();
}

void Win32FormPort::SetOuterBounds(const Rect &outer) {
    // Windows' window rectangle is the outer one: frame and title bar inside.
    MoveWindow(window_, outer.Left, outer.Top, outer.Width, outer.Height, FALSE);
}

// Windows keeps no order of its own: the keys go to the form.
void Win32FormPort::SetTabOrder(const std::vector<TControl *> &) {}

TControl *Win32FormPort::ControlOf(HWND handle) const {
    const Win32ControlHolder *child = ChildOf(handle);
    return form_.FindTabStop(
        [&](const TControl &control) { return child && &HolderOf(control) == child; });
}

TControl *Win32FormPort::FocusedControl() const {
    return ControlOf(GetFocus());
}

int Win32FormPort::PixelsPerInch() const {
    HDC dc = GetDC(window_);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(window_, dc);
    return dpi;
}

void Win32FormPort::Show() {
    ShowWindow(window_, SW_SHOWNORMAL);
    // Started from the desktop, the program may take the foreground.
    SetForegroundWindow(window_);
    UpdateWindow(window_);
}

void Win32FormPort::Hide() {
    ShowWindow(window_, SW_HIDE);
}

void Win32FormPort::Announce(const std::string &text) {
    RaiseNotification(window_, Widened(text));
}

int Win32FormPort::Adopt(Win32ControlHolder &child) {
    children_.push_back(&child);
    return nextId_++;
}

void Win32FormPort::Release(Win32ControlHolder &child) {
    std::erase(children_, &child);
    if (lastFocus_ == child.Handle())
        lastFocus_ = nullptr;
}

Win32ControlHolder *Win32FormPort::ChildOf(HWND handle) const {
    for (; handle != nullptr && handle != canvas_; handle = GetParent(handle))
        for (Win32ControlHolder *child : children_)
            if (child->Handle() == handle)
                return child;
    return nullptr;
}

void Win32FormPort::Focus(Win32ControlHolder &child) {
    lastFocus_ = child.Handle();
    // Before the window shows, only remembered for its activation.
    if (IsWindowVisible(window_))
        SetFocus(child.Handle());
}

namespace {

// The key of a WM_KEYDOWN, as the portable layer takes it.
std::optional<Key> ReportedKey(WPARAM virtualKey) {
    switch (virtualKey) {
    case VK_TAB:
        return GetKeyState(VK_SHIFT) & 0x8000 ? Key::ShiftTab : Key::Tab;
    case VK_RETURN:
        return Key::Enter;
    case VK_SPACE:
        return Key::Space;
    case VK_ESCAPE:
        return Key::Escape;
    default:
        return std::nullopt;
    }
}

} // namespace

bool Win32FormPort::HandleDialogKey(const MSG &message) {
    if (message.hwnd != window_ && !IsChild(window_, message.hwnd))
        return false;
    if (message.message == WM_SYSKEYDOWN && message.wParam == VK_F4) {
        PostMessageW(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
        return true;
    }
    // The characters of Tab, Enter and Esc go nowhere: a box would beep or
    // type them. Space's is a box's own; a button ignores it.
    if (message.message == WM_CHAR)
        return message.wParam == '\t' || message.wParam == '\r' || message.wParam == 0x1B;
    if (message.message != WM_KEYDOWN)
        return false;
    // Ctrl+Tab moves nothing, as in a dialog box.
    if (message.wParam == VK_TAB && (GetKeyState(VK_CONTROL) & 0x8000))
        return true;
    const std::optional<Key> key = ReportedKey(message.wParam);
    // A Space taken never reaches the button, which would click on its release.
    return key && form_.KeyPressed(ControlOf(GetFocus()), *key);
}

void Win32FormPort::UpdateScrollBars() {
    RECT client;
    GetClientRect(window_, &client);
    const int width = client.right, height = client.bottom;
    // Scrolled no further than the canvas's far edge allows.
    scrollX_ = std::max(0, std::min(scrollX_, canvasSize_.Width - width));
    scrollY_ = std::max(0, std::min(scrollY_, canvasSize_.Height - height));
    // A page as large as the range hides the bar.
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMax = canvasSize_.Width - 1;
    info.nPage = static_cast<UINT>(std::max(0, width));
    info.nPos = scrollX_;
    SetScrollInfo(window_, SB_HORZ, &info, TRUE);
    info.nMax = canvasSize_.Height - 1;
    info.nPage = static_cast<UINT>(std::max(0, height));
    info.nPos = scrollY_;
    SetScrollInfo(window_, SB_VERT, &info, TRUE);
    // The canvas covers the whole client area too, so only its color shows.
    MoveWindow(canvas_, -scrollX_, -scrollY_, std::max(canvasSize_.Width, width + scrollX_),
               std::max(canvasSize_.Height, height + scrollY_), TRUE);
}

void Win32FormPort::Scroll(int bar, WORD request) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(window_, bar, &info);
    int position = info.nPos;
    switch (request) {
    case SB_LINEUP:
        position -= line_;
        break;
    case SB_LINEDOWN:
        position += line_;
        break;
    case SB_PAGEUP:
        position -= static_cast<int>(info.nPage);
        break;
    case SB_PAGEDOWN:
        position += static_cast<int>(info.nPage);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        position = info.nTrackPos;
        break;
    case SB_TOP:
        position = info.nMin;
        break;
    case SB_BOTTOM:
        position = info.nMax;
        break;
    default:
        return;
    }
    (bar == SB_HORZ ? scrollX_ : scrollY_) = position;
    UpdateScrollBars();
}

template <LRESULT (Win32FormPort::*OnMessage)(HWND, UINT, WPARAM, LPARAM)>
LRESULT CALLBACK Win32FormPort::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE)
        AdoptWindow(window, lParam);
    // Until the canvas exists the form is not ready: the window's first
    // messages (and all of the canvas's creation) get the default.
    Win32FormPort *form = OwnerOf<Win32FormPort>(window);
    if (!form || !form->canvas_)
        return DefWindowProcW(window, message, wParam, lParam);
    return (form->*OnMessage)(window, message, wParam, lParam);
}

LRESULT Win32FormPort::OnFormMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        UpdateScrollBars();
        return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
        Scroll(message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wParam));
        return 0;
    case WM_CLOSE:
        // Close box, Alt+F4, the system menu: as "ESCI", no question.
        PostQuitMessage(0);
        return 0;
    case WM_SYSCOMMAND:
        // Minimising the main window minimises the program.
        if ((wParam & 0xFFF0) == SC_MINIMIZE && ApplicationWindow()) {
            ShowWindow(ApplicationWindow(), SW_MINIMIZE);
            return 0;
        }
        break;
    case WM_SETTINGCHANGE:
        NoteSettingChange(lParam);
        break;
    case WM_ACTIVATE:
        // The control that had the focus gets it back with the activation,
        // where a plain window would take the focus itself.
        if (LOWORD(wParam) == WA_INACTIVE) {
            if (IsChild(window_, GetFocus()))
                lastFocus_ = GetFocus();
        } else if (lastFocus_ && !HIWORD(wParam)) {
            SetFocus(lastFocus_);
            return 0;
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT Win32FormPort::OnCanvasMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
        if (Win32ControlHolder *child = ChildOf(reinterpret_cast<HWND>(lParam)))
            return reinterpret_cast<LRESULT>(child->PrepareColors(reinterpret_cast<HDC>(wParam)));
        break;
    case WM_SETCURSOR:
        // Asked of the parent first: a child's own cursor wins over its class's.
        if (Win32ControlHolder *child = ChildOf(reinterpret_cast<HWND>(wParam));
            child && child->Cursor() && LOWORD(lParam) == HTCLIENT) {
            SetCursor(child->Cursor());
            return TRUE;
        }
        break;
    case WM_NOTIFY:
        // Comctl32's buttons ask before drawing their caption.
        if (const auto *draw = reinterpret_cast<const NMCUSTOMDRAW *>(lParam);
            draw->hdr.code == NM_CUSTOMDRAW && draw->dwDrawStage == CDDS_PREPAINT)
            if (Win32ControlHolder *child = ChildOf(draw->hdr.hwndFrom); child && child->Button()) {
                child->DrawCaption(*draw);
                return CDRF_SKIPDEFAULT;
            }
        break;
    case WM_COMMAND:
        if (Win32ControlHolder *child = ChildOf(reinterpret_cast<HWND>(lParam));
            child && child->Button()) {
            switch (HIWORD(wParam)) {
            case BN_CLICKED:
                child->Button()->Click();
                return 0;
            // The focused button looks like the default one, as in a dialog.
            case BN_SETFOCUS:
            case BN_KILLFOCUS:
                SendMessageW(child->Handle(), BM_SETSTYLE,
                             HIWORD(wParam) == BN_SETFOCUS ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON,
                             TRUE);
                return 0;
            default:
                break;
            }
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace win32

} // namespace trovaradici
