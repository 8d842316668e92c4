#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/math/MathTypes.h"
#include "platform/engine/templates/TemplateContext.h"

namespace platform::engine {

// Reads a template field into `field` when the template names it; otherwise the field keeps
// its code default, as the system's edited fields do.
template <class T>
void ReadValue(const nlohmann::json& fields, const char* key, T& field) {
    if (fields.contains(key)) field = fields[key].get<T>();
}

// An enumeration field is its integer value in templates.
template <class E>
void ReadEnum(const nlohmann::json& fields, const char* key, E& field) {
    if (fields.contains(key)) field = static_cast<E>(fields[key].get<int>());
}

// A vector field is [x, y, z] in templates.
inline void ReadVector(const nlohmann::json& fields, const char* key, Vector3& field) {
    if (!fields.contains(key)) return;
    const nlohmann::json& v = fields[key];
    if (!v.is_array() || v.size() != 3) throw TemplateError(std::string("field ") + key + " needs [x, y, z]");
    field = Vector3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
}

}  // namespace platform::engine
