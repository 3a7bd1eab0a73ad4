#include "command/output_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "command/temporary_files.h"

namespace gridroute::tool {

namespace {

// The most symbolic links followed from an output's name, as the kernel does.
constexpr int kMaxLinksFollowed = 40;

std::string Folder(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The name `path` leads to once its symbolic links are followed; the last
// name need not exist (a link to a file not made yet leads to its name).
std::string FollowLinks(std::string path) {
    for (int i = 0; i < kMaxLinksFollowed; ++i) {
        struct stat status;
        if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) break;
        std::string target(static_cast<std::size_t>(status.st_size) + 1, '\0');
        const ssize_t length = readlink(path.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) >= target.size()) break;
        target.resize(static_cast<std::size_t>(length));
        path = target.front() == '/' ? target : Folder(path) + "/" + target;
    }
    return path;
}

// The permissions a newly created file gets: 0666 less the umask.
mode_t NewFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool WriteAll(int descriptor, const std::string& contents) {
    std::size_t written = 0;
    while (written < contents.size()) {
        const ssize_t count =
            write(descriptor, contents.data() + written, contents.size() - written);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        written += static_cast<std::size_t>(count);
    }
    return true;
}

// Whether `error`, from making a file beside an existing one, says that its
// folder may not be written or is not reachable by name (a deleted file
// reached through /proc), rather than that the disk is full.
bool FolderRefused(int error) {
    return error == EACCES || error == EPERM || error == ENOENT || error == ENOTDIR;
}

// One output on its way: a temporary file ready to be renamed over its
// target, or a file open to be written in place. A regular file written in
// place first gets a temporary copy in its folder, which shows that the
// data fits before the file is emptied.
class PendingOutput {
  public:
    explicit PendingOutput(const OutputFile& output) : output(output) {}
    ~PendingOutput() {
        if (openFile >= 0 && openFile != STDOUT_FILENO) close(openFile);
        RemoveTemporary();
    }
    PendingOutput(const PendingOutput&) = delete;
    PendingOutput& operator=(const PendingOutput&) = delete;

    // Decides how the output is written; a replaced one is written to its
    // temporary file now, and so is the copy of a regular file written in
    // place.
    bool Prepare() {
        if (output.path == kStandardStream) {
            openFile = STDOUT_FILENO;
            return true;
        }
        struct stat status;
        if (stat(output.path.c_str(), &status) != 0) {
            if (errno != ENOENT) return false;
            return WriteTemporary(FollowLinks(output.path), nullptr);
        }
        if (S_ISDIR(status.st_mode)) {
            errno = EISDIR;
            return false;
        }
        inPlace = true;
        if (!S_ISREG(status.st_mode)) return true;
        if (faccessat(AT_FDCWD, output.path.c_str(), W_OK, AT_EACCESS) != 0) return false;
        // Through a link, the file it names; a name from /proc that leads
        // elsewhere (a deleted file) is written in place.
        const std::string target = FollowLinks(output.path);
        struct stat reached;
        const bool replaced = status.st_nlink == 1 && stat(target.c_str(), &reached) == 0 &&
                              reached.st_dev == status.st_dev && reached.st_ino == status.st_ino;
        inPlace = !replaced;
        if (WriteTemporary(target, replaced ? &status : nullptr)) return true;
        // A folder that may not be written: the file is written in place,
        // as cp writes it, with no copy to show that the data fits.
        if (!madeNoTemporary || !FolderRefused(errno)) return false;
        inPlace = true;
        return true;
    }

