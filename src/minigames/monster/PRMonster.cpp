/*
 * Walks a monster toward its target in one of three states: alive, dying or parked. A dying one
 * finishes its slide before Park reports it, and a parked one ignores updates until _waitReUse is
 * cleared.
 */
#include "minigames/monster/PRMonster.h"

#include <glm/geometric.hpp>

#include "platform/engine/EngineState.h"
#include "platform/engine/scene/Transform.h"

namespace PR {

namespace {
// Takes a one-shot callback out before running it, so the callback may set the next one.
void RunOnce(PRMonster::Callback& slot) {
    PRMonster::Callback callback = std::move(slot);
    // A moved-from std::function has an unspecified state, so the slot is emptied explicitly.
    slot = nullptr;
    if (callback) callback();
}
}  // namespace

// The zero vector stands for no target, so the local origin cannot be a destination.
bool PRMonster::HasTarget() const { return _targetPos != platform::engine::Vector3(0, 0, 0); }

bool PRMonster::AtTarget() const { return glm::distance(transform().localPosition(), _targetPos) < kArrived; }

void PRMonster::StepTowardTarget() {
    auto& t = transform();
    t.SetLocalPosition(platform::engine::math::MoveTowards(t.localPosition(), _targetPos,
                                                           _moveSpeed * platform::engine::Time::deltaTime()));
}

void PRMonster::Update() {
    if (_waitReUse) return;
    if (_die) {
        if (HasTarget() && !AtTarget()) StepTowardTarget();
        else Park();
        return;
    }
    WalkAlive();
}

void PRMonster::Park() {
    _waitReUse = true;
    RunOnce(_dieCallBack);
}

void PRMonster::WalkAlive() {
    if (!HasTarget() || AtTarget()) return;
    StepTowardTarget();
    // The attack line is reached by falling z; RunOnce empties the slot, so later frames stay
    // silent.
    if (transform().localPosition().z <= _attackPosZ) RunOnce(_moveCallBack);
}

}  // namespace PR
