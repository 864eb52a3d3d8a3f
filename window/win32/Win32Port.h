#pragma once

// The Win32 port's own side, for its sources and its tests: the port objects,
// the child windows behind the portable controls and the form's window with
// its canvas.

#include "Controls.h"
#include "Graphics.h"
#include "Port.h"
#include "TForm.h"
#include "Win32Names.h"

#include <windows.h>

#include <commctrl.h>
#include <oleauto.h>
#include <unknwn.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trovaradici::win32 {

// The program's module, which owns our window classes and cursors.
HINSTANCE Instance();
// Registers a class of ours once: the arrow, the button face as background.
void RegisterWindowClass(const wchar_t *name, WNDPROC procedure);
COLORREF ToColorRef(const Color &color);
HFONT CreateFontOf(const Font &font);
// The answer to WM_GETOBJECT for the window's client area: the system's
// accessible object with the name given; 0 for any other object, which the
// system then answers.
LRESULT AnswerGetObject(HWND window, WPARAM flags, LPARAM object, const std::wstring &name);
// UI Automation's notification event with the text, raised on the window's
// element: screen readers say it without the focus moving. Where Windows has
// no such event (before Windows 10 1709), nothing is said.
void RaiseNotification(HWND window, const std::wstring &text);
// The functions it raises the event through: UIAutomationCore.dll's, looked
// up once, from the system's folder (null where Windows lacks them); a test
// may stand in for them. The provider passes as the IUnknown it derives from.
using HostProviderFunction = HRESULT(WINAPI *)(HWND window, IUnknown **provider);
using RaiseNotificationFunction = HRESULT(WINAPI *)(IUnknown *provider, int kind, int processing,
                                                    BSTR text, BSTR activity);
struct NotificationFunctions {
    HostProviderFunction HostProvider = nullptr;
    RaiseNotificationFunction Raise = nullptr;
};
NotificationFunctions &Notifications();
// UI Automation's NotificationKind_ActionCompleted and
// NotificationProcessing_MostRecent: a newer result replaces one not yet said.
inline constexpr int NotificationActionCompleted = 2, NotificationMostRecent = 3;
// crHSplit is ours (Windows has no such shape for programs); crHelp is the
// system's help cursor; nullptr keeps the control's own.
HCURSOR CursorOf(CursorKind kind);

// A LOCALE_SDECIMAL text in UTF-8, as the portable layer takes the setting;
// one that is not UTF-16 (a lone surrogate) reads as none, empty.
std::string SettingText(std::wstring_view setting);
// WM_SETTINGCHANGE's area (lParam): the regional settings are read again when
// it names "intl", as Windows does when they change. True when they were.
bool NoteSettingChange(LPARAM area);

// The application window: it carries the taskbar button and owns the main window.
HWND ApplicationWindow();

class Win32ApplicationPort : public ApplicationPort {
public:
    Win32ApplicationPort();
    ~Win32ApplicationPort() override;

    std::string ExecutablePath() const override;
    void SetTitle(const std::string &title) override;
    void Initialize() override {}
    void Run(TForm &mainForm) override;
    // WM_QUIT goes after every message already queued.
    void Terminate() override { PostQuitMessage(0); }

private:
    bool comInitialized_ = false;
};

class Win32FormPort;

// Every control port of ours holds its child window of a form's canvas, with
// its colors, font and cursor.
class Win32ControlHolder {
public:
    Win32ControlHolder(TForm &owner, const wchar_t *windowClass, DWORD style, DWORD extendedStyle,
                       int systemColor);
    virtual ~Win32ControlHolder();
    Win32ControlHolder(const Win32ControlHolder &) = delete;
    Win32ControlHolder &operator=(const Win32ControlHolder &) = delete;

    HWND Handle() const { return handle_; }
    HCURSOR Cursor() const { return cursor_; }
    // Answers WM_CTLCOLOR*: the brush that paints the background.
    HBRUSH PrepareColors(HDC dc) const;
    // A push button's caption in the font's color (the button itself would draw
    // it in the system's), centred on the face it has just drawn, with the
    // focus rectangle: at custom draw's pre-paint stage, before it skips its own.
    void DrawCaption(const NMCUSTOMDRAW &draw) const;
    // The button behind a child, if it is one.
    virtual TButton *Button() const { return nullptr; }

protected:
    void ApplyBounds(const Rect &bounds);
    void ApplyFont(const Font &font);
    void ApplyCursor(CursorKind cursor);
    void ApplyColors(const std::optional<Color> &color, const Color &fontColor);
    void ApplyText(const std::string &text);
    void TakeFocus();

private:
    Win32FormPort &form_;
    HWND handle_;
    HFONT font_ = nullptr;
    HCURSOR cursor_ = nullptr;
    int systemColor_;
    std::optional<COLORREF> background_;
    COLORREF fontColor_ = 0;
    HBRUSH brush_ = nullptr;
};

// The form's window: a sizeable frame owned by the application window, and a
// canvas of fixed size with the controls, which the scroll bars move when
// the client area is smaller.
class Win32FormPort : public FormPort {
public:
    explicit Win32FormPort(TForm &form);
    ~Win32FormPort() override;

