/*
 * Converts single field values between JSON and engine types, with one overload per type. Checked
 * reads test the JSON type first and throw a TemplateError naming the field; unchecked reads
 * mostly leave it to the JSON library to convert or throw. A value is assigned only after its
 * conversion has succeeded, so a failed read leaves the target as it was. Writing puts vector
 * elements in the same order in which reading takes them, so written values can be read back.
 */
#include "platform/engine/templates/FieldJson.h"

#include <nlohmann/json.hpp>

#include "platform/engine/templates/TemplateContext.h"

namespace platform::engine {

using nlohmann::json;

namespace {

[[noreturn]] void Refuse(const std::string& name, const char* what) {
    throw TemplateError("field " + name + " is not " + what);
}

float Number(const json& v, const std::string& name, bool checked) {
    // Unchecked, the library does the conversion: an integer becomes a float, while a string
    // throws the library's own type error instead of a TemplateError.
    if (checked && !v.is_number()) Refuse(name, "a number");
    return v.get<float>();
}

template <class I>
I Integer(const json& v, const std::string& name, bool checked) {
    // The test looks at how the number was written: 3 passes, but 3.0 is stored as floating point
    // and is refused. Unchecked, 2.7 is cut to 2.
    if (checked && !v.is_number_integer()) Refuse(name, "a whole number");
    return v.get<I>();
}

// Checked: exactly `size` numbers (or, with `least`, from `least` on). Unchecked: elements are
// taken by position.
void CheckArray(const json& v, const std::string& name, bool checked, size_t least, size_t size, const char* shape) {
    // The shape goes into the message, as in "field size is not [x, y]".
    if (checked && (!v.is_array() || v.size() < least || v.size() > size)) Refuse(name, shape);
}

}  // namespace

void FieldJson::Read(const json& v, const std::string& name, bool checked, bool& out) {
    if (checked && !v.is_boolean()) Refuse(name, "a boolean");
    out = v.get<bool>();
}
void FieldJson::Read(const json& v, const std::string& name, bool checked, int& out) {
    out = Integer<int>(v, name, checked);
}
void FieldJson::Read(const json& v, const std::string& name, bool checked, unsigned& out) {
    out = Integer<unsigned>(v, name, checked);
}
void FieldJson::Read(const json& v, const std::string& name, bool checked, int64_t& out) {
    out = Integer<int64_t>(v, name, checked);
}
void FieldJson::Read(const json& v, const std::string& name, bool checked, float& out) {
    out = Number(v, name, checked);
}
void FieldJson::Read(const json& v, const std::string& name, bool checked, double& out) {
    if (checked && !v.is_number()) Refuse(name, "a number");
    out = v.get<double>();
}
void FieldJson::Read(const json& v, const std::string& name, bool checked, std::string& out) {
    if (checked && !v.is_string()) Refuse(name, "a string");
    out = v.get<std::string>();
}
void FieldJson::Read(const json& v, const std::string& name, bool checked, Vector2& out) {
    CheckArray(v, name, checked, 2, 2, "[x, y]");
    // at() throws when an element is absent, which covers unchecked input that is too short;
    // surplus elements are ignored there.
    out = {Number(v.at(0), name, checked), Number(v.at(1), name, checked)};
}
void FieldJson::Read(const json& v, const std::string& name, bool checked, Vector3& out) {
    CheckArray(v, name, checked, 3, 3, "[x, y, z]");
    // Unlike the other vectors, the length is enforced in unchecked mode too. The [] below depends
    // on it, since indexing a const array past its end is undefined.
    if (!checked && (!v.is_array() || v.size() != 3)) throw TemplateError("field " + name + " needs [x, y, z]");
    out = {Number(v[0], name, checked), Number(v[1], name, checked), Number(v[2], name, checked)};
}
void FieldJson::Read(const json& v, const std::string& name, bool checked, Vector4& out) {
    CheckArray(v, name, checked, 4, 4, "[x, y, z, w]");
    out = {Number(v.at(0), name, checked), Number(v.at(1), name, checked), Number(v.at(2), name, checked),
           Number(v.at(3), name, checked)};
}
void FieldJson::Read(const json& v, const std::string& name, bool checked, Color& out) {
    CheckArray(v, name, checked, 3, 4, "[r, g, b, a]");
    // Alpha is optional: [1, 0.5, 0] reads as opaque, with alpha 1. Unchecked input of more than
    // four elements also gets alpha 1, because only a size of exactly 4 supplies one.
    out = {Number(v.at(0), name, checked), Number(v.at(1), name, checked), Number(v.at(2), name, checked),
           v.size() == 4 ? Number(v[3], name, checked) : 1.0f};
}
void FieldJson::Read(const json& v, const std::string& name, bool checked, Rect& out) {
    CheckArray(v, name, checked, 4, 4, "[x, y, width, height]");
    out = {Number(v.at(0), name, checked), Number(v.at(1), name, checked), Number(v.at(2), name, checked),
           Number(v.at(3), name, checked)};
}

json FieldJson::Write(bool v) { return v; }
json FieldJson::Write(int v) { return v; }
json FieldJson::Write(unsigned v) { return v; }
json FieldJson::Write(int64_t v) { return v; }
// The library stores floating point as double, so 0.1f is written with its widened digits, about
// 0.100000001, and narrows back to the same float.
json FieldJson::Write(float v) { return v; }
json FieldJson::Write(double v) { return v; }
json FieldJson::Write(const std::string& v) { return v; }
json FieldJson::Write(const Vector2& v) { return json::array({v.x, v.y}); }
json FieldJson::Write(const Vector3& v) { return json::array({v.x, v.y, v.z}); }
json FieldJson::Write(const Vector4& v) { return json::array({v.x, v.y, v.z, v.w}); }
// Alpha is written even when it is 1, so the output has four elements whichever form was read.
json FieldJson::Write(const Color& v) { return json::array({v.r, v.g, v.b, v.a}); }
json FieldJson::Write(const Rect& v) { return json::array({v.x, v.y, v.width, v.height}); }

// Tests the list itself and not its elements; ofReferences only selects the wording of the error.
void FieldJson::CheckList(const json& v, const std::string& name, bool checked, bool ofReferences) {
    if (checked && !v.is_array()) Refuse(name, ofReferences ? "a list of objects" : "a list");
}

}  // namespace platform::engine
