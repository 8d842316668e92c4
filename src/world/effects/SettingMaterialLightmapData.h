#pragma once
#include <optional>
#include <vector>

#include "platform/engine/math/MathTypes.h"
#include "platform/engine/render/MaterialPropertyBlock.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"

// Custom lightmaps: one lightmap texture on the renderers' shared materials, each renderer's
// own scale and offset in its property block, so the renderers keep sharing their material.
class SettingMaterialLightmapData : public platform::engine::Component {
public:
    struct RendererInfo {
        platform::engine::Ref<platform::engine::MeshRenderer> renderer;
        // Lightmap scale x, y and offset x, y.
        platform::engine::Vector4 lightmapData{1, 1, 0, 0};
    };

    std::optional<std::vector<RendererInfo>> m_RendererInfo;
    platform::engine::TexturePtr m_LightMaps;

    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("m_LightMaps", &SettingMaterialLightmapData::m_LightMaps, Template | Copy);
        d.Custom("m_RendererInfo", Template | Copy);
    }
    std::optional<platform::engine::MaterialPropertyBlock> block;

    void OnEnable() override;
    void OnDisable() override;
};
