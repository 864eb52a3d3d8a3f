/*
 * Implements the Win32 side of the toolkit: a form made of a frame window and a scrolling canvas
 * child that holds the controls, the controls themselves, and an application window that owns the
 * form. The form's and canvas's window procedures find their TForm through the pointer passed to
 * CreateWindowExW, which is stored in the window's user data at WM_NCCREATE. Controls send their
 * color, cursor and command messages to the canvas, which maps each handle back to a TControl
 * through the form's named components. TApplication::Run sends every queued message through
 * TForm::HandleDialogKey before translating and dispatching it, and ends when Terminate posts the
 * quit message. The file-local theApplication pointer is shared state: it is set while a
 * TApplication exists, so the application must be built before any form that should be owned by
 * its window.
 */
#include "Win32Toolkit.h"

#include "FloatingPointUnit.h"
#include "Win32RegionalSettings.h"
#include "Win32Text.h"

#include <array>
#include <cstdint>

namespace trovaradici::win32 {

namespace {

// The handle of the process's executable module, used for every window class, window and cursor
// created here.
HINSTANCE Instance() {
    return GetModuleHandleW(nullptr);
}

struct ColorName {
    std::string_view Name;
    COLORREF Value;
};

// Searched linearly by NamedColor with exact, case-sensitive matching.
constexpr ColorName ColorNames[] = {
    {"clBlack", RGB(0, 0, 0)},        {"clMaroon", RGB(128, 0, 0)}, {"clNavy", RGB(0, 0, 128)},
    {"clSilver", RGB(192, 192, 192)}, {"clRed", RGB(255, 0, 0)},    {"clLime", RGB(0, 255, 0)},
    {"clYellow", RGB(255, 255, 0)},   {"clAqua", RGB(0, 255, 255)}, {"clWhite", RGB(255, 255, 255)},
};

// 'X' black, '.' white, ' ' transparent; drawn on a 32x32 cursor.
using CursorArt = std::array<const char *, 17>;

// Two vertical bars with arrowheads pointing left and right.
constexpr CursorArt HSplitArt = {
    "         .XX.XX.         ", "         .XX.XX.         ", "         .XX.XX.         ",
    "         .XX.XX.         ", "    .    .XX.XX.    .    ", "   .X.   .XX.XX.   .X.   ",
    "  .XX.....XX.XX.....XX.  ", " .XXXXXXXXXX.XXXXXXXXXX. ", ".XXXXXXXXXXX.XXXXXXXXXXX.",
    " .XXXXXXXXXX.XXXXXXXXXX. ", "  .XX.....XX.XX.....XX.  ", "   .X.   .XX.XX.   .X.   ",
    "    .    .XX.XX.    .    ", "         .XX.XX.         ", "         .XX.XX.         ",
    "         .XX.XX.         ", "         .XX.XX.         ",
};

// A monochrome cursor: where the AND mask is 1 the screen shows through;
// where it is 0 the XOR bit picks white (1) or black (0).
HCURSOR CursorFromArt(const CursorArt &art, int hotX, int hotY) {
    // Each row of 32 one-bit pixels takes 4 bytes, so each mask has 128 bytes.
    constexpr int Size = 32, RowBytes = Size / 8;
    std::array<BYTE, Size * RowBytes> andMask, xorMask;
    // Everything starts transparent (AND 1, XOR 0), so the rows and columns the art does not reach
    // leave the screen as it is.
    andMask.fill(0xFF);
    xorMask.fill(0x00);
    for (int y = 0; y < static_cast<int>(art.size()); ++y)
        for (int x = 0; art[y][x] != '\0'; ++x) {
            // For example x = 10 gives bit 0x80 >> 2 = 0x20 in byte y * 4 + 1.
            const BYTE bit = static_cast<BYTE>(0x80 >> (x % 8));
            const int at = y * RowBytes + x / 8;
            if (art[y][x] == ' ')
                continue;
            // Clearing the AND bit makes the pixel opaque. Any character other than ' ' and '.'
            // leaves the XOR bit 0 and is drawn black.
            andMask[at] &= static_cast<BYTE>(~bit);
            if (art[y][x] == '.')
                xorMask[at] |= bit;
        }
    return CreateCursor(Instance(), hotX, hotY, Size, Size, andMask.data(), xorMask.data());
}

// Set by the TApplication constructor and cleared by its destructor. The form constructor, the
// minimise handling, ShowError and Application() read it.
TApplication *theApplication = nullptr;

} // namespace

// The button face is read from the system on every call, which is why it is not in the constant
// table.
std::optional<COLORREF> NamedColor(std::string_view name) {
    if (name == "clBtnFace")
        return GetSysColor(COLOR_BTNFACE);
    for (const ColorName &color : ColorNames)
        if (color.Name == name)
            return color.Value;
    return std::nullopt;
}

// crDefault gives an engaged optional holding nullptr. That tells it apart from an unknown name,
// and the canvas then leaves the cursor to default handling.
std::optional<HCURSOR> NamedCursor(std::string_view name) {
    if (name == "crDefault")
        return nullptr;
    if (name == "crHSplit") {
        // Built once, on first request, and shared by every control that asks. The hot spot (12,
        // 8) is the '.' between the bars in the widest row of the art.
        static const HCURSOR hSplit = CursorFromArt(HSplitArt, 12, 8);
        return hSplit;
    }
    // A null instance loads the shared system cursor.
    if (name == "crHelp")
        return LoadCursorW(nullptr, IDC_HELP);
    return std::nullopt;
}

// ---- Controls

TControl::TControl(HWND canvas, const wchar_t *windowClass, DWORD style, DWORD extendedStyle,
                   int id, int systemColor)
    : handle_(CreateWindowExW(extendedStyle, windowClass, L"", WS_CHILD | WS_VISIBLE | style, 0, 0,
                              0, 0, canvas, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                              Instance(), nullptr)),
      systemColor_(systemColor), background_(GetSysColor(systemColor)) {
    // The constructor throws before anything else has been acquired, and the destructor does not
    // run for a failed constructor.
    if (!handle_)
        throw Error("The window system refused a control");
}

TControl::~TControl() {
    // Only a window that still exists is destroyed.
    if (IsWindow(handle_))
        DestroyWindow(handle_);
    if (font_)
        DeleteObject(font_);
    if (brush_)
        DeleteObject(brush_);
}

void TControl::SetFont(HFONT font) {
    // The control is told about the new font before the old one is deleted, so it never draws with
    // a deleted font.
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (font_)
        DeleteObject(font_);
    font_ = font;
}

// With nullopt the brush is dropped; background_ keeps its old value, but PrepareColors ignores it
// without a brush.
void TControl::SetColors(std::optional<COLORREF> color, COLORREF fontColor) {
    fontColor_ = fontColor;
    if (brush_)
        DeleteObject(brush_);
    brush_ = nullptr;
    if (color) {
        background_ = *color;
        brush_ = CreateSolidBrush(*color);
    }
}

// The brush returned for WM_CTLCOLOR*. A brush from GetSysColorBrush belongs to the system, so
// only brush_ is ever deleted, in SetColors and the destructor.
HBRUSH TControl::PrepareColors(HDC dc) const {
    SetTextColor(dc, fontColor_);
    // Without a color of its own the system's color as it is now.
    SetBkColor(dc, brush_ ? background_ : GetSysColor(systemColor_));
    return brush_ ? brush_ : GetSysColorBrush(systemColor_);
}

// SS_NOPREFIX shows '&' literally instead of underlining the next character.
TLabel::TLabel(HWND canvas, int id)
    : TControl(canvas, L"STATIC", SS_LEFT | SS_NOPREFIX, 0, id, COLOR_BTNFACE) {}

TEdit::TEdit(HWND canvas, int id)
    : TControl(canvas, L"EDIT", WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, id,
               COLOR_WINDOW) {
    // 0: as long as the system allows.
    SendMessageW(Handle(), EM_SETLIMITTEXT, 0, 0);
}

// The buffer has one extra character for the terminator and is then cut to the count actually
// copied: "abc" gives a length of 3, a buffer of 4 and 3 copied.
std::string TEdit::Text() const {
    const int length = GetWindowTextLengthW(Handle());
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(Handle(), text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied));
    return Narrowed(text);
}

