// The command's output files: what is not a regular file (a FIFO, a device,
// standard output) is written in place and stays what it was; a regular
// file is replaced whole, keeping its mode, owner and hard links, through a
// symbolic link if need be; both outputs or neither are put in place; an
// output that would overwrite the drawing or the other output is refused;
// and a signal leaves no temporary file behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "command_fixture.h"

namespace gridroute::tool {
namespace {

using nlohmann::json;

// Aims --out and --svg at targets of many kinds and then asks the file system what became of them.
// OutputFiles puts a copy of a drawing into dir_, RouteTo runs the command on it, and Temporaries
// shows whether unfinished files were left. StatusOf uses lstat, so a symbolic link is reported as
// itself and not as its target. The expected status is 1 when a write fails and 2 when the
// arguments or the drawing are refused. The last test spawns the command directly, since it has to
// signal it while it runs.
struct stat StatusOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
    return status;
}

// Parses with exceptions off, so text that is not JSON, such as the "old" the tests start from,
// gives false instead of throwing out of the test.
bool IsRoutesFile(const std::string& text) {
    const json routes = json::parse(text, nullptr, false);
    return !routes.is_discarded() && routes.contains("summary");
}

class OutputFiles : public Command {
  protected:
    void SetUp() override {
        Command::SetUp();
        drawing_ = dir_ / "drawing.json";
        // A copy, because the tests link to the drawing, change its permissions and check that its
        // text stays the same. A failed copy throws.
        fs::copy_file(GRIDROUTE_TOOL_TEST_DATA "/pipeline.json", drawing_);
    }

    // Routes the drawing with `arguments` after it.
    Outcome RouteTo(std::vector<std::string> arguments, const std::string& before = "") {
        // {"--out", x} becomes {"route", drawing, "--out", x}.
        arguments.insert(arguments.begin(), {"route", drawing_.string()});
        return Gridroute(arguments, before);
    }

    // A character device with the numbers of a real one, made here; false
    // when this process may not make devices.
    bool MakeDevice(const fs::path& path, unsigned major, unsigned minor) {
        // Being root may not be enough, in a container for instance, so the result of mknod
        // decides as well.
        return geteuid() == 0 && mknod(path.c_str(), S_IFCHR | 0666, makedev(major, minor)) == 0;
    }

    std::set<std::string> Temporaries() const {
        std::set<std::string> names;
        for (const std::string& name : Files()) {
            // rfind from position 0 can match at the start alone, which makes this a test for the
            // prefix.
            if (name.rfind(".gridroute-", 0) == 0) names.insert(name);
        }
        return names;
    }

    fs::path drawing_;
};

TEST_F(OutputFiles, AFifoIsWrittenInPlaceAndStaysAFifo) {
    const fs::path fifo = dir_ / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const fs::path copy = dir_ / "copy.json";
    // Opening a FIFO to write waits for a reader, so cat is started in the background before the
    // command. The timeout ends cat after 60 seconds should the command never open the FIFO.
    const Outcome run = RouteTo({"--out", fifo.string()},
                                "timeout 60 cat " + Quoted(fifo) + " >" + Quoted(copy) + " & ");
    EXPECT_EQ(run.status, 0) << run.err;
    // Renaming a finished file over the path would have left a regular file here.
    EXPECT_TRUE(S_ISFIFO(StatusOf(fifo).st_mode));
    EXPECT_TRUE(IsRoutesFile(ReadFile(copy)));
}

TEST_F(OutputFiles, ADeviceIsWrittenInPlaceAndStaysADevice) {
    // The devices are made in dir_ rather than taken from /dev: this part runs as root, and a
    // command that replaced its target would otherwise destroy a device the whole system uses.
    const fs::path null = dir_ / "null";
    const fs::path full = dir_ / "full";
    if (!MakeDevice(null, 1, 3) || !MakeDevice(full, 1, 7)) {
        GTEST_SKIP() << "making a device node needs root";
    }
    const Outcome discarded = RouteTo({"--svg", null.string()});
    EXPECT_EQ(discarded.status, 0) << discarded.err;

    // A full device: the error is told, and the routes file beside it is
    // not put in place.
    const Outcome refused =
        RouteTo({"--out", (dir_ / "routes.json").string(), "--svg", full.string()});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err,
              "gridroute: error: " + full.string() + ": cannot write: No space left on device\n");
    EXPECT_FALSE(fs::exists(dir_ / "routes.json"));

