// The built gridroute command run in a temporary folder of its own: its
// status and what it printed, and the files it left.
#ifndef GRIDROUTE_TESTS_TOOL_COMMAND_FIXTURE_H
#define GRIDROUTE_TESTS_TOOL_COMMAND_FIXTURE_H

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace gridroute::tool {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

inline void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string Quoted(const std::string& argument) {
    std::string quoted = "'";
    for (const char c : argument)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

inline std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++count;
    }
    return count;
}

class Command : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "gridroute-command-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the command with `arguments`, its output captured: the shell
    // runs `before` first (a background job, or a command the gridroute
    // command runs under), and standard input comes from `input` if given.
    Outcome Gridroute(const std::vector<std::string>& arguments, const std::string& before = "",
                      const fs::path& input = {}) {
        std::string line = before + user_ + Quoted(command_.string());
        for (const std::string& argument : arguments)
            line += " " + Quoted(argument);
        const fs::path out = dir_ / "stdout.txt";
        const fs::path err = dir_ / "stderr.txt";
        if (!input.empty()) line += " <" + Quoted(input.string());
        line += " >" + Quoted(out.string()) + " 2>" + Quoted(err.string());
        // The command's status, once any background job has ended too.
        line += "; status=$?; wait; exit $status";
        const int raw = std::system(line.c_str());
        Outcome run;
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.out = ReadFile(out);
        run.err = ReadFile(err);
        fs::remove(out);
        fs::remove(err);
        return run;
    }

    // Routes `drawing` writing both outputs into the temporary directory.
    Outcome Route(const fs::path& drawing) {
        return Gridroute(
            {"route", drawing.string(), "--out", Routes().string(), "--svg", Picture().string()});
    }

    // Runs the command from here on as the user nobody, with the temporary
    // folder open to every user: a copy of the command and of the library
    // it loads goes there, since nobody may not reach the build folder (a
    // clone in a folder of mode 700). False, with nothing changed, when this
    // process is not root or setpriv is missing.
    bool RunAsNobody() {
        if (geteuid() != 0 || std::system("command -v setpriv >/dev/null 2>&1") != 0) return false;
        const fs::path bin = dir_ / "bin";
        fs::create_directory(bin);
        fs::copy_file(GRIDROUTE_COMMAND, bin / "gridroute");
        const fs::path library = GRIDROUTE_COMMAND_LIBRARY;
        if (!library.empty()) fs::copy_file(library, bin / library.filename());
        for (const fs::path& path : {dir_, bin})
            fs::permissions(path, fs::perms::all);
        command_ = bin / "gridroute";
        user_ = "setpriv --reuid=65534 --regid=65534 --clear-groups env LD_LIBRARY_PATH=" +
                Quoted(bin.string()) + " ";
        return true;
    }

    std::set<std::string> Files() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    fs::path Routes() const { return dir_ / "routes.json"; }
    fs::path Picture() const { return dir_ / "picture.svg"; }

    fs::path dir_;
    fs::path command_ = GRIDROUTE_COMMAND;
    std::string user_;  // the prefix that runs the command as another user
};

inline fs::path Example(const char* name) {
    return fs::path(GRIDROUTE_EXAMPLES_DIR) / name;
}

}  // namespace gridroute::tool

#endif