void TEdit::SetText(const std::string &text) {
    SetWindowTextW(Handle(), Widened(text).c_str());
}

// BS_NOTIFY makes the button report BN_SETFOCUS and BN_KILLFOCUS, which the canvas uses to switch
// its default frame.
TButton::TButton(HWND canvas, int id)
    : TControl(canvas, L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON | BS_NOTIFY, 0, id, COLOR_BTNFACE) {}

// Reached both by a mouse click (BN_CLICKED) and by Enter. An empty OnClick does nothing.
void TButton::Click() const {
    if (OnClick)
        OnClick();
}

void TButton::ShowAsDefault(bool focused) const {
    SendMessageW(Handle(), BM_SETSTYLE, focused ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

// ---- The form

namespace {

// An already registered class is accepted, so a second form or application registers nothing new.
// COLOR_BTNFACE + 1 is the Win32 way of giving a system color as a class brush.
void RegisterWindowClass(const wchar_t *name, WNDPROC procedure) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = Instance();
    windowClass.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = name;
    if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        throw Error("The window system refused a window class");
}

// Gives nullptr for messages that arrive before WM_NCCREATE has run Adopt.
template <class Owner> Owner *OwnerOf(HWND window) {
    return reinterpret_cast<Owner *>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

template <class Owner> void Adopt(HWND window, LPARAM createParameters) {
    auto *create = reinterpret_cast<const CREATESTRUCTW *>(createParameters);
    // lpCreateParams is the last argument given to CreateWindowExW, here the owning object.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
}

} // namespace

// Both classes are registered first, then the frame, then the canvas as its child. The same this
// goes to both, so both procedures reach this form.
TForm::TForm() {
    RegisterWindowClass(FormClass, FormProcedure);
    RegisterWindowClass(CanvasClass, CanvasProcedure);
    // Owned by the application window, which carries the taskbar button.
    HWND owner = theApplication ? theApplication->Handle() : nullptr;
    window_ = CreateWindowExW(0, FormClass, L"", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner,
                              nullptr, Instance(), this);
    canvas_ = window_ ? CreateWindowExW(WS_EX_CONTROLPARENT, CanvasClass, L"",
                                        WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0,
                                        window_, nullptr, Instance(), this)
                      : nullptr;
    if (!canvas_)
        throw Error("The window system refused the form");
}

// The controls go first, each destroying its own window, font and brush while the canvas still
// exists. Destroying the frame then takes the canvas with it.
TForm::~TForm() {
    components_.clear();
    if (IsWindow(window_))
        DestroyWindow(window_);
}

void TForm::SetCaption(const std::string &caption) {
    SetWindowTextW(window_, Widened(caption).c_str());
}

void TForm::SetOuterGeometry(int left, int top, int width, int height) {
    // Outer: the frame and title bar are inside the rectangle.
    MoveWindow(window_, left, top, width, height, FALSE);
}

void TForm::SetCanvasSize(int width, int height) {
    canvasWidth_ = width;
    canvasHeight_ = height;
    UpdateScrollBars();
}

void TForm::AddComponent(const std::string &name, std::unique_ptr<TControl> control) {
    // Checked because emplace would keep the existing entry and silently drop the new control.
    if (components_.contains(name))
        throw Error("A component named " + name + " already exists");
    components_.emplace(name, std::move(control));
}

TControl *TForm::FindComponent(std::string_view name) const {
    // The transparent std::less<> lets find take a string_view without building a std::string.
    auto found = components_.find(name);
    return found == components_.end() ? nullptr : found->second.get();
}

void TForm::ThrowWrongComponent(std::string_view name) const {
    throw Error("Component " + std::string(name) + " is missing or of another class");
}

// Walks from the given window up through its parents until the canvas, so a window inside a
// control maps to that control. It returns nullptr for the canvas itself and for windows outside
// it.
TControl *TForm::ControlOf(HWND handle) const {
    for (; handle != nullptr && handle != canvas_; handle = GetParent(handle))
        for (const auto &[name, control] : components_)
            if (control->Handle() == handle)
                return control.get();
    return nullptr;
}

void TForm::Show() {
    ShowWindow(window_, SW_SHOWNORMAL);
    UpdateWindow(window_);
}

void TForm::FocusControl(TControl *control, bool byKeyboard) {
    // Remembered so that WM_ACTIVATE can give the focus back. control must not be null.
    lastFocus_ = control->Handle();
    SetFocus(control->Handle());
    // Entered by the keyboard, an edit box selects its whole text.
    if (byKeyboard && dynamic_cast<TEdit *>(control))
        SendMessageW(control->Handle(), EM_SETSEL, 0, -1);
}

bool TForm::HandleDialogKey(const MSG &message) {
    // Messages for other top-level windows, such as a message box, are left alone.
    if (message.hwnd != window_ && !IsChild(window_, message.hwnd))
        return false;
    if (message.message == WM_SYSKEYDOWN && message.wParam == VK_F4) {
        // The default handling of SC_CLOSE sends WM_CLOSE, which ends the program through
        // Terminate.
        PostMessageW(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
        return true;
    }
    if (message.message != WM_KEYDOWN && message.message != WM_CHAR)
        return false;
    TControl *focused = ControlOf(GetFocus());
    // VK_TAB, VK_RETURN and VK_ESCAPE have the same values as the characters Tab, CR and Esc. The
    // switch therefore also swallows their WM_CHAR, and edit boxes never receive them.
    const bool key = message.message == WM_KEYDOWN;
    switch (message.wParam) {
    case VK_TAB: {
        // Ctrl+Tab and the Tab character are swallowed without moving the focus.
        if (!key || (GetKeyState(VK_CONTROL) & 0x8000) || tabOrder_.empty())
            return true;
        const bool back = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
        const std::size_t count = tabOrder_.size();
        // With count 3 and nothing focused, forward gives at = 2 and then (2 + 1) % 3 = 0, the
        // first control. Backward gives at = 3 and then (3 + 2) % 3 = 2, the last. From index 1,
        // backward goes to (1 + 2) % 3 = 0.
        std::size_t at = count - (back ? 0 : 1); // none focused: the first or the last
        for (std::size_t i = 0; i < count; ++i)
            if (tabOrder_[i] == focused)
                at = i;
        FocusControl(tabOrder_[(at + (back ? count - 1 : 1)) % count], true);
        return true;
    }
    case VK_RETURN:
        // A focused button is clicked; in an edit box Enter does nothing.
        if (auto *button = dynamic_cast<TButton *>(focused); button && key)
            button->Click();
        // The Enter character is swallowed as well, so only the key press clicks.
        return true;
    case VK_ESCAPE:
        return true;
    default:
        return false;
    }
}

// For example a canvas 800 wide in a client area 600 wide clamps scrollX_ = 300 to 200. When the
// client area is at least as wide, the negative limit gives 0. The bar's range is 0..canvas-1 and
// its page is the client size, so the system hides the bar once the page covers the whole range.
void TForm::UpdateScrollBars() {
    RECT client;
    GetClientRect(window_, &client);
    const int width = client.right, height = client.bottom;
    // Scrolled no further than the canvas's far edge allows.
    scrollX_ = std::max(0, std::min(scrollX_, canvasWidth_ - width));
    scrollY_ = std::max(0, std::min(scrollY_, canvasHeight_ - height));
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMax = canvasWidth_ - 1;
    info.nPage = static_cast<UINT>(std::max(0, width));
    info.nPos = scrollX_;
    SetScrollInfo(window_, SB_HORZ, &info, TRUE);
    info.nMax = canvasHeight_ - 1;
    info.nPage = static_cast<UINT>(std::max(0, height));
    info.nPos = scrollY_;
    SetScrollInfo(window_, SB_VERT, &info, TRUE);
    // The canvas covers the client area too, so no frame background shows.
    MoveWindow(canvas_, -scrollX_, -scrollY_, std::max(canvasWidth_, width + scrollX_),
               std::max(canvasHeight_, height + scrollY_), TRUE);
}

// Positions computed here may overshoot; UpdateScrollBars clamps them. For example SB_BOTTOM sets
// nMax = canvas - 1, which becomes canvas - client. SIF_ALL includes SIF_TRACKPOS, which fills
// nTrackPos during dragging.
void TForm::Scroll(int bar, WORD request) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(window_, bar, &info);
    int position = info.nPos;
    constexpr int Line = 16; // one line of the form font
    switch (request) {
    case SB_LINEUP:
        position -= Line;
        break;
    case SB_LINEDOWN:
        position += Line;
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

// During creation window_ is still null because CreateWindowExW has not returned. WM_NCCREATE
// itself goes to DefWindowProcW, and the first message after it stores the handle, so
// OnFormMessage can use window_.
LRESULT CALLBACK TForm::FormProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE)
        Adopt<TForm>(window, lParam);
    TForm *form = OwnerOf<TForm>(window);
    if (!form || form->window_ != window) {
        if (form && message != WM_NCCREATE) // during creation: before CreateWindowEx returned
            form->window_ = window;
        else
            return DefWindowProcW(window, message, wParam, lParam);
    }
    return form->OnFormMessage(message, wParam, lParam);
}

LRESULT TForm::OnFormMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        // WM_SIZE can arrive during creation, before the canvas exists.
        if (canvas_)
            UpdateScrollBars();
        return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
        Scroll(message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wParam));
        return 0;
    case WM_CLOSE:
        // As "ESCI": no question.
        TApplication::Terminate();
        return 0;
    case WM_SYSCOMMAND:
        // Minimising the main window minimises the program.
        if ((wParam & 0xFFF0) == SC_MINIMIZE && theApplication) {
            ShowWindow(theApplication->Handle(), SW_MINIMIZE);
            return 0;
        }
        break;
    case WM_SETTINGCHANGE:
        // lParam may be null or a section name. Default handling follows afterwards.
        NoteSettingChange(reinterpret_cast<const wchar_t *>(lParam));
        break;
    case WM_ACTIVATE:
        // The control that had the focus gets it back with the activation (a
        // plain window would take it itself).
        if (LOWORD(wParam) == WA_INACTIVE) {
            if (IsChild(window_, GetFocus()))
                lastFocus_ = GetFocus();
        } else if (lastFocus_ && IsWindow(lastFocus_) && !HIWORD(wParam)) {
            SetFocus(lastFocus_);
            return 0;
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

// Unlike the frame, canvas_ is not set early, so every message before CreateWindowExW returns gets
// default handling.
LRESULT CALLBACK TForm::CanvasProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE)
        Adopt<TForm>(window, lParam);
    TForm *form = OwnerOf<TForm>(window);
    if (!form || !form->canvas_)
        return DefWindowProcW(window, message, wParam, lParam);
    return form->OnCanvasMessage(message, wParam, lParam);
}

