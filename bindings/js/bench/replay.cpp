// gridroute_js_replay DRAWING.json EDITS.jsonl: the module's drawing session
// run natively, for the benchmark. Loads and routes the drawing, then applies
// each line of the edit file and updates, and prints one JSON object: the
// time of the first update and per line [milliseconds, searches].
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "session.h"

namespace {

std::string Contents(const char* path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: gridroute_js_replay DRAWING.json EDITS.jsonl\n");
        return 2;
    }
    std::string error;
    const auto loaded = std::chrono::steady_clock::now();
    std::unique_ptr<gridroute::js::Session> session =
        gridroute::js::Session::Load(Contents(argv[1]), error);
    if (!session) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 2;
    }
    session->Update();
    std::printf("{\"first_ms\": %.4f, \"steps\": [", MillisecondsSince(loaded));
    std::istringstream lines(Contents(argv[2]));
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        const auto start = std::chrono::steady_clock::now();
        if (!session->ApplyEdit(line, error)) {
            std::fprintf(stderr, "%s: line %d: %s\n", argv[2], number, error.c_str());
            return 2;
        }
        const int searches = session->Update().searches;
        std::printf("%s[%.4f, %d]", number > 1 ? ", " : "", MillisecondsSince(start), searches);
    }
    std::printf("]}\n");
    return 0;
}
