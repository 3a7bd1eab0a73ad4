#include "gridroute/drawing/svg_writer.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "drawing/block_outline.h"
#include "drawing/svg_text.h"
#include "drawing/utf8_text.h"
#include "gridroute/drawing/json_writer.h"
#include "lists/stable_sort.h"

namespace gridroute::drawing {

namespace {

// Colours of the routed streams, taken in turn; red is kept for failures.
constexpr const char* kStreamColours[] = {"#1f6fb5", "#2a9d8f", "#7b4fb8", "#d1862b",
                                          "#2b8a3e", "#c2417d", "#0e7c86", "#8a5a2b"};
// Derived from the array, so adding a colour also adds its arrow marker and widens the cycle.
constexpr int kColourCount = sizeof kStreamColours / sizeof kStreamColours[0];
constexpr const char* kFailedColour = "#d62828";
constexpr const char* kFontFamily = "DejaVu Sans, Helvetica, Arial, sans-serif";

// The font size of a tag drawn without a size of its own, in cells.
constexpr double kDefaultTagSize = 10;
// The largest font size of a block's label, and the smallest that all
// labels are brought down to so that they match, in cells.
constexpr double kMaxLabelSize = 13;
constexpr double kMinSharedLabelSize = 8;
// The distance between the baselines of a label's lines, and how far below
// a line's middle its baseline lies, in font sizes.
constexpr double kLabelLineHeight = 1.15;
constexpr double kLabelBaselineDrop = 0.35;
// Font sizes of the header's title and summary, before scaling with the drawing.
constexpr double kTitleSize = 18;
constexpr double kSummarySize = 12;
// The pixel width the picture is shown at by default.
constexpr double kPreferredPixelWidth = 1400;

// Colours repeat after the last one: with eight of them, stream 8 looks like stream 0.
const char* StreamColour(std::size_t index) {
    return kStreamColours[index % kColourCount];
}

// Everything is drawn in grid cells; a cell (x, y) is drawn at its centre.
std::string At(const Point& p) {
    return Number(p.x + 0.5) + "," + Number(p.y + 0.5);
}

// The attributes `xName="…" yName="…"` that put a point at the centre of cell `p`.
std::string CentreAttributes(const Point& p, const char* xName, const char* yName) {
    return std::string(xName) + "=\"" + Number(p.x + 0.5) + "\" " + yName + "=\"" +
           Number(p.y + 0.5) + "\"";
}

// Where a stream's end is drawn; a free end takes the y of the other end.
Point EndPosition(const StreamEnd& end, const StreamEnd& other) {
    // A free end at x 10 opposite an end at (50, 20) is drawn at (10, 20).
    return {end.x, end.freeY ? other.y : end.y};
}

// The scale of the picture's texts and margins: 1 up to 1200 cells across,
// then growing with the drawing.
double TextScale(const Drawing& drawing) {
    return std::max(1.0, std::max(drawing.width, drawing.height) / 1200.0);
}

}  // namespace

std::vector<BlockLabel> BlockLabels(const Drawing& drawing) {
    const double maxSize = kMaxLabelSize * TextScale(drawing);
    std::vector<BlockLabel> labels;
    for (const Block& block : drawing.blocks) {
        const std::string& text = block.label.empty() ? block.id : block.label;
        const FittedLabel fitted = FitLabel(text, block.width - 6, block.height - 4, maxSize);
        labels.push_back({fitted.lines, {}, fitted.fontSize});
    }
    // Labels share one size unless one would drop below kMinSharedLabelSize.
    double shared = maxSize;
    for (const BlockLabel& label : labels)
        shared = std::min(shared, label.fontSize);
    shared = std::max(shared, kMinSharedLabelSize);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        BlockLabel& label = labels[i];
        label.fontSize = std::min(label.fontSize, shared);
        // The lines centred on the block's middle row.
        const double lineHeight = label.fontSize * kLabelLineHeight;
        const double lines = static_cast<double>(label.lines.size());
        const Block& block = drawing.blocks[i];
        const double first = block.y + block.height / 2.0 - lineHeight * (lines - 1) / 2 +
                             label.fontSize * kLabelBaselineDrop;
        for (std::size_t k = 0; k < label.lines.size(); ++k)
            label.baselines.push_back(first + lineHeight * static_cast<double>(k));
    }
    return labels;
}