LRESULT TForm::OnCanvasMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
        // Controls send these to their parent, the canvas, with their own handle in lParam and
        // their device context in wParam.
        if (TControl *control = ControlOf(reinterpret_cast<HWND>(lParam)))
            return reinterpret_cast<LRESULT>(control->PrepareColors(reinterpret_cast<HDC>(wParam)));
        break;
    case WM_SETCURSOR:
        // wParam is the window under the pointer. Only the client area is covered, so borders keep
        // their own cursors, and TRUE ends further cursor handling.
        if (TControl *control = ControlOf(reinterpret_cast<HWND>(wParam));
            control && control->Cursor() && LOWORD(lParam) == HTCLIENT) {
            ::SetCursor(control->Cursor());
            return TRUE;
        }
        break;
    case WM_COMMAND:
        // lParam is the control's handle and HIWORD(wParam) is the notification code.
        if (auto *button = dynamic_cast<TButton *>(ControlOf(reinterpret_cast<HWND>(lParam)))) {
            switch (HIWORD(wParam)) {
            case BN_CLICKED:
                button->Click();
                return 0;
            case BN_SETFOCUS:
                button->ShowAsDefault(true);
                return 0;
            case BN_KILLFOCUS:
                button->ShowAsDefault(false);
                return 0;
            default:
                break;
            }
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(canvas_, message, wParam, lParam);
}

