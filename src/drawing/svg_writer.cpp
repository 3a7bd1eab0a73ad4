#include "gridroute/drawing/svg_writer.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "drawing/svg_text.h"
#include "drawing/utf8_text.h"

namespace gridroute::drawing {

namespace {

// Colours of the routed streams, taken in turn; red is kept for failures.
constexpr const char* kStreamColours[] = {"#1f6fb5", "#2a9d8f", "#7b4fb8", "#d1862b",
                                          "#2b8a3e", "#c2417d", "#0e7c86", "#8a5a2b"};
constexpr int kColourCount = sizeof kStreamColours / sizeof kStreamColours[0];
constexpr const char* kFailedColour = "#d62828";
constexpr const char* kFontFamily = "DejaVu Sans, Helvetica, Arial, sans-serif";

// The font size of a tag drawn without a size of its own, in cells.
constexpr double kDefaultTagSize = 10;
// The largest font size of a block's label, and the smallest that all
// labels are brought down to so that they match, in cells.
constexpr double kMaxLabelSize = 13;
constexpr double kMinSharedLabelSize = 8;
// Font sizes of the header's title and summary, before scaling with the drawing.
constexpr double kTitleSize = 18;
constexpr double kSummarySize = 12;
// The pixel width the picture is shown at by default.
constexpr double kPreferredPixelWidth = 1400;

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
    return {end.x, end.freeY ? other.y : end.y};
}

class SvgPicture {
  public:
    SvgPicture(const Drawing& drawing, const RoutingResult& result)
        : drawing_(drawing), result_(result) {
        ui_ = std::max(1.0, std::max(drawing.width, drawing.height) / 1200.0);
        margin_ = 24 * ui_;
        summary_ = SummaryText();
        const double titleWidth = 0.65 * kTitleSize * CharacterCount(Title());
        const double summaryWidth = 0.6 * kSummarySize * CharacterCount(summary_);
        summaryBelowTitle_ = (titleWidth + summaryWidth + 24) * ui_ > drawing_.width;
        headerHeight_ = (summaryBelowTitle_ ? 58 : 40) * ui_;
        footerLines_ = FailedListLines();
        footerHeight_ = footerLines_.empty() ? 0 : (12 + 18 * footerLines_.size()) * ui_;
    }

    std::string Render() {
        const double width = drawing_.width + 2 * margin_;
        const double height = headerHeight_ + drawing_.height + footerHeight_ + 2 * margin_;
        const double scale = std::clamp(kPreferredPixelWidth / width, 0.5, 3.0);
        out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        out_ += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(width * scale) +
                "\" height=\"" + Number(height * scale) + "\" viewBox=\"0 0 " + Number(width) +
                " " + Number(height) + "\" font-family=\"" + kFontFamily + "\">\n";
        out_ += "<title>" + XmlEscaped(Title()) + "</title>\n";
        Definitions();
        out_ += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
        Header(width);
        out_ += "<g transform=\"translate(" + Number(margin_) + "," +
                Number(margin_ + headerHeight_) + ")\">\n";
        GridBackground();
        ExistingStreams();
        Blocks();
        RoutedStreams();
        FailedStreams();
        Tags();
        out_ += "</g>\n";
        Footer();
        out_ += "</svg>\n";
        return out_;
    }

  private:
    std::string Title() const {
        return drawing_.title.empty() ? "gridroute drawing" : drawing_.title;
    }

    void Definitions() {
        out_ += "<defs>\n";
        out_ +=
            "<pattern id=\"lattice\" width=\"30\" height=\"30\" patternUnits=\"userSpaceOnUse\">"
            "<path d=\"M30,0 L0,0 L0,30\" fill=\"none\" stroke=\"#e9edf2\" "
            "stroke-width=\"0.6\"/></pattern>\n";
        for (int i = 0; i < kColourCount; ++i) {
            out_ += "<marker id=\"arrow" + std::to_string(i) +
                    "\" viewBox=\"0 0 10 10\" refX=\"9\" refY=\"5\" markerWidth=\"9\" "
                    "markerHeight=\"9\" markerUnits=\"userSpaceOnUse\" orient=\"auto\">"
                    "<path d=\"M0,1 L10,5 L0,9 L2.5,5 z\" fill=\"" +
                    std::string(kStreamColours[i]) + "\"/></marker>\n";
        }
        out_ += "</defs>\n";
    }

