#pragma once

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

// Case files and outputs hold one record a line, fields separated by tabs.
// Backslash, tab, line feed, carriage return and the other control bytes are
// escaped, so that any box text fits in a field; other bytes stay as they are.
namespace corpus {

inline std::string Escape(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            if (byte < 0x20 || byte == 0x7F) {
                char hex[5];
                std::snprintf(hex, sizeof hex, "\\x%02X", byte);
                out += hex;
            } else {
                out += c;
            }
        }
    }
    return out;
}

// The inverse of Escape; false for a malformed escape.
inline bool Unescape(std::string_view field, std::string &text) {
    text.clear();
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            text += field[i];
            continue;
        }
        if (++i == field.size())
            return false;
        switch (field[i]) {
        case '\\':
            text += '\\';
            break;
        case 't':
            text += '\t';
            break;
        case 'n':
            text += '\n';
            break;
        case 'r':
            text += '\r';
            break;
        case 'x': {
            if (field.size() - i < 3)
                return false;
            int byte = 0;
            for (const char digit : field.substr(i + 1, 2)) {
                const char *hex = "0123456789ABCDEF";
                const char *at = std::strchr(hex, digit);
                if (digit == '\0' || at == nullptr)
                    return false;
                byte = byte * 16 + static_cast<int>(at - hex);
            }
            text += static_cast<char>(byte);
            i += 2;
            break;
        }
        default:
            return false;
        }
    }
    return true;
}

inline std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos)
            return fields;
        line.remove_prefix(tab + 1);
    }
}

} // namespace corpus
