/*
 * Turns a Drawing into the JSON text of a drawing file without building a JSON document in
 * between. DrawingFileJson walks the drawing in file order and passes its values to one FileText,
 * which adds commas, line breaks and indentation from its stack of open brackets; each Open
 * therefore needs its Close before Finish. Values the drawing holds in units are written from
 * those, and positions known only as cells are converted through Position or OffsetValue.
 */
#include "gridroute/drawing/drawing_writer.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "drawing/drawing_fields.h"
#include "drawing/drawing_scale.h"
#include "drawing/json_text.h"

namespace gridroute::drawing {

namespace {

// The file's text, written value by value as the JSON library writes a
// document with an indent of two spaces, keys in the order a person writes
// them: the grid first, an id before its values.
class FileText {
  public:
    // Opens an object ('{') or array ('[') as the value of `key` (of the
    // array open: nullptr), until Close.
    void Open(const char* key, char bracket) {
        // Start must run before the new level is pushed: it writes the separator and indentation
        // of the enclosing level and marks that one as filled.
        Start(key);
        text += bracket;
        open.push_back({bracket == '{' ? '}' : ']', false});
    }

    void Close() {
        // The level is popped before indenting so that the bracket lines up with the line that
        // opened it. A level without values gets its bracket at once, as in []. Something must be
        // open, since back() on an empty vector is undefined.
        const Level level = open.back();
        open.pop_back();
        if (level.filled) text += "\n" + std::string(2 * open.size(), ' ');
        text += level.closing;
    }

    // A value already in JSON text.
    void Value(const char* key, const std::string& json) {
        Start(key);
        text += json;
    }

    void String(const char* key, const std::string& value) { Value(key, JsonString(value)); }

    std::string Finish() { return std::move(text) + "\n"; }

  private:
    struct Level {
        char closing;
        bool filled;  // holds a value
    };

    void Start(const char* key) {
        // The outermost value gets no separator, indentation or key.
        if (open.empty()) return;
        // The comma goes in front of each later value, not behind each one, so none is left
        // dangling before a closing bracket.
        text += open.back().filled ? ",\n" : "\n";
        open.back().filled = true;
        text += std::string(2 * open.size(), ' ');
        if (key != nullptr) text += JsonString(key) + ": ";
    }

