// Writing an output file so that it is never seen half-written: the text
// goes to a temporary file beside it, which is renamed over the target.
#ifndef GRIDROUTE_TOOL_ATOMIC_FILE_H
#define GRIDROUTE_TOOL_ATOMIC_FILE_H

#include <string>

namespace gridroute::tool {

// Replaces the file at `path` by `contents`. On failure the target is left
// as it was, no temporary file remains, `error` names the problem and the
// result is false.
bool WriteFileAtomically(const std::string& path, const std::string& contents, std::string& error);

}  // namespace gridroute::tool

#endif
