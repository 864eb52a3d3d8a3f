#pragma once

// Form1 open under an application object, on the designed screen of the fake
// port, hidden as the builder leaves it.
#include "Application.h"
#include "FakePort.h"
#include "Form1.h"
#include "RegionalSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class Form1OnTheFakePort : public testing::Test {
protected:
    void SetUp() override {
        trovaradici::fake::Reset();
        trovaradici::SetRegionalSettingsSource({});
        trovaradici::ReadRegionalSettings();
        application = std::make_unique<trovaradici::TApplication>(argc, nullptr);
        form = std::make_unique<trovaradici::TForm1>();
    }

    const std::string &Text(const trovaradici::TEdit *edit) const {
        return trovaradici::fake::RecordOf(*edit).Text;
    }
    void SetText(trovaradici::TEdit *edit, const std::string &text) {
        trovaradici::fake::RecordOf(*edit).Text = text;
    }

    int argc = 0;
    std::unique_ptr<trovaradici::TApplication> application;
    std::unique_ptr<trovaradici::TForm1> form;
};
