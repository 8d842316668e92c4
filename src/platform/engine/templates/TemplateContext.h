#pragma once
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/scene/SceneObject.h"

namespace platform::engine {

// A template that cannot be built (bad structure, unknown type, unresolved reference).
class TemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a field reader sees while one template instance is built: the tree's root and the
// components made so far, so that {"ref": "A/B"} and {"ref": "A/B", "component": "Image"}
// field values resolve to objects and components of the same instance.
class TemplateContext {
public:
    explicit TemplateContext(SceneObject* root) : root_(root) {}

    SceneObject* root() const { return root_; }
    // "" or "." is the root; "A/B" walks children by name from the root.
    SceneObject* FindObject(const std::string& path) const;
    // The component of the given registry type on the object at `path`, or nullptr.
    Component* FindComponent(const std::string& path, const std::string& typeName) const;

    static bool IsRef(const nlohmann::json& value);
    // A reference value to an object; null JSON gives nullptr; throws TemplateError for a
    // reference that names no object.
    SceneObject* ResolveObject(const nlohmann::json& value) const;
    // A reference value with "component"; throws TemplateError when it names nothing.
    Component* ResolveComponent(const nlohmann::json& value) const;
    template <class T>
    T* Resolve(const nlohmann::json& value) const {
        Component* component = ResolveComponentOrNull(value);
        if (!component) return nullptr;
        auto* found = dynamic_cast<T*>(component);
        if (!found) ThrowWrongType(value);
        return found;
    }

    // ResolveComponent, but null JSON gives nullptr.
    Component* ResolveComponentOrNull(const nlohmann::json& value) const;
    [[noreturn]] static void ThrowWrongType(const nlohmann::json& value);

    // Builder side: records a component made for the object.
    void AddMade(SceneObject* obj, const std::string& typeName, Component* component);

private:
    SceneObject* root_;
    std::map<std::pair<SceneObject*, std::string>, Component*> made_;
};

}  // namespace platform::engine
