// Text helpers of the SVG writer: XML escaping, numbers, and fitting a
// label into a box.
#ifndef GRIDROUTE_DRAWING_SVG_TEXT_H
#define GRIDROUTE_DRAWING_SVG_TEXT_H

#include <string>
#include <vector>

namespace gridroute::drawing {

// `text` with &, <, >, " and ' replaced by their entities, and every
// character XML cannot hold replaced: a tab, line feed or carriage return
// by a space, any other control character (U+0000 to U+001F), U+FFFE,
// U+FFFF and each byte that is not well-formed UTF-8 by U+FFFD.
std::string XmlEscaped(const std::string& text);

// A coordinate or size with at most two decimals, trailing zeros dropped.
std::string Number(double value);

// A label laid out to fit a box: one or two lines and the font size that
// lets the longest line fill at most the box's width.
struct FittedLabel {
    std::vector<std::string> lines;
    double fontSize = 0;
};

// Fits `text` into a box of `width` by `height` at no more than `maxFontSize`,
// breaking it at a space into two lines when that gives larger characters.
FittedLabel FitLabel(const std::string& text, double width, double height, double maxFontSize);

}  // namespace gridroute::drawing

#endif
