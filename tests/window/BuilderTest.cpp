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
#include "Scaling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace trovaradici;

namespace {

class BoundForm : public TForm {
public:
    void Button1Click(TObject *) {}
    EventMethod EventMethodNamed(std::string_view name) override {
        if (name == "Button1Click")
            return EventMethod::Of<&BoundForm::Button1Click>(*this);
        return {};
    }
};

constexpr ControlDescription ValidLabel{
    "Label1",  "TLabel", 8, 8, 50, 20, "x=", "clSilver", {"clRed", -19, "[fsBold]"},
    NoTabStop, "",       ""};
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

struct Refusal {
    const char *what;
    std::function<void(ControlDescription &label, ControlDescription &button)> change;
    const char *message; // "": built
};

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
         l.Class = "TEdit";
         l.TabOrder = 0;
     },
     "Form1.Button1: invalid TabOrder (taken) '0'"},
    {"duplicate name", [](auto &, auto &b) { b.Name = "Label1"; },
     "A component named Label1 already exists"},
};

class BuilderRefuses : public testing::TestWithParam<Refusal> {
protected:
    void SetUp() override { fake::Reset(); }
};

TEST_P(BuilderRefuses, NamingTheControlAndTheProperty) {
    const Refusal &refusal = GetParam();
    std::array controls{ValidLabel, ValidButton};
    refusal.change(controls[0], controls[1]);
    const FormDescription description = WindowOf(controls);
    BoundForm form;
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
    EXPECT_EQ(ScaledPixels(13, 144, 96), 20); // 19.5
    EXPECT_EQ(ScaledPixels(-13, 144, 96), -20);
    EXPECT_EQ(ScaledPixels(305, 24, 16), 458); // 457.5
    EXPECT_EQ(ScaledPixels(601, 15, 16), 563); // 563.4
    EXPECT_EQ(ScaledPixels(57, 17, 16), 61);   // 60.56
    EXPECT_EQ(ScaledPixels(0, 17, 16), 0);
}

// A screen as the fake port reports it: its pixels per inch, and how much
// taller "0" is than a font's character height.
struct Screen {
    const char *what;
    int pixelsPerInch;
    int cellExtra;
};

void PrintTo(const Screen &s, std::ostream *os) {
    *os << s.what;
}

const Screen Screens[] = {
    {"designed screen", 96, 3},
    // 13 * 144 / 96 = 19.5 gives 20, whose "0" measures 24: edges times 24/16.
    {"144 dpi", 144, 4},
    // The form font stays 13 px, but a stand-in font's "0" measures 15.
    {"96 dpi, a smaller 0", 96, 2},
    // 13 * 120 / 96 = 16.25 gives 16, whose "0" measures 16: nothing else moves.
    {"120 dpi, a 0 of 16", 120, 0},
};

int Rounded(double value) {
    return static_cast<int>(std::lround(value)); // halves away from zero
}

class ScaledForm1 : public testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        fake::Reset();
        fake::TheSystem().PixelsPerInch = GetParam().pixelsPerInch;
        fake::TheSystem().TextHeight = [extra = GetParam().cellExtra](const Font &font) {
            return font.PixelSize + extra;
        };
    }
};

// The rule worked out here from the design: the form font by the screen's
// pixels per inch, then, if its "0" is not 16 high, every edge and every own
// font by measured / 16, an edit box as high as its font's "0" plus 8; the
// window's outer rectangle as designed.
TEST_P(ScaledForm1, EveryControlByTheScalingRule) {
    const Screen &screen = GetParam();
    const designed::WindowProperties &window = designed::Window;
    const int formFont = Rounded(-window.FontHeight * screen.pixelsPerInch / 96.0);
    const int measured = formFont + screen.cellExtra;
    const bool scaled = measured != window.TextHeight;
    auto edge = [&](int value) {
        return scaled ? Rounded(value * measured / double(window.TextHeight)) : value;
    };

    TForm1 form;
    const fake::FormRecord &record = fake::RecordOf(form);
    ASSERT_TRUE(record.Font);
    EXPECT_EQ(record.Font->PixelSize, formFont);
    EXPECT_EQ(record.OuterBounds, (Rect{window.Left, window.Top, window.Width, window.Height}));
    Size canvas;
    for (const designed::Control &control : designed::Controls()) {
        SCOPED_TRACE(control.Name);
        const TControl *created = form.FindComponent(control.Name);
        ASSERT_TRUE(created);
        const fake::ControlRecord &shown = fake::RecordOf(*created);
        const int fontSize = control.FormFont ? formFont : edge(-control.FontHeight);
        const int left = edge(control.Left), top = edge(control.Top);
        const int height = scaled && control.IsEdit() ? fontSize + screen.cellExtra + 8
                                                      : edge(control.Bottom()) - top;
        const Rect bounds{left, top, edge(control.Right()) - left, height};
        EXPECT_EQ(shown.Bounds, bounds);
        ASSERT_TRUE(shown.Font);
        EXPECT_EQ(shown.Font->PixelSize, fontSize);
        canvas.Width = std::max(canvas.Width, bounds.Left + bounds.Width);
        canvas.Height = std::max(canvas.Height, bounds.Top + bounds.Height);
    }
    EXPECT_EQ(record.CanvasSize, canvas);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScaledForm1, testing::ValuesIn(Screens), NameFromLabel());

// Worked by hand at 144 dpi (edges times 24/16): as a port on such a screen shows them.
TEST(ScaledForm1, At144DpiByHand) {
    fake::Reset();
    fake::TheSystem().PixelsPerInch = 144;
    fake::TheSystem().TextHeight = [](const Font &font) { return font.PixelSize + 4; };
    TForm1 form;
    EXPECT_EQ(fake::RecordOf(form).CanvasSize, (Size{902, 518}));
    EXPECT_EQ(fake::RecordOf(*form.Label1).Bounds, (Rect{204, 96, 429, 36}));
    EXPECT_EQ(fake::RecordOf(*form.Label1).Font->PixelSize, 29); // 28.5
    EXPECT_EQ(fake::RecordOf(*form.Label8).Bounds, (Rect{458, 185, 444, 24}));
    EXPECT_EQ(fake::RecordOf(*form.Button2).Bounds, (Rect{384, 288, 146, 50}));
    EXPECT_EQ(fake::RecordOf(*form.Edit4).Bounds, (Rect{180, 180, 50, 32})); // 20 + 4 + 8
}

struct Title {
    const char *what, *path, *title;
};

void PrintTo(const Title &t, std::ostream *os) {
    *os << t.what;
}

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
    int argc = 0;
    const TApplication application(argc, nullptr);
    EXPECT_EQ(application.Title(), GetParam().title);
    EXPECT_EQ(fake::RecordOf(application).Title, GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(Titles, ApplicationTitle, testing::ValuesIn(Titles), NameFromLabel());

} // namespace
