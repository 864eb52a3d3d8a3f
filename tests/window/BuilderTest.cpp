// The portable window's own rules, on the fake port: the builder's refusals,
// the scaling rounding and the scaling of the whole form on other screens,
// and the application title.
#include "Application.h"
#include "ErrorMessages.h"
#include "FakePort.h"
#include "Form1.h"
#include "FormBuilder.h"
#include "FormLayout.h"
#include "GraphicsPrinting.h"
#include "RowNames.h"
#include "Scaled144.h"
#include "Scaling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace trovaradici;

namespace {

// The only event method this form can bind by name is Button1Click; any other name gets an empty
// EventMethod. That is how the builder comes to refuse Button3Click.
class BoundForm : public TForm {
public:
    void Button1Click(TObject *) {}
    EventMethod EventMethodNamed(std::string_view name) override {
        if (name == "Button1Click")
            return EventMethod::Of<&BoundForm::Button1Click>(*this);
        return {};
    }
};

// A label the builder accepts. Its font height is negative, which the refusal table treats as
// valid: a positive 13 is refused. Its TabOrder is NoTabStop, and its cursor and OnClick are
// empty.
constexpr ControlDescription ValidLabel{
    "Label1",  "TLabel", 8, 8, 50, 20, "x=", "clSilver", {"clRed", -19, "[fsBold]"},
    NoTabStop, "",       ""};
// A button the builder accepts, at TabOrder 0, with the crHSplit cursor and OnClick bound to
// Button1Click. Its "default" color is allowed here but refused on a label.
constexpr ControlDescription ValidButton{
    "Button1", "TButton",  8,
    40,        65,         33,
    "ESCI",    "default",  {"clRed", -16, "[fsBold, fsUnderline]"},
    0,         "crHSplit", "Button1Click"};

// A window as Form1's over the controls.
FormDescription WindowOf(std::span<const ControlDescription> controls,
                         std::string_view fontStandIn = {}) {
    return {"Form1",
            "TForm1",
            "Trovaradici",
            216,
            5,
            634,
            393,
            {"clMaroon", -13, "[fsBold]"},
            "MS Sans Serif",
            96,
            16,
            controls,
            {},
            fontStandIn};
}

// Each row changes one valid control through change. An empty message means the build must
// succeed.
struct Refusal {
    const char *what;
    std::function<void(ControlDescription &label, ControlDescription &button)> change;
    const char *message; // "": built
};

// GoogleTest prints a parameter through this function, so a failing instance shows the row's what.
void PrintTo(const Refusal &r, std::ostream *os) {
    *os << r.what;
}

const Refusal Refusals[] = {
    {"valid", [](auto &, auto &) {}, ""},
    {"class", [](auto &l, auto &) { l.Class = "TMemo"; }, "Form1.Label1: invalid class 'TMemo'"},
    {"color", [](auto &l, auto &) { l.Color = "clPink"; }, "Form1.Label1: invalid color 'clPink'"},
    {"default color on a label", [](auto &l, auto &) { l.Color = "default"; },
     "Form1.Label1: invalid color 'default'"},
    {"font color", [](auto &l, auto &) { l.Font.Color = "clPurple"; },
     "Form1.Label1: invalid font color 'clPurple'"},
    {"font style", [](auto &l, auto &) { l.Font.Style = "[fsBold, fsBlink]"; },
     "Form1.Label1: invalid font style '[fsBold, fsBlink]'"},
    {"style without brackets", [](auto &l, auto &) { l.Font.Style = "fsBold"; },
     "Form1.Label1: invalid font style 'fsBold'"},
    {"font height in points", [](auto &l, auto &) { l.Font.Height = 13; },
     "Form1.Label1: invalid font height '13'"},
    {"size", [](auto &l, auto &) { l.Width = 0; }, "Form1.Label1: invalid size '0x20'"},
    {"position", [](auto &l, auto &) { l.Left = -1; }, "Form1.Label1: invalid position '-1,8'"},
    {"cursor", [](auto &, auto &b) { b.Cursor = "crHourGlass"; },
     "Form1.Button1: invalid cursor 'crHourGlass'"},
    {"unknown event method", [](auto &, auto &b) { b.OnClick = "Button3Click"; },
     "Form1.Button1: invalid OnClick binding 'Button3Click'"},
    {"click on a label", [](auto &l, auto &) { l.OnClick = "Button1Click"; },
     "Form1.Label1: invalid OnClick binding 'Button1Click'"},
    {"tab stop on a label", [](auto &l, auto &) { l.TabOrder = 1; },
     "Form1.Label1: invalid TabOrder '1'"},
    {"button without tab stop", [](auto &, auto &b) { b.TabOrder = NoTabStop; },
     "Form1.Button1: invalid TabOrder '-1'"},
    {"tab order taken",
     [](auto &l, auto &) {
         // Turning Label1 into an edit box at TabOrder 0 clashes with Button1's 0. The error names
         // Button1, the later of the two controls.
         l.Class = "TEdit";
         l.TabOrder = 0;
     },
     "Form1.Button1: invalid TabOrder (taken) '0'"},
    {"duplicate name", [](auto &, auto &b) { b.Name = "Label1"; },
     "A component named Label1 already exists"},
};

class BuilderRefuses : public testing::TestWithParam<Refusal> {
protected:
    // The fake port is reset before each build so that records from earlier builds cannot affect
    // this one.
    void SetUp() override { fake::Reset(); }
};

TEST_P(BuilderRefuses, NamingTheControlAndTheProperty) {
    const Refusal &refusal = GetParam();
    // A mutable copy of the two valid controls, so that change can alter one of them.
    std::array controls{ValidLabel, ValidButton};
    refusal.change(controls[0], controls[1]);
    const FormDescription description = WindowOf(controls);
    BoundForm form;
    // ErrorOf gives no value when BuildForm succeeds, and value_or turns that into the empty
    // message the "valid" row expects.
    EXPECT_EQ(ErrorOf([&] { BuildForm(form, description); }).value_or(""), refusal.message);
}

INSTANTIATE_TEST_SUITE_P(Builder, BuilderRefuses, testing::ValuesIn(Refusals), NameFromLabel());

// The description's stand-in goes to the port before the form font is
// measured, so that the measure is the stand-in's wherever it draws.
TEST(Builder, DeclaresTheFontsStandInBeforeMeasuring) {
    fake::Reset();
    std::vector<std::pair<std::string, std::string>> declared;
    fake::TheSystem().TextHeight = [&](const Font &font) {
        if (declared.empty())
            declared = fake::FontStandIns();
        return font.PixelSize + 3;
    };
    const std::array controls{ValidLabel, ValidButton};
    const FormDescription description = WindowOf(controls, "Cantarell");
    BoundForm form;
    BuildForm(form, description);
    EXPECT_EQ(declared,
              (std::vector<std::pair<std::string, std::string>>{{"MS Sans Serif", "Cantarell"}}));
}

// Nearest, halves away from zero, in every scaling step.
TEST(Scaling, RoundsHalvesAwayFromZero) {
    // ScaledPixels(v, n, d) rounds v x n / d. Here 13 x 144 / 96 = 19.5 rounds up to 20, and -19.5
    // rounds down to -20, the same distance from zero.
    EXPECT_EQ(ScaledPixels(13, 144, 96), 20); // 19.5
    EXPECT_EQ(ScaledPixels(-13, 144, 96), -20);
    EXPECT_EQ(ScaledPixels(305, 24, 16), 458); // 457.5
    // 601 x 15 / 16 = 563.4, which rounds down. This is the canvas width of the smaller-0 screen.
    EXPECT_EQ(ScaledPixels(601, 15, 16), 563); // 563.4
    EXPECT_EQ(ScaledPixels(57, 17, 16), 61);   // 60.56
    EXPECT_EQ(ScaledPixels(0, 17, 16), 0);
}

// A screen as the fake port reports it, its pixels per inch and how much
// taller "0" is than a font's character height, and Form1 on it worked out by
// hand for a few controls: the form font by the pixels per inch (halves away
// from zero), then, if its "0" is not 16 high, every edge and every own font
// by measured / 16, an edit box as high as its font's "0" plus 8.
struct Screen {
    const char *what;
    int pixelsPerInch;
    int cellExtra;
    int formFont;
    // The size of the drawing area, scaled like every edge: for example 345 x 15 / 16 = 323.4
    // gives 323.
    Size canvas;
    std::span<const ScaledControl> controls;
};

void PrintTo(const Screen &s, std::ostream *os) {
    *os << s.what;
}

// As designed: 13 px, whose "0" measures 16.
constexpr ScaledControl Designed[] = {
    {"Label1", 136, 64, 286, 24, 19},  {"Label8", 305, 123, 296, 16, 13},
    {"Label10", 16, 120, 102, 25, 13}, {"Button2", 256, 192, 97, 33, 24},
    {"Button1", 16, 312, 65, 33, 16},  {"Edit12", 117, 154, 44, 24, 13},
    {"Edit4", 120, 120, 33, 24, 13},
};
// The form font stays 13 px, but a stand-in font's "0" measures 15: edges
// times 15/16 (Label1's left 136 x 15/16 = 127.5 gives 128), Edit4 12 + 2 + 8 high.
constexpr ScaledControl SmallerZero[] = {
    {"Label1", 128, 60, 268, 23, 18}, {"Label8", 286, 115, 277, 15, 13},
    {"Label10", 15, 113, 96, 23, 12}, {"Button2", 240, 180, 91, 31, 23},
    {"Button1", 15, 293, 61, 30, 15}, {"Edit12", 110, 144, 41, 23, 13},
    {"Edit4", 113, 113, 30, 22, 12},
};
// 13 x 120 / 96 = 16.25 gives 16, whose "0" measures 16: nothing else moves.
constexpr ScaledControl At120Dpi[] = {
    {"Label1", 136, 64, 286, 24, 19},  {"Label8", 305, 123, 296, 16, 16},
    {"Label10", 16, 120, 102, 25, 13}, {"Button2", 256, 192, 97, 33, 24},
    {"Button1", 16, 312, 65, 33, 16},  {"Edit12", 117, 154, 44, 24, 16},
    {"Edit4", 120, 120, 33, 24, 13},
};

// The 144 dpi row takes its numbers from scaled144, and its cell extra is the difference between
// that screen's form-font cell and the form font itself.
const Screen Screens[] = {
    {"designed screen", 96, 3, 13, {601, 345}, Designed},
    {"144 dpi",
     144,
     scaled144::FormFontCell - scaled144::FormFont,
     scaled144::FormFont,
     {scaled144::CanvasWidth, scaled144::CanvasHeight},
     scaled144::Controls},
    {"96 dpi, a smaller 0", 96, 2, 13, {563, 323}, SmallerZero},
    {"120 dpi, a 0 of 16", 120, 0, 16, {601, 345}, At120Dpi},
};

class ScaledForm1 : public testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        fake::Reset();
        fake::TheSystem().PixelsPerInch = GetParam().pixelsPerInch;
        // Each screen measures a font's "0" as its pixel size plus cellExtra. That measure is what
        // the form scales against 16.
        fake::TheSystem().TextHeight = [extra = GetParam().cellExtra](const Font &font) {
            return font.PixelSize + extra;
        };
    }
};

