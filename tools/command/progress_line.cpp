#include "command/progress_line.h"

namespace gridroute::tool {

namespace {

constexpr std::chrono::milliseconds kRefreshInterval{100};

}  // namespace

ProgressLine::ProgressLine(std::FILE* terminal, bool enabled)
    : terminal_(terminal), enabled_(enabled && terminal != nullptr) {}

ProgressLine::~ProgressLine() {
    if (!shown_) return;
    std::fputs("\r\033[K", terminal_);
    std::fflush(terminal_);
}

void ProgressLine::StartUpdate() {
    round_ = 0;
    lastDone_ = 0;
}

void ProgressLine::Update(int done, int total) {
    if (!enabled_) return;
    const bool nextRound = done <= lastDone_;
    round_ += nextRound ? 1 : 0;
    lastDone_ = done;
    const auto now = std::chrono::steady_clock::now();
    if (shown_ && !nextRound && done < total && now - lastShown_ < kRefreshInterval) return;
    // The line is rewritten whole, cleared to its end since it may shorten.
    if (round_ == 0) {
        std::fprintf(terminal_, "\rrouting: %d of %d streams\033[K", done, total);
    } else {
        std::fprintf(terminal_, "\rimproving, round %d: %d of %d streams\033[K", round_, done,
                     total);
    }
    std::fflush(terminal_);
    shown_ = true;
    lastShown_ = now;
}

}  // namespace gridroute::tool
