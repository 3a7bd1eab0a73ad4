// Process diagrams as people draw them in modelling tools: a start event, a
// main flow of tasks left to right, gateways that split it into branches
// above and below and join them again, now and then a loop back to an
// earlier task, and an end event. Sizes and gaps in drawing units as such
// tools draw them: tasks about 100 x 80, events (circles) 30 to 36 across,
// gateways (diamonds) 40 to 50, gaps of 30 to 80 between shapes; every
// shape centred on its row. Every connection is attached to its two shapes.
// For the yardstick benchmark and the shape tests; the same seed gives the
// same diagram on every platform.
#ifndef GRIDROUTE_TESTING_PROCESS_DRAWING_H
#define GRIDROUTE_TESTING_PROCESS_DRAWING_H

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "gridroute/diagram/types.h"
#include "testing/random_drawing.h"

namespace gridroute::test {

struct ProcessShape {
    std::string id;
    gridroute::Shape shape = gridroute::Shape::Rectangle;
    int x = 0;  // [units] the top-left corner of the box
    int y = 0;
    int width = 0;
    int height = 0;
};

struct ProcessFlow {
    int from = 0;  // shape indices
    int to = 0;
    bool back = false;  // a loop back to an earlier shape
};

struct ProcessDrawing {
    std::string name;
    int width = 0;  // [units]
    int height = 0;
    std::vector<ProcessShape> shapes;
    std::vector<ProcessFlow> flows;
};

// A process of `steps` steps after the start event: each a task, or a split
// into two or three branches of one or two tasks each, joined again.
inline ProcessDrawing MakeProcessDrawing(std::uint64_t seed, int steps) {
    DrawingRandom rng(seed);
    ProcessDrawing d;
    d.name = "process_" + std::to_string(seed);
    const int rowPitch = 80 + rng.Between(40, 80);
    const int margin = 60;
    const int middle = margin + rowPitch + 40;  // the main row's centre line
    int cursor = margin;
    auto add = [&](char kind, gridroute::Shape shape, int w, int h, int centreY) {
        ProcessShape s;
        s.id = kind + std::to_string(d.shapes.size());
        s.shape = shape;
        s.x = cursor;
        s.y = centreY - h / 2;
        s.width = w;
        s.height = h;
        d.shapes.push_back(s);
        return static_cast<int>(d.shapes.size()) - 1;
    };
    auto task = [&](int centreY) {
        return add('T', gridroute::Shape::Rectangle, 100 + 10 * rng.Between(-1, 2),
                   80 + 10 * rng.Between(-1, 0), centreY);
    };
    auto gateway = [&]() {
        const int size = rng.Between(40, 50);
        return add('G', gridroute::Shape::Diamond, size, size, middle);
    };
    auto gap = [&]() { return rng.Between(30, 80); };
    auto flow = [&](int from, int to) { d.flows.push_back({from, to, false}); };
    const int eventSize = rng.Between(30, 36);
    int last = add('E', gridroute::Shape::Ellipse, eventSize, eventSize, middle);
    cursor += eventSize + gap();
    std::vector<int> tasks;
    for (int step = 0; step < steps; ++step) {
        if (step == 0 || rng.Percent(60)) {
            const int t = task(middle);
            cursor += d.shapes[static_cast<std::size_t>(t)].width + gap();
            flow(last, t);
            last = t;
            tasks.push_back(t);
            continue;
        }
        const int split = gateway();
        cursor += d.shapes[static_cast<std::size_t>(split)].width + gap();
        flow(last, split);
        const int branches = rng.Percent(30) ? 3 : 2;
        const int length = rng.Percent(40) ? 2 : 1;
        const int start = cursor;
        int widest = start;
        std::vector<int> ends;
        for (int b = 0; b < branches; ++b) {
            // Above, below, and the third on the main row.
            const int centreY = b == 0 ? middle - rowPitch : (b == 1 ? middle + rowPitch : middle);
            cursor = start;
            int previous = split;
            for (int k = 0; k < length; ++k) {
                const int t = task(centreY);
                cursor += d.shapes[static_cast<std::size_t>(t)].width + gap();
                flow(previous, t);
                previous = t;
                tasks.push_back(t);
            }
            widest = std::max(widest, cursor);
            ends.push_back(previous);
        }
        cursor = widest;
        const int join = gateway();
        cursor += d.shapes[static_cast<std::size_t>(join)].width + gap();
        for (const int e : ends)
            flow(e, join);
        last = join;
        // Now and then the join loops back to the task before the split (a
        // rework loop), or to the one before that.
        const int before = static_cast<int>(tasks.size()) - branches * length;
        if (before >= 1 && rng.Percent(35)) {
            const int back = before >= 2 && rng.Percent(30) ? 2 : 1;
            d.flows.push_back({join, tasks[static_cast<std::size_t>(before - back)], true});
        }
    }
    const int end = add('E', gridroute::Shape::Ellipse, eventSize, eventSize, middle);
    cursor += eventSize;
    flow(last, end);
    d.width = cursor + margin;
    d.height = middle + rowPitch + 40 + margin + 40;
    return d;
}

// The 23 diagrams of the yardstick, of 8 to 45 shapes or so.
inline std::vector<ProcessDrawing> ProcessDrawings() {
    std::vector<ProcessDrawing> drawings;
    for (std::uint64_t seed = 1; seed <= 23; ++seed)
        drawings.push_back(MakeProcessDrawing(seed, 4 + static_cast<int>(seed * 7 % 17)));
    return drawings;
}

inline const char* ShapeWord(gridroute::Shape shape) {
    switch (shape) {
        case gridroute::Shape::Ellipse:
            return "ellipse";
        case gridroute::Shape::Diamond:
            return "diamond";
        case gridroute::Shape::Rectangle:
            break;
    }
    return "rectangle";
}

// The diagram as a drawing file with "scale": "auto", every end on its shape.
inline std::string ProcessDrawingJson(const ProcessDrawing& d) {
    std::ostringstream out;
    out << "{\n  \"title\": \"" << d.name << "\",\n  \"scale\": \"auto\",\n";
    out << "  \"grid\": {\"width\": " << d.width << ", \"height\": " << d.height
        << "},\n  \"blocks\": [\n";
    for (std::size_t k = 0; k < d.shapes.size(); ++k) {
        const ProcessShape& s = d.shapes[k];
        out << "    {\"id\": \"" << s.id << "\", \"x\": " << s.x << ", \"y\": " << s.y
            << ", \"width\": " << s.width << ", \"height\": " << s.height;
        if (s.shape != gridroute::Shape::Rectangle)
            out << ", \"shape\": \"" << ShapeWord(s.shape) << "\"";
        out << "}" << (k + 1 < d.shapes.size() ? "," : "") << "\n";
    }
    out << "  ],\n  \"streams\": [\n";
    for (std::size_t k = 0; k < d.flows.size(); ++k) {
        const ProcessFlow& f = d.flows[k];
        out << "    {\"id\": \"F" << k << "\", \"from\": {\"block\": \""
            << d.shapes[static_cast<std::size_t>(f.from)].id << "\"}, \"to\": {\"block\": \""
            << d.shapes[static_cast<std::size_t>(f.to)].id << "\"}}"
            << (k + 1 < d.flows.size() ? "," : "") << "\n";
    }
    out << "  ]\n}\n";
    return out.str();
}

}  // namespace gridroute::test

#endif
