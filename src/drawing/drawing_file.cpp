// ReadDrawingFile and ReadDrawing: the drawing reader on the contents of a
// file, no more than kMaxDrawingBytes of it.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "drawing/message_text.h"
#include "gridroute/drawing/reader.h"

namespace gridroute::drawing {

namespace {

// The contents of `file`, read until it ends or is past the limit; false
// with errno set when reading fails.
bool ReadContents(std::FILE* file, std::string& contents) {
    char buffer[1 << 16];
    std::size_t count;
    while (static_cast<long long>(contents.size()) <= kMaxDrawingBytes &&
           (count = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        contents.append(buffer, count);
    }
    return std::ferror(file) == 0;
}

}  // namespace

bool ReadDrawing(std::FILE* file, const std::string& name, Drawing& out, std::string& error) {
    // A regular file's size is known before anything is read.
    struct stat status;
    if (fstat(fileno(file), &status) == 0 && S_ISREG(status.st_mode) &&
        status.st_size > kMaxDrawingBytes) {
        error = name + ": " + TooLargeMessage(std::to_string(status.st_size) + " bytes, ");
        return false;
    }
    std::string contents;
    if (!ReadContents(file, contents)) {
        error = name + ": cannot read the drawing: " + std::strerror(errno);
        return false;
    }
    if (static_cast<long long>(contents.size()) > kMaxDrawingBytes) {
        error = name + ": " + TooLargeMessage("");
        return false;
    }
    if (!ParseDrawing(contents, out, error)) {
        error = name + ": " + error;
        return false;
    }
    return true;
}

bool ReadDrawingFile(const std::string& path, Drawing& out, std::string& error) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                               &std::fclose);
    if (!file) {
        error = path + ": cannot read the drawing: " + std::strerror(errno);
        return false;
    }
    return ReadDrawing(file.get(), path, out, error);
}

}  // namespace gridroute::drawing