// As a port on such a screen shows them; the window's outer rectangle as designed.
TEST_P(ScaledForm1, ControlsAsWorkedOut) {
    const Screen &screen = GetParam();
    const designed::WindowProperties &window = designed::Window;
    // The form is built on the screen set up in SetUp, so its port records already hold the scaled
    // values.
    TForm1 form;
    const fake::FormRecord &record = fake::RecordOf(form);
    ASSERT_TRUE(record.Font);
    EXPECT_EQ(record.Font->PixelSize, screen.formFont);
    // Only the inside is scaled: the outer rectangle stays as designed on every screen.
    EXPECT_EQ(record.OuterBounds, (Rect{window.Left, window.Top, window.Width, window.Height}));
    EXPECT_EQ(record.CanvasSize, screen.canvas);
    for (const ScaledControl &expected : screen.controls) {
        SCOPED_TRACE(expected.name);
        const TControl *control = form.FindComponent(expected.name);
        ASSERT_TRUE(control);
        const fake::ControlRecord &shown = fake::RecordOf(*control);
        EXPECT_EQ(shown.Bounds,
                  (Rect{expected.left, expected.top, expected.width, expected.height}));
        ASSERT_TRUE(shown.Font);
        EXPECT_EQ(shown.Font->PixelSize, expected.pixelSize);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScaledForm1, testing::ValuesIn(Screens), NameFromLabel());

struct Title {
    const char *what, *path, *title;
};

void PrintTo(const Title &t, std::ostream *os) {
    *os << t.what;
}

// The title is the executable's name up to the first dot, with a dot in a directory ignored and
// backslashes accepted as separators. A name that starts with a dot gives an empty title.
const Title Titles[] = {
    {"ours", "/usr/local/bin/trovaradici", "trovaradici"},
    {"upper case", "/opt/DIR/MYPROG.EXE", "Myprog"},
    {"from the first dot", "TrovaRadici.bin.old", "Trovaradici"},
    {"dot in the directory", "/tmp/build.d/Calc", "Calc"},
    {"Windows path", "C:\\Programmi\\TROVARADICI.EXE", "Trovaradici"},
    {"leading dot", "/home/u/.hidden", ""},
    {"first character of two bytes kept whole", "/bin/\xC3\x89QUAZIONI", "\xC3\x89quazioni"},
};

class ApplicationTitle : public testing::TestWithParam<Title> {};

TEST_P(ApplicationTitle, FromTheExecutablesName) {
    fake::Reset();
    fake::TheSystem().ExecutablePath = GetParam().path;
    // With argc 0 and a null argv, the title can come only from the ExecutablePath the fake
    // reports.
    int argc = 0;
    const TApplication application(argc, nullptr);
    EXPECT_EQ(application.Title(), GetParam().title);
    // The title must be the same in the object and in what the port was told.
    EXPECT_EQ(fake::RecordOf(application).Title, GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(Titles, ApplicationTitle, testing::ValuesIn(Titles), NameFromLabel());

} // namespace
