// Temporary files that a signal stopping the command must not leave behind:
// while one exists, SIGHUP, SIGINT, SIGPIPE (standard output closed while it
// is written) and SIGTERM remove every such file and then stop the command
// as they would have. A signal the command was started ignoring stays
// ignored.
#ifndef GRIDROUTE_TOOL_TEMPORARY_FILES_H
#define GRIDROUTE_TOOL_TEMPORARY_FILES_H

#include <memory>
#include <string>

namespace gridroute::tool {

// The most temporary files that a signal removes at once.
constexpr int kMaxTemporaryFiles = 4;

// A new file `.gridroute-XXXXXX` (the Xs random) in `folder`, open for
// writing with mode 0600. Its name is registered for the signals before the
// file is made. The owner closes the descriptor and renames or removes the
// file; the destructor only ends the registration.
class TemporaryFile {
  public:
    explicit TemporaryFile(const std::string& folder);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // The open file, or -1 when it could not be made (errno says why).
    int descriptor() const { return file; }
    const char* path() const { return name.get(); }

  private:
    std::unique_ptr<char[]> name;  // also read by the signal handler
    int slot = -1;                 // -1 when every slot was taken
    int file = -1;
};

}  // namespace gridroute::tool

#endif
