// Reading UTF-8 text character by character: counting characters, cutting
// text at a character boundary, and decoding one character.
#ifndef GRIDROUTE_DRAWING_UTF8_TEXT_H
#define GRIDROUTE_DRAWING_UTF8_TEXT_H

#include <cstddef>
#include <string>

namespace gridroute::drawing {

// The number of characters: the bytes that are not continuation bytes.
inline int CharacterCount(const std::string& text) {
    int count = 0;
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// The length in bytes of the first `characters` characters of `text` (all
// of it when it has fewer), so that a cut there never splits a character.
std::size_t PrefixLength(const std::string& text, std::size_t characters);

// Decodes the character that starts at byte `at` of `text` into `code` and
// returns its length in bytes, from 1 to 4; returns 0 for a byte that does
// not start a well-formed character (a stray continuation byte, a cut or
// overlong sequence, a surrogate or a code past U+10FFFF).
std::size_t DecodeCharacter(const std::string& text, std::size_t at, char32_t& code);

}  // namespace gridroute::drawing

#endif
