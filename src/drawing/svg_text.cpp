/*
 * Prepares text for an SVG picture: it escapes strings for XML, writes numbers briefly and chooses
 * font size and line break for labels. Widths are estimated from character counts, not measured
 * from a font.
 */
#include "drawing/svg_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "drawing/utf8_text.h"

namespace gridroute::drawing {

namespace {

// The advance of an average character of a sans-serif font, in font sizes.
constexpr double kCharacterWidth = 0.6;
// The height a line of text takes, in font sizes.
constexpr double kLineHeight = 1.2;
// The smallest font size a label gets, however little room there is.
constexpr double kMinFontSize = 3;
// What stands in the picture for a character XML cannot hold.
constexpr const char* kReplacementCharacter = "\xEF\xBF\xBD";  // U+FFFD

// Takes the tightest of the three limits. Four characters in a 24 by 20 box with maximum 13 allow
// 10 by width and 16.67 by height, giving 10. Counting at least one character avoids dividing by
// zero for empty text.
double FontSizeFor(const std::vector<std::string>& lines, double width, double height,
                   double maxFontSize) {
    int longest = 1;
    for (const std::string& line : lines)
        longest = std::max(longest, CharacterCount(line));
    const double byWidth = width / (kCharacterWidth * longest);
    const double byHeight = height / (kLineHeight * static_cast<double>(lines.size()));
    return std::max(kMinFontSize, std::min({maxFontSize, byWidth, byHeight}));
}

}  // namespace

std::string XmlEscaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        char32_t code = 0;
        const std::size_t length = DecodeCharacter(text, at, code);
        if (length == 0 || code == 0xFFFE || code == 0xFFFF) {
            out += kReplacementCharacter;
        } else if (code < 0x20) {
            out += code == '\t' || code == '\n' || code == '\r' ? " " : kReplacementCharacter;
        } else if (code == '&') {
            out += "&amp;";
        } else if (code == '<') {
            out += "&lt;";
        } else if (code == '>') {
            out += "&gt;";
        } else if (code == '"') {
            out += "&quot;";
        } else if (code == '\'') {
            out += "&apos;";
        } else {
            out.append(text, at, length);
        }
        // A malformed byte advances by one so that the loop ends and decoding resumes at the next
        // byte.
        at += length == 0 ? 1 : length;
    }
    return out;
}

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", std::round(value * 100) / 100);
    std::string out = text;
    // The decimal point shields the zeros before it: 100.00 becomes "100." and then "100". A tiny
    // negative value such as -0.001 would leave "-0", which is turned into "0".
    out.erase(out.find_last_not_of('0') + 1);
    if (out.back() == '.') out.pop_back();
    return out == "-0" ? "0" : out;
}

FittedLabel FitLabel(const std::string& text, double width, double height, double maxFontSize) {
    FittedLabel best{{text}, FontSizeFor({text}, width, height, maxFontSize)};
    const std::size_t middle = text.size() / 2;
    std::size_t breakAt = std::string::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != ' ') continue;
        const auto distance = [&](std::size_t at) {
            return at > middle ? at - middle : middle - at;
        };
        // Picks the space nearest the middle, counted in bytes; on a tie the earlier one stays.
        if (breakAt == std::string::npos || distance(i) < distance(breakAt)) breakAt = i;
    }
    if (breakAt == std::string::npos) return best;
    const std::vector<std::string> twoLines{text.substr(0, breakAt), text.substr(breakAt + 1)};
    const double twoLineSize = FontSizeFor(twoLines, width, height, maxFontSize);
    // Two lines must gain over 15 percent. "Heat pump" in a 30 by 30 box goes from 5.56 to 12.5
    // and is broken.
    if (twoLineSize > best.fontSize * 1.15) best = {twoLines, twoLineSize};
    return best;
}

}  // namespace gridroute::drawing
