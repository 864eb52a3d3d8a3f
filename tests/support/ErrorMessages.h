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
