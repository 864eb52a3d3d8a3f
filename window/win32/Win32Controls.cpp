// The controls' child windows: STATIC, EDIT and BUTTON of the system, in the
// colors, fonts and cursors the form asks for.
#include "Error.h"
#include "Win32Port.h"
#include "Win32Text.h"

namespace trovaradici {

namespace win32 {

COLORREF ToColorRef(const Color &color) {
    return RGB(color.Red, color.Green, color.Blue);
}

HFONT CreateFontOf(const Font &font) {
    // A negative height asks for the character height, internal leading excluded.
    return CreateFontW(-font.PixelSize, 0, 0, 0, font.Bold ? FW_BOLD : FW_NORMAL, font.Italic,
                       font.Underline, font.StrikeOut, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                       Widened(font.Name).c_str());
}

Win32ControlHolder &HolderOf(const TControl &control) {
    return dynamic_cast<Win32ControlHolder &>(control.Port());
}

Win32ControlHolder::Win32ControlHolder(TForm &owner, const wchar_t *windowClass, DWORD style,
                                       DWORD extendedStyle, int systemColor)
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

Win32ControlHolder::~Win32ControlHolder() {
    form_.Release(*this);
    DestroyWindow(handle_);
    if (font_)
        DeleteObject(font_);
    if (brush_)
        DeleteObject(brush_);
}

void Win32ControlHolder::ApplyBounds(const Rect &bounds) {
    MoveWindow(handle_, bounds.Left, bounds.Top, bounds.Width, bounds.Height, TRUE);
}

void Win32ControlHolder::ApplyFont(const Font &font) {
    HFONT created = CreateFontOf(font);
    if (!created)
        throw Error("The window system refused the font " + font.Name);
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(created), TRUE);
    if (font_)
        DeleteObject(font_);
    font_ = created;
}

void Win32ControlHolder::ApplyCursor(CursorKind cursor) {
    cursor_ = CursorOf(cursor);
}

void Win32ControlHolder::ApplyColors(const std::optional<Color> &color, const Color &fontColor) {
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

void Win32ControlHolder::ApplyText(const std::string &text) {
    SetWindowTextW(handle_, Widened(text).c_str());
}

void Win32ControlHolder::TakeFocus() {
    form_.Focus(*this);
}

HBRUSH Win32ControlHolder::PrepareColors(HDC dc) const {
    SetTextColor(dc, fontColor_);
    // Without a color of its own, the system's color as it is now.
    SetBkColor(dc, background_ ? *background_ : GetSysColor(systemColor_));
    return brush_ ? brush_ : GetSysColorBrush(systemColor_);
}

void Win32ControlHolder::DrawCaption(const NMCUSTOMDRAW &draw) const {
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

Win32LabelPort::Win32LabelPort(TForm &owner)
    : Win32ControlPort(owner, L"STATIC", SS_LEFT | SS_NOPREFIX, 0, COLOR_BTNFACE) {}

Win32EditPort::Win32EditPort(TForm &owner)
    : Win32ControlPort(owner, L"EDIT", WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
                       COLOR_WINDOW) {
    // 0: as long as the system allows.
    SendMessageW(Handle(), EM_SETLIMITTEXT, 0, 0);
    SetWindowLongPtrW(Handle(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    editProcedure_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure)));
}

// The window outlives this part of the object: it is destroyed by the base.
Win32EditPort::~Win32EditPort() {
    SetWindowLongPtrW(Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(editProcedure_));
    SetWindowLongPtrW(Handle(), GWLP_USERDATA, 0);
}

void Win32EditPort::SetAccessibleName(const std::string &name) {
    accessibleName_ = Widened(name);
}

LRESULT CALLBACK Win32EditPort::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto *edit =
        reinterpret_cast<const Win32EditPort *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_GETOBJECT && !edit->accessibleName_.empty())
        if (const LRESULT answer = AnswerGetObject(window, wParam, lParam, edit->accessibleName_))
            return answer;
    return CallWindowProcW(edit->editProcedure_, window, message, wParam, lParam);
}

std::string Win32EditPort::Text() const {
    const int length = GetWindowTextLengthW(Handle());
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(Handle(), text.data(), length + 1)));
    return Narrowed(text);
}

Win32ButtonPort::Win32ButtonPort(TForm &owner, TButton &button)
    : Win32ControlPort(owner, L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON | BS_NOTIFY, 0, COLOR_BTNFACE),
      button_(button) {}

} // namespace win32

} // namespace trovaradici
