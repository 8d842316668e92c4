/*
 * Writes the unit's tint as a vector into the property block of the player that Init found on the
 * object; Revert takes the same path with white, and so has no effect either until that player
 * exists.
 */
#include "arena/units/GpuSkinRenderComp.h"

#include "platform/engine/scene/SceneObject.h"

namespace ArenaSLG::Comp::Base {

void GpuSkinRenderComp::Init(platform::engine::SceneObject* gameObject) {
    m_GpuSkin = gameObject ? gameObject->GetComponent<GPUSkinningPlayerMono>() : nullptr;
}

void GpuSkinRenderComp::SetMaterialMainColor(const platform::engine::Color& color) {
    GPUSkinningPlayerMono* mono = m_GpuSkin.Get();
    GPUSkinningPlayer* player = mono ? mono->Player() : nullptr;
    if (!player) return;
    player->Mpb().SetVector(kColorProperty, platform::engine::Vector4(color.r, color.g, color.b, color.a));
}

void GpuSkinRenderComp::Revert() { SetMaterialMainColor(platform::engine::Color{1, 1, 1, 1}); }

}  // namespace ArenaSLG::Comp::Base
