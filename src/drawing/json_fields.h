// Typed access to the fields of a parsed JSON document, for the drawing
// reader. Every accessor takes the path of the value in the document (such
// as `streams[3].to`) and throws DrawingError naming that path when the
// value is missing or of the wrong kind; ParseDrawing turns the error into
// its message.
#ifndef GRIDROUTE_DRAWING_JSON_FIELDS_H
#define GRIDROUTE_DRAWING_JSON_FIELDS_H

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <stdexcept>
#include <string>

namespace gridroute::drawing {

class DrawingError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Throws DrawingError("<where>: <what>").
[[noreturn]] void Fail(const std::string& where, const std::string& what);

// `parent.key`, or `key` at the top level.
std::string FieldPath(const std::string& parent, const char* key);
// `parent[index]`.
std::string ElementPath(const std::string& parent, std::size_t index);

// Checks that `value` is an object whose keys are all among `allowed`.
void ExpectObject(const nlohmann::json& value, const std::string& where,
                  std::initializer_list<const char*> allowed);
void ExpectArray(const nlohmann::json& value, const std::string& where);

// The member `key` of an object already checked by ExpectObject; a missing
// member is an error for Required and null for Optional.
const nlohmann::json& RequiredMember(const nlohmann::json& object, const std::string& where,
                                     const char* key);
const nlohmann::json* OptionalMember(const nlohmann::json& object, const char* key);

// An integer from `low` to `high`, both included.
int ReadInt(const nlohmann::json& value, const std::string& where, int low, int high);
std::string ReadString(const nlohmann::json& value, const std::string& where);
// A string that is not empty.
std::string ReadName(const nlohmann::json& value, const std::string& where);

}  // namespace gridroute::drawing

#endif
