/*
 * Shortens, quotes and compares pieces of a drawing for use in messages. Excerpt and Quoted share
 * one limit and cut by characters, while ShortPath cuts a path where a step begins. ClosestWord
 * finds the candidate nearest to a mistyped word by edit distance.
 */
#include "drawing/message_text.h"

#include <algorithm>

#include "drawing/json_text.h"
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
    // The text is cut before it is escaped, so the cut cannot split an escape such as \n, and
    // escapes do not count towards the limit.
    std::string quoted = JsonString(text.substr(0, length));
    // The ellipsis goes in just before the closing quote, which is the last byte.
    if (length < text.size()) quoted.insert(quoted.size() - 1, kEllipsis);
    return quoted;
}

std::string ShortPath(const std::string& path) {
    constexpr std::size_t kHead = 24;  // [characters] at most before the ellipsis
    constexpr std::size_t kTail = 32;  // [characters] at most after it
    if (path.size() <= static_cast<std::size_t>(kMaxPathCharacters)) return path;
    const auto stepStart = [&path](std::size_t i) { return path[i] == '.' || path[i] == '['; };
    std::size_t head = kHead;
    // Thirty steps of `[0]` make 90 bytes: the head stays at 24, where a step begins, and the tail
    // moves from 58 to 60, leaving eight steps, the ellipsis and ten steps.
    while (head > 0 && !stepStart(head))
        --head;
    std::size_t tail = path.size() - kTail;
    while (tail < path.size() && !stepStart(tail))
        ++tail;
    // Without a step to cut at on both sides, the path is given whole, however long.
    if (head == 0 || tail >= path.size() || tail <= head) return path;
    return path.substr(0, head) + kEllipsis + path.substr(tail);
}

namespace {

// Optimal string alignment distance: insertions, deletions, substitutions
// and transpositions of neighbours, each one edit.
std::size_t EditDistance(const std::string& a, const std::string& b) {
    // d[i][j] is the distance between the first i bytes of `a` and the first j of `b`; row and
    // column 0 are pure deletions and insertions.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i)
        d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j)
        d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t substitution = d[i - 1][j - 1] + (a[i - 1] != b[j - 1]);
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, substitution});
            // Swapped neighbours count once: "form" and "from" are 1 apart, not 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        }
    }
    return d[a.size()][b.size()];
}

}  // namespace

// Starting at 3 admits at most two edits, and these must be fewer than half the candidate's
// length: a four-letter candidate allows one, a five-letter one two. The first of equals wins, and
// no match gives an empty string.
std::string ClosestWord(const std::string& word, const std::vector<std::string>& candidates) {
    std::string closest;
    std::size_t best = 3;
    for (const std::string& candidate : candidates) {
        // Words whose lengths differ by more than two are further apart.
        if (word.size() > candidate.size() + 2 || candidate.size() > word.size() + 2) continue;
        const std::size_t distance = EditDistance(word, candidate);
        if (distance < best && 2 * distance < candidate.size()) {
            best = distance;
            closest = candidate;
        }
    }
    return closest;
}

std::string TooLargeMessage(const std::string& size) {
    return "the drawing is " + size + "more than the limit of " + std::to_string(kMaxDrawingBytes) +
           " bytes (64 MiB)";
}

}  // namespace gridroute::drawing
