#pragma once

// A port of the window that draws nothing: it implements toolkit/Port.h in
// memory and records what the portable layer asks of it, so that the portable
// window's checks run in every build, on every target, and hold for any port
// that does what it is told. The tests set what the system reports.

#include "Application.h"
#include "Controls.h"
#include "Port.h"
#include "TForm.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace trovaradici::fake {

// What the system reports, as the tests set it; Reset() gives the designed
// screen: 96 pixels per inch, where "0" of the 13-pixel form font is 16 high.
struct System {
    int PixelsPerInch = 96;
    // The height of "0" in the font: here 3 pixels more than its character height.
    std::function<int(const Font &)> TextHeight = [](const Font &font) {
        return font.PixelSize + 3;
    };
    Color ButtonFace{212, 208, 200};
    // The regional setting's decimal separator, its text as the system states it.
    std::string DecimalSeparatorSetting = ".";
    std::string ExecutablePath = "/usr/bin/trovaradici";
    // Called by the application's Run with the main window shown; when it
    // returns, the loop has taken a quit request.
    std::function<void(TForm &)> WhileRunning;
};
System &TheSystem();

// Back to the designed screen, no dialog shown.
void Reset();

// What the control's port was told; a control's port keeps it for its life.
struct ControlRecord {
    std::optional<Rect> Bounds;
    std::optional<trovaradici::Font> Font;
    std::optional<CursorKind> Cursor;
    std::string Caption;            // labels and buttons
    std::string Text;               // edit boxes
    std::optional<Color> BackColor; // nothing: the system's colors, or not told
    std::optional<Color> FontColor; // nothing: not told
    std::string AccessibleName;
    // An edit box's text all selected: since SelectAll, until its SetFocus.
    bool AllSelected = false;
};

struct FormRecord {
    std::string Name, Caption;
    std::optional<trovaradici::Font> Font;
    std::optional<Color> FontColor;
    std::optional<Size> CanvasSize;
    std::optional<Rect> OuterBounds;
    std::vector<TControl *> TabOrder;
    // The system's focus: what SetFocus gave, which a test may set as a
    // click would; nullptr while a dialog has it.
    TControl *Focus = nullptr;
    bool Shown = false;
    // What screen readers were told, in order.
    std::vector<std::string> Announcements;
};

struct ApplicationRecord {
    std::string Title;
    int Initialized = 0, Runs = 0, QuitRequests = 0;
};

ControlRecord &RecordOf(const TControl &control);
FormRecord &RecordOf(const TForm &form);
ApplicationRecord &RecordOf(const TApplication &application);

// The fonts' stand-ins declared so far, in order: name, stand-in.
const std::vector<std::pair<std::string, std::string>> &FontStandIns();

// The stop messages shown so far, in order. Each is dismissed at once, as a
// dialog that waits for its OK, and has the focus while it shows: the
// forms' focus is nullptr when it is dismissed.
struct Dialog {
    std::string Caption, Text;
};
const std::vector<Dialog> &Dialogs();

} // namespace trovaradici::fake
