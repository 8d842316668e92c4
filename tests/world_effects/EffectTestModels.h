/*
 * Builds small skinned models in the scene for the effect tests. MakeModel creates a root with one
 * child object per mesh and fills the slots with materials from TexturedMaterial, so every slot
 * has its own material and texture to compare by identity.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/render/Material.h"
#include "platform/engine/render/SkinnedMeshRenderer.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"

namespace effecttest {

using platform::engine::Material;
using platform::engine::MaterialPtr;
using platform::engine::SceneObject;
using platform::engine::SkinnedMeshRenderer;

// A material whose main texture is a small texture of the given name.
inline MaterialPtr TexturedMaterial(const std::string& name) {
    auto m = std::make_shared<Material>("Char/Body", name);
    auto tex = std::make_shared<platform::engine::Texture2D>(4, 4);
    // The names tell slots apart: mesh 0, slot 1 has material "m0_1" and texture "m0_1_tex".
    tex->SetName(name + "_tex");
    m->SetMainTexture(tex);
    return m;
}

// A model root whose direct children carry skinned meshes with `materialsPerMesh` materials.
struct Model {
    // These pointers do not own the scene objects and dangle once those are destroyed.
    SceneObject* root = nullptr;
    std::vector<SkinnedMeshRenderer*> meshes;
};

inline Model MakeModel(int meshCount, int materialsPerMesh, const std::string& name = "model") {
    Model model;
    model.root = SceneObject::Create(name);
    for (int i = 0; i < meshCount; ++i) {
        SceneObject* part = SceneObject::Create("part" + std::to_string(i));
        // Passing false keeps the local placement instead of the world one, so the part follows
        // the root directly.
        part->transform().SetParent(&model.root->transform(), false);
        auto* renderer = part->AddComponent<SkinnedMeshRenderer>();
        std::vector<MaterialPtr> materials;
        for (int k = 0; k < materialsPerMesh; ++k)
            materials.push_back(TexturedMaterial("m" + std::to_string(i) + "_" + std::to_string(k)));
        renderer->SetSharedMaterials(materials);
        model.meshes.push_back(renderer);
    }
    return model;
}

}  // namespace effecttest
