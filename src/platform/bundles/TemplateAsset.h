#pragma once
#include <memory>
#include <string>

#include "platform/engine/templates/AssetObject.h"
#include "platform/engine/templates/Template.h"

namespace platform::bundles {

// An object template of a bundle: the engine's JSON object tree. Instantiate builds a new,
// independent copy named like the template's root.
class TemplateAsset : public engine::AssetObject {
public:
    TemplateAsset(std::string name, std::shared_ptr<engine::Template> tree)
        : AssetObject(std::move(name)), template_(std::move(tree)) {}
    const engine::Template& tree() const { return *template_; }
    engine::SceneObject* Instantiate(engine::Transform* parent = nullptr) const {
        return template_->Instantiate(parent);
    }

private:
    std::shared_ptr<engine::Template> template_;
};

}  // namespace platform::bundles
