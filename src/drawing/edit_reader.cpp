// ParseEdit: one line of an edits file, checked against the drawing by the
// same field rules as the drawing file.
#include <algorithm>

#include "drawing/drawing_fields.h"
#include "drawing/json_document.h"
#include "drawing/json_fields.h"
#include "drawing/message_text.h"
#include "gridroute/drawing/edits.h"

namespace gridroute::drawing {

namespace {

using nlohmann::json;

// ReadLine looks an op up here by its exact text, and OpNames lists the same entries in this order
// when the lookup fails. A new op needs both an entry here and a case in ReadLine's switch.
const struct {
    const char* name;
    EditOp op;
} kOps[] = {{"move_block", EditOp::MoveBlock},       {"resize_block", EditOp::ResizeBlock},
            {"add_block", EditOp::AddBlock},         {"set_shape", EditOp::SetShape},
            {"remove_block", EditOp::RemoveBlock},   {"add_stream", EditOp::AddStream},
            {"remove_stream", EditOp::RemoveStream}, {"set_ends", EditOp::SetEnds},
            {"add_existing", EditOp::AddExisting},   {"remove_existing", EditOp::RemoveExisting},
            {"set_parent", EditOp::SetParent}};

std::string OpNames() {
    std::string names;
    // Only the first name finds `names` empty, so the separator goes between names and not before
    // the first: "move_block, resize_block, ...".
    for (const auto& entry : kOps)
        names += (names.empty() ? "" : ", ") + std::string(entry.name);
    return names;
}

// Reads a single edit. Handlers fill `edit` as they go, so after a refusal it may be half filled
// and only a true result makes it usable. A reader serves one line, because `fields` keeps its
// first refusal and would report it again for the next line.
class EditReader {
  public:
    EditReader(const Drawing& drawing, DrawingEdit& edit)
        : drawing(drawing), fields(drawing), edit(edit) {}

    // Reads the line's object, whose "op" it takes out; false, with the
    // refusal in `error`, at the first value refused.
    bool Read(json& line, std::string& error) {
        if (ReadLine(line)) return true;
        error = fields.Refusal();
        return false;
    }

  private:
    bool ReadLine(json& line) {
        // ExpectObject is called here for its message alone: the value is known not to be an
        // object, so the call fails before it looks at the empty key list. A line `[1]` gives
        // "expected an object, got an array".
        if (!line.is_object()) return fields.ExpectObject(line, "", {});
        // The op comes first because it decides which other keys the line may have. The pointer
        // leads into `line` and must not be used once "op" is erased below; `opText` is a copy and
        // stays valid.
        const json* op = fields.RequiredMember(line, "", "op");
        if (op == nullptr) return false;
        const std::optional<std::string> opText = fields.ReadString(*op, "op");
        if (!opText) return false;
        const auto known = std::find_if(std::begin(kOps), std::end(kOps),
                                        [&opText](const auto& e) { return *opText == e.name; });
        if (known == std::end(kOps)) {
            return fields.Fail("op", Quoted(*opText) + " is not one of " + OpNames());
        }
        // Reset only once the op is known, so an unknown op leaves the caller's edit as it was.
        // From here on, whatever the op does not set holds its default and not a value from an
        // earlier line.
        edit = DrawingEdit();
        edit.op = known->op;
        // The handlers list only their own keys to ExpectObject, which would refuse a remaining
        // "op" as an unknown field.
        line.erase("op");
        const json& fieldsOnly = line;
        // There is no default label: an op without a case would reach the final `return true` with
        // nothing but `edit.op` filled in.
        switch (edit.op) {
            case EditOp::MoveBlock:
                return MoveBlock(fieldsOnly);
            case EditOp::ResizeBlock:
                return ResizeBlock(fieldsOnly);
            case EditOp::AddBlock:
                return AddBlock(fieldsOnly);
            case EditOp::SetShape:
                return SetShape(fieldsOnly);
            case EditOp::SetParent:
                return SetParent(fieldsOnly);
            case EditOp::RemoveBlock:
                return RemoveBlock(fieldsOnly);
            case EditOp::AddStream:
                return AddStream(fieldsOnly);
            case EditOp::RemoveStream:
                return fields.ExpectObject(fieldsOnly, "", {"id"}) &&
                       TakeStream(drawing.streams, fieldsOnly, "stream");
            case EditOp::SetEnds:
                // The order of the operands is the order of refusal: a stray key is reported
                // before an unknown id, and that before a bad end.
                return fields.ExpectObject(fieldsOnly, "", {"id", "from", "to"}) &&
                       TakeStream(drawing.streams, fieldsOnly, "stream") && ReadEnds(fieldsOnly);
            case EditOp::AddExisting:
                return AddExisting(fieldsOnly);
            case EditOp::RemoveExisting:
                // Only the existing streams are searched here, so the id of a stream to route is
                // unknown to this op.
                return fields.ExpectObject(fieldsOnly, "", {"id"}) &&
                       TakeStream(drawing.existingStreams, fieldsOnly, "existing stream");
        }
        return true;
    }

