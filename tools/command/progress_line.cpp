/*
 * Turns bare counts into one terminal line, taking a count that fails to rise as the start of a
 * new pass and a clock as the limit on redrawing.
 */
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

void ProgressLine::StartUpdate() {
    round = 0;
    lastDone = 0;
}

void ProgressLine::Update(int done, int total) {
    if (!enabled) return;
    const bool nextRound = done <= lastDone;
    round += nextRound ? 1 : 0;
    lastDone = done;
    const auto now = std::chrono::steady_clock::now();
    // A skipped count has already been stored in lastDone, so rounds are still detected between
    // redraws; a count equal to the total is never skipped here.
    if (shown && !nextRound && done < total && now - lastShown < kRefreshInterval) return;
    // The line is rewritten whole, cleared to its end since it may shorten.
    if (round == 0) {
        std::fprintf(terminal, "\rrouting: %d of %d streams\033[K", done, total);
    } else {
        std::fprintf(terminal, "\rimproving, round %d: %d of %d streams\033[K", round, done, total);
    }
    std::fflush(terminal);
    shown = true;
    lastShown = now;
}

}  // namespace gridroute::tool
