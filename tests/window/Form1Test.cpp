// Form1 as the portable layer builds and runs it, on the fake port: what any
// port is told, held to the designed layout (tests/support/form-layout.tsv),
// and what its buttons, the error dialog, the regional settings and the
// program's main block do through the port.
#include "Form1.h"
#include "Application.h"
#include "ErrorMessages.h"
#include "FakePort.h"
#include "FloatingPointState.h"
#include "FloatingPointUnit.h"
#include "Form1OnTheFakePort.h"
#include "FormLayout.h"
#include "GraphicsPrinting.h"
#include "Program.h"
#include "RegionalSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace trovaradici;

namespace {

Color ColorNamed(const std::string &name) {
    return designed::NamedColor(name, fake::TheSystem().ButtonFace,
                                [](int red, int green, int blue) {
                                    return Color{red, green, blue};
                                });
}

std::optional<Color> ColorOrDefault(const std::string &name) {
    if (name == "default")
        return std::nullopt;
    return ColorNamed(name);
}

// The cursors as designed, control by control: the split arrows over
// Button1, the question mark over Button2, the system's own elsewhere.
std::optional<CursorKind> DesignedCursor(const std::string &control) {
    if (control == "Button1")
        return CursorKind::HSplit;
    if (control == "Button2")
        return CursorKind::Help;
    return std::nullopt;
}

TEST_F(Form1OnTheFakePort, WindowAsDesigned) {
    const designed::WindowProperties &window = designed::Window;
    const fake::FormRecord &record = fake::RecordOf(*form);
    EXPECT_EQ(form->Name(), window.Name);
    EXPECT_EQ(record.Name, window.Name);
    EXPECT_EQ(record.Caption, window.Caption);
    EXPECT_EQ(record.Font,
              (Font{.Name = std::string(window.FontName), .PixelSize = 13, .Bold = true}));
    EXPECT_EQ(record.FontColor, ColorNamed(std::string(window.FontColor)));
    EXPECT_EQ(record.OuterBounds, (Rect{window.Left, window.Top, window.Width, window.Height}));
    EXPECT_EQ(record.CanvasSize, (Size{window.CanvasWidth, window.CanvasHeight}));
    EXPECT_EQ(record.Focus, form->Edit1);
    EXPECT_FALSE(record.Shown);
}

// Every control, in the description's order, where the table puts it and
// as it says: class, rectangle, font, colors, caption, cursor, name.
TEST_F(Form1OnTheFakePort, EveryControlAsTheTableSays) {
    const std::vector<designed::Control> &table = designed::Controls();
    ASSERT_EQ(form->Components().size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        const designed::Control &control = table[i];
        SCOPED_TRACE(control.Name);
        const TControl &created = *form->Components()[i];
        EXPECT_EQ(created.Name(), control.Name);
        const fake::ControlRecord &shown = fake::RecordOf(created);
        EXPECT_EQ(shown.Bounds, (Rect{control.Left, control.Top, control.Width, control.Height}));
        EXPECT_EQ(shown.Font, (Font{.Name = std::string(designed::Window.FontName),
                                    .PixelSize = -control.FontHeight,
                                    .Bold = control.Bold,
                                    .Italic = control.Italic,
                                    .Underline = control.Underline}));
        EXPECT_EQ(shown.FontColor, ColorNamed(control.FontColor));
        EXPECT_EQ(shown.Cursor, DesignedCursor(control.Name));
        if (control.IsLabel()) {
            EXPECT_TRUE(dynamic_cast<const TLabel *>(&created));
            EXPECT_EQ(shown.BackColor, ColorNamed(control.Color));
            EXPECT_EQ(shown.Caption, control.Caption);
        } else if (control.IsEdit()) {
            EXPECT_TRUE(dynamic_cast<const TEdit *>(&created));
            EXPECT_EQ(shown.BackColor, ColorOrDefault(control.Color));
            EXPECT_EQ(shown.Text, "");
            EXPECT_EQ(shown.AccessibleName, control.NamedBy);
        } else {
            ASSERT_TRUE(control.IsButton());
            EXPECT_TRUE(dynamic_cast<const TButton *>(&created));
            EXPECT_EQ(shown.BackColor, ColorOrDefault(control.Color));
            EXPECT_EQ(shown.Caption, control.Caption);
        }
    }
}

TEST_F(Form1OnTheFakePort, TabOrderAsDesigned) {
    std::vector<std::string> order;
    for (const TControl *control : fake::RecordOf(*form).TabOrder)
        order.push_back(control->Name());
    EXPECT_EQ(order, designed::TabOrder());
}

// Each button's OnClick as the table binds it, as a port calls it.
TEST_F(Form1OnTheFakePort, ButtonsRunTheirEventMethods) {
    form->Button2->Click();
    EXPECT_EQ(Text(form->Edit2), "-0.567143290409784");
    EXPECT_EQ(Text(form->Edit3), "6");
    EXPECT_EQ(form->Choice, 1);
    EXPECT_EQ(fake::RecordOf(*application).QuitRequests, 0);

    form->Button1->Click();
    EXPECT_EQ(fake::RecordOf(*application).QuitRequests, 1);
    EXPECT_TRUE(fake::Dialogs().empty());
}

// An error: the stop message under the application title with a full stop,
// nothing written undone, the floating-point unit as it starts, and the next
// click working.
TEST_F(Form1OnTheFakePort, ErrorDialogAfterAFailedClick) {
    struct Failure {
        const char *choice, *x0;
        std::string message;
    };
    const Failure failures[] = {
        {"", "abc", NotAReal("abc")},
        {"1 ", "", NotAnInteger("1 ")},
        {"2", "", InvalidOperationMessage},
    };
    for (const Failure &failure : failures) {
        SCOPED_TRACE(failure.message);
        SetText(form->Edit4, failure.choice);
        SetText(form->Edit1, failure.x0);
        SetText(form->Edit2, "before");
        DisturbFloatingPointState();
        form->Button2->Click();
        ASSERT_EQ(fake::Dialogs().size(), 1u);
        EXPECT_EQ(fake::Dialogs()[0].Caption, "trovaradici");
        EXPECT_EQ(fake::Dialogs()[0].Text, failure.message + ".");
        EXPECT_TRUE(InStartupFloatingPointState());
        EXPECT_EQ(Text(form->Edit2), "before");
        fake::Reset();
    }
    for (const auto &control : form->Components())
        if (auto *box = dynamic_cast<const TEdit *>(control.get()))
            fake::RecordOf(*box).Text.clear();
    form->Button2->Click();
    EXPECT_EQ(Text(form->Edit2), "-0.567143290409784");
    EXPECT_TRUE(fake::Dialogs().empty());
}

// Each click that writes the results tells screen readers both boxes, once,
// each after its label's caption and as the box shows it; an error, which
// has its dialog, tells nothing.
TEST_F(Form1OnTheFakePort, EachResultAnnouncedByItsLabels) {
    const std::vector<std::string> &told = fake::RecordOf(*form).Announcements;
    form->Button2->Click();
    EXPECT_EQ(told, std::vector<std::string>{"x= -0.567143290409784 N° Iterazioni= 6"});

    // F2 = x² + 1 from 0.5: no real zero; with ',' as the separator.
    fake::TheSystem().DecimalSeparatorSetting = ",";
    ReadRegionalSettings();
    SetText(form->Edit4, "2");
    SetText(form->Edit8, "1");
    SetText(form->Edit10, "1");
    SetText(form->Edit1, "0,5");
    form->Button2->Click();
    form->Button2->Click();
    const std::string notFound = "x= Zero non trovato N° Iterazioni= 1025";
    EXPECT_EQ(told, (std::vector<std::string>{"x= -0.567143290409784 N° Iterazioni= 6", notFound,
                                              notFound}));

    SetText(form->Edit1, "abc");
    form->Button2->Click();
    EXPECT_EQ(fake::Dialogs().size(), 1u);
    EXPECT_EQ(told.size(), 3u);
}

// The separator the system reports, read again when the port announces a
// change, is the one the next click reads and writes; a replaced source
// stands in for the system until it is emptied.
TEST_F(Form1OnTheFakePort, NextClickUsesTheSeparatorReadLast) {
    fake::TheSystem().DecimalSeparatorSetting = ",";
    EXPECT_EQ(CurrentDecimalSeparator(), U'.'); // not before it is read
    ReadRegionalSettings();
    SetText(form->Edit1, "0,5");
    form->Button2->Click();
    EXPECT_EQ(Text(form->Edit2), "-0,567143290409784");

    SetRegionalSettingsSource([] { return std::string("\u066B"); });
    ReadRegionalSettings();
    EXPECT_EQ(CurrentDecimalSeparator(), U'\u066B');
    SetRegionalSettingsSource({});
    ReadRegionalSettings();
    EXPECT_EQ(CurrentDecimalSeparator(), U',');
}

// The main block: separator and floating-point unit set first, Form1 built,
// shown and run, then destroyed; 0 at the end.
TEST(Program, RunsForm1AndEndsWith0) {
    fake::Reset();
    fake::TheSystem().DecimalSeparatorSetting = ",";
    fake::TheSystem().ExecutablePath = "/opt/TROVARADICI";
    bool shown = false, startupState = false;
    std::string result, title;
    fake::TheSystem().WhileRunning = [&](TForm &mainForm) {
        shown = fake::RecordOf(mainForm).Shown;
        startupState = InStartupFloatingPointState();
        title = Application ? Application->Title() : "";
        auto &form1 = dynamic_cast<TForm1 &>(mainForm);
        form1.Button2->Click();
        result = fake::RecordOf(*form1.Edit2).Text;
    };
    DisturbFloatingPointState();
    int argc = 0;
    EXPECT_EQ(RunProgram(argc, nullptr), 0);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(startupState);
    EXPECT_EQ(title, "Trovaradici");
    EXPECT_EQ(result, "-0,567143290409784");
    EXPECT_EQ(Application, nullptr);
    SetStartupFloatingPointState();
}

} // namespace