    // Opens an output written in place. Done after every temporary file is
    // ready, since opening a FIFO waits for its reader.
    bool Open() {
        if (!inPlace) return true;
        openFile = open(output.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        return openFile >= 0;
    }

    // Writes an output in place: a regular file opened here is emptied
    // first, its copy removed to leave the room it showed; standard output
    // is written where it stands.
    bool WriteInPlace() {
        if (openFile == STDOUT_FILENO) return WriteAll(openFile, output.contents);
        if (!inPlace) return true;
        RemoveTemporary();
        struct stat status;
        if (fstat(openFile, &status) == 0 && S_ISREG(status.st_mode) &&
            ftruncate(openFile, 0) != 0) {
            return false;
        }
        return WriteAll(openFile, output.contents);
    }

    // Renames the temporary file over the target.
    bool Replace() {
        if (!temporary) return true;
        if (std::rename(temporary->path(), renameTarget.c_str()) != 0) return false;
        temporary.reset();
        return true;
    }

    const std::string& path() const { return output.path; }

  private:
    // Writes the temporary file in `target`'s folder, with the mode and
    // owner of the file it replaces (`replaced`, null for a new file or a
    // copy).
    bool WriteTemporary(const std::string& target, const struct stat* replaced) {
        renameTarget = target;
        temporary = std::make_unique<TemporaryFile>(Folder(target));
        const int descriptor = temporary->descriptor();
        if (descriptor < 0) {
            const int failure = errno;
            temporary.reset();
            madeNoTemporary = true;
            errno = failure;
            return false;
        }
        const mode_t mode = replaced ? replaced->st_mode & 07777 : NewFileMode();
        if (replaced) {
            // The owner where permitted, else at least the group.
            if (fchown(descriptor, replaced->st_uid, replaced->st_gid) != 0 &&
                fchown(descriptor, static_cast<uid_t>(-1), replaced->st_gid) != 0) {
                errno = 0;
            }
        }
        const bool written = fchmod(descriptor, mode) == 0 &&
                             WriteAll(descriptor, output.contents) && fsync(descriptor) == 0;
        const int failure = errno;
        const bool closed = close(descriptor) == 0;
        errno = written ? errno : failure;
        return written && closed;
    }

    void RemoveTemporary() {
        if (!temporary) return;
        unlink(temporary->path());
        temporary.reset();
    }

    const OutputFile& output;
    bool inPlace = false;
    bool madeNoTemporary = false;
    int openFile = -1;
    std::string renameTarget;
    std::unique_ptr<TemporaryFile> temporary;
};

struct FileIdentity {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    std::string name;  // for a name not taken yet: its folder resolved, then the name
};

FileIdentity IdentityOf(const std::string& path, bool isInput) {
    FileIdentity identity;
    struct stat status;
    const bool known = path == kStandardStream
                           ? fstat(isInput ? STDIN_FILENO : STDOUT_FILENO, &status) == 0
                           : stat(path.c_str(), &status) == 0;
    if (known) {
        identity.exists = true;
        identity.device = status.st_dev;
        identity.inode = status.st_ino;
        return identity;
    }
    const std::string target = FollowLinks(path);
    const std::unique_ptr<char, decltype(&std::free)> folder(
        realpath(Folder(target).c_str(), nullptr), &std::free);
    const std::size_t slash = target.rfind('/');
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    identity.name = (folder ? std::string(folder.get()) : Folder(target)) + "/" + name;
    return identity;
}

}  // namespace

bool WriteOutputFiles(const std::vector<OutputFile>& outputs, std::string& error) {
    std::vector<std::unique_ptr<PendingOutput>> pending;
    for (const OutputFile& output : outputs)
        pending.push_back(std::make_unique<PendingOutput>(output));
    const auto fail = [&](const PendingOutput& output) {
        const std::string name =
            output.path() == kStandardStream ? "standard output" : output.path();
        error = name + ": cannot write: " + std::strerror(errno);
        return false;
    };
    for (const auto& output : pending) {
        if (!output->Prepare()) return fail(*output);
    }
    for (const auto& output : pending) {
        if (!output->Open()) return fail(*output);
    }
    for (const auto& output : pending) {
        if (!output->WriteInPlace()) return fail(*output);
    }
    for (const auto& output : pending) {
        if (!output->Replace()) return fail(*output);
    }
    return true;
}

bool SameFile(const std::string& a, bool aIsInput, const std::string& b) {
    if (aIsInput && a == kStandardStream && b == kStandardStream) return false;
    const FileIdentity first = IdentityOf(a, aIsInput);
    const FileIdentity second = IdentityOf(b, false);
    if (first.exists != second.exists) return false;
    return first.exists ? first.device == second.device && first.inode == second.inode
                        : first.name == second.name;
}

}  // namespace gridroute::tool
