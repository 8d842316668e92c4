#pragma once
#include "arena/skinning/GPUSkinningPlayerMono.h"
#include "arena/units/IRenderComp.h"
#include "arena/units/IUnitComp.h"
#include "arena/units/UnitCompDefine.h"
#include "platform/engine/scene/Ref.h"

namespace ArenaSLG::Comp::Base {

// Tints a unit through its baked-animation player's property block; the player hands the
// block to the renderer each rendered frame.
class GpuSkinRenderComp : public IRenderComp, public IUnitComp {
public:
    static constexpr const char* kColorProperty = "_Color";

    int CompName() const override { return UnitCompDefine::RenderComp; }
    // Reverts the tint.
    void Dispose() override { Revert(); }

    void Init(platform::engine::SceneObject* gameObject) override;
    // Nothing while the player is not set up yet (it is made on the unit's first frame).
    void SetMaterialMainColor(const platform::engine::Color& color) override;
    // Back to white.
    void Revert() override;

    platform::engine::Ref<GPUSkinningPlayerMono> m_GpuSkin;
};

}  // namespace ArenaSLG::Comp::Base