    std::string text;
    std::vector<Level> open;
};

// A cell's position in the drawing's units: its first unit.
std::string Position(int cell, const Drawing& drawing) {
    if (!drawing.units) return std::to_string(cell);
    return JsonNumber(UnitOf(cell, drawing.units->scale));
}

void PointsArray(FileText& file, const std::vector<Point>& points, const Drawing& drawing) {
    file.Open("points", '[');
    for (const Point& p : points) {
        file.Open(nullptr, '[');
        file.Value(nullptr, Position(p.x, drawing));
        file.Value(nullptr, Position(p.y, drawing));
        file.Close();
    }
    file.Close();
}

const Block* FindBlock(const Drawing& drawing, const std::string& id) {
    for (const Block& block : drawing.blocks) {
        if (block.id == id) return &block;
    }
    return nullptr;
}

// A port's offset in the drawing's units: from the block's edge as given to
// the first unit of the port's cell (0 when the cell starts before the edge),
// which the reader takes back to the same cell.
std::string OffsetValue(const Drawing& drawing, const PortRef& port) {
    const Block* block = FindBlock(drawing, port.block);
    // `port.offset` must hold a value, which EndObject checks before it calls. If the drawing or
    // the block has no units, the offset is written in cells.
    if (!drawing.units || block == nullptr || !block->inUnits) return std::to_string(*port.offset);
    const bool upright = port.side == Side::Left || port.side == Side::Right;
    const double edge = upright ? block->inUnits->y : block->inUnits->x;
    const int first = upright ? block->y : block->x;
    // At scale 8, a block whose edge is at 10 starts in cell 1. Offset 2 then means cell 3, whose
    // first unit is 24, so 14 is written; offset 0 gives 8 - 10, which is raised to 0.
    return JsonNumber(std::max(0.0, UnitOf(first + *port.offset, drawing.units->scale) - edge));
}

void EndObject(FileText& file, const char* key, const StreamEnd& end, const Drawing& drawing) {
    file.Open(key, '{');
    if (end.port) {
        file.String("block", end.port->block);
        // With SideAndOffset only the block is written, even if the port holds a side and an
        // offset, so the file leaves both open.
        if (end.port->choice != PortChoice::SideAndOffset) {
            file.String("side", SideName(end.port->side));
            if (end.port->choice == PortChoice::Offset) {
                file.String("offset", "auto");
            } else if (end.port->offset) {
                file.Value("offset", OffsetValue(drawing, *end.port));
            }
        }
    } else {
        // A point given in units keeps its exact value; going through its cell would turn 13 into
        // 8 at scale 8.
        file.Value("x", end.inUnits ? JsonNumber(end.inUnits->x) : Position(end.x, drawing));
        if (end.freeY) {
            file.String("y", "free");
        } else {
            file.Value("y", end.inUnits ? JsonNumber(end.inUnits->y) : Position(end.y, drawing));
        }
    }
    file.Close();
}

void TagValue(FileText& file, const StreamTag& tag, const Drawing& drawing) {
    if (!tag.size) {
        file.String("tag", tag.text);
        return;
    }
    file.Open("tag", '{');
    file.String("text", tag.text);
    file.Value("size", Position(*tag.size, drawing));
    file.Close();
}

}  // namespace

std::string DrawingFileJson(const Drawing& drawing) {
    FileText file;
    file.Open(nullptr, '{');
    if (!drawing.title.empty()) file.String("title", drawing.title);
    if (drawing.units) {
        // Writing the word and not the number means that the reader chooses the scale anew from
        // the file's contents.
        if (drawing.units->chosen) {
            file.String("scale", "auto");
        } else {
            file.Value("scale", std::to_string(drawing.units->scale));
        }
        file.Open("grid", '{');
        // These are the sides in units; `drawing.width` and `drawing.height` count cells, rounded
        // up.
        file.Value("width", JsonNumber(drawing.units->width));
        file.Value("height", JsonNumber(drawing.units->height));
    } else {
        file.Open("grid", '{');
        file.Value("width", std::to_string(drawing.width));
        file.Value("height", std::to_string(drawing.height));
    }
    file.Close();
    file.Open("blocks", '[');
    for (const Block& block : drawing.blocks) {
        file.Open(nullptr, '{');
        file.String("id", block.id);
        if (!block.label.empty()) file.String("label", block.label);
        if (block.inUnits) {
            file.Value("x", JsonNumber(block.inUnits->x));
            file.Value("y", JsonNumber(block.inUnits->y));
            file.Value("width", JsonNumber(block.inUnits->width));
            file.Value("height", JsonNumber(block.inUnits->height));
        } else {
            file.Value("x", std::to_string(block.x));
            file.Value("y", std::to_string(block.y));
            file.Value("width", std::to_string(block.width));
            file.Value("height", std::to_string(block.height));
        }
        if (block.shape != Shape::Rectangle) file.String("shape", ShapeName(block.shape));
        if (!block.parent.empty()) file.String("parent", block.parent);
        file.Close();
    }
    file.Close();
    // Written even when there are none, as an empty array, whereas an empty title, label or parent
    // is left out.
    file.Open("existing_streams", '[');
    for (const ExistingStream& stream : drawing.existingStreams) {
        file.Open(nullptr, '{');
        file.String("id", stream.id);
        PointsArray(file, stream.points, drawing);
        file.Close();
    }
    file.Close();
    file.Open("streams", '[');
    for (const StreamRequest& stream : drawing.streams) {
        file.Open(nullptr, '{');
        file.String("id", stream.id);
        EndObject(file, "from", stream.from, drawing);
        EndObject(file, "to", stream.to, drawing);
        if (stream.tag) TagValue(file, *stream.tag, drawing);
        file.Close();
    }
    file.Close();
    // Closes the outermost object, opened at the start of the function; the Close before it ends
    // the streams array.
    file.Close();
    return file.Finish();
}

}  // namespace gridroute::drawing
