// Edits of a drawing, one JSON object per line of an edits file
// (docs/drawing-format.md): what a person did in an editor, replayed. Each
// line is read against the drawing as the lines before it left it, under
// the drawing file's own rules; RoutedDrawing::Apply then makes the edit.
#ifndef GRIDROUTE_DRAWING_EDITS_H
#define GRIDROUTE_DRAWING_EDITS_H

#include <optional>
#include <string>
#include <vector>

#include "gridroute/drawing/drawing.h"

namespace gridroute::drawing {

enum class EditOp {
    MoveBlock,       // {"op": "move_block", "id", "x", "y"}: the block's new top-left cell
    ResizeBlock,     // {"op": "resize_block", "id", "width", "height"}
    AddBlock,        // {"op": "add_block", "id", "x", "y", "width", "height", "label"?, "shape"?}
    SetShape,        // {"op": "set_shape", "id", "shape"}: what is drawn in the block's box
    SetParent,       // {"op": "set_parent", "id", "parent"}: a block's id, or null for none
    RemoveBlock,     // {"op": "remove_block", "id"}: with the streams on its ports
    AddStream,       // {"op": "add_stream", "id", "from", "to", "tag"?}: last in the order
    RemoveStream,    // {"op": "remove_stream", "id"}
    SetEnds,         // {"op": "set_ends", "id", "from", "to"}: keeps its place and tag
    AddExisting,     // {"op": "add_existing", "id", "points"}
    RemoveExisting,  // {"op": "remove_existing", "id"}
};

// One checked edit; the fields its op does not use are left as they are.
struct DrawingEdit {
    EditOp op = EditOp::MoveBlock;
    std::string id;  // the block or stream the edit concerns or adds
    Block block;     // AddBlock; MoveBlock: x, y; ResizeBlock: width, height; SetShape: shape;
                     // SetParent: parent (empty: none)
    StreamEnd from;  // AddStream, SetEnds
    StreamEnd to;    // AddStream, SetEnds
    std::optional<StreamTag> tag;  // AddStream
    std::vector<Point> points;     // AddExisting
};

// The longest line of an edits file [bytes].
constexpr std::size_t kMaxEditLineBytes = 1 << 20;

// Reads one line of an edits file and checks it against `drawing`: the op
// is known, every field is the op's and valid, the ids it names exist (or,
// for what it adds, are new), and what only the file knows holds (positions
// in units inside the grid, a new block inside the grid). Whether the diagram
// takes the edit (a moved block inside the grid, the port offsets of a
// resized one on their sides) RoutedDrawing::Apply answers. On success fills
// `edit` and returns true; otherwise sets `error` to "<field path>:
// <problem>" and returns false. Throws nothing but std::bad_alloc.
bool ParseEdit(const std::string& line, const Drawing& drawing, DrawingEdit& edit,
               std::string& error);

// The lines of the edits file at `path` (kStandardInput: standard input), no
// more than kMaxDrawingBytes of it, without their line ends. On failure sets
// `error` to one line starting with the path (or "standard input").
bool ReadEditLines(const std::string& path, std::vector<std::string>& lines, std::string& error);

// The name that stands for standard input.
constexpr const char* kStandardInput = "-";

}  // namespace gridroute::drawing

#endif
