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

void ProgressLine::Update(int done, int total) {
    if (!enabled_) return;
    const auto now = std::chrono::steady_clock::now();
    if (shown_ && done < total && now - lastShown_ < kRefreshInterval) return;
    std::fprintf(terminal_, "\rrouting: %d of %d streams", done, total);
    std::fflush(terminal_);
    shown_ = true;
    lastShown_ = now;
}

}  // namespace gridroute::tool
