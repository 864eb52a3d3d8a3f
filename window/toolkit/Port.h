#pragma once

// What a port of the window provides: one folder and one target per toolkit
// (window/qt, window/win32, window/web), chosen by TROVARADICI_TOOLKIT, linked with the
// portable window (window/toolkit, the builder of window/form and the program
// of window/app), which sees no toolkit's headers, as a port sees neither the
// builder nor the program.
//
// A port defines every factory and free function declared here, and the
// program's entry point, which calls RunProgram (Program.h) with its
// arguments, doing around it whatever its toolkit needs: the Qt and Win32
// ports end the process with its result (the Qt port makes its application
// object first, and on Wayland ends the process without tearing down Qt's
// connection); the web port calls it once the page's font is loaded, and a
// page has no exit status to give. Each
// portable object (TApplication, TForm, TLabel, TEdit, TButton) owns one port
// object made by its factory; the form's port is destroyed after its
// controls'. The port calls back into the portable layer:
//   - TButton::Click() on every click of a button with the mouse (or a tap);
//   - TForm::KeyPressed() for each press of a Key in the form, before its
//     toolkit does anything with it, and does nothing more with those taken:
//     what they do (the focus's order, Enter and Space on a button) is the
//     portable layer's;
//   - ReadRegionalSettings() whenever the system announces a change of its
//     regional settings;
//   - and it ends TApplication::Run when the main window is closed (close box,
//     Alt+F4, the system menu), exactly as a Terminate request does.
// Texts cross in UTF-8; sizes and places are device pixels. No port code does
// arithmetic on long double or changes the floating-point unit's state.

#include "Cursors.h"
#include "Graphics.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trovaradici {

class TApplication;
class TButton;
class TControl;
class TEdit;
class TForm;
class TLabel;

// The keys whose meaning the portable layer decides, as the port reports
// them: Tab with or without Shift (with Ctrl or Alt they are the system's).
enum class Key { Tab, ShiftTab, Enter, Space, Escape };

class ControlPort {
public:
    virtual ~ControlPort() = default;
    virtual void SetBounds(const Rect &bounds) = 0; // on the form's canvas
    virtual void SetFont(const Font &font) = 0;
    virtual void SetCursor(CursorKind cursor) = 0;
    // The system's focus, no text selected; also before the window is shown,
    // when it may do nothing (the portable layer gives it again on Show).
    virtual void SetFocus() = 0;
};

class LabelPort : public ControlPort {
public:
    virtual void SetCaption(const std::string &caption) = 0;
    virtual void SetColors(const Color &color, const Color &fontColor) = 0;
};

class EditPort : public ControlPort {
public:
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string &text) = 0;
    virtual void SetColors(const std::optional<Color> &color, const Color &fontColor) = 0;
    virtual void SetAccessibleName(const std::string &name) = 0;
    // All of its text selected; it has the focus.
    virtual void SelectAll() = 0;
};

class ButtonPort : public ControlPort {
public:
    virtual void SetCaption(const std::string &caption) = 0;
    virtual void SetColors(const std::optional<Color> &color, const Color &fontColor) = 0;
};

// A top-level window, sizeable, with title bar, system menu, minimise and
// maximise boxes, in the system's button-face color; its controls sit at fixed
// places on a canvas, and scroll bars appear when the client area is smaller
// than the canvas.
class FormPort {
public:
    virtual ~FormPort() = default;
    virtual void SetName(const std::string &name) = 0; // for accessibility and tests
    virtual void SetCaption(const std::string &caption) = 0;
    virtual void SetFont(const Font &font, const Color &fontColor) = 0;
    virtual void SetCanvasSize(const Size &size) = 0;
    // Title bar and frame included, on the screen.
    virtual void SetOuterBounds(const Rect &outer) = 0;
    // The controls that take the focus, in their order (the port's toolkit
    // may keep it too, for its screen readers).
    virtual void SetTabOrder(const std::vector<TControl *> &order) = 0;
    // The one of those controls that has the system's focus, else nullptr.
    virtual TControl *FocusedControl() const = 0;
    // Of the screen the form is on (the primary screen before it is shown).
    virtual int PixelsPerInch() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Has screen readers say the text once, politely, without moving the
    // focus or changing anything on the screen.
    virtual void Announce(const std::string &text) = 0;
};

// The application object's toolkit side: the event loop and its quit request.
class ApplicationPort {
public:
    virtual ~ApplicationPort() = default;
    // The file actually run, its directory included.
    virtual std::string ExecutablePath() const = 0;
    // Shown on the taskbar button and as the error dialog's caption.
    virtual void SetTitle(const std::string &title) = 0;
    virtual void Initialize() = 0;
    // Shows the main window and handles events until a quit request is taken
    // from the queue or the main window is closed. Where the system keeps the
    // loop (a browser), it shows the window, calls DeferProgramEnd (Program.h)
    // and returns; the port calls EndProgram once the quit request is taken.
    virtual void Run(TForm &mainForm) = 0;
    // Places a quit request in the event queue: the events already queued are
    // handled first.
    virtual void Terminate() = 0;
};

// argc and argv as the port's entry received them.
std::unique_ptr<ApplicationPort> CreateApplicationPort(int &argc, char **argv);
std::unique_ptr<FormPort> CreateFormPort(TForm &form);
std::unique_ptr<LabelPort> CreateLabelPort(TForm &owner, TLabel &label);
std::unique_ptr<EditPort> CreateEditPort(TForm &owner, TEdit &edit);
std::unique_ptr<ButtonPort> CreateButtonPort(TForm &owner, TButton &button);

// The system's button-face color, read when asked.
Color SystemButtonFaceColor();

// The height in device pixels of "0" in the font (its text height), for the
// scaling rule.
int TextHeight(const Font &font);

// Where the system has no font of the name, the stand-in draws it, in every
// font of that name made afterwards.
void SetFontStandIn(const std::string &name, const std::string &standIn);

// The decimal separator of the system's regional settings now, its text as
// the system states it (empty when it states none); the portable layer
// applies the rule (DecimalSeparatorOfSetting).
std::string SystemDecimalSeparatorSetting();

// The characters that end a directory in an executable's path.
std::string_view PathSeparators();

// The UTF-8 text in lower case, by the system's rules for every script.
std::string LowerCase(std::string_view text);

// The error dialog: a stop icon, the text as it is (never markup) and a single
// OK button, under the caption; modal to the whole program while shown, and
// afterwards the window that was active before is active again. Dismissed
// runs once it is closed: before this returns where the system's dialog
// waits for its OK, later where it cannot (a browser's page).
void ShowStopMessage(const std::string &caption, const std::string &text,
                     std::function<void()> dismissed);

} // namespace trovaradici
