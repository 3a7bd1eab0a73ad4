/*
 * Builds the document's path from the running command's own location through /proc/self/exe, and
 * falls back to a fixed phrase when any step fails.
 */
#include "command/installed_docs.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <memory>

namespace gridroute::tool {

std::string DrawingFormatDoc() {
    // GRIDROUTE_BIN_TO_DOC: the documentation folder relative to the
    // command's own, as installed.
    char command[PATH_MAX + 1];
    const ssize_t length = readlink("/proc/self/exe", command, PATH_MAX);
    if (length > 0) {
        std::string folder(command, static_cast<std::size_t>(length));
        // Keeps the last slash, so "/usr/bin/gridroute" becomes "/usr/bin/" and the relative path
        // can be appended as it is.
        folder.erase(folder.rfind('/') + 1);
        const std::string doc = folder + GRIDROUTE_BIN_TO_DOC "/drawing-format.md";
        const std::unique_ptr<char, decltype(&std::free)> resolved(realpath(doc.c_str(), nullptr),
                                                                   &std::free);
        if (resolved && access(resolved.get(), R_OK) == 0) return resolved.get();
    }
    return "docs/drawing-format.md of the gridroute sources";
}

}  // namespace gridroute::tool