    std::string SummaryText() const {
        const RoutingSummary& s = result_.summary;
        std::string summary = std::to_string(s.routed) + " of " +
                              std::to_string(result_.streams.size()) + " streams routed";
        if (s.failed > 0) summary += ", " + std::to_string(s.failed) + " not routed";
        return summary + " \xC2\xB7 length " + std::to_string(s.totalLength) + " cells \xC2\xB7 " +
               std::to_string(s.totalBends) + " bends \xC2\xB7 " + std::to_string(drawing_.width) +
               " \xC3\x97 " + std::to_string(drawing_.height) + " grid";
    }

    // The title at the top left; the summary on its right, or below it when
    // the two do not fit side by side.
    void Header(double width) {
        const double titleBaseline = margin_ + kTitleSize * ui_;
        out_ += "<text x=\"" + Number(margin_) + "\" y=\"" + Number(titleBaseline) +
                "\" font-size=\"" + Number(kTitleSize * ui_) +
                "\" font-weight=\"bold\" fill=\"#1d2d44\">" + XmlEscaped(Title()) + "</text>\n";
        const std::string position =
            summaryBelowTitle_
                ? "x=\"" + Number(margin_) + "\" y=\"" + Number(titleBaseline + 20 * ui_) + "\""
                : "x=\"" + Number(width - margin_) + "\" y=\"" + Number(titleBaseline) +
                      "\" text-anchor=\"end\"";
        out_ += "<text " + position + " font-size=\"" + Number(kSummarySize * ui_) + "\" fill=\"" +
                (result_.summary.failed > 0 ? kFailedColour : "#52606d") + "\">" +
                XmlEscaped(summary_) + "</text>\n";
    }

    void GridBackground() {
        const std::string size = "width=\"" + std::to_string(drawing_.width) + "\" height=\"" +
                                 std::to_string(drawing_.height) + "\"";
        out_ += "<rect " + size + " fill=\"#fbfcfd\"/>\n";
        out_ += "<rect " + size + " fill=\"url(#lattice)\"/>\n";
        out_ += "<rect " + size + " fill=\"none\" stroke=\"#cbd2d9\" stroke-width=\"1\"/>\n";
    }

    void ExistingStreams() {
        if (drawing_.existingStreams.empty()) return;
        out_ +=
            "<g fill=\"none\" stroke=\"#9aa5b1\" stroke-width=\"1.4\" stroke-linejoin=\"round\">\n";
        for (const ExistingStream& stream : drawing_.existingStreams) {
            out_ += "<polyline points=\"" + PointList(stream.points) + "\"><title>" +
                    XmlEscaped(stream.id) + "</title></polyline>\n";
        }
        out_ += "</g>\n";
    }

    // For each block: how deep it is nested (0: in none), whether it is a
    // lane (it reaches across its parent), and whether it is drawn as a
    // frame: a lane, or a container (some block names it as its parent). A
    // parent that names no block counts as none, a loop of parents (which
    // the reader refuses) as no nesting.
    void Nesting(std::vector<int>& depth, std::vector<bool>& lane, std::vector<bool>& frame) const {
        const std::vector<Block>& blocks = drawing_.blocks;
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
        const double maxSize = kMaxLabelSize * ui_;
        std::vector<int> depth;
        std::vector<bool> lane, frame;
        Nesting(depth, lane, frame);
        std::vector<FittedLabel> labels;
        for (const Block& block : drawing_.blocks) {
            const std::string& text = block.label.empty() ? block.id : block.label;
            labels.push_back(FitLabel(text, block.width - 6, block.height - 4, maxSize));
        }
        // Labels share one size unless one would drop below kMinSharedLabelSize.
        double shared = maxSize;
        for (std::size_t i = 0; i < labels.size(); ++i) {
            if (!frame[i]) shared = std::min(shared, labels[i].fontSize);
        }
        shared = std::max(shared, kMinSharedLabelSize);

        // Frames first, the outermost first, behind their children.
        std::vector<std::size_t> order(labels.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            if (frame[a] != frame[b]) return static_cast<bool>(frame[a]);
            return frame[a] && depth[a] < depth[b];
        });
        out_ += "<g>\n";
        for (const std::size_t i : order) {
            const Block& block = drawing_.blocks[i];
            const char* look = frame[i] ? "\" rx=\"4\" fill=\"#f6f8fb\" stroke=\"#52667a\""
                                        : "\" rx=\"3\" fill=\"#e8f0fa\" stroke=\"#3d5a80\"";
            out_ += "<rect x=\"" + std::to_string(block.x) + "\" y=\"" + std::to_string(block.y) +
                    "\" width=\"" + std::to_string(block.width) + "\" height=\"" +
                    std::to_string(block.height) + look + " stroke-width=\"1.4\"><title>" +
                    XmlEscaped(block.id) + "</title></rect>\n";
            if (frame[i]) {
                HeaderLabel(block, lane[i]);
                continue;
            }
            labels[i].fontSize = std::min(labels[i].fontSize, shared);
            BlockLabel(block, labels[i]);
        }
        out_ += "</g>\n";
    }

