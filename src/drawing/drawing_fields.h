// The values of a drawing file checked against the drawing they go into:
// blocks, existing streams, streams to route, their ends and tags, each
// under the file's rules (inside the grid, ids unique, ports on their
// block's sides). The drawing reader fills a drawing with them value by
// value; the edit reader checks an edit's values against the drawing as the
// edits before it left it. A value that breaks a rule is refused as the
// field accessors refuse one (drawing/json_fields.h): the message names its
// path, and the answer is false or an empty optional.
#ifndef GRIDROUTE_DRAWING_DRAWING_FIELDS_H
#define GRIDROUTE_DRAWING_DRAWING_FIELDS_H

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>

#include "drawing/json_fields.h"
#include "gridroute/drawing/drawing.h"

namespace gridroute::drawing {

class DrawingFields : public JsonFields {
  public:
    // Checks values against `drawing` (its grid, blocks and stream ids), which
    // must outlive the checker; the Add... calls keep the checker's record of
    // ids in step when the caller adds a value to the drawing. Until the first
    // Add... call of a kind, ids of that kind are found by a scan of the
    // drawing, which is quickest for the one or two an edit line names; that
    // call indexes them, for a reader that looks up an id for every value.
    explicit DrawingFields(const Drawing& drawing);

    // A block {id, label, x, y, width, height, shape, parent}, its id new among the blocks.
    std::optional<Block> ReadBlock(const nlohmann::json& value, const std::string& where);
    // Checks that each block's "parent" names another block, not one nested
    // in the block itself, that holds the block's cells.
    bool CheckNesting();
    // That one block's "parent" names a block of the drawing that holds it,
    // the field at `where` (a new block, not yet added, cannot close a loop).
    bool CheckParent(const Block& child, const std::string& where);
    // The points of an existing stream, at least two, each segment horizontal
    // or vertical; `existingPoints` counts the points of all existing
    // streams and is raised by these.
    std::optional<std::vector<Point>> ReadLinePoints(const nlohmann::json& points,
                                                     const std::string& where,
                                                     std::size_t& existingPoints);
    // An end: a port {block, side, offset} (the side left out, or the offset
    // "auto", for a port the layer chooses) or a point {x, y}, y maybe "free".
    std::optional<StreamEnd> ReadEnd(const nlohmann::json& value, const std::string& where);
    // Both ends, not both free (`where` is the object that holds them).
    bool CheckEnds(const StreamEnd& from, const StreamEnd& to, const std::string& where);
    // A tag: a string, or {text, size}.
    std::optional<StreamTag> ReadTag(const nlohmann::json& value, const std::string& where);
    // A stream id, new among the existing streams and the streams to route.
    std::optional<std::string> ReadNewStreamId(const nlohmann::json& value,
                                               const std::string& where);
    // A coordinate inside 0 ... limit - 1, the member `key` of `object`.
    std::optional<int> ReadCoordinate(const nlohmann::json& object, const std::string& where,
                                      const char* key, int limit);
    // A block's width or height, the member `key`: at least 1 and within the
    // `room` left between the block's corner and the grid's edge.
    std::optional<int> ReadExtent(const nlohmann::json& object, const std::string& where,
                                  const char* key, int room);
    // The place in the drawing of the block with the id, the value at `where`
    // [unknown: refused].
    std::optional<std::size_t> FindBlock(const nlohmann::json& value, const std::string& where);

    void AddBlock(const std::string& id, std::size_t place);
    void AddStreamId(const std::string& id, const std::string& where);

    // A drawing with a scale: a block's new top-left corner {x, y} and a
    // block's new size {width, height}, in units, for a move or a resize of
    // `block` (which the result starts from). A moved block keeps its size
    // in cells.
    std::optional<Block> ReadCornerInUnits(const nlohmann::json& line, const Block& block);
    std::optional<Block> ReadSizeInUnits(const nlohmann::json& line, const Block& block);

    // The member "shape" of a block: "rectangle" (also when there is none),
    // "ellipse" or "diamond".
    std::optional<Shape> ReadShape(const nlohmann::json& block, const std::string& where);

  private:
    // A drawing with a scale: a finite number of units, from low to high.
    std::optional<double> ReadUnits(const nlohmann::json& value, const std::string& where,
                                    double low, double high);
    // A coordinate in units inside 0 ... below `limit` units, the member `key`.
    std::optional<double> ReadUnitCoordinate(const nlohmann::json& object, const std::string& where,
                                             const char* key, double limit);
    // A block's object with its id, label and parent, into `block`; its
    // shape, then the id refused when `sameId` names a block that has it.
    bool ReadBlockNames(const nlohmann::json& value, const std::string& where, Block& block);
    bool ReadBlockShape(const nlohmann::json& value, const std::string& where, Block& block,
                        std::optional<std::size_t> sameId);
    // A width or height in units, the member `key`: above 0 and at most `room`.
    std::optional<double> ReadUnitExtent(const nlohmann::json& object, const std::string& where,
                                         const char* key, double room);
    // Fills the cells of a block from its rectangle in units.
    void PlaceInCells(Block& block) const;
    std::optional<Block> ReadBlockInUnits(const nlohmann::json& value, const std::string& where);
    std::optional<StreamEnd> ReadPointInUnits(const nlohmann::json& value,
                                              const std::string& where);

    std::optional<Point> ReadPointPair(const nlohmann::json& value, const std::string& where);
    std::optional<StreamEnd> ReadPort(const nlohmann::json& value, const std::string& where);
    // Any int, and one inside 0 ... limit - 1.
    std::optional<int> ReadAnyInt(const nlohmann::json& value, const std::string& where);
    std::optional<int> ReadInGrid(const nlohmann::json& value, const std::string& where, int limit);
    // True for the y "free", false for another value; text other than
    // "free" is refused (`number` names what else the y may be).
    std::optional<bool> IsFree(const nlohmann::json& y, const std::string& where,
                               const char* number);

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
