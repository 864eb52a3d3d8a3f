#pragma once

#include <stdexcept>
#include <string>

namespace trovaradici {

// Every error the program reports is one of these; its message is the exact
// text the user reads (the dialog only appends the full stop).
// Message() keeps the text whole, also where a box's text holds a NUL.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string &message) : std::runtime_error(message), message_(message) {}
    const std::string &Message() const noexcept { return message_; }

private:
    std::string message_;
};

enum class Fault { InvalidOperation, DivisionByZero, Overflow };

class ArithmeticFault : public Error {
public:
    explicit ArithmeticFault(Fault kind);
    Fault Kind() const noexcept { return kind_; }

private:
    Fault kind_;
};

const char *FaultMessage(Fault kind) noexcept;

} // namespace trovaradici
