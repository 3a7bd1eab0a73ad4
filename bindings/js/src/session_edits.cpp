// The session's edits: one line of an edit file checked, applied to a copy of
// the drawing file, the copy checked as a whole by the drawing reader, then
// the same edit made in the diagram. A refused edit changes nothing.
#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <utility>

#include "session.h"
#include "values.h"

namespace gridroute::js {

namespace {

using nlohmann::json;

// A bad edit line, with its message.
class EditError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw EditError(where.empty() ? what : where + ": " + what);
}

// How a value is named in "expected ..., got ..." messages.
std::string Described(const json& value) {
    if (value.is_number() || value.is_boolean() || value.is_null()) return value.dump();
    return std::string(value.is_object() || value.is_array() ? "an " : "a ") + value.type_name();
}

// The member `key` of the line, a non-empty string.
std::string NameAt(const json& edit, const char* key) {
    const json& value = edit[key];
    if (!value.is_string()) Fail(key, "expected a string, got " + Described(value));
    if (value.get<std::string>().empty()) Fail(key, "must not be empty");
    return value.get<std::string>();
}

// The deepest nesting of arrays and objects an edit line may have (an edit
// needs four levels). It bounds the recursion of copying and writing the
// line's values.
constexpr int kMaxEditDepth = 64;

// True when the arrays and objects of the text nest deeper than `limit`, as
// far as the text is JSON; brackets inside strings do not count.
bool NestedDeeperThan(const std::string& text, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// The fields each kind of edit line takes; "label" and "tag" are optional.
struct EditKind {
    const char* op;
    std::initializer_list<const char*> fields;
};
const EditKind kEditKinds[] = {
    {"move_block", {"op", "id", "x", "y"}},
    {"resize_block", {"op", "id", "width", "height"}},
    {"add_block", {"op", "id", "x", "y", "width", "height", "label"}},
    {"remove_block", {"op", "id"}},
    {"add_stream", {"op", "id", "from", "to", "tag"}},
    {"remove_stream", {"op", "id"}},
    {"set_ends", {"op", "id", "from", "to"}},
    {"add_existing", {"op", "id", "points"}},
    {"remove_existing", {"op", "id"}},
};

// The kind of a line, after checking that it is an object with that kind's
// fields and a non-empty id; the values of the other fields are the
// reader's to check once they are in the drawing [otherwise throws EditError].
const EditKind& CheckedKind(const json& edit) {
    if (!edit.is_object()) Fail("", "expected an object, got " + Described(edit));
    if (!edit.contains("op")) Fail("op", "missing");
    const std::string op = NameAt(edit, "op");
    const EditKind* kind = nullptr;
    std::string known;
    for (const EditKind& candidate : kEditKinds) {
        if (op == candidate.op) kind = &candidate;
        known += std::string(known.empty() ? "" : ", ") + candidate.op;
    }
    if (kind == nullptr) Fail("op", json(op).dump() + " is not one of " + known);
    for (const auto& item : edit.items()) {
        const auto& fields = kind->fields;
        if (std::find(fields.begin(), fields.end(), item.key()) == fields.end()) {
            Fail("", "unknown field " + json(item.key()).dump());
        }
    }
    for (const std::string field : kind->fields) {
        if (field != "label" && field != "tag" && !edit.contains(field)) Fail(field, "missing");
    }
    NameAt(edit, "id");
    return *kind;
}

[[noreturn]] void Unknown(const char* what, const std::string& id) {
    Fail("id", std::string("unknown ") + what + " " + json(id).dump());
}

json& ArrayOf(json& document, const char* key) {
    if (!document.contains(key)) document[key] = json::array();
    return document[key];
}

json* FindById(json& document, const char* key, const std::string& id) {
    for (json& element : ArrayOf(document, key)) {
        if (element["id"] == id) return &element;
    }
    return nullptr;
}

void EraseById(json& document, const char* key, const std::string& id, const char* what) {
    json& list = ArrayOf(document, key);
    for (auto it = list.begin(); it != list.end(); ++it) {
        if ((*it)["id"] == id) {
            list.erase(it);
            return;
        }
    }
    Unknown(what, id);
}

bool OnBlock(const json& end, const std::string& block) {
    return end.is_object() && end.contains("block") && end["block"] == block;
}

// The edit made in the drawing file's object; returns the ids of the streams
// removed with a removed block.
std::vector<std::string> EditDocument(json& document, const std::string& op, const json& edit) {
    const std::string id = edit["id"];
    std::vector<std::string> removedWithBlock;
    json entry = edit;
    entry.erase("op");
    if (op == "move_block" || op == "resize_block") {
        json* block = FindById(document, "blocks", id);
        if (block == nullptr) Unknown("block", id);
        for (const auto& [field, value] : entry.items())
            (*block)[field] = value;
    } else if (op == "add_block") {
        ArrayOf(document, "blocks").push_back(std::move(entry));
    } else if (op == "remove_block") {
        EraseById(document, "blocks", id, "block");
        json& streams = ArrayOf(document, "streams");
        for (auto it = streams.begin(); it != streams.end();) {
            if (OnBlock((*it)["from"], id) || OnBlock((*it)["to"], id)) {
                removedWithBlock.push_back((*it)["id"]);
                it = streams.erase(it);
            } else {
                ++it;
            }
        }
    } else if (op == "add_stream") {
        ArrayOf(document, "streams").push_back(std::move(entry));
    } else if (op == "remove_stream") {
        EraseById(document, "streams", id, "stream");
    } else if (op == "set_ends") {
        json* stream = FindById(document, "streams", id);
        if (stream == nullptr) Unknown("stream", id);
        (*stream)["from"] = edit["from"];
        (*stream)["to"] = edit["to"];
    } else if (op == "add_existing") {
        ArrayOf(document, "existing_streams").push_back(std::move(entry));
    } else if (op == "remove_existing") {
        EraseById(document, "existing_streams", id, "existing stream");
    }
    return removedWithBlock;
}

}  // namespace

bool Session::ApplyEdit(const std::string& line, std::string& error) {
    if (NestedDeeperThan(line, kMaxEditDepth)) {
        error = "nested more than " + std::to_string(kMaxEditDepth) + " arrays and objects deep";
        return false;
    }
    json edit;
    try {
        edit = json::parse(line);
    } catch (const json::exception&) {
        // Worded as the reader words a drawing file that is not JSON.
        file::Drawing unused;
        file::ParseDrawing(line, unused, error);
        return false;
    }
    try {
        if (MoveBlockInPlace(edit)) return true;
        const std::string op = CheckedKind(edit).op;
        json document = document_;
        const std::vector<std::string> removedWithBlock = EditDocument(document, op, edit);
        // The edited drawing keeps every rule of a drawing file.
        file::Drawing drawing;
        if (!file::ParseDrawing(document.dump(), drawing, error)) return false;
        const Status status = EditDiagram(op, edit, drawing);
        if (status != Status::Ok) {
            error = op + ": " + StatusText(status);
            return false;
        }
        for (const std::string& stream : removedWithBlock)
            streams_.erase(stream);
        document_ = std::move(document);
        drawing_ = std::move(drawing);
        IndexDrawing();
        return true;
    } catch (const EditError& e) {
        error = e.what();
        return false;
    } catch (const json::exception& e) {
        error = e.what();
        return false;
    }
}

bool Session::MoveBlockInPlace(const json& edit) {
    if (!edit.is_object() || edit.size() != 4) return false;
    const auto op = edit.find("op");
    if (op == edit.end() || *op != "move_block") return false;
    const auto id = edit.find("id");
    const auto x = edit.find("x");
    const auto y = edit.find("y");
    if (id == edit.end() || x == edit.end() || y == edit.end() || !id->is_string() ||
        !x->is_number_integer() || !y->is_number_integer()) {
        return false;
    }
    const auto index = blockIndex_.find(id->get<std::string>());
    if (index == blockIndex_.end()) return false;
    file::Block& block = drawing_.blocks[index->second];
    const long long newX = x->get<long long>();
    const long long newY = y->get<long long>();
    if (newX < 0 || newY < 0 || newX + block.width > drawing_.width ||
        newY + block.height > drawing_.height) {
        return false;
    }
    if (diagram_.MoveBlock(blocks_.at(block.id), static_cast<int>(newX), static_cast<int>(newY)) !=
        Status::Ok) {
        return false;
    }
    // Every port of the block moves with it.
    const int dx = static_cast<int>(newX) - block.x;
    const int dy = static_cast<int>(newY) - block.y;
    for (const auto& [stream, first] : portEnds_[block.id]) {
        file::StreamEnd& end = first ? drawing_.streams[stream].from : drawing_.streams[stream].to;
        end.x += dx;
        end.y += dy;
    }
    block.x = static_cast<int>(newX);
    block.y = static_cast<int>(newY);
    json& entry = document_["blocks"][index->second];
    entry["x"] = block.x;
    entry["y"] = block.y;
    return true;
}

Status Session::EditDiagram(const std::string& op, const json& edit, const file::Drawing& edited) {
    const std::string id = edit["id"];
    if (op == "move_block") return diagram_.MoveBlock(blocks_.at(id), edit["x"], edit["y"]);
    if (op == "resize_block") {
        return diagram_.ResizeBlock(blocks_.at(id), edit["width"], edit["height"]);
    }
    if (op == "add_block") {
        const Added<BlockId> added =
            diagram_.AddBlock(Rect{edit["x"], edit["y"], edit["width"], edit["height"]});
        if (added.status == Status::Ok) {
            blocks_[id] = added.id;
            blockNames_[added.id.value] = id;
        }
        return added.status;
    }
    if (op == "remove_block") {
        const Status status = diagram_.RemoveBlock(blocks_.at(id));
        if (status == Status::Ok) blocks_.erase(id);
        return status;
    }
    if (op == "add_stream") {
        const Added<StreamId> added = diagram_.AddStream(EndOf(edit["from"]), EndOf(edit["to"]),
                                                         TagOf(edited.streams.back().tag));
        if (added.status == Status::Ok) {
            streams_[id] = added.id;
            streamNames_[added.id.value] = id;
        }
        return added.status;
    }
    if (op == "remove_stream") {
        const Status status = diagram_.RemoveStream(streams_.at(id));
        if (status == Status::Ok) streams_.erase(id);
        return status;
    }
    if (op == "set_ends") {
        return diagram_.SetEnds(streams_.at(id), EndOf(edit["from"]), EndOf(edit["to"]));
    }
    if (op == "add_existing") {
        const Added<LineId> added =
            diagram_.AddFixedLine(PointsOf(edited.existingStreams.back().points));
        if (added.status == Status::Ok) lines_[id] = added.id;
        return added.status;
    }
    const Status status = diagram_.RemoveFixedLine(lines_.at(id));  // remove_existing
    if (status == Status::Ok) lines_.erase(id);
    return status;
}

}  // namespace gridroute::js
