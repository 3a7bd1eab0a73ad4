// Drawings as block-diagram editors make them: blocks of unlike sizes in
// rows and columns, a few slots crowded with small blocks, and connections
// attached to the blocks themselves rather than to ports (floating at both
// ends): most join neighbours, some run across the drawing, and a few hub
// blocks have many. For the tests, the benchmark and the quality script; the
// same recipe gives the same drawing on every platform.
#ifndef GRIDROUTE_TESTING_EDITOR_DRAWING_H
#define GRIDROUTE_TESTING_EDITOR_DRAWING_H

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "gridroute/diagram/diagram.h"
#include "testing/random_drawing.h"

namespace gridroute::test {

struct EditorRecipe {
    const char* name = "editor";
    std::uint64_t seed = 1;
    int rows = 4;
    int columns = 5;
    int pitchX = 160;       // [cells] from one slot's left edge to the next one's
    int pitchY = 120;       // [cells] from one slot's top edge to the next one's
    int emptyPercent = 10;  // slots left empty
    int clusters = 1;       // slots crowded with small blocks instead of one block
    int connections = 30;
    int hubs = 1;  // blocks that take a share of the connections
    // Of the connections: to a hub from a block one to three slots away,
    // across four slots or more, to a block two or three slots away; the
    // rest join neighbouring slots (or blocks of one crowded slot).
    int hubPercent = 15;
    int farPercent = 5;
    int nearPercent = 25;
};

struct EditorConnection {
    int from = 0;  // block indices
    int to = 0;
};

struct EditorDrawing {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<gridroute::Rect> blocks;
    std::vector<EditorConnection> connections;
};

// The recipes of the benchmark and the quality script: a few dozen, about a
// hundred and a few hundred blocks, and the last with more long connections.
inline std::vector<EditorRecipe> EditorRecipes() {
    EditorRecipe small;
    small.name = "editor_small";
    small.seed = 11;
    small.connections = 36;
    EditorRecipe medium;
    medium.name = "editor_medium";
    medium.seed = 12;
    medium.rows = 8;
    medium.columns = 11;
    medium.clusters = 4;
    medium.connections = 150;
    medium.hubs = 3;
    EditorRecipe large;
    large.name = "editor_large";
    large.seed = 13;
    large.rows = 15;
    large.columns = 21;
    large.clusters = 10;
    large.connections = 560;
    large.hubs = 8;
    // The large drawing again with three times as many connections across
    // the drawing: long routes that the pass bound stops.
    EditorRecipe longRange = large;
    longRange.name = "editor_long_range";
    longRange.farPercent = 15;
    longRange.nearPercent = 20;
    return {small, medium, large, longRange};
}

namespace editor_detail {

struct Slot {
    int row = 0;
    int column = 0;
    std::vector<int> blocks;  // indices of the blocks in it
};

inline long long SlotDistance(const Slot& a, const Slot& b) {
    return std::abs(a.row - b.row) + std::abs(a.column - b.column);
}

}  // namespace editor_detail

inline EditorDrawing MakeEditorDrawing(const EditorRecipe& recipe) {
    using editor_detail::Slot;
    DrawingRandom rng(recipe.seed);
    EditorDrawing d;
    d.name = recipe.name;
    const int border = 60;
    d.width = 2 * border + recipe.columns * recipe.pitchX;
    d.height = 2 * border + recipe.rows * recipe.pitchY;
    std::vector<Slot> slots;
    std::vector<char> crowded(static_cast<std::size_t>(recipe.rows * recipe.columns), 0);
    for (int k = 0; k < recipe.clusters; ++k)
        crowded[static_cast<std::size_t>(rng.Between(0, recipe.rows * recipe.columns - 1))] = 1;
    for (int row = 0; row < recipe.rows; ++row) {
        for (int column = 0; column < recipe.columns; ++column) {
            const int x0 = border + column * recipe.pitchX;
            const int y0 = border + row * recipe.pitchY;
            Slot slot{row, column, {}};
            if (crowded[static_cast<std::size_t>(row * recipe.columns + column)]) {
                // Small blocks packed close: three by two, 10 to 14 cells apart.
                const int w = rng.Between(18, 26);
                const int h = rng.Between(12, 18);
                const int gap = rng.Between(10, 14);
                for (int i = 0; i < 3; ++i) {
                    for (int j = 0; j < 2; ++j) {
                        slot.blocks.push_back(static_cast<int>(d.blocks.size()));
                        d.blocks.push_back({x0 + i * (w + gap), y0 + j * (h + gap), w, h});
                    }
                }
            } else if (!rng.Percent(recipe.emptyPercent)) {
                const int w = rng.Between(40, recipe.pitchX - 60);
                const int h = rng.Between(24, recipe.pitchY - 50);
                const int x = x0 + rng.Between(0, recipe.pitchX - 40 - w);
                const int y = y0 + rng.Between(0, recipe.pitchY - 30 - h);
                slot.blocks.push_back(static_cast<int>(d.blocks.size()));
                d.blocks.push_back({x, y, w, h});
            }
            if (!slot.blocks.empty()) slots.push_back(slot);
        }
    }
    if (d.blocks.size() < 2) return d;
    auto anyBlock = [&](const Slot& s) {
        return s.blocks[static_cast<std::size_t>(
            rng.Between(0, static_cast<int>(s.blocks.size()) - 1))];
    };
    auto slotNear = [&](const Slot& from, long long lo, long long hi) {
        std::vector<const Slot*> near;
        for (const Slot& s : slots) {
            const long long distance = editor_detail::SlotDistance(s, from);
            if (distance >= lo && distance <= hi) near.push_back(&s);
        }
        if (near.empty()) return &from;
        return near[static_cast<std::size_t>(rng.Between(0, static_cast<int>(near.size()) - 1))];
    };
    std::vector<int> hubs;
    for (int k = 0; k < recipe.hubs; ++k)
        hubs.push_back(rng.Between(0, static_cast<int>(slots.size()) - 1));
    for (int k = 0; k < recipe.connections; ++k) {
        const int kind = rng.Between(0, 99);
        const Slot* a =
            &slots[static_cast<std::size_t>(rng.Between(0, static_cast<int>(slots.size()) - 1))];
        const Slot* b = a;
        if (kind < recipe.hubPercent && !hubs.empty()) {
            a = &slots[static_cast<std::size_t>(
                hubs[static_cast<std::size_t>(rng.Between(0, static_cast<int>(hubs.size()) - 1))])];
            b = slotNear(*a, 1, 3);
        } else if (kind < recipe.hubPercent + recipe.farPercent) {
            b = slotNear(*a, 4, recipe.rows + recipe.columns);
        } else if (kind < recipe.hubPercent + recipe.farPercent + recipe.nearPercent) {
            b = slotNear(*a, 2, 3);
        } else {
            b = slotNear(*a, a->blocks.size() > 1 ? 0 : 1, 1);  // a neighbour, or within a crowd
        }
        int from = anyBlock(*a);
        int to = anyBlock(*b);
        if (from == to) continue;
        if (rng.Percent(50)) std::swap(from, to);
        d.connections.push_back({from, to});
    }
    return d;
}

// Puts the drawing into a diagram, every connection floating on its two
// blocks; returns the streams in the order of the connections.
inline std::vector<gridroute::StreamId> LoadEditorDrawing(const EditorDrawing& d,
                                                          gridroute::Diagram& diagram) {
    std::vector<gridroute::BlockId> blocks;
    for (const gridroute::Rect& r : d.blocks)
        blocks.push_back(diagram.AddBlock(r).id);
    std::vector<gridroute::StreamId> streams;
    for (const EditorConnection& c : d.connections) {
        streams.push_back(
            diagram
                .AddStream(gridroute::End::Floating(blocks[static_cast<std::size_t>(c.from)]),
                           gridroute::End::Floating(blocks[static_cast<std::size_t>(c.to)]))
                .id);
    }
    return streams;
}

// The drawing with every coordinate and size multiplied by `factor`.
inline EditorDrawing ScaledEditorDrawing(const EditorDrawing& d, int factor) {
    EditorDrawing scaled = d;
    scaled.name = d.name + " x" + std::to_string(factor);
    scaled.width *= factor;
    scaled.height *= factor;
    for (gridroute::Rect& r : scaled.blocks)
        r = {r.x * factor, r.y * factor, r.width * factor, r.height * factor};
    return scaled;
}

// The drawing as a drawing file of the gridroute command, every end
// floating on its block; `autoScale` asks the command to choose the scale.
inline std::string EditorDrawingJson(const EditorDrawing& d, bool autoScale) {
    std::ostringstream out;
    out << "{\n  \"title\": \"" << d.name << "\",\n";
    if (autoScale) out << "  \"scale\": \"auto\",\n";
    out << "  \"grid\": {\"width\": " << d.width << ", \"height\": " << d.height
        << "},\n  \"blocks\": [\n";
    for (std::size_t k = 0; k < d.blocks.size(); ++k) {
        const gridroute::Rect& r = d.blocks[k];
        out << "    {\"id\": \"B" << k << "\", \"x\": " << r.x << ", \"y\": " << r.y
            << ", \"width\": " << r.width << ", \"height\": " << r.height << "}"
            << (k + 1 < d.blocks.size() ? "," : "") << "\n";
    }
    out << "  ],\n  \"streams\": [\n";
    for (std::size_t k = 0; k < d.connections.size(); ++k) {
        const EditorConnection& c = d.connections[k];
        out << "    {\"id\": \"S" << k << "\", \"from\": {\"block\": \"B" << c.from
            << "\"}, \"to\": {\"block\": \"B" << c.to << "\"}}"
            << (k + 1 < d.connections.size() ? "," : "") << "\n";
    }
    out << "  ]\n}\n";
    return out.str();
}

}  // namespace gridroute::test

#endif
