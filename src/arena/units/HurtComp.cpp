/*
 * Keeps the hurt window as three points on one time line: the current time, the show time and the
 * end. SetHurt places them from real time, and Update then moves only the current time on by the
 * frame's deltaTime. When it reaches the end, both flags drop and the next hit can open a new
 * window.
 */
#include "arena/units/HurtComp.h"

#include <cmath>
#include <limits>

#include "arena/units/GpuSkinRenderComp.h"
#include "arena/units/UnitCompManager.h"
#include "platform/engine/EngineState.h"

namespace ArenaSLG::FunComp::Func {

void HurtComp::Init(IUnitCompHost* unit) {
    AbsFunComp::Init(unit);
    // Looked up once, so the render component has to be in the manager before this runs; otherwise
    // Dispose has no tint to revert.
    mRenderComp = unit ? unit->CompManager().UnitRenderComp() : nullptr;
}

void HurtComp::SetHurt(bool isHurt, float startEffectTimer, bool IsReCalcTime) {
    if (!IsEnable) return;
    const float now = platform::engine::Time::realtimeSinceStartup();
    if (!mIsHurt) {
        mIsHurt = isHurt;
        mCurrentTimer = now;
        mLastTimer = now + mHurtTimer;
        // Only an exact zero raises the flag at once. A hit at 10 s with a delay of 0.1 raises it
        // at 10.1 and ends at 10.3.
        if (std::fabs(startEffectTimer) < std::numeric_limits<float>::denorm_min()) mIsShowEffect = true;
        else mShowTimer = now + startEffectTimer;
    } else if (IsReCalcTime) {
        // A recalc moves the end but leaves mShowTimer alone, so the first hit's delay still
        // counts.
        mCurrentTimer = now;
        mLastTimer = now + mHurtTimer;
    }
}

void HurtComp::Update(float deltaTime) {
    if (!IsEnable || !mIsHurt) return;
    mCurrentTimer += deltaTime;
    // The end is tested first, so a delay of 0.3 or more closes the window without raising the
    // flag, unless a recalc has extended it.
    if (mCurrentTimer >= mLastTimer) {
        mIsHurt = false;
        mIsShowEffect = false;
    } else if (!mIsShowEffect && mCurrentTimer >= mShowTimer) {
        mIsShowEffect = true;
    }
}

void HurtComp::Dispose() {
    if (mRenderComp) mRenderComp->Revert();
}

}  // namespace ArenaSLG::FunComp::Func
