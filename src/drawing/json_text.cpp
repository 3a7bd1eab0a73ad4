#include "drawing/json_text.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>

namespace gridroute::drawing {

namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The length of the well-formed character that starts at byte `at`, or 0;
// `taken` is then how many of its bytes could still begin one (at least 1),
// so that a bad sequence becomes one U+FFFD and the byte that broke it is
// read again, as the JSON library's writer does.
std::size_t CharacterAt(const std::string& text, std::size_t at, std::size_t& taken) {
    const auto lead = static_cast<unsigned char>(text[at]);
    taken = 1;
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;  // the second byte's range
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i, low = 0x80, high = 0xBF) {
        if (at + i >= text.size()) return 0;
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if (byte < low || byte > high) return 0;
        taken = i + 1;
    }
    return length;
}

}  // namespace

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (std::size_t at = 0; at < text.size();) {
        std::size_t taken;
        const std::size_t length = CharacterAt(text, at, taken);
        if (length == 0) {
            out += kReplacement;
            at += taken;
            continue;
        }
        const char c = text[at];
        const char* escape = c == '"'    ? "\\\""
                             : c == '\\' ? "\\\\"
                             : c == '\b' ? "\\b"
                             : c == '\f' ? "\\f"
                             : c == '\n' ? "\\n"
                             : c == '\r' ? "\\r"
                             : c == '\t' ? "\\t"
                                         : nullptr;
        if (escape != nullptr) {
            out += escape;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out.append(text, at, length);
        }
        at += length;
    }
    return out + '"';
}

std::string JsonNumber(double value) {
    if (!std::isfinite(value)) return "null";
    char text[64];
    return std::string(text, nlohmann::detail::to_chars(text, text + sizeof text, value));
}

std::string IdArray(const std::vector<std::string>& ids) {
    std::string out = "[";
    for (std::size_t k = 0; k < ids.size(); ++k)
        out += (k > 0 ? ", " : "") + JsonString(ids[k]);
    return out + "]";
}

std::string SecondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", seconds);
    return text;
}

}  // namespace gridroute::drawing
