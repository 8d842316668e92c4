#pragma once
#include <vector>

#include "platform/engine/render/Material.h"
#include "platform/engine/render/SkinnedMeshRenderer.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"

namespace platform::engine {
class SceneObject;
}

// Swaps a model's skinned meshes to copies of one material (keeping each mesh's main
// texture) and runs a progress value from min to max over a time; the subclasses say what the
// progress drives.
class ChangeMaterial_BaseComponent : public platform::engine::Component {
public:
    struct SkinnedMeshInfo {
        platform::engine::Ref<platform::engine::SkinnedMeshRenderer> mesh;
        std::vector<platform::engine::MaterialPtr> initMaterials;
    };

    float minValue = 0;
    float maxValue = 0;
    float curValue = 0;
    float lastValue = 0;
    float totalTime = 0;
    float curTime = 0;
    platform::engine::MaterialPtr mMaterial;
    std::vector<SkinnedMeshInfo> mMeshInfoList;

    // The look to apply; the progress values and the recorded meshes belong to one run.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("mMaterial", &ChangeMaterial_BaseComponent::mMaterial, Authored);
    }

    bool IsChangeMaterial() const { return isChangeMaterial_; }

    // Records the skinned mesh renderer of every direct child of the target, with its materials.
    void RefreshTargetMeshRenderers(platform::engine::SceneObject* target);
    void SetMaterial(platform::engine::MaterialPtr material) { mMaterial = std::move(material); }
    void ChangeMaterial();
    void ResetMaterial();
    virtual void SetProgress(float value);
    virtual void ChangeMaterialComplete();

    void Awake() override;
    void Update() override;

protected:
    // PlayDead / PlayPetrify.
    void Play(bool isGradualChange, float min, float max, float time);
    // Writes the float to every current material of every recorded renderer.
    void SetFloatOnMeshes(const char* property, float value);

private:
    bool isChangeMaterial_ = false;
};
