// ReadDrawingFile: the drawing reader on the contents of a file.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "gridroute/drawing/reader.h"

namespace gridroute::drawing {

namespace {

// The whole contents of the file, or false with errno set.
bool ReadWholeFile(const std::string& path, std::string& contents) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                               &std::fclose);
    if (!file) return false;
    char buffer[1 << 16];
    std::size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        contents.append(buffer, count);
    }
    return std::ferror(file.get()) == 0;
}

}  // namespace

bool ReadDrawingFile(const std::string& path, Drawing& out, std::string& error) {
    std::string contents;
    if (!ReadWholeFile(path, contents)) {
        error = path + ": cannot read the drawing: " + std::strerror(errno);
        return false;
    }
    if (!ParseDrawing(contents, out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace gridroute::drawing