    // A container's label, in a header at its top-left corner; a lane's
    // along its left side, reading upward.
    void HeaderLabel(const Block& block, bool lane) {
        const std::string& text = block.label.empty() ? block.id : block.label;
        const double size = kMinSharedLabelSize * ui_;
        if (lane) {
            const double x = block.x + size * 1.2;
            const double y = block.y + block.height / 2.0;
            out_ += "<text x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" font-size=\"" +
                    Number(size) +
                    "\" text-anchor=\"middle\" fill=\"#1d2d44\" transform=\"rotate(-90 " +
                    Number(x) + " " + Number(y) + ")\">" + XmlEscaped(text) + "</text>\n";
            return;
        }
        out_ += "<text x=\"" + Number(block.x + 4 * ui_) + "\" y=\"" +
                Number(block.y + size * 1.25) + "\" font-size=\"" + Number(size) +
                "\" font-weight=\"bold\" fill=\"#1d2d44\">" + XmlEscaped(text) + "</text>\n";
    }

    void BlockLabel(const Block& block, const FittedLabel& label) {
        const double lineHeight = label.fontSize * 1.15;
        const double centreX = block.x + block.width / 2.0;
        double y = block.y + block.height / 2.0 -
                   lineHeight * (static_cast<double>(label.lines.size()) - 1) / 2 +
                   label.fontSize * 0.35;
        for (const std::string& line : label.lines) {
            out_ += "<text x=\"" + Number(centreX) + "\" y=\"" + Number(y) + "\" font-size=\"" +
                    Number(label.fontSize) + "\" text-anchor=\"middle\" fill=\"#1d2d44\">" +
                    XmlEscaped(line) + "</text>\n";
            y += lineHeight;
        }
    }

    void RoutedStreams() {
        out_ +=
            "<g fill=\"none\" stroke-width=\"1.6\" stroke-linejoin=\"round\" "
            "stroke-linecap=\"round\">\n";
        for (std::size_t i = 0; i < result_.streams.size(); ++i) {
            const RoutedStream& routed = result_.streams[i];
            if (!routed.routed) continue;
            const std::string colour = StreamColour(i);
            const std::string& id = drawing_.streams[i].id;
            out_ += "<g stroke=\"" + colour + "\"><title>" + XmlEscaped(id) + "</title>";
            out_ += "<circle " + CentreAttributes(routed.points.front(), "cx", "cy") +
                    " r=\"2.2\" fill=\"" + colour + "\" stroke=\"none\"/>";
            if (routed.points.size() > 1) {
                out_ += "<polyline points=\"" + PointList(routed.points) +
                        "\" marker-end=\"url(#arrow" + std::to_string(i % kColourCount) + ")\"/>";
            }
            out_ += "</g>\n";
        }
        out_ += "</g>\n";
    }

