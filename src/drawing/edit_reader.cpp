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
    for (const auto& entry : kOps)
        names += (names.empty() ? "" : ", ") + std::string(entry.name);
    return names;
}

// The place of the stream to route (or, with `existing`, of the existing
// stream) with the id at "id".
template <typename Stream>
std::size_t FindStream(const std::vector<Stream>& streams, const json& line, const char* what) {
    const std::string id = ReadName(RequiredMember(line, "", "id"), "id");
    const auto found =
        std::find_if(streams.begin(), streams.end(), [&id](const Stream& s) { return s.id == id; });
    if (found == streams.end()) Fail("id", "unknown " + std::string(what) + " " + Quoted(id));
    return static_cast<std::size_t>(found - streams.begin());
}

class EditReader {
  public:
    EditReader(const Drawing& drawing, DrawingEdit& edit)
        : drawing(drawing), fields(drawing), edit(edit) {}

    // Reads the line's object, whose "op" it takes out.
    void Read(json& line) {
        if (!line.is_object()) ExpectObject(line, "", {});
        const std::string opText = ReadString(RequiredMember(line, "", "op"), "op");
        const auto known = std::find_if(std::begin(kOps), std::end(kOps),
                                        [&opText](const auto& e) { return opText == e.name; });
        if (known == std::end(kOps)) {
            Fail("op", Quoted(opText) + " is not one of " + OpNames());
        }
        edit = DrawingEdit();
        edit.op = known->op;
        line.erase("op");
        const json& fieldsOnly = line;
        switch (edit.op) {
            case EditOp::MoveBlock:
                return MoveBlock(fieldsOnly);
            case EditOp::ResizeBlock:
                return ResizeBlock(fieldsOnly);
            case EditOp::AddBlock:
                edit.block = fields.ReadBlock(fieldsOnly, "");
                edit.id = edit.block.id;
                if (!edit.block.parent.empty()) fields.CheckParent(edit.block, "parent");
                return;
            case EditOp::SetShape:
                return SetShape(fieldsOnly);
            case EditOp::SetParent:
                return SetParent(fieldsOnly);
            case EditOp::RemoveBlock:
                ExpectObject(fieldsOnly, "", {"id"});
                edit.id =
                    drawing.blocks[fields.FindBlock(RequiredMember(fieldsOnly, "", "id"), "id")].id;
                return;
            case EditOp::AddStream:
                ExpectObject(fieldsOnly, "", {"id", "from", "to", "tag"});
                edit.id = fields.ReadNewStreamId(RequiredMember(fieldsOnly, "", "id"), "id");
                ReadEnds(fieldsOnly);
                if (const json* tag = OptionalMember(fieldsOnly, "tag")) {
                    edit.tag = fields.ReadTag(*tag, "tag");
                }
                return;
            case EditOp::RemoveStream:
                ExpectObject(fieldsOnly, "", {"id"});
                edit.id = drawing.streams[FindStream(drawing.streams, fieldsOnly, "stream")].id;
                return;
            case EditOp::SetEnds:
                ExpectObject(fieldsOnly, "", {"id", "from", "to"});
                edit.id = drawing.streams[FindStream(drawing.streams, fieldsOnly, "stream")].id;
                ReadEnds(fieldsOnly);
                return;
            case EditOp::AddExisting:
                return AddExisting(fieldsOnly);
            case EditOp::RemoveExisting:
                ExpectObject(fieldsOnly, "", {"id"});
                edit.id = drawing
                              .existingStreams[FindStream(drawing.existingStreams, fieldsOnly,
                                                          "existing stream")]
                              .id;
                return;
        }
    }

  private:
    void MoveBlock(const json& line) {
        ExpectObject(line, "", {"id", "x", "y"});
        const Block& block = drawing.blocks[fields.FindBlock(RequiredMember(line, "", "id"), "id")];
        edit.id = block.id;
        if (drawing.units) {
            edit.block = fields.ReadCornerInUnits(line, block);
            return;
        }
        edit.block = block;
        edit.block.x = DrawingFields::ReadCoordinate(line, "", "x", drawing.width);
        edit.block.y = DrawingFields::ReadCoordinate(line, "", "y", drawing.height);
    }

    void ResizeBlock(const json& line) {
        ExpectObject(line, "", {"id", "width", "height"});
        const Block& block = drawing.blocks[fields.FindBlock(RequiredMember(line, "", "id"), "id")];
        edit.id = block.id;
        if (drawing.units) {
            edit.block = fields.ReadSizeInUnits(line, block);
        } else {
            edit.block = block;
            edit.block.width =
                DrawingFields::ReadExtent(line, "", "width", drawing.width - block.x);
            edit.block.height =
                DrawingFields::ReadExtent(line, "", "height", drawing.height - block.y);
        }
    }

    void SetShape(const json& line) {
        ExpectObject(line, "", {"id", "shape"});
        edit.block = drawing.blocks[fields.FindBlock(RequiredMember(line, "", "id"), "id")];
        edit.id = edit.block.id;
        RequiredMember(line, "", "shape");  // which add_block may leave out, not this edit
        edit.block.shape = DrawingFields::ReadShape(line, "");
    }

    // The block keeps its box; a parent given must hold it and may not be
    // the block itself nor nested in it at any depth.
    void SetParent(const json& line) {
        ExpectObject(line, "", {"id", "parent"});
        edit.block = drawing.blocks[fields.FindBlock(RequiredMember(line, "", "id"), "id")];
        edit.id = edit.block.id;
        const json& parent = RequiredMember(line, "", "parent");
        edit.block.parent = parent.is_null() ? std::string() : ReadName(parent, "parent");
        if (edit.block.parent.empty()) return;
        fields.CheckParent(edit.block, "parent");
        // The drawing's nesting has no loop: the walk out ends at a block nested in none.
        for (std::string outer = edit.block.parent; !outer.empty();) {
            if (outer == edit.id) {
                Fail("parent", "block " + Quoted(edit.id) + " would be nested in itself");
            }
            outer = drawing.blocks[fields.FindBlock(json(outer), "parent")].parent;
        }
    }

    void ReadEnds(const json& line) {
        edit.from = fields.ReadEnd(RequiredMember(line, "", "from"), "from");
        edit.to = fields.ReadEnd(RequiredMember(line, "", "to"), "to");
        fields.CheckEnds(edit.from, edit.to, "");
    }

    void AddExisting(const json& line) {
        ExpectObject(line, "", {"id", "points"});
        edit.id = fields.ReadNewStreamId(RequiredMember(line, "", "id"), "id");
        std::size_t existingPoints = 0;
        for (const ExistingStream& stream : drawing.existingStreams)
            existingPoints += stream.points.size();
        edit.points =
            fields.ReadLinePoints(RequiredMember(line, "", "points"), "points", existingPoints);
    }

    const Drawing& drawing;
    DrawingFields fields;
    DrawingEdit& edit;
};

}  // namespace

bool ParseEdit(const std::string& line, const Drawing& drawing, DrawingEdit& edit,
               std::string& error) {
    if (line.size() > kMaxEditLineBytes) {
        error =
            "the line is longer than the limit of " + std::to_string(kMaxEditLineBytes) + " bytes";
        return false;
    }
    return ReadDocument(line, error, [&drawing, &edit](json& document) {
        EditReader(drawing, edit).Read(document);
    });
}

}  // namespace gridroute::drawing
