// A drawing file's drawing kept as a diagram: loaded from the file's text,
// edited one edit line at a time, brought up to date by Update, and read back
// by the ids the file gives, as results, warnings, the routes file and the
// picture. The session owns the diagram and its copy of the drawing; callers
// get values.
#ifndef GRIDROUTE_JS_SESSION_H
#define GRIDROUTE_JS_SESSION_H

#include <gridroute/diagram/diagram.h>
#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drawing_file.h"

namespace gridroute::js {

// What one update did, by the file's ids.
struct NamedReport {
    std::vector<std::string> changed;  // routed again, or with a new tag anchor or status
    std::vector<std::string> removed;  // gone since the last update, with a block or alone
    int searches = 0;
    double seconds = 0;
};

// The result of one stream, with the cells of its ends (y empty for an end
// free in y).
struct NamedResult {
    StreamResult result;
    file::Point from;
    std::optional<int> fromY;
    file::Point to;
    std::optional<int> toY;
};

struct NamedWarning {
    WarningKind kind = WarningKind::BlocksOverlap;
    std::string message;               // one line, naming the blocks and streams by id
    std::vector<std::string> blocks;   // the ids of the blocks it concerns
    std::vector<std::string> streams;  // the ids of the streams it concerns
};

class Session {
  public:
    // The drawing of a drawing file's text, not routed yet; null with the
    // reader's one-line message for a bad drawing [std::bad_alloc].
    static std::unique_ptr<Session> Load(const std::string& text, std::string& error);

    // Applies one line of an edit file (a JSON object with an "op"); false
    // with a one-line message when the line or the drawing it would make is
    // bad, and then nothing changed.
    bool ApplyEdit(const std::string& line, std::string& error);

    NamedReport Update();

    // Stream `id` as of the last update [unknown id: none].
    std::optional<NamedResult> Result(const std::string& id) const;

    std::vector<NamedWarning> Warnings() const;

    // The routes file and the picture of the command for the drawing as of
    // the last update.
    std::string RoutesJson() const;
    std::string Svg() const;

    // The drawing file as edited so far.
    std::string DrawingJson() const;

  private:
    Session(nlohmann::json document, file::Drawing drawing);

    bool Build(std::string& error);
    // Finds the places of the blocks and streams in drawing_ and the port
    // ends on each block, after drawing_ changed shape.
    void IndexDrawing();
    // A block moved inside the grid, the edit a drag makes many times a
    // second, made without reading the whole drawing again; false with
    // nothing changed for any other edit, or a move the reader must word.
    bool MoveBlockInPlace(const nlohmann::json& edit);
    // The edit `op` made in the diagram, the file's copy `edited` already
    // checked; every handle it needs is known.
    Status EditDiagram(const std::string& op, const nlohmann::json& edit,
                       const file::Drawing& edited);
    // The diagram's end for an end of the file, already checked.
    End EndOf(const nlohmann::json& end) const;
    file::RoutingResult Routes() const;

    nlohmann::json document_;  // the drawing file's object, as edited
    file::Drawing drawing_;    // the reader's view of document_
    Diagram diagram_;
    std::map<std::string, BlockId> blocks_;
    std::map<std::string, LineId> lines_;
    std::map<std::string, StreamId> streams_;
    std::map<std::string, std::size_t> streamIndex_;  // id -> place in drawing_.streams
    std::map<std::string, std::size_t> blockIndex_;   // id -> place in drawing_.blocks
    // block id -> the ends on its ports: place in drawing_.streams, and
    // whether it is the stream's first end.
    std::map<std::string, std::vector<std::pair<std::size_t, bool>>> portEnds_;
    std::map<std::uint32_t, std::string> streamNames_;  // removed ones until reported
    std::map<std::uint32_t, std::string> blockNames_;   // blocks ever added
    double lastSeconds_ = 0;
};

}  // namespace gridroute::js

#endif
