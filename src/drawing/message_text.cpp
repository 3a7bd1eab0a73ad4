/*
 * Shortens text from a drawing for use in messages, either bare or as a JSON string, and words the
 * message for a drawing over the size limit.
 */
#include "drawing/message_text.h"

#include <nlohmann/json.hpp>

#include "drawing/utf8_text.h"
#include "gridroute/drawing/reader.h"

namespace gridroute::drawing {

namespace {

constexpr const char* kEllipsis = "\xE2\x80\xA6";  // U+2026

}  // namespace

std::string Excerpt(const std::string& text) {
    const std::size_t length = PrefixLength(text, kMaxQuotedCharacters);
    return length == text.size() ? text : text.substr(0, length) + kEllipsis;
}

std::string Quoted(const std::string& text) {
    const std::size_t length = PrefixLength(text, kMaxQuotedCharacters);
    // Cutting before escaping means an escape such as \n is never split and counts as one
    // character.
    std::string quoted = nlohmann::json(text.substr(0, length))
                             .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Inserts before the closing quote, so the ellipsis stands inside the string.
    if (length < text.size()) quoted.insert(quoted.size() - 1, kEllipsis);
    return quoted;
}

std::string TooLargeMessage(const std::string& size) {
    // The "64 MiB" is fixed text and must be changed together with kMaxDrawingBytes.
    return "the drawing is " + size + "more than the limit of " + std::to_string(kMaxDrawingBytes) +
           " bytes (64 MiB)";
}

}  // namespace gridroute::drawing