// ---- The application

std::wstring ApplicationTitle(std::wstring_view executablePath) {
    std::wstring_view name = executablePath;
    // ':' also cuts a drive prefix without a slash, as in "C:PROG.EXE".
    if (const std::size_t slash = name.find_last_of(L"\\/:"); slash != name.npos)
        name.remove_prefix(slash + 1);
    name = name.substr(0, name.find(L'.'));
    // A name such as ".exe", or a path ending in a separator, gives an empty title.
    if (name.empty())
        return {};
    // A surrogate pair stays whole, so a first character outside the Basic Multilingual Plane is
    // not split. The first character is kept as it is, so "c:\bin\trova.radici.exe" gives "trova".
    const std::size_t first = IS_HIGH_SURROGATE(name[0]) && name.size() > 1 ? 2 : 1;
    std::wstring rest(name.substr(first));
    if (!rest.empty())
        CharLowerBuffW(rest.data(), static_cast<DWORD>(rest.size()));
    return std::wstring(name.substr(0, first)) + rest;
}

namespace {

// When the path does not fit, GetModuleFileNameW returns the buffer size. The buffer then doubles:
// a 300-character path first returns 260, then fits in 520. A failure returns 0 and gives an empty
// path.
std::wstring ExecutablePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

} // namespace

TApplication::TApplication() : title_(ApplicationTitle(ExecutablePath())) {
    // Set before the window exists so that forms built afterwards find their owner.
    theApplication = this;
    RegisterWindowClass(ApplicationClass, Procedure);
    // Visible but of no size: its taskbar button reads the title, while the
    // main window, which it owns, has none of its own.
    window_ = CreateWindowExW(0, ApplicationClass, title_.c_str(),
                              WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                              0, 0, 0, 0, nullptr, nullptr, Instance(), nullptr);
}