    // Standard output on a full device.
    const std::string line = Quoted(GRIDROUTE_COMMAND) + " route " + Quoted(drawing_) +
                             " --out - >" + Quoted(full) + " 2>" + Quoted(dir_ / "err.txt");
    const int raw = std::system(line.c_str());
    // system returns a wait status, not an exit code; -1 stands for a command that did not exit by
    // itself.
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1);
    EXPECT_EQ(ReadFile(dir_ / "err.txt"),
              "gridroute: error: standard output: cannot write: No space left on device\n");

    for (const auto& [device, minor] : {std::pair{null, 3u}, std::pair{full, 7u}}) {
        const struct stat status = StatusOf(device);
        EXPECT_TRUE(S_ISCHR(status.st_mode)) << device;
        EXPECT_EQ(status.st_rdev, makedev(1, minor)) << device;
    }
}

TEST_F(OutputFiles, ASymbolicLinkIsFollowedAndKept) {
    fs::create_directory(dir_ / "sub");
    WriteFile(dir_ / "sub" / "real.json", "old");
    fs::create_symlink("sub/real.json", dir_ / "to-real.json");
    // This link dangles: made.json does not exist yet, and the command must create it where the
    // link points, not put a file in the link's place.
    fs::create_symlink("made.json", dir_ / "to-new.json");

    const Outcome run = RouteTo(
        {"--out", (dir_ / "to-real.json").string(), "--svg", (dir_ / "to-new.json").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::is_symlink(dir_ / "to-real.json"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "to-new.json"));
    EXPECT_TRUE(IsRoutesFile(ReadFile(dir_ / "sub" / "real.json")));
    EXPECT_EQ(ReadFile(dir_ / "made.json").rfind("<?xml", 0), 0u);
    EXPECT_EQ(Temporaries(), std::set<std::string>{});
    EXPECT_EQ(fs::directory_iterator(dir_ / "sub")->path().filename(), "real.json");
}

TEST_F(OutputFiles, AReplacedFileKeepsItsModeOwnerAndHardLinks) {
    const fs::path routes = dir_ / "routes.json";
    WriteFile(routes, "old");
    ASSERT_EQ(chmod(routes.c_str(), 0600), 0);
    const bool root = geteuid() == 0;
    // Giving a file to another owner takes root, so other users check the mode alone.
    if (root) {
        ASSERT_EQ(chown(routes.c_str(), 65534, 65534), 0);
    }

    const fs::path picture = dir_ / "picture.svg";
    const fs::path otherName = dir_ / "other-name.svg";
    WriteFile(picture, "old");
    fs::create_hard_link(picture, otherName);

    const Outcome run = RouteTo({"--out", routes.string(), "--svg", picture.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const struct stat status = StatusOf(routes);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    if (root) {
        EXPECT_EQ(status.st_uid, 65534u);
        EXPECT_EQ(status.st_gid, 65534u);
    }
    EXPECT_TRUE(IsRoutesFile(ReadFile(routes)));
    // A rename would give picture.svg a new inode and leave other-name.svg with the old text. One
    // shared inode shows that both names still lead to the same file.
    EXPECT_EQ(StatusOf(picture).st_ino, StatusOf(otherName).st_ino);
    EXPECT_EQ(ReadFile(otherName).rfind("<?xml", 0), 0u);
}

TEST_F(OutputFiles, AReadOnlyTargetIsRefused) {
    // Root may write anything, as cp would; the command then runs as nobody.
    if (geteuid() == 0 && !RunAsNobody()) GTEST_SKIP() << "no setpriv";
    const fs::path routes = dir_ / "routes.json";
    WriteFile(routes, "old");
    ASSERT_EQ(chmod(routes.c_str(), 0444), 0);

    const Outcome run = RouteTo({"--out", routes.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "gridroute: error: " + routes.string() + ": cannot write: Permission denied\n");
    EXPECT_EQ(ReadFile(routes), "old");
    EXPECT_EQ(Temporaries(), std::set<std::string>{});
}

// As cp does: a writable file in a folder that may not be written is
// written in place (no temporary file can be made beside it); a new name
// there is refused.
TEST_F(OutputFiles, AWritableFileInAFolderThatCannotBeWrittenIsWrittenInPlace) {
    if (geteuid() == 0 && !RunAsNobody()) GTEST_SKIP() << "no setpriv";
    const fs::path locked = dir_ / "locked";
    fs::create_directory(locked);
    const fs::path routes = locked / "routes.json";
    WriteFile(routes, "old");
    fs::permissions(routes, fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec |
                                               fs::perms::others_exec));
    const ino_t inode = StatusOf(routes).st_ino;
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);

    const Outcome written = RouteTo({"--out", routes.string()});
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_TRUE(IsRoutesFile(ReadFile(routes)));
    EXPECT_EQ(StatusOf(routes).st_ino, inode);

    const fs::path picture = locked / "picture.svg";
    const Outcome refused = RouteTo({"--svg", picture.string()});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err,
              "gridroute: error: " + picture.string() + ": cannot write: Permission denied\n");
    fs::permissions(locked, fs::perms::all);
    EXPECT_EQ(fs::directory_iterator(locked)->path().filename(), "routes.json");
}

// A file written in place (it has a second hard link) is emptied only once
// a copy of the new text in its folder shows that the text fits: past a
// file size limit, as on a full disk, it keeps its old text under both
// names, and the other output is not put in place either.
TEST_F(OutputFiles, AHardLinkedTargetKeepsItsTextWhenTheNewOneDoesNotFit) {
    if (std::system("command -v prlimit >/dev/null 2>&1") != 0) GTEST_SKIP() << "no prlimit";
    const fs::path routes = dir_ / "routes.json";
    const fs::path picture = dir_ / "picture.svg";
    const fs::path otherName = dir_ / "other-name.svg";
    WriteFile(picture, "old");
    fs::create_hard_link(picture, otherName);

    // The routes (741 bytes) fit in the limit, the picture (4 KB) does not.
    const Outcome run =
        RouteTo({"--out", routes.string(), "--svg", picture.string()}, "prlimit --fsize=2048 ");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "gridroute: error: " + picture.string() + ": cannot write: File too large\n");
    EXPECT_EQ(ReadFile(picture), "old");
    EXPECT_EQ(ReadFile(otherName), "old");
    EXPECT_FALSE(fs::exists(routes));
    EXPECT_EQ(Temporaries(), std::set<std::string>{});
}