    // The place of the block with the id at "id".
    std::optional<std::size_t> FindBlock(const json& line) {
        const json* id = fields.RequiredMember(line, "", "id");
        if (id == nullptr) return std::nullopt;
        return fields.FindBlock(*id, "id");
    }

    // That block as the edit's id and block, which the edit changes.
    bool TakeBlock(const json& line) {
        const std::optional<std::size_t> place = FindBlock(line);
        if (!place) return false;
        // The whole block is copied, so that a handler overwrites just the values its op names and
        // the rest keep what the drawing has. The drawing itself is const and stays unchanged.
        edit.block = drawing.blocks[*place];
        edit.id = edit.block.id;
        return true;
    }

    // Sets the id alone; `edit.block` keeps its defaults, unlike in the ops that go through
    // TakeBlock.
    bool RemoveBlock(const json& line) {
        if (!fields.ExpectObject(line, "", {"id"})) return false;
        const std::optional<std::size_t> place = FindBlock(line);
        if (!place) return false;
        edit.id = drawing.blocks[*place].id;
        return true;
    }

    // The stream to route (or, with `existing`, the existing stream) with
    // the id at "id", as the edit's id.
    template <typename Stream>
    bool TakeStream(const std::vector<Stream>& streams, const json& line, const char* what) {
        const json* idValue = fields.RequiredMember(line, "", "id");
        if (idValue == nullptr) return false;
        const std::optional<std::string> id = fields.ReadName(*idValue, "id");
        if (!id) return false;
        // A linear search by exact id; `what` serves only to word the refusal, as in "unknown
        // existing stream ...".
        const auto found = std::find_if(streams.begin(), streams.end(),
                                        [&id](const Stream& s) { return s.id == *id; });
        if (found == streams.end()) {
            return fields.Fail("id", "unknown " + std::string(what) + " " + Quoted(*id));
        }
        edit.id = found->id;
        return true;
    }

    bool MoveBlock(const json& line) {
        if (!fields.ExpectObject(line, "", {"id", "x", "y"}) || !TakeBlock(line)) return false;
        // With units, the reader gets the current block and returns a complete one, which replaces
        // the copy as a whole. Without them, the two numbers are read one by one, and x is refused
        // before y is looked at.
        if (drawing.units) {
            std::optional<Block> moved = fields.ReadCornerInUnits(line, edit.block);
            if (!moved) return false;
            edit.block = std::move(*moved);
            return true;
        }
        const std::optional<int> x = fields.ReadCoordinate(line, "", "x", drawing.width);
        if (!x) return false;
        edit.block.x = *x;
        const std::optional<int> y = fields.ReadCoordinate(line, "", "y", drawing.height);
        if (!y) return false;
        edit.block.y = *y;
        return true;
    }

    bool ResizeBlock(const json& line) {
        if (!fields.ExpectObject(line, "", {"id", "width", "height"}) || !TakeBlock(line)) {
            return false;
        }
        if (drawing.units) {
            std::optional<Block> resized = fields.ReadSizeInUnits(line, edit.block);
            if (!resized) return false;
            edit.block = std::move(*resized);
            return true;
        }
        // The limit passed is the room between the block's corner and the drawing's far edge: in a
        // drawing 100 wide, a block at x 30 gets 70. The corner is the one TakeBlock copied, as
        // this op does not move it.
        const std::optional<int> width =
            fields.ReadExtent(line, "", "width", drawing.width - edit.block.x);
        if (!width) return false;
        edit.block.width = *width;
        const std::optional<int> height =
            fields.ReadExtent(line, "", "height", drawing.height - edit.block.y);
        if (!height) return false;
        edit.block.height = *height;
        return true;
    }

    bool AddBlock(const json& line) {
        std::optional<Block> block = fields.ReadBlock(line, "");
        if (!block) return false;
        edit.block = std::move(*block);
        edit.id = edit.block.id;
        // An empty parent means the block is nested in none, so there is nothing to check; a named
        // one must pass CheckParent, as it must in SetParent.
        return edit.block.parent.empty() || fields.CheckParent(edit.block, "parent");
    }

    bool SetShape(const json& line) {
        if (!fields.ExpectObject(line, "", {"id", "shape"}) || !TakeBlock(line)) return false;
        // Required here, though add_block may leave it out.
        if (fields.RequiredMember(line, "", "shape") == nullptr) return false;
        // ReadShape gets the object and not the member, so the check above serves only to refuse a
        // line without "shape".
        const std::optional<Shape> shape = fields.ReadShape(line, "");
        if (!shape) return false;
        edit.block.shape = *shape;
        return true;
    }

