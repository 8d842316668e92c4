/*
 * Starts clips on the GPUSkinningPlayerMono that Init finds on the unit's object and holds in a
 * Ref, which Play reads again on each call and does nothing when it yields no player.
 */
#include "arena/units/GpuSkinAnimComp.h"

#include "arena/units/UnitCompError.h"
#include "platform/engine/scene/SceneObject.h"

namespace ArenaSLG::Comp::Base {

void GpuSkinAnimComp::Init(platform::engine::SceneObject* gameObject) {
    m_GpuSkin = gameObject ? gameObject->GetComponent<GPUSkinningPlayerMono>() : nullptr;
}

int GpuSkinAnimComp::GetAnimName(const std::string& name) {
    throw UnitCompError("GpuSkinAnimComp.GetAnimName is not implemented (asked for \"" + name + "\")");
}

void GpuSkinAnimComp::Play(int animID, float /*speed*/, float /*blendTimer*/) {
    GPUSkinningPlayerMono* player = m_GpuSkin.Get();
    if (!player) return;
    // Set before the clip starts, so the player already has it on when PlayAni runs.
    player->SetIndividualDifferenceEnabled(true);
    player->PlayAni(animID);
}

}  // namespace ArenaSLG::Comp::Base