namespace {

class SvgPicture {
  public:
    SvgPicture(const Drawing& drawing, const RoutingResult& result)
        : drawing(drawing), result(result), blockLookup(drawing) {
        ui = TextScale(drawing);
        margin = 24 * ui;
        summary = SummaryText();
        const double titleWidth = 0.65 * kTitleSize * CharacterCount(Title());
        const double summaryWidth = 0.6 * kSummarySize * CharacterCount(summary);
        summaryBelowTitle = (titleWidth + summaryWidth + 24) * ui > drawing.width;
        headerHeight = (summaryBelowTitle ? 58 : 40) * ui;
        footerLines = FailedListLines();
        footerHeight = footerLines.empty() ? 0 : (12 + 18 * footerLines.size()) * ui;
    }

    std::string Render() {
        const double width = drawing.width + 2 * margin;
        const double height = headerHeight + drawing.height + footerHeight + 2 * margin;
        const double scale = std::clamp(kPreferredPixelWidth / width, 0.5, 3.0);
        out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(width * scale) +
               "\" height=\"" + Number(height * scale) + "\" viewBox=\"0 0 " + Number(width) + " " +
               Number(height) + "\" font-family=\"" + kFontFamily + "\">\n";
        out += "<title>" + XmlEscaped(Title()) + "</title>\n";
        Definitions();
        out += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
        Header(width);
        out += "<g transform=\"translate(" + Number(margin) + "," + Number(margin + headerHeight) +
               ")\">\n";
        GridBackground();
        ExistingStreams();
        Blocks();
        RoutedStreams();
        FailedStreams();
        Tags();
        out += "</g>\n";
        Footer();
        out += "</svg>\n";
        return out;
    }

  private:
    std::string Title() const {
        return drawing.title.empty() ? "gridroute drawing" : drawing.title;
    }

    void Definitions() {
        out += "<defs>\n";
        out +=
            "<pattern id=\"lattice\" width=\"30\" height=\"30\" patternUnits=\"userSpaceOnUse\">"
            "<path d=\"M30,0 L0,0 L0,30\" fill=\"none\" stroke=\"#e9edf2\" "
            "stroke-width=\"0.6\"/></pattern>\n";
        for (int i = 0; i < kColourCount; ++i) {
            out += "<marker id=\"arrow" + std::to_string(i) +
                   "\" viewBox=\"0 0 10 10\" refX=\"9\" refY=\"5\" markerWidth=\"9\" "
                   "markerHeight=\"9\" markerUnits=\"userSpaceOnUse\" orient=\"auto\">"
                   "<path d=\"M0,1 L10,5 L0,9 L2.5,5 z\" fill=\"" +
                   std::string(kStreamColours[i]) + "\"/></marker>\n";
        }
        out += "</defs>\n";
    }

    std::string SummaryText() const {
        const RoutingSummary& s = result.summary;
        std::string summary = std::to_string(s.routed) + " of " +
                              std::to_string(result.streams.size()) + " streams routed";
        if (s.failed > 0) summary += ", " + std::to_string(s.failed) + " not routed";
        // The length as the routes file gives it: in the drawing's units when
        // it has a scale.
        return summary + " \xC2\xB7 length " + TotalLengthWords(drawing, result) + " \xC2\xB7 " +
               std::to_string(s.totalBends) + " bends \xC2\xB7 " + std::to_string(drawing.width) +
               " \xC3\x97 " + std::to_string(drawing.height) + " grid";
    }

    // The title at the top left; the summary on its right, or below it when
    // the two do not fit side by side.
    void Header(double width) {
        const double titleBaseline = margin + kTitleSize * ui;
        out += TextAt(margin, titleBaseline, kTitleSize * ui) +
               " font-weight=\"bold\" fill=\"#1d2d44\">" + XmlEscaped(Title()) + "</text>\n";
        const std::string position =
            summaryBelowTitle
                ? "x=\"" + Number(margin) + "\" y=\"" + Number(titleBaseline + 20 * ui) + "\""
                : "x=\"" + Number(width - margin) + "\" y=\"" + Number(titleBaseline) +
                      "\" text-anchor=\"end\"";
        out += "<text " + position + " font-size=\"" + Number(kSummarySize * ui) + "\" fill=\"" +
               (result.summary.failed > 0 ? kFailedColour : "#52606d") + "\">" +
               XmlEscaped(summary) + "</text>\n";
    }

    void GridBackground() {
        const std::string size = "width=\"" + std::to_string(drawing.width) + "\" height=\"" +
                                 std::to_string(drawing.height) + "\"";
        out += "<rect " + size + " fill=\"#fbfcfd\"/>\n";
        out += "<rect " + size + " fill=\"url(#lattice)\"/>\n";
        out += "<rect " + size + " fill=\"none\" stroke=\"#cbd2d9\" stroke-width=\"1\"/>\n";
    }