    // The block keeps its box; a parent given must hold it and may not be
    // the block itself nor nested in it at any depth.
    bool SetParent(const json& line) {
        if (!fields.ExpectObject(line, "", {"id", "parent"}) || !TakeBlock(line)) return false;
        const json* parent = fields.RequiredMember(line, "", "parent");
        if (parent == nullptr) return false;
        // An explicit null takes the block out of its parent, while a missing key was refused
        // above. An empty string is no substitute for null, since ReadName refuses it.
        if (parent->is_null()) {
            edit.block.parent.clear();
            return true;
        }
        std::optional<std::string> parentId = fields.ReadName(*parent, "parent");
        if (!parentId) return false;
        edit.block.parent = std::move(*parentId);
        if (!fields.CheckParent(edit.block, "parent")) return false;
        // The drawing's nesting has no loop: the walk out ends at a block nested in none.
        for (std::string outer = edit.block.parent; !outer.empty();) {
            // The walk follows the parents the drawing has now. If b is nested in a, giving a the
            // parent b starts at b, steps out to a, finds the edit's own id and is refused.
            // Without this the edit would close a loop, and such a walk would have no end.
            if (outer == edit.id) {
                return fields.Fail("parent",
                                   "block " + Quoted(edit.id) + " would be nested in itself");
            }
            // FindBlock takes a JSON value, so the id is wrapped in one; a refusal would be
            // reported at "parent", the field that led here.
            const std::optional<std::size_t> place = fields.FindBlock(json(outer), "parent");
            if (!place) return false;
            outer = drawing.blocks[*place].parent;
        }
        return true;
    }

    bool AddStream(const json& line) {
        if (!fields.ExpectObject(line, "", {"id", "from", "to", "tag"})) return false;
        const json* id = fields.RequiredMember(line, "", "id");
        if (id == nullptr) return false;
        std::optional<std::string> newId = fields.ReadNewStreamId(*id, "id");
        if (!newId) return false;
        edit.id = std::move(*newId);
        if (!ReadEnds(line)) return false;
        // The tag may be left out, and `edit.tag` then keeps its default. A tag given as null does
        // count as a member and goes to ReadTag.
        if (const json* tag = OptionalMember(line, "tag")) {
            std::optional<StreamTag> read = fields.ReadTag(*tag, "tag");
            if (!read) return false;
            edit.tag = std::move(*read);
        }
        return true;
    }

    // Shared by add_stream and set_ends. CheckEnds judges the two ends together, so it runs only
    // after both have been read.
    bool ReadEnds(const json& line) {
        const std::optional<StreamEnd> from = ReadEnd(line, "from");
        if (!from) return false;
        edit.from = *from;
        const std::optional<StreamEnd> to = ReadEnd(line, "to");
        if (!to) return false;
        edit.to = *to;
        return fields.CheckEnds(edit.from, edit.to, "");
    }

    std::optional<StreamEnd> ReadEnd(const json& line, const char* key) {
        const json* end = fields.RequiredMember(line, "", key);
        if (end == nullptr) return std::nullopt;
        return fields.ReadEnd(*end, key);
    }

    bool AddExisting(const json& line) {
        if (!fields.ExpectObject(line, "", {"id", "points"})) return false;
        const json* id = fields.RequiredMember(line, "", "id");
        if (id == nullptr) return false;
        std::optional<std::string> newId = fields.ReadNewStreamId(*id, "id");
        if (!newId) return false;
        edit.id = std::move(*newId);
        // ReadLinePoints is told how many points the drawing's existing streams already have: two
        // streams of 3 and 4 points give 7.
        std::size_t existingPoints = 0;
        for (const ExistingStream& stream : drawing.existingStreams)
            existingPoints += stream.points.size();
        const json* points = fields.RequiredMember(line, "", "points");
        if (points == nullptr) return false;
        std::optional<std::vector<Point>> read =
            fields.ReadLinePoints(*points, "points", existingPoints);
        if (!read) return false;
        edit.points = std::move(*read);
        return true;
    }

    const Drawing& drawing;
    // Shared by all handlers, so whichever check fails first supplies the message that Read hands
    // out.
    DrawingFields fields;
    DrawingEdit& edit;
};

}  // namespace

bool ParseEdit(const std::string& line, const Drawing& drawing, DrawingEdit& edit,
               std::string& error) {
    // Checked before parsing, so an overlong line costs no parse. A line of exactly the limit is
    // still read.
    if (line.size() > kMaxEditLineBytes) {
        error =
            "the line is longer than the limit of " + std::to_string(kMaxEditLineBytes) + " bytes";
        return false;
    }
    // The document is released when this call returns, so what the edit keeps must be copies and
    // not pointers into it. Text that is not valid JSON fails before the reader is made and leaves
    // `edit` untouched.
    return ReadDocument(line, error, [&drawing, &edit](json& document, std::string& refusal) {
        return EditReader(drawing, edit).Read(document, refusal);
    });
}

}  // namespace gridroute::drawing
