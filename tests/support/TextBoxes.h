#pragma once

#include "CalculateCommand.h"
#include "TextField.h"

#include <array>
#include <cstdint>
#include <string>

// Texts of Edit1 .. Edit13.
using Texts = std::array<const char *, 13>;

constexpr std::int32_t Unset = -99; // Choice before the click

// The thirteen edit boxes of the window as plain strings, Edit1 first.
struct TextBoxes {
    class Box : public trovaradici::TextField {
    public:
        std::string Text() const override { return text; }
        void SetText(const std::string &t) override { text = t; }
        std::string text;
    };

    std::array<Box, 13> box;

    trovaradici::CalculateBoxes Boxes() {
        return {box[0], box[1], box[2], box[3],  box[4],  box[5], box[6],
                box[7], box[8], box[9], box[10], box[11], box[12]};
    }
};