    void FailedStreams() {
        if (result_.summary.failed == 0) return;
        out_ += "<g stroke=\"" + std::string(kFailedColour) +
                "\" stroke-width=\"1.3\" stroke-dasharray=\"6 4\" fill=\"none\">\n";
        for (std::size_t i = 0; i < result_.streams.size(); ++i) {
            if (result_.streams[i].routed) continue;
            const StreamRequest& stream = drawing_.streams[i];
            const Point from = EndPosition(stream.from, stream.to);
            const Point to = EndPosition(stream.to, stream.from);
            out_ += "<g><title>" + XmlEscaped(stream.id) + " (not routed)</title>";
            out_ += "<line " + CentreAttributes(from, "x1", "y1") + " " +
                    CentreAttributes(to, "x2", "y2") + "/>";
            for (const Point& end : {from, to}) {
                out_ += "<circle " + CentreAttributes(end, "cx", "cy") +
                        " r=\"3\" stroke-dasharray=\"none\" fill=\"#ffffff\"/>";
            }
            out_ += "</g>\n";
            failedLabels_.push_back({stream.id, {(from.x + to.x) / 2, (from.y + to.y) / 2}});
        }
        out_ += "</g>\n";
    }

    void Tags() {
        out_ +=
            "<g stroke=\"#ffffff\" stroke-width=\"3\" stroke-linejoin=\"round\" "
            "paint-order=\"stroke\">\n";
        for (std::size_t i = 0; i < result_.streams.size(); ++i) {
            const RoutedStream& routed = result_.streams[i];
            if (!routed.tagAnchor) continue;
            const StreamTag& tag = *drawing_.streams[i].tag;
            TagText(tag.text, *routed.tagAnchor, tag.size ? *tag.size : kDefaultTagSize,
                    StreamColour(i), "start");
        }
        for (const auto& [id, at] : failedLabels_) {
            TagText(id, at, kDefaultTagSize * ui_, kFailedColour, "middle");
        }
        out_ += "</g>\n";
    }

    void TagText(const std::string& text, const Point& at, double size, const std::string& colour,
                 const char* anchor) {
        out_ += "<text x=\"" + Number(at.x) + "\" y=\"" + Number(at.y) + "\" font-size=\"" +
                Number(size) + "\" text-anchor=\"" + anchor + "\" fill=\"" + colour + "\">" +
                XmlEscaped(text) + "</text>\n";
    }

    // The ids of the streams not routed, as lines of text that fit the width.
    std::vector<std::string> FailedListLines() const {
        std::vector<std::string> lines;
        if (result_.summary.failed == 0) return lines;
        const std::size_t lineLength = static_cast<std::size_t>(
            std::max(40.0, (drawing_.width + 2 * margin_) / (kSummarySize * ui_ * 0.6)) - 4);
        std::string line = "Not routed (" + std::to_string(result_.summary.failed) + "): ";
        bool first = true;
        for (std::size_t i = 0; i < result_.streams.size(); ++i) {
            if (result_.streams[i].routed) continue;
            const std::string item = (first ? "" : ", ") + drawing_.streams[i].id;
            if (!first && line.size() + item.size() > lineLength) {
                lines.push_back(line + ",");
                line = drawing_.streams[i].id;
            } else {
                line += item;
            }
            first = false;
        }
        lines.push_back(line);
        return lines;
    }

    void Footer() {
        double y = margin_ + headerHeight_ + drawing_.height + 22 * ui_;
        for (const std::string& line : footerLines_) {
            out_ += "<text x=\"" + Number(margin_) + "\" y=\"" + Number(y) + "\" font-size=\"" +
                    Number(kSummarySize * ui_) + "\" fill=\"" + kFailedColour + "\">" +
                    XmlEscaped(line) + "</text>\n";
            y += 18 * ui_;
        }
    }

    static std::string PointList(const std::vector<Point>& points) {
        std::string list;
        for (const Point& p : points) {
            if (!list.empty()) list += ' ';
            list += At(p);
        }
        return list;
    }

    const Drawing& drawing_;
    const RoutingResult& result_;
    double ui_ = 1;  // grows with the drawing so that texts stay legible when scaled down
    double margin_ = 0;
    double headerHeight_ = 0;
    std::string summary_;
    bool summaryBelowTitle_ = false;
    double footerHeight_ = 0;
    std::vector<std::string> footerLines_;
    std::vector<std::pair<std::string, Point>> failedLabels_;
    std::string out_;
};

}  // namespace

std::string RoutesSvg(const Drawing& drawing, const RoutingResult& result) {
    return SvgPicture(drawing, result).Render();
}

}  // namespace gridroute::drawing
