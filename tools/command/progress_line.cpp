#include "command/progress_line.h"

namespace gridroute::tool {

namespace {

constexpr std::chrono::milliseconds kRefreshInterval{100};

}  // namespace

ProgressLine::ProgressLine(std::FILE* terminal, bool enabled)
    : terminal(terminal), enabled(enabled && terminal != nullptr) {}

ProgressLine::~ProgressLine() {
    if (!shown) return;
    std::fputs("\r\033[K", terminal);
    std::fflush(terminal);
}

void ProgressLine::Update(int done, int total) {
    if (!enabled) return;
    const auto now = std::chrono::steady_clock::now();
    if (shown && done < total && now - lastShown < kRefreshInterval) return;
    std::fprintf(terminal, "\rrouting: %d of %d streams", done, total);
    std::fflush(terminal);
    shown = true;
    lastShown = now;
}

}  // namespace gridroute::tool