    void SetName(const std::string &) override {}
    void SetCaption(const std::string &caption) override;
    void SetFont(const Font &font, const Color &fontColor) override;
    void SetCanvasSize(const Size &size) override;
    void SetOuterBounds(const Rect &outer) override;
    void SetTabOrder(const std::vector<TControl *> &order) override;
    TControl *FocusedControl() const override;
    int PixelsPerInch() const override;
    void Show() override;
    void Hide() override;
    void Announce(const std::string &text) override;

    HWND Window() const { return window_; }
    HWND Canvas() const { return canvas_; }
    // Children register as they are made; the identifier of the next one.
    int Adopt(Win32ControlHolder &child);
    void Release(Win32ControlHolder &child);
    // The control the focus is on, or, before the window shows, the one it
    // opens with.
    void Focus(Win32ControlHolder &child);

    // Before a message of the thread is dispatched: Alt+F4, and the keys the
    // portable layer decides (Tab and Shift+Tab, Enter, Space, Esc), reported
    // to it. True when it was taken here.
    bool HandleDialogKey(const MSG &message);

private:
    // The window procedure of the form's window (OnFormMessage) or of its
    // canvas (OnCanvasMessage).
    template <LRESULT (Win32FormPort::*OnMessage)(HWND, UINT, WPARAM, LPARAM)>
    static LRESULT CALLBACK Procedure(HWND, UINT, WPARAM, LPARAM);
    LRESULT OnFormMessage(HWND, UINT, WPARAM, LPARAM);
    LRESULT OnCanvasMessage(HWND, UINT, WPARAM, LPARAM);
    Win32ControlHolder *ChildOf(HWND handle) const;
    void UpdateScrollBars();
    void Scroll(int bar, WORD request);

    // The control behind a child window of ours that takes the focus.
    TControl *ControlOf(HWND handle) const;

    TForm &form_;
    HWND window_ = nullptr;
    HWND canvas_ = nullptr;
    Size canvasSize_;
    int line_ = 0; // a scroll bar's line: the form font's text height
    int scrollX_ = 0, scrollY_ = 0;
    int nextId_ = FirstControlId;
    std::vector<Win32ControlHolder *> children_;
    HWND lastFocus_ = nullptr;
};

// A form's port: always ours, since our factory made it.
Win32FormPort &FormPortOf(const TForm &form);

// The holder behind a portable control (std::bad_cast for a port not ours).
Win32ControlHolder &HolderOf(const TControl &control);

// The interface's control calls on a child window.
template <class Port> class Win32ControlPort : public Port, public Win32ControlHolder {
public:
    using Win32ControlHolder::Win32ControlHolder;
    void SetBounds(const Rect &bounds) override { ApplyBounds(bounds); }
    void SetFont(const Font &font) override { ApplyFont(font); }
    void SetCursor(CursorKind cursor) override { ApplyCursor(cursor); }
    void SetFocus() override { TakeFocus(); }
};

// An opaque label: the brush of WM_CTLCOLORSTATIC fills it; SS_LEFT wraps
// between words and clips; no '&' prefixes.
class Win32LabelPort : public Win32ControlPort<LabelPort> {
public:
    explicit Win32LabelPort(TForm &owner);
    void SetCaption(const std::string &caption) override { ApplyText(caption); }
    void SetColors(const Color &color, const Color &fontColor) override {
        ApplyColors(color, fontColor);
    }
};

// A sunken single-line box that scrolls; without ES_NOHIDESEL its selection
// shows only with the focus. It answers screen readers with its own name:
// the system would take one from the STATIC before the box in the z-order,
// which the table's order does not give.
class Win32EditPort : public Win32ControlPort<EditPort> {
public:
    explicit Win32EditPort(TForm &owner);
    ~Win32EditPort() override;
    std::string Text() const override;
    void SetText(const std::string &text) override { ApplyText(text); }
    void SetColors(const std::optional<Color> &color, const Color &fontColor) override {
        ApplyColors(color, fontColor);
    }
    void SetAccessibleName(const std::string &name) override;
    void SelectAll() override { SendMessageW(Handle(), EM_SETSEL, 0, -1); }

private:
    // The EDIT class's procedure, which ours hands every message but the
    // accessibility's question.
    static LRESULT CALLBACK Procedure(HWND, UINT, WPARAM, LPARAM);
    WNDPROC editProcedure_;
    std::wstring accessibleName_;
};

// A push button, BS_NOTIFY so the form learns its focus and moves the
// default look (the heavy frame) with it.
class Win32ButtonPort : public Win32ControlPort<ButtonPort> {
public:
    Win32ButtonPort(TForm &owner, TButton &button);
    void SetCaption(const std::string &caption) override { ApplyText(caption); }
    void SetColors(const std::optional<Color> &color, const Color &fontColor) override {
        ApplyColors(color, fontColor);
    }
    TButton *Button() const override { return &button_; }

private:
    TButton &button_;
};

} // namespace trovaradici::win32
