#pragma once
#include <nlohmann/json.hpp>

namespace platform::engine {

// Reads a template field into `field` when the template names it; otherwise the field keeps
// its code default, as the system's edited fields do.
template <class T>
void ReadValue(const nlohmann::json& fields, const char* key, T& field) {
    if (fields.contains(key)) field = fields[key].get<T>();
}

}  // namespace platform::engine
