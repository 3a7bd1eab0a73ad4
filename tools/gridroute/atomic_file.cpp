/*
 * Fills a temporary file named after the target with a unique suffix and renames it over the
 * target as the last step. Both lie in one folder, since rename cannot cross file systems.
 */
#include "gridroute/atomic_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace gridroute::tool {

namespace {

// The permissions a newly created file gets: 0666 less the umask.
mode_t NewFileMode() {
    // umask is read only by setting it, hence the second call that puts it back; a mask of 022
    // gives 0644.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool WriteAll(int fd, const std::string& contents) {
    std::size_t written = 0;
    while (written < contents.size()) {
        const ssize_t count = write(fd, contents.data() + written, contents.size() - written);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        written += static_cast<std::size_t>(count);
    }
    return true;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, const std::string& contents, std::string& error) {
    const std::string pattern = path + ".tmp.XXXXXX";
    std::vector<char> temporary(pattern.begin(), pattern.end());
    temporary.push_back('\0');
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        error = path + ": cannot write: " + std::strerror(errno);
        return false;
    }
    // mkstemp makes the file private to its owner, so the mode is set before others see it under
    // the final name.
    const bool written = fchmod(fd, NewFileMode()) == 0 && WriteAll(fd, contents);
    // Saved at once, as close may overwrite it.
    const int writeErrno = errno;
    const bool closed = close(fd) == 0;
    if (!written || !closed || std::rename(temporary.data(), path.c_str()) != 0) {
        const int failure = !written ? writeErrno : errno;
        std::remove(temporary.data());
        error = path + ": cannot write: " + std::strerror(failure);
        return false;
    }
    return true;
}

}  // namespace gridroute::tool
