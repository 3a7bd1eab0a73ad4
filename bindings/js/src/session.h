// A drawing file's drawing, routed by the drawing component: loaded from the
// file's text, edited one edit line at a time with the command's checks and
// messages, brought up to date by Update, and read back by the file's ids as
// results, warnings, the routes file, the picture and the drawing file. The
// session owns its routed drawing; callers get values.
#ifndef GRIDROUTE_JS_SESSION_H
#define GRIDROUTE_JS_SESSION_H

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "drawing_file.h"

namespace gridroute::js {

// The result of one stream, with its ends as the drawing now has them (for a
// port, the port's cell; for an end free in y, only x counts).
struct NamedResult {
    StreamResult result;
    file::StreamEnd from;
    file::StreamEnd to;
    file::StreamInUnits inUnits;  // the result in the drawing's units
};

class Session {
  public:
    // The drawing of a drawing file's text, not routed yet; null with the
    // reader's one-line message for a bad drawing [std::bad_alloc].
    static std::unique_ptr<Session> Load(const std::string& text, std::string& error);

    // Makes one line of an edits file (a JSON object with an "op"); false
    // with the command's message for the line (without its file and line
    // number) when the line or the drawing it would make is bad, and then
    // nothing changed.
    bool ApplyEdit(const std::string& line, std::string& error);

    file::UpdateSummary Update(const file::RoutingProgress& progress = {});

    // The routing options, all off at first; the next update applies a change.
    void SetOptions(const RoutingOptions& options) { routed.SetOptions(options); }

    // Units per cell: the drawing's scale, 1 without one.
    int Scale() const;

    // The measures of the drawing as of the last update.
    DrawingMeasures Measures() const;

    // Stream `id` as of the last update [unknown id: none].
    std::optional<NamedResult> Result(const std::string& id) const;

    std::vector<file::DrawingWarning> Warnings() const;

    // The label of each block as the picture draws it, with the block's id,
    // in the drawing's order.
    std::vector<std::pair<std::string, file::BlockLabel>> BlockLabels() const;

    // The routes file and the picture of the command for the drawing as of
    // the last update.
    std::string RoutesJson() const;
    std::string Svg() const;

    // The drawing file as edited so far.
    std::string DrawingJson() const;

  private:
    explicit Session(file::Drawing drawing) : routed(std::move(drawing)) {}

    file::RoutedDrawing routed;
};

}  // namespace gridroute::js

#endif
