// The controls' child windows: STATIC, EDIT and BUTTON of the system, in the
// colors, fonts and cursors the form asks for.
#include "Win32Port.h"
#include "Win32Text.h"

#include <array>

namespace trovaradici {

namespace win32 {

HINSTANCE Instance() {
    return GetModuleHandleW(nullptr);
}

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

COLORREF ToColorRef(const Color &color) {
    return RGB(color.Red, color.Green, color.Blue);
}

namespace {

// A monochrome cursor from our art: where the AND mask is 1 the screen shows
// through; where it is 0 the XOR bit picks white (1) or black (0).
HCURSOR CursorFromArt(const CursorArt &art) {
    constexpr int Size = 32, RowBytes = Size / 8;
    std::array<BYTE, Size * RowBytes> andMask, xorMask;
    andMask.fill(0xFF);
    xorMask.fill(0x00);
    for (int y = 0; y < static_cast<int>(art.Rows.size()); ++y)
        for (int x = 0; art.Rows[y][x] != '\0'; ++x) {
            const char pixel = art.Rows[y][x];
            const BYTE bit = static_cast<BYTE>(0x80 >> (x % 8));
            const int at = y * RowBytes + x / 8;
            if (pixel == ' ')
                continue;
            andMask[at] &= static_cast<BYTE>(~bit);
            if (pixel == '.')
                xorMask[at] |= bit;
        }
    return CreateCursor(Instance(), art.HotX, art.HotY, Size, Size, andMask.data(), xorMask.data());
}

// crHSplit is ours (Windows has no such shape for programs); crHelp is the
// system's help cursor; nullptr keeps the control's own.
HCURSOR CursorOf(CursorKind kind) {
    switch (kind) {
    case CursorKind::HSplit: {
        static const HCURSOR hSplit = CursorFromArt(*ArtOf(CursorKind::HSplit));
        return hSplit;
    }
    case CursorKind::Help:
        return LoadCursorW(nullptr, IDC_HELP);
    case CursorKind::Default:
        break;
    }
    return nullptr;
}

HFONT CreateFontOf(const Font &font) {
    // A negative height asks for the character height, internal leading excluded.
    return CreateFontW(-font.PixelSize, 0, 0, 0, font.Bold ? FW_BOLD : FW_NORMAL, font.Italic,
                       font.Underline, font.StrikeOut, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                       Widened(font.Name).c_str());
}

} // namespace

Win32Child::Win32Child(TForm &owner, const wchar_t *windowClass, DWORD style, DWORD extendedStyle,
                       int systemColor)
    : form_(FormPortOf(owner)), systemColor_(systemColor) {
    const int id = form_.Adopt(*this);
    handle_ =
        CreateWindowExW(extendedStyle, windowClass, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0,
                        form_.Canvas(), reinterpret_cast<HMENU>(INT_PTR{id}), Instance(), nullptr);
    if (!handle_) {
        form_.Release(*this);
        throw Error("The window system refused a control");
    }
}

Win32Child::~Win32Child() {
    form_.Release(*this);
    DestroyWindow(handle_);
    if (font_)
        DeleteObject(font_);
    if (brush_)
        DeleteObject(brush_);
}

void Win32Child::ApplyBounds(const Rect &bounds) {
    MoveWindow(handle_, bounds.Left, bounds.Top, bounds.Width, bounds.Height, TRUE);
}

void Win32Child::ApplyFont(const Font &font) {
    HFONT created = CreateFontOf(font);
    if (!created)
        throw Error("The window system refused the font " + font.Name);
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(created), TRUE);
    if (font_)
        DeleteObject(font_);
    font_ = created;
}

void Win32Child::ApplyCursor(CursorKind cursor) {
    cursor_ = CursorOf(cursor);
}

void Win32Child::ApplyColors(const std::optional<Color> &color, const Color &fontColor) {
    fontColor_ = ToColorRef(fontColor);
    if (brush_)
        DeleteObject(brush_);
    brush_ = nullptr;
    background_.reset();
    if (color) {
        background_ = ToColorRef(*color);
        brush_ = CreateSolidBrush(*background_);
    }
    InvalidateRect(handle_, nullptr, TRUE);
}

void Win32Child::ApplyText(const std::string &text) {
    SetWindowTextW(handle_, Widened(text).c_str());
}

void Win32Child::TakeFocus() {
    form_.Focus(*this, false);
}

HBRUSH Win32Child::PrepareColors(HDC dc) const {
    SetTextColor(dc, fontColor_);
    // Without a color of its own, the system's color as it is now.
    SetBkColor(dc, background_ ? *background_ : GetSysColor(systemColor_));
    return brush_ ? brush_ : GetSysColorBrush(systemColor_);
}

void Win32Child::DrawCaption(const NMCUSTOMDRAW &draw) const {
    RECT face = draw.rc;
    // The heavy frame of the default look takes one pixel, the face's edge two.
    const bool heavy = (GetWindowLongW(handle_, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    InflateRect(&face, heavy ? -3 : -2, heavy ? -3 : -2);
    RECT caption = face;
    if (draw.uItemState & CDIS_SELECTED) // pushed: the caption sinks with the face
        OffsetRect(&caption, 1, 1);
    const int length = GetWindowTextLengthW(handle_);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(handle_, text.data(), length + 1)));
    const int oldMode = SetBkMode(draw.hdc, TRANSPARENT);
    const COLORREF oldColor = SetTextColor(draw.hdc, fontColor_);
    DrawTextW(draw.hdc, text.c_str(), static_cast<int>(text.size()), &caption,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SetTextColor(draw.hdc, oldColor);
    SetBkMode(draw.hdc, oldMode);
    if (draw.uItemState & CDIS_FOCUS)
        DrawFocusRect(draw.hdc, &face);
}

namespace {

// The interface's control calls on a child window.
template <class Port> class Win32Control : public Port, public Win32Child {
public:
    using Win32Child::Win32Child;
    void SetBounds(const Rect &bounds) override { ApplyBounds(bounds); }
    void SetFont(const Font &font) override { ApplyFont(font); }
    void SetCursor(CursorKind cursor) override { ApplyCursor(cursor); }
    void SetFocus() override { TakeFocus(); }
};

// An opaque label: the brush of WM_CTLCOLORSTATIC fills it; SS_LEFT wraps
// between words and clips; no '&' prefixes.
class Win32Label : public Win32Control<LabelPort> {
public:
    explicit Win32Label(TForm &owner)
        : Win32Control(owner, L"STATIC", SS_LEFT | SS_NOPREFIX, 0, COLOR_BTNFACE) {}
    void SetCaption(const std::string &caption) override { ApplyText(caption); }
    void SetColors(const Color &color, const Color &fontColor) override {
        ApplyColors(color, fontColor);
    }
};

// A sunken single-line box that scrolls; without ES_NOHIDESEL its selection
// shows only with the focus.
class Win32Edit : public Win32Control<EditPort> {
public:
    explicit Win32Edit(TForm &owner)
        : Win32Control(owner, L"EDIT", WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
                       COLOR_WINDOW) {
        // 0: as long as the system allows.
        SendMessageW(Handle(), EM_SETLIMITTEXT, 0, 0);
    }
    std::string Text() const override {
        const int length = GetWindowTextLengthW(Handle());
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        text.resize(static_cast<std::size_t>(GetWindowTextW(Handle(), text.data(), length + 1)));
        return Narrowed(text);
    }
    void SetText(const std::string &text) override { ApplyText(text); }
    void SetColors(const std::optional<Color> &color, const Color &fontColor) override {
        ApplyColors(color, fontColor);
    }
    // The label's caption is the box's name for screen readers: Windows' own
    // accessibility takes it from the STATIC before the box in the z-order,
    // which the table's order does not give; nothing to set here.
    void SetAccessibleName(const std::string &) override {}
    bool SelectsAllOnEntry() const override { return true; }
};

// A push button, BS_NOTIFY so the form learns its focus and moves the
// default look (the heavy frame) with it.
class Win32Button : public Win32Control<ButtonPort> {
public:
    Win32Button(TForm &owner, TButton &button)
        : Win32Control(owner, L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON | BS_NOTIFY, 0, COLOR_BTNFACE),
          button_(button) {}
    void SetCaption(const std::string &caption) override { ApplyText(caption); }
    void SetColors(const std::optional<Color> &color, const Color &fontColor) override {
        ApplyColors(color, fontColor);
    }
    TButton *Button() const override { return &button_; }

private:
    TButton &button_;
};

} // namespace

} // namespace win32

std::unique_ptr<LabelPort> CreateLabelPort(TForm &owner, TLabel &) {
    return std::make_unique<win32::Win32Label>(owner);
}

std::unique_ptr<EditPort> CreateEditPort(TForm &owner, TEdit &) {
    return std::make_unique<win32::Win32Edit>(owner);
}

std::unique_ptr<ButtonPort> CreateButtonPort(TForm &owner, TButton &button) {
    return std::make_unique<win32::Win32Button>(owner, button);
}

Color SystemButtonFaceColor() {
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    return {GetRValue(face), GetGValue(face), GetBValue(face)};
}

int TextHeight(const Font &font) {
    HFONT created = win32::CreateFontOf(font);
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, created);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    DeleteObject(created);
    return metrics.tmHeight;
}

} // namespace trovaradici
