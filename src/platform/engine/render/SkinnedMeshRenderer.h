#pragma once
#include <memory>
#include <vector>

#include "platform/engine/render/Material.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/templates/FieldUse.h"

namespace platform::engine {

// A renderer of a skinned mesh with one material per sub-mesh. `materials()` gives the
// renderer its own instances (copies of the shared ones, made once), so changing them touches
// no other renderer; `SetMaterials` puts the given materials in as they are.
class SkinnedMeshRenderer : public Renderer {
public:
    MeshPtr sharedMesh;

    // Templates give the shared materials (as "materials"); copies carry them and the mesh.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("sharedMesh", &SkinnedMeshRenderer::sharedMesh, Copy);
        d.Property("materials", &SkinnedMeshRenderer::sharedMaterials, &SkinnedMeshRenderer::SetSharedMaterials,
                   Template | Copy);
    }

    const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<MaterialPtr> m) {
        materials_ = std::move(m);
        instanced_ = false;
    }
    const std::vector<MaterialPtr>& materials() {
        if (!instanced_) {
            for (auto& m : materials_) {
                if (!m) continue;
                m = std::make_shared<Material>(*m);
                m->name += " (Instance)";
            }
            instanced_ = true;
        }
        return materials_;
    }
    void SetMaterials(std::vector<MaterialPtr> m) {
        materials_ = std::move(m);
        instanced_ = true;
    }
    // The first material (instanced like `materials()`), nullptr when there is none.
    Material* material() {
        const auto& all = materials();
        return all.empty() ? nullptr : all.front().get();
    }

private:
    std::vector<MaterialPtr> materials_;
    bool instanced_ = false;
};

}  // namespace platform::engine
