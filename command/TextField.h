#pragma once

#include <string>

namespace trovaradici {

// An edit box's text as the Calculate command sees it (UTF-8).
class TextField {
public:
    virtual ~TextField() = default;
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string &text) = 0;
    // Empty means no characters at all; blanks are text.
    bool IsEmpty() const { return Text().empty(); }
};

} // namespace trovaradici
