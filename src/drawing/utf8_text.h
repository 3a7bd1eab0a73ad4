// Reading UTF-8 text character by character: cutting text at a character
// boundary and decoding one character. Characters are counted by
// CharacterCount (gridroute/diagram/types.h), as a tag's are.
#ifndef GRIDROUTE_DRAWING_UTF8_TEXT_H
#define GRIDROUTE_DRAWING_UTF8_TEXT_H

#include <cstddef>
#include <string>

#include "gridroute/diagram/types.h"

namespace gridroute::drawing {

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
