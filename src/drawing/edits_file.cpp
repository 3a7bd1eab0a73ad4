// ReadEditLines: the lines of an edits file.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "gridroute/drawing/edits.h"
#include "gridroute/drawing/reader.h"

namespace gridroute::drawing {

// Splits the input byte by byte at each line feed. A failed open leaves `lines` untouched, while a
// later failure leaves the lines read so far in it.
bool ReadEditLines(const std::string& path, std::vector<std::string>& lines, std::string& error) {
    const bool standardInput = path == kStandardInput;
    const std::string name = standardInput ? "standard input" : path;
    // Stays null for standard input, and a null unique_ptr never calls its deleter, so stdin is
    // left open.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> opened(
        standardInput ? nullptr : std::fopen(path.c_str(), "rb"), &std::fclose);
    std::FILE* file = standardInput ? stdin : opened.get();
    if (file == nullptr) {
        error = name + ": cannot read the edits: " + std::strerror(errno);
        return false;
    }
    lines.assign(1, std::string());
    long long total = 0;
    for (int c; (c = std::fgetc(file)) != EOF;) {
        // Counts the byte before storing it, so input of exactly the limit still passes.
        if (++total > kMaxDrawingBytes) {
            error = name + ": the edits are more than the limit of " +
                    std::to_string(kMaxDrawingBytes) + " bytes";
            return false;
        }
        if (c == '\n') {
            lines.emplace_back();
        } else {
            lines.back() += static_cast<char>(c);
        }
    }
    if (std::ferror(file) != 0) {
        error = name + ": cannot read the edits: " + std::strerror(errno);
        return false;
    }
    // "a\nb\n" has split into "a", "b" and "", and the last is dropped; empty input gives no
    // lines.
    if (lines.back().empty()) lines.pop_back();
    for (std::string& line : lines) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
    }
    return true;
}

}  // namespace gridroute::drawing
