// Counting the characters of UTF-8 text.
#ifndef GRIDROUTE_DRAWING_UTF8_TEXT_H
#define GRIDROUTE_DRAWING_UTF8_TEXT_H

#include <string>

namespace gridroute::drawing {

// The number of characters: the bytes that are not continuation bytes.
inline int CharacterCount(const std::string& text) {
    int count = 0;
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

}  // namespace gridroute::drawing

#endif
