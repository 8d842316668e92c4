#pragma once
#include <vector>

#include "platform/engine/render/Material.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/SkinnedMeshRenderer.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"

// Puts a model's planar shadow at the model's height: "_ShadowPostion" on the materials of its
// skinned meshes and of the effects named in the template.
class ModelManager : public platform::engine::Component {
public:
    std::vector<platform::engine::MaterialPtr> mats;
    std::vector<platform::engine::Ref<platform::engine::SkinnedMeshRenderer>> smrs;
    float Position = 0;
    float ShadowPositionOffset = 0;
    std::vector<platform::engine::Ref<platform::engine::ParticleSystem>> SetEffectMats;

    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("ShadowPositionOffset", &ModelManager::ShadowPositionOffset, Template | Copy);
        d.Field("SetEffectMats", &ModelManager::SetEffectMats, Template | Copy);
    }

    void Start() override;
    void OnDestroy() override;
};
