// Reads a drawing file of the gridroute command into a diagram, for the
// benchmarks. It reads what the examples hold and checks nothing: the
// command's own reader is the one that checks drawing files.
#ifndef GRIDROUTE_BENCH_DRAWING_LOADER_H
#define GRIDROUTE_BENCH_DRAWING_LOADER_H

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "gridroute/diagram/diagram.h"

namespace gridroute::bench {

// Builds a diagram from a drawing's JSON in a fixed order: blocks, then fixed lines, then streams.
// Streams come last because an end on a block is found through the name-to-id map filled while the
// blocks are added. No update runs here, so the caller has to route the returned diagram.
struct LoadedDrawing {
    gridroute::Diagram diagram{0, 0};
    std::vector<gridroute::BlockId> blocks;  // in the file's order
};

// A name other than the first three, even a misspelt one, gives Bottom.
inline gridroute::Side SideNamed(const std::string& name) {
    if (name == "left") return gridroute::Side::Left;
    if (name == "right") return gridroute::Side::Right;
    if (name == "top") return gridroute::Side::Top;
    return gridroute::Side::Bottom;
}

inline LoadedDrawing LoadDrawing(const std::string& path) {
    std::ifstream file(path);
    if (!file) throw std::runtime_error("cannot read " + path);
    const nlohmann::json json = nlohmann::json::parse(file);
    LoadedDrawing loaded;
    loaded.diagram = gridroute::Diagram(json["grid"]["width"], json["grid"]["height"]);
    gridroute::Diagram& diagram = loaded.diagram;
    std::map<std::string, gridroute::BlockId> byName;
    // A missing list reads as an empty one, so a drawing without blocks still loads.
    for (const nlohmann::json& block : json.value("blocks", nlohmann::json::array())) {
        const gridroute::BlockId id =
            diagram.AddBlock({block["x"], block["y"], block["width"], block["height"]}).id;
        // With a repeated id the later block takes over the name, while both stay in the diagram
        // and in the list.
        byName[block["id"]] = id;
        loaded.blocks.push_back(id);
    }
    for (const nlohmann::json& line : json.value("existing_streams", nlohmann::json::array())) {
        std::vector<gridroute::Point> points;
        for (const nlohmann::json& p : line["points"])
            points.push_back({p[0], p[1]});
        diagram.AddFixedLine(points);
    }
    // An unknown block name throws std::out_of_range from the map; an absent offset is passed on
    // as empty.
    auto end = [&byName](const nlohmann::json& e) {
        if (e.contains("block")) {
            std::optional<int> offset;
            if (e.contains("offset")) offset = e["offset"].get<int>();
            return gridroute::End::AtPort(byName.at(e["block"]), SideNamed(e["side"]), offset);
        }
        // Any string as y leaves the end free along column x; its text is not looked at.
        if (e["y"].is_string()) return gridroute::End::OnColumn(e["x"]);
        return gridroute::End::AtPoint(e["x"], e["y"]);
    };
    for (const nlohmann::json& stream : json.value("streams", nlohmann::json::array())) {
        std::optional<gridroute::Tag> tag;
        if (stream.contains("tag")) {
            const nlohmann::json& t = stream["tag"];
            // The tag must exist before its fields are set: "P1" fills the text alone, an object
            // may add a size.
            tag.emplace();
            if (t.is_string()) {
                tag->text = t;
            } else {
                tag->text = t["text"];
                if (t.contains("size")) tag->size = t["size"].get<int>();
            }
        }
        diagram.AddStream(end(stream["from"]), end(stream["to"]), tag);
    }
    return loaded;
}

}  // namespace gridroute::bench

#endif
