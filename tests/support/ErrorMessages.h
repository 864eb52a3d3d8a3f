#pragma once

#include "Error.h"

#include <optional>
#include <string>

// The message of the error `body` throws, or empty when it throws none.
template <class Body> std::optional<std::string> ErrorOf(Body &&body) {
    try {
        body();
    } catch (const trovaradici::Error &error) {
        return error.Message();
    }
    return std::nullopt;
}

inline std::string NotAnInteger(const std::string &text) {
    return "'" + text + "' is not a valid integer value";
}
inline std::string NotAReal(const std::string &text) {
    return "'" + text + "' is not a valid floating point value";
}

// The floating-point unit's faults.
inline constexpr const char *InvalidOperationMessage = "Invalid floating point operation";
inline constexpr const char *DivisionByZeroMessage = "Floating point division by zero";
inline constexpr const char *OverflowMessage = "Floating point overflow";
