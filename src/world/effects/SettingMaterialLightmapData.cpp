/*
 * Gives each listed renderer its own lightmap vector on enabling and puts the common texture on
 * its shared material.
 */
#include "world/effects/SettingMaterialLightmapData.h"

void SettingMaterialLightmapData::OnEnable() {
    if (!m_RendererInfo || !m_LightMaps) return;
    if (!block) block.emplace();
    for (const RendererInfo& info : *m_RendererInfo) {
        platform::engine::MeshRenderer* renderer = info.renderer.Get();
        if (!renderer) continue;
        // Reading the renderer's current block first keeps its other properties through the write
        // back.
        renderer->GetPropertyBlock(*block);
        block->SetVector("_LightmapUV", info.lightmapData);
        renderer->SetPropertyBlock(*block);
        if (renderer->sharedMaterial) renderer->sharedMaterial->SetTexture("_CustomLightmap", m_LightMaps);
    }
}

void SettingMaterialLightmapData::OnDisable() { block.reset(); }