    void ExistingStreams() {
        if (drawing.existingStreams.empty()) return;
        out +=
            "<g fill=\"none\" stroke=\"#9aa5b1\" stroke-width=\"1.4\" stroke-linejoin=\"round\">\n";
        for (const ExistingStream& stream : drawing.existingStreams) {
            out += "<polyline points=\"" + PointList(stream.points) + "\"><title>" +
                   XmlEscaped(stream.id) + "</title></polyline>\n";
        }
        out += "</g>\n";
    }

    // For each block: how deep it is nested (0: in none), whether it is a
    // lane (it reaches across its parent), and whether it is drawn as a
    // frame: a lane, or a container (some block names it as its parent). A
    // parent that names no block counts as none, a loop of parents (which
    // the reader refuses) as no nesting.
    void Nesting(std::vector<int>& depth, std::vector<bool>& lane, std::vector<bool>& frame) const {
        const std::vector<Block>& blocks = drawing.blocks;
        const std::size_t none = blocks.size();
        std::map<std::string, std::size_t> places;
        for (std::size_t i = 0; i < blocks.size(); ++i)
            places.emplace(blocks[i].id, i);
        std::vector<std::size_t> parents(blocks.size(), none);
        lane.assign(blocks.size(), false);
        frame.assign(blocks.size(), false);
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            const auto found = places.find(blocks[i].parent);
            if (blocks[i].parent.empty() || found == places.end()) continue;
            const Block& child = blocks[i];
            const Block& parent = blocks[found->second];
            parents[i] = found->second;
            frame[found->second] = true;
            lane[i] = (child.x == parent.x && child.width == parent.width) ||
                      (child.y == parent.y && child.height == parent.height);
            if (lane[i]) frame[i] = true;
        }
        // Each walk goes up to the first block whose depth is known.
        depth.assign(blocks.size(), -1);
        std::vector<std::size_t> chain;
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            chain.clear();
            std::size_t at = i;
            while (at != none && depth[at] == -1) {
                chain.push_back(at);
                depth[at] = -2;  // on this walk
                at = parents[at];
            }
            int known = at == none || depth[at] < 0 ? -1 : depth[at];
            for (auto k = chain.rbegin(); k != chain.rend(); ++k)
                depth[*k] = ++known;
        }
    }

    void Blocks() {
        std::vector<int> depth;
        std::vector<bool> lane, frame;
        Nesting(depth, lane, frame);
        const std::vector<BlockLabel> labels = BlockLabels(drawing);
        // Frames first, the outermost first, behind their children.
        std::vector<std::size_t> order(labels.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        StableSort(order, [&](std::size_t a, std::size_t b) {
            if (frame[a] != frame[b]) return static_cast<bool>(frame[a]);
            return frame[a] && depth[a] < depth[b];
        });
        out += "<g>\n";
        for (const std::size_t i : order) {
            const Block& block = drawing.blocks[i];
            if (frame[i]) {
                out +=
                    "<rect " + BoxAttributes(block) +
                    " rx=\"4\" fill=\"#f6f8fb\" stroke=\"#52667a\" stroke-width=\"1.4\"><title>" +
                    XmlEscaped(block.id) + "</title></rect>\n";
                HeaderLabel(block, lane[i]);
                continue;
            }
            BlockShape(block);
            Label(block, labels[i]);
        }
        out += "</g>\n";
    }

    // A container's label, in a header at its top-left corner; a lane's
    // along its left side, reading upward.
    void HeaderLabel(const Block& block, bool lane) {
        const std::string& text = block.label.empty() ? block.id : block.label;
        const double size = kMinSharedLabelSize * ui;
        if (lane) {
            const double x = block.x + size * 1.2;
            const double y = block.y + block.height / 2.0;
            out += TextAt(x, y, size) +
                   " text-anchor=\"middle\" fill=\"#1d2d44\" transform=\"rotate(-90 " + Number(x) +
                   " " + Number(y) + ")\">" + XmlEscaped(text) + "</text>\n";
            return;
        }
        out += TextAt(block.x + 4 * ui, block.y + size * 1.25, size) +
               " font-weight=\"bold\" fill=\"#1d2d44\">" + XmlEscaped(text) + "</text>\n";
    }

    // The shape drawn in the block's box, with the block's id as its title.
    void BlockShape(const Block& block) {
        const std::string paint =
            " fill=\"#e8f0fa\" stroke=\"#3d5a80\" stroke-width=\"1.4\"><title>" +
            XmlEscaped(block.id) + "</title>";
        const double x = block.x, y = block.y, w = block.width, h = block.height;
        switch (block.shape) {
            case Shape::Ellipse:
                out += "<ellipse cx=\"" + Number(x + w / 2) + "\" cy=\"" + Number(y + h / 2) +
                       "\" rx=\"" + Number(w / 2) + "\" ry=\"" + Number(h / 2) + "\"" + paint +
                       "</ellipse>\n";
                return;
            case Shape::Diamond:
                out += "<polygon points=\"" + Number(x + w / 2) + "," + Number(y) + " " +
                       Number(x + w) + "," + Number(y + h / 2) + " " + Number(x + w / 2) + "," +
                       Number(y + h) + " " + Number(x) + "," + Number(y + h / 2) + "\"" + paint +
                       "</polygon>\n";
                return;
            case Shape::Rectangle:
                break;
        }
        out += "<rect " + BoxAttributes(block) + " rx=\"3\"" + paint + "</rect>\n";
    }

    void Label(const Block& block, const BlockLabel& label) {
        const double centreX = block.x + block.width / 2.0;
        for (std::size_t k = 0; k < label.lines.size(); ++k) {
            out += TextAt(centreX, label.baselines[k], label.fontSize) +
                   " text-anchor=\"middle\" fill=\"#1d2d44\">" + XmlEscaped(label.lines[k]) +
                   "</text>\n";
        }
    }

    void RoutedStreams() {
        out +=
            "<g fill=\"none\" stroke-width=\"1.6\" stroke-linejoin=\"round\" "
            "stroke-linecap=\"round\">\n";
        for (std::size_t i = 0; i < result.streams.size(); ++i) {
            const RoutedStream& routed = result.streams[i];
            if (!routed.routed) continue;
            const std::string colour = StreamColour(i);
            const std::string& id = drawing.streams[i].id;
            out += "<g stroke=\"" + colour + "\"><title>" + XmlEscaped(id) + "</title>";
            const std::vector<UnitPoint> points = OnOutlines(drawing.streams[i], routed);
            out += "<circle cx=\"" + Number(points.front().x) + "\" cy=\"" +
                   Number(points.front().y) + "\" r=\"2.2\" fill=\"" + colour +
                   "\" stroke=\"none\"/>";
            if (routed.points.size() > 1) {
                out += "<polyline points=\"" + PointList(points) + "\" marker-end=\"url(#arrow" +
                       std::to_string(i % kColourCount) + ")\"/>";
            }
            out += "</g>\n";
        }
        out += "</g>\n";
    }

    void FailedStreams() {
        if (result.summary.failed == 0) return;
        out += "<g stroke=\"" + std::string(kFailedColour) +
               "\" stroke-width=\"1.3\" stroke-dasharray=\"6 4\" fill=\"none\">\n";
        for (std::size_t i = 0; i < result.streams.size(); ++i) {
            if (result.streams[i].routed) continue;
            const StreamRequest& stream = drawing.streams[i];
            const Point from = EndPosition(stream.from, stream.to);
            const Point to = EndPosition(stream.to, stream.from);
            out += "<g><title>" + XmlEscaped(stream.id) + " (not routed)</title>";
            out += "<line " + CentreAttributes(from, "x1", "y1") + " " +
                   CentreAttributes(to, "x2", "y2") + "/>";
            for (const Point& end : {from, to}) {
                out += "<circle " + CentreAttributes(end, "cx", "cy") +
                       " r=\"3\" stroke-dasharray=\"none\" fill=\"#ffffff\"/>";
            }
            out += "</g>\n";
            failedLabels.push_back({stream.id, {(from.x + to.x) / 2, (from.y + to.y) / 2}});
        }
        out += "</g>\n";
    }

    void Tags() {
        out +=
            "<g stroke=\"#ffffff\" stroke-width=\"3\" stroke-linejoin=\"round\" "
            "paint-order=\"stroke\">\n";
        for (std::size_t i = 0; i < result.streams.size(); ++i) {
            const RoutedStream& routed = result.streams[i];
            if (!routed.tagAnchor) continue;
            const StreamTag& tag = *drawing.streams[i].tag;
            TagText(tag.text, *routed.tagAnchor, tag.size ? *tag.size : kDefaultTagSize,
                    StreamColour(i), "start");
        }
        for (const auto& [id, at] : failedLabels) {
            TagText(id, at, kDefaultTagSize * ui, kFailedColour, "middle");
        }
        out += "</g>\n";
    }

    void TagText(const std::string& text, const Point& at, double size, const std::string& colour,
                 const char* anchor) {
        out += TextAt(at.x, at.y, size) + " text-anchor=\"" + anchor + "\" fill=\"" + colour +
               "\">" + XmlEscaped(text) + "</text>\n";
    }

    // The ids of the streams not routed, as lines of text that fit the width.
    std::vector<std::string> FailedListLines() const {
        std::vector<std::string> lines;
        if (result.summary.failed == 0) return lines;
        const std::size_t lineLength = static_cast<std::size_t>(
            std::max(40.0, (drawing.width + 2 * margin) / (kSummarySize * ui * 0.6)) - 4);
        std::string line = "Not routed (" + std::to_string(result.summary.failed) + "): ";
        bool first = true;
        for (std::size_t i = 0; i < result.streams.size(); ++i) {
            if (result.streams[i].routed) continue;
            const std::string item = (first ? "" : ", ") + drawing.streams[i].id;
            if (!first && line.size() + item.size() > lineLength) {
                lines.push_back(line + ",");
                line = drawing.streams[i].id;
            } else {
                line += item;
            }
            first = false;
        }
        lines.push_back(line);
        return lines;
    }

    void Footer() {
        double y = margin + headerHeight + drawing.height + 22 * ui;
        for (const std::string& line : footerLines) {
            out += TextAt(margin, y, kSummarySize * ui) + " fill=\"" + kFailedColour + "\">" +
                   XmlEscaped(line) + "</text>\n";
            y += 18 * ui;
        }
    }

    // The start of a text element at (x, y) [cells] of `size`, open for more attributes.
    static std::string TextAt(double x, double y, double size) {
        return "<text x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" font-size=\"" + Number(size) +
               "\"";
    }

    // x, y, width and height of the block's box of cells.
    static std::string BoxAttributes(const Block& block) {
        return "x=\"" + std::to_string(block.x) + "\" y=\"" + std::to_string(block.y) +
               "\" width=\"" + std::to_string(block.width) + "\" height=\"" +
               std::to_string(block.height) + "\"";
    }

    // Lists cell centres in the form a polyline expects: (0, 0) and (3, 0) become "0.5,0.5
    // 3.5,0.5".
    static std::string PointList(const std::vector<Point>& points) {
        std::string list;
        for (const Point& p : points) {
            if (!list.empty()) list += ' ';
            list += At(p);
        }
        return list;
    }

    static std::string PointList(const std::vector<UnitPoint>& points) {
        std::string list;
        for (const UnitPoint& p : points) {
            if (!list.empty()) list += ' ';
            list += Number(p.x) + "," + Number(p.y);
        }
        return list;
    }

    // The route through the centres of its cells, an end on an ellipse or a
    // diamond carried on to its outline [a route of one point at least].
    std::vector<UnitPoint> OnOutlines(const StreamRequest& stream, const RoutedStream& routed) {
        std::vector<UnitPoint> points;
        for (const Point& p : routed.points)
            points.push_back({p.x + 0.5, p.y + 0.5});
        const std::pair<const StreamEnd*, const std::optional<gridroute::PortAt>*> ends[] = {
            {&stream.from, &routed.fromPort}, {&stream.to, &routed.toPort}};
        for (int k = 0; k < 2; ++k) {
            const std::optional<BlockLookup::At> on =
                blockLookup.EndOnBlock(*ends[k].first, *ends[k].second);
            if (!on || on->block->shape == Shape::Rectangle) continue;
            const Point cell = k == 0 ? routed.points.front() : routed.points.back();
            (k == 0 ? points.front() : points.back()) =
                OutlineEnd(*on->block, on->side, cell, std::nullopt);
        }
        return points;
    }

    const Drawing& drawing;
    const RoutingResult& result;
    const BlockLookup blockLookup;
    double ui = 1;  // grows with the drawing so that texts stay legible when scaled down
    double margin = 0;
    double headerHeight = 0;
    std::string summary;
    bool summaryBelowTitle = false;
    double footerHeight = 0;
    std::vector<std::string> footerLines;
    std::vector<std::pair<std::string, Point>> failedLabels;
    std::string out;
};

}  // namespace

// Uses a fresh picture for each call, as one can be rendered only once.
std::string RoutesSvg(const Drawing& drawing, const RoutingResult& result) {
    return SvgPicture(drawing, result).Render();
}

}  // namespace gridroute::drawing
