// The yardstick of process diagrams (testing/process_drawing.h: events,
// gateways and tasks as modelling tools draw them, every end on its shape,
// "scale": "auto"): what a person sees in the routes, measured on the routes
// as the routes file writes them, in drawing units, with and without the
// drawing options:
//
// - unrouted streams, routes through a foreign shape's box, routes that share
//   a piece of segment;
// - ends within 10 % of their side's middle (the median of the diagrams'
//   shares);
// - ends on an ellipse or a diamond that stop off its drawn outline (more
//   than one unit from it);
// - crossings; connections that could run straight (their shapes' boxes
//   overlap across the gap) with two bends or more;
// - bent routes whose first or last segment is shorter than 15 units
//   (stubs), routes with an inner segment shorter than 15 units (jogs);
// - routes at least 1.5 x the shortest orthogonal line between two side
//   middles of their shapes (what a person draws at the least);
// - bends in all, and the routing time (the median per diagram of RUNS runs).
//
//     gridroute_process_quality [RUNS]
//     gridroute_process_quality --write DIR   # the diagrams as drawing files
//     gridroute_process_quality --routes DIR [NAME]  # measure DIR/process_N.routes.json
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "gridroute/drawing/json_writer.h"
#include "gridroute/drawing/reader.h"
#include "gridroute/drawing/route_drawing.h"
#include "testing/process_drawing.h"

