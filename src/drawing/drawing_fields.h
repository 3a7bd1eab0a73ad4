// The values of a drawing file checked against the drawing they go into:
// blocks, existing streams, streams to route, their ends and tags, each
// under the file's rules (inside the grid, ids unique, ports on their
// block's sides). The drawing reader fills a drawing with them value by
// value; the edit reader checks an edit's values against the drawing as the
// edits before it left it. A value that breaks a rule throws DrawingError
// naming its path.
#ifndef GRIDROUTE_DRAWING_DRAWING_FIELDS_H
#define GRIDROUTE_DRAWING_DRAWING_FIELDS_H

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>

#include "gridroute/drawing/drawing.h"

namespace gridroute::drawing {

class DrawingFields {
  public:
    // Checks values against `drawing` (its grid, blocks and stream ids), which
    // must outlive the checker; the Add... calls keep the checker's record of
    // ids in step when the caller adds a value to the drawing. Until the first
    // Add... call of a kind, ids of that kind are found by a scan of the
    // drawing, which is quickest for the one or two an edit line names; that
    // call indexes them, for a reader that looks up an id for every value.
    explicit DrawingFields(const Drawing& drawing);

    // A block {id, label, x, y, width, height, shape, parent}, its id new among the blocks.
    Block ReadBlock(const nlohmann::json& value, const std::string& where) const;
    // Checks that each block's "parent" names another block, not one nested
    // in the block itself, that holds the block's cells [else DrawingError].
    void CheckNesting() const;
    // That one block's "parent" names a block of the drawing that holds it,
    // the field at `where` (a new block, not yet added, cannot close a loop).
    void CheckParent(const Block& child, const std::string& where) const;
    // The points of an existing stream, at least two, each segment horizontal
    // or vertical; `existingPoints` counts the points of all existing
    // streams and is raised by these.
    std::vector<Point> ReadLinePoints(const nlohmann::json& points, const std::string& where,
                                      std::size_t& existingPoints) const;
    // An end: a port {block, side, offset} (the side left out, or the offset
    // "auto", for a port the layer chooses) or a point {x, y}, y maybe "free".
    StreamEnd ReadEnd(const nlohmann::json& value, const std::string& where) const;
    // Both ends, not both free (`where` is the object that holds them).
    void CheckEnds(const StreamEnd& from, const StreamEnd& to, const std::string& where) const;
    // A tag: a string, or {text, size}.
    StreamTag ReadTag(const nlohmann::json& value, const std::string& where) const;
    // A stream id, new among the existing streams and the streams to route.
    std::string ReadNewStreamId(const nlohmann::json& value, const std::string& where) const;
    // A coordinate inside 0 ... limit - 1, the member `key` of `object`.
    static int ReadCoordinate(const nlohmann::json& object, const std::string& where,
                              const char* key, int limit);
    // A block's width or height, the member `key`: at least 1 and within the
    // `room` left between the block's corner and the grid's edge.
    static int ReadExtent(const nlohmann::json& object, const std::string& where, const char* key,
                          int room);
    // The place in the drawing of the block with the id, the value at `where`
    // [unknown: DrawingError].
    std::size_t FindBlock(const nlohmann::json& value, const std::string& where) const;

    void AddBlock(const std::string& id, std::size_t place);
    void AddStreamId(const std::string& id, const std::string& where);

    // A drawing with a scale: a block's new top-left corner {x, y} and a
    // block's new size {width, height}, in units, for a move or a resize of
    // `block` (which the result starts from). A moved block keeps its size
    // in cells.
    Block ReadCornerInUnits(const nlohmann::json& line, const Block& block) const;
    Block ReadSizeInUnits(const nlohmann::json& line, const Block& block) const;

    // The member "shape" of a block: "rectangle" (also when there is none),
    // "ellipse" or "diamond".
    static Shape ReadShape(const nlohmann::json& block, const std::string& where);

  private:
    // A drawing with a scale: a finite number of units, from low to high.
    static double ReadUnits(const nlohmann::json& value, const std::string& where, double low,
                            double high);
    // A coordinate in units inside 0 ... below `limit` units, the member `key`.
    static double ReadUnitCoordinate(const nlohmann::json& object, const std::string& where,
                                     const char* key, double limit);
    // Fills the cells of a block from its rectangle in units.
    void PlaceInCells(Block& block) const;
    Block ReadBlockInUnits(const nlohmann::json& value, const std::string& where) const;
    StreamEnd ReadPointInUnits(const nlohmann::json& value, const std::string& where) const;

    Point ReadPointPair(const nlohmann::json& value, const std::string& where) const;
    StreamEnd ReadPort(const nlohmann::json& value, const std::string& where) const;

    // The place of the block with the id, and where the stream with the id
    // was given [none: no such id].
    std::optional<std::size_t> BlockPlace(const std::string& id) const;
    std::optional<std::string> StreamPlace(const std::string& id) const;

    const Drawing& drawing;
    bool blocksIndexed = false;
    bool streamsIndexed = false;
    std::map<std::string, std::size_t> blockPlaces;
    std::map<std::string, std::string> streamIds;  // id -> where it was first given
};

// "(x, y)" for a message.
std::string PointText(const Point& p);

// Reads "left", "right", "top" or "bottom"; false for any other text.
bool ParseSide(const std::string& text, Side& side);

// The file's name of a side.
const char* SideName(Side side);

// The file's name of a shape.
const char* ShapeName(Shape shape);

}  // namespace gridroute::drawing

#endif
