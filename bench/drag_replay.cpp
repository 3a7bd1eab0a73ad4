// gridroute_drag_replay DRAWING.json EDITS.jsonl: a drag replayed natively
// through the drawing component, as bench/python_drag.py times it from
// Python. Routes the drawing, then for each edit line reads it, makes it and
// updates, and prints one JSON object: the time of the first update and of
// each step [seconds], with the step's searches. The whole replay runs once
// untimed before, so that the timed one finds the process as warm as a
// Python process that has run it before.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "gridroute/drawing/edits.h"
#include "gridroute/drawing/reader.h"
#include "gridroute/drawing/routed_drawing.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    namespace file = gridroute::drawing;
    if (argc != 3) {
        std::fprintf(stderr, "usage: gridroute_drag_replay DRAWING.json EDITS.jsonl\n");
        return 2;
    }
    file::Drawing drawing;
    std::vector<std::string> lines;
    std::string error;
    if (!file::ReadDrawingFile(argv[1], drawing, error) ||
        !file::ReadEditLines(argv[2], lines, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    std::string times;
    for (int round = 0; round < 2; ++round) {
        const Clock::time_point loaded = Clock::now();
        file::RoutedDrawing routed(drawing);
        routed.Update();
        times = "{\"first\": " + std::to_string(SecondsSince(loaded)) + ", \"steps\": [";
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const Clock::time_point start = Clock::now();
            file::DrawingEdit edit;
            if (!routed.ReadEdit(lines[i], edit, error)) {
                std::fprintf(stderr, "%s:%zu: %s\n", argv[2], i + 1, error.c_str());
                return 2;
            }
            const file::EditAnswer answer = routed.Apply(edit);
            if (answer.status != gridroute::Status::Ok) {
                std::fprintf(stderr, "%s:%zu: %s\n", argv[2], i + 1, answer.message.c_str());
                return 2;
            }
            const int searches = routed.Update().searches;
            const double seconds = SecondsSince(start);
            char step[64];
            std::snprintf(step, sizeof step, "%s[%.9f, %d]", i > 0 ? ", " : "", seconds, searches);
            times += step;
        }
        times += "]}";
    }
    std::printf("%s\n", times.c_str());
    return 0;
}
