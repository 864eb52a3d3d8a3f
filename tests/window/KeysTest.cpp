// The keys and the focus as the portable layer decides them, on the fake
// port: what a port's reported key does from each place of the focus, the
// focus the window opens with, and the focus after the error dialog. A port
// only reports the key and applies the focus or the selection it is told.
#include "FakePort.h"
#include "Form1OnTheFakePort.h"
#include "FormLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace trovaradici;

namespace {

// Shown, as the keys reach it.
class KeysOnTheFakePort : public Form1OnTheFakePort {
protected:
    void SetUp() override {
        Form1OnTheFakePort::SetUp();
        form->Show();
    }

    TControl *Named(const std::string &name) const {
        return name.empty() ? nullptr : form->FindComponent(name);
    }
    std::string FocusName() const {
        const TControl *focus = fake::RecordOf(*form).Focus;
        return focus ? focus->Name() : "";
    }
    // As a port does: the key, pressed where the system's focus is.
    bool Press(Key key) { return form->KeyPressed(fake::RecordOf(*form).Focus, key); }
};

TEST_F(KeysOnTheFakePort, OpensOnEdit1AndTabFiveTimesReachesEdit4) {
    EXPECT_EQ(FocusName(), "Edit1");
    EXPECT_FALSE(fake::RecordOf(*form->Edit1).AllSelected);
    for (int i = 0; i < 5; ++i)
        Press(Key::Tab);
    EXPECT_EQ(FocusName(), "Edit4");
}

// A focus given before the window shows is the one it opens with.
TEST_F(KeysOnTheFakePort, FocusGivenBeforeShowWins) {
    form = std::make_unique<TForm1>();
    form->Button2->SetFocus();
    fake::RecordOf(*form).Focus = nullptr; // a system that only noted it
    form->Show();
    EXPECT_EQ(FocusName(), "Button2");
}

// Tab walks the designed order and comes back to the start; Shift+Tab walks
// it backwards.
TEST_F(KeysOnTheFakePort, TabAndShiftTabWalkTheOrderAndWrap) {
    const std::vector<std::string> order = designed::TabOrder();
    std::vector<std::string> forward, backward;
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_TRUE(Press(Key::Tab));
        forward.push_back(FocusName());
    }
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_TRUE(Press(Key::ShiftTab));
        backward.insert(backward.begin(), FocusName());
    }
    std::vector<std::string> rotated(order.begin() + 1, order.end());
    rotated.push_back(order.front());
    EXPECT_EQ(forward, rotated);
    EXPECT_EQ(backward, order);
}

struct KeyCase {
    const char *from; // the focused control; "": none of the form's
    Key key;
    bool taken;
    const char *to;     // the focus afterwards
    bool selected;      // the box entered has all its text selected
    const char *result; // Edit2 afterwards: "" when Calcola did not run
    int quits;          // quit requests: "ESCI" clicked
};

const char *const Zero = "-0.567143290409784";

const KeyCase KeyCases[] = {
    {"Edit1", Key::Tab, true, "Edit2", true, "", 0},
    {"Edit2", Key::Tab, true, "Button1", false, "", 0},
    {"Button2", Key::Tab, true, "Edit3", true, "", 0},
    {"Edit13", Key::Tab, true, "Edit1", true, "", 0},
    {"Edit1", Key::ShiftTab, true, "Edit13", true, "", 0},
    {"Edit3", Key::ShiftTab, true, "Button2", false, "", 0},
    {"", Key::Tab, true, "Edit1", true, "", 0},
    {"", Key::ShiftTab, true, "Edit13", true, "", 0},
    {"Button2", Key::Enter, true, "Button2", false, Zero, 0},
    {"Button2", Key::Space, true, "Button2", false, Zero, 0},
    {"Button1", Key::Enter, true, "Button1", false, "", 1},
    {"Button1", Key::Space, true, "Button1", false, "", 1},
    {"Edit1", Key::Enter, true, "Edit1", false, "", 0},
    {"Edit1", Key::Space, false, "Edit1", false, "", 0}, // typed by the box
    {"Edit1", Key::Escape, true, "Edit1", false, "", 0},
    {"Button2", Key::Escape, true, "Button2", false, "", 0},
    {"", Key::Enter, false, "", false, "", 0},
    {"", Key::Space, false, "", false, "", 0},
    {"", Key::Escape, false, "", false, "", 0},
};

TEST_F(KeysOnTheFakePort, EachKeyFromEachPlace) {
    static const char *const KeyNames[] = {"Tab", "Shift+Tab", "Enter", "Space", "Esc"};
    for (const KeyCase &c : KeyCases) {
        SCOPED_TRACE(std::string(KeyNames[static_cast<int>(c.key)]) + " from '" + c.from + "'");
        SetUp();
        fake::RecordOf(*form).Focus = Named(c.from);
        EXPECT_EQ(Press(c.key), c.taken);
        EXPECT_EQ(FocusName(), c.to);
        if (auto *edit = dynamic_cast<TEdit *>(Named(c.to))) {
            EXPECT_EQ(fake::RecordOf(*edit).AllSelected, c.selected);
        }
        EXPECT_EQ(form->Edit2->Text(), c.result);
        EXPECT_EQ(fake::RecordOf(*application).QuitRequests, c.quits);
        EXPECT_TRUE(fake::Dialogs().empty());
    }
}

// A click gives the focus back to its place without selecting; Tab into the
// box again selects it.
TEST_F(KeysOnTheFakePort, OnlyTheKeyboardSelects) {
    form->Edit2->SetText("12,5");
    Press(Key::Tab);
    EXPECT_TRUE(fake::RecordOf(*form->Edit2).AllSelected);
    form->Edit2->SetFocus();
    EXPECT_FALSE(fake::RecordOf(*form->Edit2).AllSelected);
}

// The dialog takes the focus; once dismissed, the control that had it before
// the failed click has it again, selecting nothing: the button clicked by
// Enter or by the mouse, or the box the focus stayed in (a tap that does not
// move it).
TEST_F(KeysOnTheFakePort, FocusBackAfterTheErrorDialog) {
    form->Edit1->SetText("abc");
    EXPECT_TRUE(Press(Key::Tab) && Press(Key::Tab) && Press(Key::Tab)); // Button2
    EXPECT_TRUE(Press(Key::Enter));
    for (const char *name : {"Button2", "Edit1"}) {
        SCOPED_TRACE(name);
        fake::RecordOf(*form).Focus = Named(name);
        form->Button2->Click();
        EXPECT_EQ(FocusName(), name);
        EXPECT_FALSE(fake::RecordOf(*form->Edit1).AllSelected);
    }
    EXPECT_EQ(fake::Dialogs().size(), 3u);
}

} // namespace
