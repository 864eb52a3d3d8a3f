#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

// A table row's label as its test name: the letters and digits of the label,
// each run of anything else written as one '_' ("x^2 + 1 from 0.5" becomes
// "x_2_1_from_0_5"). Two rows with the same name make GoogleTest refuse the table.
inline std::string TestNameOf(std::string_view label) {
    std::string name;
    bool gap = false;
    for (const char c : label) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            if (gap && !name.empty())
                name += '_';
            name += c;
            gap = false;
        } else {
            gap = true;
        }
    }
    return name;
}

// For INSTANTIATE_TEST_SUITE_P over rows that have a `what` label.
struct NameFromLabel {
    template <class Row> std::string operator()(const testing::TestParamInfo<Row> &info) const {
        return TestNameOf(info.param.what);
    }
};
