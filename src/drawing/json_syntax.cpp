#include "drawing/json_syntax.h"

#include <algorithm>

#include "drawing/message_text.h"

namespace gridroute::drawing {

namespace {

// "not valid JSON at line L, column C: <detail>", the position being the
// byte at offset `end` of the text (counted from 0).
std::string PositionedMessage(const std::string& text, std::size_t end, const std::string& detail) {
    end = std::min(end, text.size());
    int line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return "not valid JSON at line " + std::to_string(line) + ", column " +
           std::to_string(end - lineStart + 1) + ": " + detail;
}

// The parser's own words, after its "[json.exception.<kind>.<id>] " tag and,
// for a syntax error, after its "parse error at line L, column C: ".
std::string ParserDetail(const std::string& parserText) {
    std::size_t start = parserText.find("] ");
    start = start == std::string::npos ? 0 : start + 2;
    const std::size_t column = parserText.find(", column ", start);
    if (column != std::string::npos) {
        const std::size_t detail = parserText.find(": ", column);
        if (detail != std::string::npos) start = detail + 2;
    }
    return parserText.substr(start);
}

// `detail` with its text from `open` to `close` cut short.
std::string CutBetween(const std::string& detail, std::size_t open, std::size_t close) {
    return detail.substr(0, open) + Excerpt(detail.substr(open, close - open)) +
           detail.substr(close);
}

// `detail` with the token it quotes cut short: "...; last read: '<token>'",
// possibly followed by "; expected ...", or "number overflow parsing
// '<literal>'". The token may itself hold quotes.
std::string CutToken(const std::string& detail) {
    for (const std::string marker : {"last read: '", "parsing '"}) {
        const std::size_t at = detail.find(marker);
        if (at == std::string::npos) continue;
        const std::size_t open = at + marker.size();
        std::size_t close = detail.rfind("'; expected ");
        if (close == std::string::npos || close < open) close = detail.rfind('\'');
        if (close == std::string::npos || close < open) return detail;
        return CutBetween(detail, open, close);
    }
    return detail;
}

}  // namespace

std::string SyntaxMessage(const std::string& text, std::size_t at, const std::string& parserText) {
    return PositionedMessage(text, at, CutToken(ParserDetail(parserText)));
}

std::string NulByteMessage(const std::string& text, std::size_t at) {
    return PositionedMessage(text, at, "a NUL byte, which JSON allows only as \\u0000 in a string");
}

}  // namespace gridroute::drawing
