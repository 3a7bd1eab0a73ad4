// The command's output files, written all or none. A regular file (or a
// name not taken yet) is replaced atomically: the text goes to a temporary
// file in the target's folder, which keeps the target's mode and, where
// permitted, its owner, is synced, and is renamed over the target only once
// every output is ready. A symbolic link is followed and the file it names
// is replaced, the link kept. A regular file that cannot be replaced (it
// has several hard links, or its folder may not be written) is written in
// place, with several links only once a temporary copy in its folder shows
// that the text fits. Anything else (a device, a FIFO, standard output) is
// written in place as it stands.
#ifndef GRIDROUTE_TOOL_OUTPUT_FILES_H
#define GRIDROUTE_TOOL_OUTPUT_FILES_H

#include <string>
#include <vector>

namespace gridroute::tool {

// The name that stands for standard input (as the drawing) and standard
// output (as an output).
constexpr const char* kStandardStream = "-";

struct OutputFile {
    std::string path;  // kStandardStream for standard output
    std::string contents;
};

// Writes every output; on failure puts none in place (a device, a FIFO,
// standard output or a file in a folder that may not be written may be
// written in part), leaves no temporary file, sets `error` to
// "<path>: cannot write: <reason>" ("standard output" for `-`) and returns
// false. A temporary file is also removed when a signal (SIGHUP, SIGINT,
// SIGPIPE, SIGTERM) stops the command.
bool WriteOutputFiles(const std::vector<OutputFile>& outputs, std::string& error);

// Whether `a` and `b` name the same file: the same device and inode, or
// for names not taken yet the same name once links are followed. `-` is
// standard input for `aIsInput` and standard output otherwise.
bool SameFile(const std::string& a, bool aIsInput, const std::string& b);

}  // namespace gridroute::tool

#endif
