// Typed access to the fields of a parsed JSON document, for the drawing
// reader. Every accessor takes the path of the value in the document (such
// as `streams[3].to`); when the value is missing or of the wrong kind it
// keeps the message naming that path and answers "refused" (false, null or
// an empty optional), and its caller stops reading and hands the refusal on.
// Nothing here throws: the reader runs in builds without exceptions.
#ifndef GRIDROUTE_DRAWING_JSON_FIELDS_H
#define GRIDROUTE_DRAWING_JSON_FIELDS_H

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <optional>
#include <string>

namespace gridroute::drawing {

// `parent.key`, or `key` at the top level.
std::string FieldPath(const std::string& parent, const char* key);
// `parent[index]`.
std::string ElementPath(const std::string& parent, std::size_t index);
// The member `key` of an object, or null when it has none.
const nlohmann::json* OptionalMember(const nlohmann::json& object, const char* key);
// A parsed value as compact JSON text, byte for byte what the JSON library's
// dump() gives: members in key order, no spaces.
std::string ValueText(const nlohmann::json& value);

// The checks of a reader, which keep the first value refused.
class JsonFields {
  public:
    // Keeps "<where>: <what>" (just `what` at the top level) as the
    // refusal, unless one is kept already, and returns false.
    bool Fail(const std::string& where, const std::string& what);
    // The same, for a reading function that answers an optional.
    std::nullopt_t Refuse(const std::string& where, const std::string& what) {
        Fail(where, what);
        return std::nullopt;
    }
    // The first refusal; empty while every value was taken.
    const std::string& Refusal() const { return refusal; }

    // Checks that `value` is an object whose keys are all among `allowed`.
    bool ExpectObject(const nlohmann::json& value, const std::string& where,
                      std::initializer_list<const char*> allowed);
    bool ExpectArray(const nlohmann::json& value, const std::string& where);

    // The member `key` of an object already checked by ExpectObject; a
    // missing member is refused [null].
    const nlohmann::json* RequiredMember(const nlohmann::json& object, const std::string& where,
                                         const char* key);

    // An integer from `low` to `high`, both included.
    std::optional<int> ReadInt(const nlohmann::json& value, const std::string& where, int low,
                               int high);
    std::optional<std::string> ReadString(const nlohmann::json& value, const std::string& where);
    // A string that is not empty.
    std::optional<std::string> ReadName(const nlohmann::json& value, const std::string& where);

  private:
    std::string refusal;
};

}  // namespace gridroute::drawing

#endif