TEST_F(OutputFiles, ATargetNameOfTheLongestLengthWorks) {
    // A temporary name made by putting ".gridroute-" before this one would have 255 + 11 = 266
    // bytes, more than the usual limit of 255 for a file name.
    const fs::path routes = dir_ / (std::string(250, 'r') + ".json");  // 255 bytes
    const Outcome run = RouteTo({"--out", routes.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(IsRoutesFile(ReadFile(routes)));
}

TEST_F(OutputFiles, BothOutputsOrNeitherArePutInPlace) {
    const fs::path routes = dir_ / "routes.json";
    WriteFile(routes, "old");
    const fs::path missing = dir_ / "no-such-folder" / "picture.svg";
    const Outcome run = RouteTo({"--out", routes.string(), "--svg", missing.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "gridroute: error: " + missing.string() +
                           ": cannot write: No such file or directory\n");
    // The routes could have been written without trouble; they must stay old because the picture
    // failed.
    EXPECT_EQ(ReadFile(routes), "old");
    EXPECT_EQ(Temporaries(), std::set<std::string>{});
}

TEST_F(OutputFiles, AnOutputNamingTheDrawingOrTheOtherOutputIsRefused) {
    fs::create_symlink("drawing.json", dir_ / "link-to-drawing.json");
    fs::create_hard_link(drawing_, dir_ / "hard-link-to-drawing.json");
    fs::create_symlink("b.json", dir_ / "link-to-b.json");
    const std::string d = (dir_ / "drawing.json").string();
    const std::string b = (dir_ / "b.json").string();
    const std::string linkToB = (dir_ / "link-to-b.json").string();
    // Comparing the paths as text would catch the first case alone. The others reach the same file
    // through a symbolic link, a hard link, a "." in the path, and a link whose target b.json does
    // not exist yet, so that it has no inode to compare.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--out", d}, "--out names the drawing itself: " + d},
        {{"--svg", (dir_ / "link-to-drawing.json").string()},
         "--svg names the drawing itself: " + (dir_ / "link-to-drawing.json").string()},
        {{"--out", (dir_ / "hard-link-to-drawing.json").string()},
         "--out names the drawing itself: " + (dir_ / "hard-link-to-drawing.json").string()},
        {{"--out", b, "--svg", (dir_ / "." / "b.json").string()},
         "--out and --svg name the same file: " + b + " and " + (dir_ / "." / "b.json").string()},
        {{"--out", linkToB, "--svg", b},
         "--out and --svg name the same file: " + linkToB + " and " + b},
    };
    const std::string drawing = ReadFile(drawing_);
    for (const auto& [arguments, message] : cases) {
        const Outcome run = RouteTo(arguments);
        EXPECT_EQ(run.status, 2) << message;
        EXPECT_EQ(run.err, "gridroute: error: " + message + "\n");
        EXPECT_EQ(ReadFile(drawing_), drawing);
        EXPECT_FALSE(fs::exists(b));
    }
}

TEST_F(OutputFiles, ADashReadsStandardInputAndWritesStandardOutput) {
    const Outcome routes = Gridroute({"route", "-", "--out", "-"}, "", drawing_);
    ASSERT_EQ(routes.status, 0) << routes.err;
    EXPECT_TRUE(IsRoutesFile(routes.out));
    // The summary goes beside the messages, out of the routes' way.
    EXPECT_EQ(routes.err.rfind("standard input: 3 of 3 streams routed, 0 failed, ", 0), 0u)
        << routes.err;

    const Outcome picture = Gridroute({"route", drawing_.string(), "--svg", "-"});
    ASSERT_EQ(picture.status, 0) << picture.err;
    EXPECT_EQ(picture.out.rfind("<?xml", 0), 0u);

    // Valid JSON of the wrong kind, so the error comes from the check of the drawing and not from
    // the parser.
    WriteFile(dir_ / "list.json", "[1]");
    const Outcome bad = Gridroute({"route", "-"}, "", dir_ / "list.json");
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err, "gridroute: error: standard input: expected an object, got an array\n");
}

class StoppedWhileWriting : public OutputFiles, public ::testing::WithParamInterface<int> {};

// The command waits for a reader of its FIFO output once its temporary file
// for the other output is written; a signal then stops it.
TEST_P(StoppedWhileWriting, LeavesNoTemporaryFile) {
    const fs::path fifo = dir_ / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const fs::path routes = dir_ / "routes.json";
    const std::vector<std::string> arguments = {
        GRIDROUTE_COMMAND, "route", drawing_.string(), "--out",
        routes.string(),   "--svg", fifo.string()};
    // These pointers lead into the strings of arguments, which must stay alive and unchanged until
    // posix_spawn has returned.
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // An ignored signal stays ignored in a spawned program, as SIGHUP does under nohup. Setting it
    // back to its default lets it end the command whatever the test itself was started with.
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, GetParam());
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t child;
    ASSERT_EQ(posix_spawn(&child, argv[0], nullptr, &attributes, argv.data(), environ), 0);
    posix_spawnattr_destroy(&attributes);

    // Waits up to 6000 * 10 ms = 60 seconds. A signal sent before the temporary file exists would
    // prove nothing about its removal.
    for (int i = 0; i < 6000 && Temporaries().empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // EXPECT and not ASSERT: the test must go on to kill the child and wait for it, or it would be
    // left behind, blocked on the FIFO.
    EXPECT_EQ(Temporaries().size(), 1u);
    kill(child, GetParam());
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The command must die of the signal itself, so cleaning up and then exiting with a code of
    // its own would fail.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == GetParam()) << status;
    EXPECT_EQ(Temporaries(), std::set<std::string>{});
    EXPECT_FALSE(fs::exists(routes));
}

// SIGKILL could not be listed, as no process can clean up after receiving it.
INSTANTIATE_TEST_SUITE_P(Signals, StoppedWhileWriting,
                         ::testing::Values(SIGHUP, SIGINT, SIGPIPE, SIGTERM),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // Names each case after its signal, such as HUP or TERM, in place of
                             // an index.
                             return std::string(sigabbrev_np(info.param));
                         });

}  // namespace
}  // namespace gridroute::tool
