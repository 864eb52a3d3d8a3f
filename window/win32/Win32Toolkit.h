#pragma once

// The window toolkit over the Win32 API: a form whose controls sit at fixed
// places on a canvas that scrolls, opaque labels, edit boxes and push buttons
// in named colors and fonts, the keyboard rules of a dialog, the application
// title and the error dialog.

#include "Error.h"
#include "TextField.h"

#include <windows.h>

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trovaradici::win32 {

// The window classes, by which the program's windows are found from outside.
inline constexpr wchar_t ApplicationClass[] = L"TrovaradiciApplication";
inline constexpr wchar_t FormClass[] = L"TrovaradiciForm";
inline constexpr wchar_t CanvasClass[] = L"TrovaradiciCanvas";
// The n-th control of a description (from 0) has this identifier plus n.
inline constexpr int FirstControlId = 1000;

// The named colors (clBlack ... clAqua, clBtnFace); nullopt for other names.
// clBtnFace is the system's button face at the time of asking.
std::optional<COLORREF> NamedColor(std::string_view name);

// crDefault (nullptr: the control's own), crHSplit (our own bitmap) and
// crHelp (the system's); nullopt for any other name.
std::optional<HCURSOR> NamedCursor(std::string_view name);

class TForm;

// A child window of the form's canvas with its colors, font and cursor.
class TControl {
public:
    virtual ~TControl();
    TControl(const TControl &) = delete;
    TControl &operator=(const TControl &) = delete;

    HWND Handle() const { return handle_; }
    // The font is owned by the control from here on.
    void SetFont(HFONT font);
    void SetCursor(HCURSOR cursor) { cursor_ = cursor; }
    HCURSOR Cursor() const { return cursor_; }
    // Background (nullopt: the system's color for the class) and text color.
    void SetColors(std::optional<COLORREF> color, COLORREF fontColor);
    // Answers WM_CTLCOLOR*: the brush that paints the control's background.
    HBRUSH PrepareColors(HDC dc) const;
    virtual bool TakesFocus() const { return true; }

protected:
    TControl(HWND canvas, const wchar_t *windowClass, DWORD style, DWORD extendedStyle, int id,
             int systemColor);

private:
    HWND handle_;
    HFONT font_ = nullptr;
    HCURSOR cursor_ = nullptr;
    int systemColor_;
    COLORREF background_;
    COLORREF fontColor_ = 0;
    HBRUSH brush_ = nullptr;
};

// An opaque label: its color fills the rectangle, the caption starts at the
// top-left corner, wraps between words and is clipped.
class TLabel : public TControl {
public:
    TLabel(HWND canvas, int id);
    bool TakesFocus() const override { return false; }
};

// A single-line edit box: sunken border, horizontal scrolling, no length
// limit, the selection shown only with the focus. Its text crosses to the
// command as UTF-8.
class TEdit : public TControl, public TextField {
public:
    TEdit(HWND canvas, int id);
    std::string Text() const override;
    void SetText(const std::string &text) override;
};

// A push button; the one with the focus is drawn as the default (heavy frame).
class TButton : public TControl {
public:
    TButton(HWND canvas, int id);
    std::function<void()> OnClick;
    void Click() const;
    // Focus moved to or from the button.
    void ShowAsDefault(bool focused) const;
};

// The window: a frame at a given outer rectangle, controls on a canvas of
// fixed size that scroll bars move when the client area is smaller.
class TForm {
public:
    TForm();
    virtual ~TForm();
    TForm(const TForm &) = delete;
    TForm &operator=(const TForm &) = delete;

    HWND Handle() const { return window_; }
    HWND Canvas() const { return canvas_; }
    void SetCaption(const std::string &caption);
    void SetOuterGeometry(int left, int top, int width, int height);
    void SetCanvasSize(int width, int height);

    // Controls by name; AddComponent refuses a name already taken.
    void AddComponent(const std::string &name, std::unique_ptr<TControl> control);
    TControl *FindComponent(std::string_view name) const;
    template <class Control> Control *Component(std::string_view name) const;
    // The Tab order, first to last.
    void SetTabOrder(std::vector<TControl *> order) { tabOrder_ = std::move(order); }

    // Before dispatching a message of the thread: the dialog keys (Tab and
    // Shift+Tab, Enter, Esc, Alt+F4). True when it was handled here.
    bool HandleDialogKey(const MSG &message);
    void FocusControl(TControl *control, bool byKeyboard);

    void Show();

private:
    static LRESULT CALLBACK FormProcedure(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK CanvasProcedure(HWND, UINT, WPARAM, LPARAM);
    LRESULT OnFormMessage(UINT, WPARAM, LPARAM);
    LRESULT OnCanvasMessage(UINT, WPARAM, LPARAM);
    TControl *ControlOf(HWND handle) const;
    void UpdateScrollBars();
    void Scroll(int bar, WORD request);
    [[noreturn]] void ThrowWrongComponent(std::string_view name) const;

    HWND window_ = nullptr;
    HWND canvas_ = nullptr;
    int canvasWidth_ = 0, canvasHeight_ = 0;
    int scrollX_ = 0, scrollY_ = 0;
    HWND lastFocus_ = nullptr;
    std::map<std::string, std::unique_ptr<TControl>, std::less<>> components_;
    std::vector<TControl *> tabOrder_;
};

template <class Control> Control *TForm::Component(std::string_view name) const {
    if (auto *control = dynamic_cast<Control *>(FindComponent(name)))
        return control;
    ThrowWrongComponent(name);
}

// The executable's file name without directory and without everything from
// its first '.', first character kept, the rest in lower case:
// "C:\DIR\MYPROG.EXE" gives "Myprog".
std::wstring ApplicationTitle(std::wstring_view executablePath);

// The application: its title from the running executable, the window that
// owns the taskbar button (captioned with the title), the event loop.
class TApplication {
public:
    TApplication();
    ~TApplication();
    TApplication(const TApplication &) = delete;
    TApplication &operator=(const TApplication &) = delete;

    const std::wstring &Title() const { return title_; }
    HWND Handle() const { return window_; }
    // Shows the main window and handles messages until a quit request.
    void Run(TForm &mainForm);
    // A quit request in the queue: the messages already there go first.
    static void Terminate();

private:
    static LRESULT CALLBACK Procedure(HWND, UINT, WPARAM, LPARAM);
    std::wstring title_;
    HWND window_ = nullptr;
};

// The one application, while it exists.
TApplication *Application();

// The handler of every error raised while a message is handled: a stop-icon
// OK box with the message and a full stop under the application title, modal
// to the whole program; then the previously active window is active again and
// the floating-point unit is back in its start-up state.
void ShowError(const std::string &message);

// Runs an event method so that no exception reaches the window procedure.
template <class Method> void RunGuarded(Method &&method) noexcept {
    std::string message;
    bool failed = false;
    try {
        method();
    } catch (const Error &error) {
        failed = true;
        message = error.Message();
    } catch (const std::exception &error) {
        failed = true;
        message = error.what();
    } catch (...) {
        failed = true;
        message = "Unknown error";
    }
    if (failed)
        ShowError(message);
}

} // namespace trovaradici::win32
