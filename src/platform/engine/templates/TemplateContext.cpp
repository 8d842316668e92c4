/*
 * Turns the reference values in a template's fields into objects and components of the instance
 * being built. A path is walked from the root by child names, and a component is then looked up by
 * object and type name in the map AddMade fills, so it must be recorded before a reference to it
 * can resolve. The Find methods answer nullptr for a miss; the Resolve methods turn that miss into
 * a TemplateError.
 */
#include "platform/engine/templates/TemplateContext.h"

#include <nlohmann/json.hpp>
#include <sstream>

namespace platform::engine {

SceneObject* TemplateContext::FindObject(const std::string& path) const {
    if (!root_) return nullptr;
    if (path.empty() || path == ".") return root_;
    SceneObject* current = root_;
    std::stringstream parts(path);
    std::string name;
    while (std::getline(parts, name, '/')) {
        // Empty parts are skipped: "/A//B" walks like "A/B", and "/" alone ends at the root.
        if (name.empty()) continue;
        SceneObject* next = nullptr;
        for (Transform* child : current->transform().children())
            if (child->sceneObject()->name() == name) {
                // The first child of that name wins and the walk does not backtrack, so a later
                // sibling of the same name cannot be reached.
                next = child->sceneObject();
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return current;
}

Component* TemplateContext::FindComponent(const std::string& path, const std::string& typeName) const {
    SceneObject* obj = FindObject(path);
    if (!obj) return nullptr;
    auto it = made_.find({obj, typeName});
    if (it != made_.end()) return it->second;
    // The transform comes from the object itself, so it resolves without having been recorded.
    if (typeName == "Transform") return &obj->transform();
    return nullptr;
}

bool TemplateContext::IsRef(const nlohmann::json& value) {
    return value.is_object() && value.contains("ref") && value["ref"].is_string();
}

SceneObject* TemplateContext::ResolveObject(const nlohmann::json& value) const {
    if (value.is_null()) return nullptr;
    if (!IsRef(value)) throw TemplateError("template field is not a reference: " + value.dump());
    const std::string path = value["ref"].get<std::string>();
    SceneObject* obj = FindObject(path);
    if (!obj) throw TemplateError("template reference to a missing object: " + path);
    return obj;
}

Component* TemplateContext::ResolveComponent(const nlohmann::json& value) const {
    if (value.is_null()) return nullptr;
    // Order matters: operator[] on const JSON requires the key to exist, so contains is tested
    // first.
    if (!IsRef(value) || !value.contains("component") || !value["component"].is_string())
        throw TemplateError("template field is not a component reference: " + value.dump());
    const std::string path = value["ref"].get<std::string>();
    const std::string type = value["component"].get<std::string>();
    Component* c = FindComponent(path, type);
    if (!c) throw TemplateError("template reference to a missing component: " + path + " " + type);
    return c;
}

void TemplateContext::AddMade(SceneObject* obj, const std::string& typeName, Component* component) {
    // emplace keeps an existing entry, so with two components of one type on an object, references
    // reach the first recorded.
    made_.emplace(std::make_pair(obj, typeName), component);
}

}  // namespace platform::engine

namespace platform::engine {

Component* TemplateContext::ResolveComponentOrNull(const nlohmann::json& value) const {
    if (value.is_null()) return nullptr;
    return ResolveComponent(value);
}

void TemplateContext::ThrowWrongType(const nlohmann::json& value) {
    throw TemplateError("template reference of the wrong type: " + value.dump());
}

}  // namespace platform::engine
