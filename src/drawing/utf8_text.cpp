/*
 * Finds character boundaries in UTF-8 text and decodes single characters, taking each byte whose
 * top bits are not 10 as a start.
 */
#include "drawing/utf8_text.h"

namespace gridroute::drawing {

namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

std::size_t PrefixLength(const std::string& text, std::size_t characters) {
    std::size_t at = 0;
    for (std::size_t seen = 0; at < text.size(); ++at) {
        // Only start bytes raise seen: with "éa" and 1, byte 0 makes it 1, byte 1 is skipped and
        // byte 2 ends the loop at length 2.
        if (!IsContinuation(static_cast<unsigned char>(text[at])) && seen++ == characters) break;
    }
    return at;
}

std::size_t DecodeCharacter(const std::string& text, std::size_t at, char32_t& code) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    // Needs at < text.size(): at the size itself the terminating zero would decode as a character.
    const unsigned char lead = byte(0);
    std::size_t length;
    char32_t smallest;  // the first code that needs this many bytes
    if (lead < 0x80) {
        code = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
        smallest = 0x10000;
    } else {
        return 0;
    }
    if (text.size() - at < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if (!IsContinuation(byte(i))) return 0;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // C0 80 gives 0, below 0x80, so it is refused; code is already overwritten then.
    if (code < smallest || surrogate || code > 0x10FFFF) return 0;
    return length;
}

}  // namespace gridroute::drawing