TApplication::~TApplication() {
    if (IsWindow(window_))
        DestroyWindow(window_);
    theApplication = nullptr;
}

LRESULT CALLBACK TApplication::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE: // the taskbar button's Close
        // Default handling of WM_CLOSE would destroy the window. Here the program ends through the
        // queue instead.
        Terminate();
        return 0;
    case WM_SETTINGCHANGE:
        NoteSettingChange(reinterpret_cast<const wchar_t *>(lParam));
        break;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void TApplication::Run(TForm &mainForm) {
    if (window_)
        ShowWindow(window_, SW_SHOWNOACTIVATE);
    mainForm.Show();
    MSG message;
    // GetMessageW returns 0 for WM_QUIT and -1 on failure, and both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Checked before TranslateMessage, so a swallowed key produces no WM_CHAR.
        if (mainForm.HandleDialogKey(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // Only hidden. The window is destroyed with the TForm.
    ShowWindow(mainForm.Handle(), SW_HIDE);
}

void TApplication::Terminate() {
    // Static, so window procedures can end the program without an instance. The loop sees the quit
    // after the messages already queued.
    PostQuitMessage(0);
}

TApplication *Application() {
    return theApplication;
}

void ShowError(const std::string &message) {
    // Saved because the message box has no owner and activation moves to it.
    HWND previouslyActive = GetActiveWindow();
    // Without an application the title is empty.
    const std::wstring title = theApplication ? theApplication->Title() : std::wstring();
    // No owner and MB_TASKMODAL: every window of the thread is disabled while it shows.
    MessageBoxW(nullptr, Widened(message + ".").c_str(), title.c_str(),
                MB_OK | MB_ICONSTOP | MB_TASKMODAL);
    if (previouslyActive && IsWindow(previouslyActive))
        SetActiveWindow(previouslyActive);
    // Done last, after the box has closed.
    SetStartupFloatingPointState();
}

} // namespace trovaradici::win32