namespace {

using gridroute::test::ProcessDrawing;
using gridroute::test::ProcessShape;
using json = nlohmann::json;

constexpr double kShort = 15;  // [units] a stub or a jog

struct XY {
    double x = 0;
    double y = 0;
};

struct Measures {
    int streams = 0;
    int unrouted = 0;
    int throughShapes = 0;
    int overlaps = 0;
    int ends = 0;
    int centred = 0;
    int roundEnds = 0;  // on an ellipse or a diamond
    int offOutline = 0;
    int crossings = 0;
    int straightBent = 0;
    int stubs = 0;
    int jogs = 0;
    int longRoutes = 0;
    int bends = 0;
    double seconds = 0;
};

// True when the open segment a-b passes through the inside of the box.
bool Through(const ProcessShape& s, XY a, XY b) {
    const double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    const double y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    return x1 > s.x && x0 < s.x + s.width && y1 > s.y && y0 < s.y + s.height;
}

// The distance of an end from the outline of its shape, along the axis
// across the side it lies on [units]; and whether it lies within 10 % of
// that side's middle.
void EndOnShape(const ProcessShape& s, XY p, bool& centred, double& offOutline) {
    const double cx = s.x + s.width / 2.0, cy = s.y + s.height / 2.0;
    const double rx = s.width / 2.0, ry = s.height / 2.0;
    // The side: the one of the box the end lies nearest.
    const double dl = std::fabs(p.x - s.x), dr = std::fabs(p.x - (s.x + s.width));
    const double dt = std::fabs(p.y - s.y), db = std::fabs(p.y - (s.y + s.height));
    const bool upright = std::min(dl, dr) * ry <= std::min(dt, db) * rx;
    const double along = upright ? p.y - cy : p.x - cx;
    const double half = upright ? ry : rx;
    centred = std::fabs(along) <= 0.1 * 2 * half;
    const double t = std::min(1.0, std::fabs(along) / half);
    double reach = 1;
    if (s.shape == gridroute::Shape::Ellipse) reach = std::sqrt(1 - t * t);
    if (s.shape == gridroute::Shape::Diamond) reach = 1 - t;
    const double across = upright ? std::fabs(p.x - cx) : std::fabs(p.y - cy);
    offOutline = std::fabs(across - reach * (upright ? rx : ry));
}

double Length(const std::vector<XY>& points) {
    double length = 0;
    for (std::size_t k = 1; k < points.size(); ++k)
        length +=
            std::fabs(points[k].x - points[k - 1].x) + std::fabs(points[k].y - points[k - 1].y);
    return length;
}

// The shortest orthogonal line between a side middle of each shape.
double PersonLength(const ProcessShape& a, const ProcessShape& b) {
    auto middles = [](const ProcessShape& s) {
        return std::vector<XY>{{s.x * 1.0, s.y + s.height / 2.0},
                               {s.x + s.width * 1.0, s.y + s.height / 2.0},
                               {s.x + s.width / 2.0, s.y * 1.0},
                               {s.x + s.width / 2.0, s.y + s.height * 1.0}};
    };
    double best = 1e300;
    for (const XY& p : middles(a)) {
        for (const XY& q : middles(b))
            best = std::min(best, std::fabs(p.x - q.x) + std::fabs(p.y - q.y));
    }
    return best;
}

// The boxes overlap across the gap between them: a straight line can join them.
bool CouldRunStraight(const ProcessShape& a, const ProcessShape& b) {
    const bool rows = a.y < b.y + b.height && b.y < a.y + a.height;
    const bool columns = a.x < b.x + b.width && b.x < a.x + a.width;
    return rows != columns;
}

int Crossings(const std::vector<std::vector<XY>>& routes) {
    struct Segment {
        XY a, b;
        std::size_t route;
    };
    std::vector<Segment> horizontal, vertical;
    for (std::size_t r = 0; r < routes.size(); ++r) {
        for (std::size_t k = 1; k < routes[r].size(); ++k) {
            const XY a = routes[r][k - 1], b = routes[r][k];
            (a.y == b.y ? horizontal : vertical).push_back({a, b, r});
        }
    }
    int crossings = 0;
    for (const Segment& h : horizontal) {
        for (const Segment& v : vertical) {
            if (h.route == v.route) continue;
            const double x0 = std::min(h.a.x, h.b.x), x1 = std::max(h.a.x, h.b.x);
            const double y0 = std::min(v.a.y, v.b.y), y1 = std::max(v.a.y, v.b.y);
            if (v.a.x > x0 && v.a.x < x1 && h.a.y > y0 && h.a.y < y1) ++crossings;
        }
    }
    return crossings;
}

// Two routes that run along one piece of a row or a column.
int Overlaps(const std::vector<std::vector<XY>>& routes) {
    int overlaps = 0;
    for (std::size_t r = 0; r < routes.size(); ++r) {
        for (std::size_t s = r + 1; s < routes.size(); ++s) {
            bool shared = false;
            for (std::size_t i = 1; i < routes[r].size() && !shared; ++i) {
                for (std::size_t j = 1; j < routes[s].size() && !shared; ++j) {
                    const XY a = routes[r][i - 1], b = routes[r][i];
                    const XY c = routes[s][j - 1], d = routes[s][j];
                    if (a.y == b.y && c.y == d.y && a.y == c.y) {
                        shared = std::min(std::max(a.x, b.x), std::max(c.x, d.x)) >
                                 std::max(std::min(a.x, b.x), std::min(c.x, d.x));
                    } else if (a.x == b.x && c.x == d.x && a.x == c.x) {
                        shared = std::min(std::max(a.y, b.y), std::max(c.y, d.y)) >
                                 std::max(std::min(a.y, b.y), std::min(c.y, d.y));
                    }
                }
            }
            overlaps += shared ? 1 : 0;
        }
    }
    return overlaps;
}

// The routes as the routes file writes them, measured [seconds: not set].
Measures MeasureRoutes(const ProcessDrawing& d, const json& routes) {
    Measures m;
    std::vector<std::vector<XY>> lines;
    for (std::size_t k = 0; k < d.flows.size(); ++k) {
        ++m.streams;
        const json& stream = routes["streams"][k];
        if (!stream["routed"].get<bool>()) {
            ++m.unrouted;
            continue;
        }
        std::vector<XY> points;
        for (const json& p : stream["points"])
            points.push_back({p[0].get<double>(), p[1].get<double>()});
        lines.push_back(points);
        const ProcessShape& a = d.shapes[static_cast<std::size_t>(d.flows[k].from)];
        const ProcessShape& b = d.shapes[static_cast<std::size_t>(d.flows[k].to)];
        for (std::size_t s = 0; s < d.shapes.size(); ++s) {
            const ProcessShape& shape = d.shapes[s];
            if (&shape == &a || &shape == &b) continue;
            bool through = false;
            for (std::size_t i = 1; i < points.size(); ++i)
                through = through || Through(shape, points[i - 1], points[i]);
            m.throughShapes += through ? 1 : 0;
        }
        for (int e = 0; e < 2; ++e) {
            bool centred = false;
            double off = 0;
            EndOnShape(e == 0 ? a : b, e == 0 ? points.front() : points.back(), centred, off);
            ++m.ends;
            m.centred += centred ? 1 : 0;
            if ((e == 0 ? a : b).shape != gridroute::Shape::Rectangle) {
                ++m.roundEnds;
                m.offOutline += off > 1 ? 1 : 0;
            }
        }
        const int bends = static_cast<int>(points.size()) - 2;
        m.bends += std::max(0, bends);
        if (bends >= 2 && CouldRunStraight(a, b) && !d.flows[k].back) ++m.straightBent;
        if (bends >= 1) {
            const double first =
                std::fabs(points[1].x - points[0].x) + std::fabs(points[1].y - points[0].y);
            const std::size_t n = points.size();
            const double last = std::fabs(points[n - 1].x - points[n - 2].x) +
                                std::fabs(points[n - 1].y - points[n - 2].y);
            if (first < kShort || last < kShort) ++m.stubs;
        }
        bool jog = false;
        for (std::size_t i = 2; i + 1 < points.size(); ++i) {
            jog = jog || std::fabs(points[i].x - points[i - 1].x) +
                                 std::fabs(points[i].y - points[i - 1].y) <
                             kShort;
        }
        m.jogs += jog ? 1 : 0;
        if (Length(points) >= 1.5 * PersonLength(a, b) && !d.flows[k].back) ++m.longRoutes;
    }
    m.crossings = Crossings(lines);
    m.overlaps = Overlaps(lines);
    return m;
}

Measures Measure(const ProcessDrawing& d, bool improve, int runs) {
    const std::string text = gridroute::test::ProcessDrawingJson(d);
    gridroute::drawing::Drawing drawing;
    std::string error;
    if (!gridroute::drawing::ParseDrawing(text, drawing, error)) {
        std::fprintf(stderr, "%s: %s\n", d.name.c_str(), error.c_str());
        std::exit(1);
    }
    const gridroute::RoutingOptions options =
        improve ? gridroute::RoutingOptions::All() : gridroute::RoutingOptions{};
    std::vector<double> times;
    gridroute::drawing::RoutingResult result;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        result = gridroute::drawing::RouteDrawing(drawing, {}, options);
        times.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    Measures m = MeasureRoutes(d, json::parse(gridroute::drawing::RoutesJson(drawing, result)));
    m.seconds = times[times.size() / 2];
    return m;
}

void PrintTotals(const char* name, const std::vector<Measures>& all) {
    Measures t;
    std::vector<double> shares, times;
    for (const Measures& m : all) {
        t.streams += m.streams;
        t.unrouted += m.unrouted;
        t.throughShapes += m.throughShapes;
        t.overlaps += m.overlaps;
        t.ends += m.ends;
        t.roundEnds += m.roundEnds;
        t.offOutline += m.offOutline;
        t.crossings += m.crossings;
        t.straightBent += m.straightBent;
        t.stubs += m.stubs;
        t.jogs += m.jogs;
        t.longRoutes += m.longRoutes;
        t.bends += m.bends;
        shares.push_back(m.ends > 0 ? static_cast<double>(m.centred) / m.ends : 1.0);
        times.push_back(m.seconds);
    }
    std::sort(shares.begin(), shares.end());
    std::sort(times.begin(), times.end());
    std::printf(
        "| %s | %d | %d | %d | %d | %.2f | %d of %d | %d | %d | %d | %d | %d | %d | %.2f ms |\n",
        name, t.streams, t.unrouted, t.throughShapes, t.overlaps, shares[shares.size() / 2],
        t.offOutline, t.roundEnds, t.crossings, t.straightBent, t.stubs, t.jogs, t.longRoutes, t.bends,
        times[times.size() / 2] * 1e3);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<ProcessDrawing> drawings = gridroute::test::ProcessDrawings();
    if (argc > 2 && std::string(argv[1]) == "--write") {
        for (const ProcessDrawing& d : drawings) {
            std::ofstream out(std::string(argv[2]) + "/" + d.name + ".json");
            out << gridroute::test::ProcessDrawingJson(d);
            if (!out) return 1;
        }
        return 0;
    }
    if (argc > 2 && std::string(argv[1]) == "--routes") {
        // Routes files written by a command of another build, one per diagram
        // (DIR/process_N.routes.json): measured alike, timed by their summary.
        std::vector<Measures> all;
        for (const ProcessDrawing& d : drawings) {
            std::ifstream in(std::string(argv[2]) + "/" + d.name + ".routes.json");
            const json routes = json::parse(in, nullptr, false);
            if (routes.is_discarded()) return 1;
            Measures m = MeasureRoutes(d, routes);
            m.seconds = routes["summary"]["routing_seconds"].get<double>();
            all.push_back(m);
        }
        PrintTotals(argc > 3 ? argv[3] : "routes", all);
        return 0;
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::size_t shapes = 0, flows = 0;
    for (const ProcessDrawing& d : drawings) {
        shapes += d.shapes.size();
        flows += d.flows.size();
    }
    std::printf("%zu diagrams, %zu shapes, %zu connections\n\n", drawings.size(), shapes, flows);
    std::printf(
        "| options | streams | unrouted | through shapes | overlaps | centred ends (median) | "
        "ends off a round outline | crossings | straight with 2+ bends | stubs | jogs | "
        "routes >= 1.5x | bends | time (median) |\n"
        "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    for (const bool improve : {false, true}) {
        std::vector<Measures> all;
        for (const ProcessDrawing& d : drawings)
            all.push_back(Measure(d, improve, runs));
        PrintTotals(improve ? "--improve" : "none", all);
    }
    return 0;
}
