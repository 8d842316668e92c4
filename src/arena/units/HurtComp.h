#pragma once
#include <memory>

#include "arena/units/AbsFunComp.h"
#include "arena/units/IUnitUpdateTicker.h"
#include "arena/units/UnitCompDefine.h"

namespace ArenaSLG::Comp::Base {
class GpuSkinRenderComp;
}

namespace ArenaSLG::FunComp::Func {

// A unit's hurt window: a hit opens it for mHurtTimer seconds and raises the show flag after
// the hit's delay. Nothing is drawn from it.
class HurtComp : public AbsFunComp, public Comp::IUnitUpdateTicker {
public:
    static constexpr float mHurtTimer = 0.3f;

    int CompName() const override { return UnitCompDefine::HurtComp; }
    // Binds the unit and its render component.
    void Init(IUnitCompHost* unit) override;
    // Opens the window on real time (nothing while disabled); inside a window only a recalc
    // restarts it.
    void SetHurt(bool isHurt, float startEffectTimer, bool IsReCalcTime);
    // Advances the window by frame time.
    void Update(float deltaTime) override;
    void SetHurtEffect(bool /*isHurt*/) {}
    // Reverts the unit's tint.
    void Dispose() override;

    std::shared_ptr<Comp::Base::GpuSkinRenderComp> mRenderComp;
    bool IsEnable = true;
    bool mIsHurt = false;
    bool mIsShowEffect = false;
    float mCurrentTimer = -1;
    float mShowTimer = -1;
    float mLastTimer = -1;
};

}  // namespace ArenaSLG::FunComp::Func
