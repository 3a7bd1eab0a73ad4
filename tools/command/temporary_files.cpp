/*
 * Keeps the names of live temporary files in a fixed table that a signal handler walks to unlink
 * them. The constructor installs the handlers, claims a slot for its name buffer, then lets
 * mkstemp fill in that same buffer, so the slot needs no update. The destructor frees the slot.
 */
#include "command/temporary_files.h"

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstring>

namespace gridroute::tool {

namespace {

std::atomic<const char*> gRegistered[kMaxTemporaryFiles];
std::atomic<bool> gHandlersInstalled{false};

extern "C" void RemoveTemporariesAndStop(int signal) {
    for (std::atomic<const char*>& slot : gRegistered) {
        if (const char* path = slot.load()) unlink(path);
    }
    // The signal is blocked while its handler runs, so the raised one stops the process once this
    // returns.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void InstallHandlers() {
    if (gHandlersInstalled.exchange(true)) return;
    for (const int signal : {SIGHUP, SIGINT, SIGPIPE, SIGTERM}) {
        // A signal the command was started ignoring stays ignored.
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = RemoveTemporariesAndStop;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}

}  // namespace

TemporaryFile::TemporaryFile(const std::string& folder) {
    const std::string pattern = folder + "/.gridroute-XXXXXX";
    name.reset(new char[pattern.size() + 1]);
    std::memcpy(name.get(), pattern.c_str(), pattern.size() + 1);
    InstallHandlers();
    for (int i = 0; i < kMaxTemporaryFiles && slot < 0; ++i) {
        // A failed exchange overwrites this with the slot's value, so it is reset each round.
        const char* empty = nullptr;
        if (gRegistered[i].compare_exchange_strong(empty, name.get())) slot = i;
    }
    file = mkstemp(name.get());
}

TemporaryFile::~TemporaryFile() {
    // This runs before the members are destroyed, while the name buffer still exists.
    if (slot >= 0) gRegistered[slot].store(nullptr);
}

}  // namespace gridroute::tool
