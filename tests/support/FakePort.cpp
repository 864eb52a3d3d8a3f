// The fake port's objects: each keeps its record, and the free functions
// answer from the fake system.
#include "FakePort.h"

#include <memory>
#include <vector>

namespace trovaradici {

namespace fake {

namespace {

System theSystem;
std::vector<Dialog> dialogs;
std::vector<std::pair<std::string, std::string>> fontStandIns;

// What every control's port does alike, over the port interface of its class.
class RecordedControl {
public:
    virtual ~RecordedControl() = default;
    ControlRecord record;
};

template <class Interface> class FakeControl : public Interface, public RecordedControl {
public:
    FakeControl(TForm &owner, TControl &control) : owner_(owner), control_(control) {}
    void SetBounds(const Rect &bounds) override { record.Bounds = bounds; }
    void SetFont(const Font &font) override { record.Font = font; }
    void SetCursor(CursorKind cursor) override { record.Cursor = cursor; }
    void SetFocus() override {
        RecordOf(owner_).Focus = &control_;
        record.AllSelected = false;
    }

protected:
    void RecordColors(const std::optional<Color> &color, const Color &fontColor) {
        record.BackColor = color;
        record.FontColor = fontColor;
    }

private:
    TForm &owner_;
    TControl &control_;
};

class FakeLabel : public FakeControl<LabelPort> {
public:
    using FakeControl::FakeControl;
    void SetCaption(const std::string &caption) override { record.Caption = caption; }
    void SetColors(const Color &color, const Color &fontColor) override {
        RecordColors(color, fontColor);
    }
};

class FakeEdit : public FakeControl<EditPort> {
public:
    using FakeControl::FakeControl;
    std::string Text() const override { return record.Text; }
    void SetText(const std::string &text) override { record.Text = text; }
    void SetColors(const std::optional<Color> &color, const Color &fontColor) override {
        RecordColors(color, fontColor);
    }
    void SetAccessibleName(const std::string &name) override { record.AccessibleName = name; }
    void SelectAll() override { record.AllSelected = true; }
};

class FakeButton : public FakeControl<ButtonPort> {
public:
    using FakeControl::FakeControl;
    void SetCaption(const std::string &caption) override { record.Caption = caption; }
    void SetColors(const std::optional<Color> &color, const Color &fontColor) override {
        RecordColors(color, fontColor);
    }
};

class FakeForm;
std::vector<FakeForm *> forms;

class FakeForm : public FormPort {
public:
    FakeForm() { forms.push_back(this); }
    ~FakeForm() override { std::erase(forms, this); }
    void SetName(const std::string &name) override { record.Name = name; }
    void SetCaption(const std::string &caption) override { record.Caption = caption; }
    void SetFont(const Font &font, const Color &fontColor) override {
        record.Font = font;
        record.FontColor = fontColor;
    }
    void SetCanvasSize(const Size &size) override { record.CanvasSize = size; }
    void SetOuterBounds(const Rect &outer) override { record.OuterBounds = outer; }
    void SetTabOrder(const std::vector<TControl *> &order) override { record.TabOrder = order; }
    TControl *FocusedControl() const override { return record.Focus; }
    int PixelsPerInch() const override { return theSystem.PixelsPerInch; }
    void Show() override { record.Shown = true; }
    void Hide() override { record.Shown = false; }
    void Announce(const std::string &text) override { record.Announcements.push_back(text); }

    FormRecord record;
};

class FakeApplication : public ApplicationPort {
public:
    std::string ExecutablePath() const override { return theSystem.ExecutablePath; }
    void SetTitle(const std::string &title) override { record.Title = title; }
    void Initialize() override { ++record.Initialized; }
    void Run(TForm &mainForm) override {
        ++record.Runs;
        mainForm.Show();
        if (theSystem.WhileRunning)
            theSystem.WhileRunning(mainForm);
    }
    void Terminate() override { ++record.QuitRequests; }

    ApplicationRecord record;
};

} // namespace

System &TheSystem() {
    return theSystem;
}

void Reset() {
    theSystem = System();
    dialogs.clear();
    fontStandIns.clear();
}

ControlRecord &RecordOf(const TControl &control) {
    return dynamic_cast<RecordedControl &>(control.Port()).record;
}

FormRecord &RecordOf(const TForm &form) {
    return dynamic_cast<FakeForm &>(form.Port()).record;
}

ApplicationRecord &RecordOf(const TApplication &application) {
    return dynamic_cast<FakeApplication &>(application.Port()).record;
}

const std::vector<std::pair<std::string, std::string>> &FontStandIns() {
    return fontStandIns;
}

const std::vector<Dialog> &Dialogs() {
    return dialogs;
}

} // namespace fake

using namespace fake;

std::unique_ptr<ApplicationPort> CreateApplicationPort(int &, char **) {
    return std::make_unique<FakeApplication>();
}

std::unique_ptr<FormPort> CreateFormPort(TForm &) {
    return std::make_unique<FakeForm>();
}

std::unique_ptr<LabelPort> CreateLabelPort(TForm &owner, TLabel &label) {
    return std::make_unique<FakeLabel>(owner, label);
}

std::unique_ptr<EditPort> CreateEditPort(TForm &owner, TEdit &edit) {
    return std::make_unique<FakeEdit>(owner, edit);
}

std::unique_ptr<ButtonPort> CreateButtonPort(TForm &owner, TButton &button) {
    return std::make_unique<FakeButton>(owner, button);
}

Color SystemButtonFaceColor() {
    return theSystem.ButtonFace;
}

int TextHeight(const Font &font) {
    return theSystem.TextHeight(font);
}

void SetFontStandIn(const std::string &name, const std::string &standIn) {
    fontStandIns.emplace_back(name, standIn);
}

std::string SystemDecimalSeparatorSetting() {
    return theSystem.DecimalSeparatorSetting;
}

// Both kinds of path: the portable rule must not depend on one system's.
std::string_view PathSeparators() {
    return "/\\";
}

// ASCII letters only: enough for the titles the tests give, whose rule (the
// first character kept whole) is the portable layer's.
std::string LowerCase(std::string_view text) {
    std::string lower(text);
    for (char &c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

void ShowStopMessage(const std::string &caption, const std::string &text,
                     std::function<void()> dismissed) {
    dialogs.push_back({caption, text});
    for (FakeForm *form : forms)
        form->record.Focus = nullptr;
    dismissed();
}

} // namespace trovaradici
