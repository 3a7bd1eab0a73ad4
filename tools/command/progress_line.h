// A progress line on a terminal: "routing: 120 of 300 streams", then for
// the rounds of --improve "improving, round 2: 80 of 300 streams", rewritten
// in place while routing and erased at the end. Silent when disabled, so the
// command shows it only when standard error is a terminal.
#ifndef GRIDROUTE_TOOL_PROGRESS_LINE_H
#define GRIDROUTE_TOOL_PROGRESS_LINE_H

#include <chrono>
#include <cstdio>

namespace gridroute::tool {

class ProgressLine {
  public:
    ProgressLine(std::FILE* terminal, bool enabled);
    ~ProgressLine();  // erases the line
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // Begins the counts of one update: its routing, then any rounds.
    void StartUpdate();

    // Shows the count, at most a few times a second (and always the first
    // and the last of a pass); a count not above the one before begins the
    // next round of the update.
    void Update(int done, int total);

  private:
    std::FILE* terminal;
    bool enabled;
    bool shown = false;
    int round = 0;  // 0 while routing, then the round of improvement
    int lastDone = 0;
    std::chrono::steady_clock::time_point lastShown;
};

}  // namespace gridroute::tool

#endif
