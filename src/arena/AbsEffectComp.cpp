/*
 * Advances the effects in mDist and drops finished ones; Remove only marks an effect, and the next
 * Update erases it.
 */
#include "arena/AbsEffectComp.h"

namespace ArenaSLG::Comp {

void AbsEffectComp::Update(float deltaTime) {
    for (auto& [id, effect] : mDist) {
        if (effect.isDestroy) {
            // Ids are collected and erased after the loop, because erasing the current entry would
            // invalidate the iterator.
            mWaitingRemoveList.push_back(id);
        } else if (effect.Update(deltaTime)) {
            effect.Destroy();
            mWaitingRemoveList.push_back(id);
        }
    }
    for (int id : mWaitingRemoveList) mDist.erase(id);
    mWaitingRemoveList.clear();
}

void AbsEffectComp::Remove(int id) {
    auto it = mDist.find(id);
    if (it != mDist.end()) it->second.isDestroy = true;
}

void AbsEffectComp::Dispose() {
    for (auto& [id, effect] : mDist) effect.Destroy();
    mDist.clear();
}

}  // namespace ArenaSLG::Comp
