#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/engine/scene/SceneObject.h"

namespace platform::engine {

// A scene-object tree described in JSON (format: TEMPLATES.md), built through the
// ComponentRegistry. Each Instantiate builds an independent tree.
class Template {
public:
    // nullptr (with an error log line) when the text is not a JSON object tree.
    static std::shared_ptr<Template> Parse(const std::string& text, const std::string& name = "template");
    static std::shared_ptr<Template> FromJson(nlohmann::json tree, const std::string& name = "template");

    // Builds the tree inactive, makes every component, reads every field, then puts it under
    // `parent` (nullptr: the active scene's root) and activates it, so Awake and OnEnable see
    // the fields. On any failure: an error log line, nothing left behind, nullptr.
    SceneObject* Instantiate(Transform* parent = nullptr) const;

    const std::string& name() const { return name_; }
    const nlohmann::json& tree() const { return *tree_; }
    // The root's "name", or `fallback` when it has none.
    std::string RootName(const std::string& fallback) const;

private:
    struct Key {};  // only FromJson makes templates

public:
    Template(Key, nlohmann::json tree, std::string name);

private:
    std::shared_ptr<const nlohmann::json> tree_;
    std::string name_;
};

}  // namespace platform::engine
