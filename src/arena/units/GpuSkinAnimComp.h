#pragma once
#include "arena/skinning/GPUSkinningPlayerMono.h"
#include "arena/units/IAnimComp.h"
#include "arena/units/IUnitComp.h"
#include "arena/units/UnitCompDefine.h"
#include "platform/engine/scene/Ref.h"

namespace ArenaSLG::Comp::Base {

// A unit's animation over the baked-animation player of its object: clips by index.
class GpuSkinAnimComp : public IAnimComp, public IUnitComp {
public:
    int CompName() const override { return UnitCompDefine::AnimComp; }
    void Dispose() override {}

    void Init(platform::engine::SceneObject* gameObject) override;
    // Every unit model carries the same six clips.
    int GetAnimCount() override { return 6; }
    // Not offered: throws UnitCompError.
    int GetAnimName(const std::string& name) override;
    // Individual difference on, then the clip by index (the player's restart rules; an index
    // outside the clips does nothing). Speed and blend are not used.
    void Play(int animID, float speed, float blendTimer) override;
    void Stop() override {}

    platform::engine::Ref<GPUSkinningPlayerMono> m_GpuSkin;
};

}  // namespace ArenaSLG::Comp::Base
