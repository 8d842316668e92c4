/*
 * Steers a bullet toward its monster each frame until the gap is below the radius. Both positions
 * are local ones, so the two transforms need a common parent space to meet.
 */
#include "minigames/monster/PRBullet.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/engine/EngineState.h"
#include "platform/engine/math/LookRotation.h"

namespace PR {

using platform::engine::Vector3;

void PRBullet::SetBulletRotate() {
    auto* monster = _monsterTrans.Get();
    if (!monster) return;
    auto& t = transform();
    t.SetLocalRotation(Game::LookRotation(monster->localPosition() - t.localPosition()));
}

void PRBullet::Update() {
    if (_isEnd) return;
    auto* monster = _monsterTrans.Get();
    if (!monster) return;
    auto& t = transform();
    const Vector3 target = monster->localPosition();
    if (glm::distance(t.localPosition(), target) < _bulletRadius) {
        _isEnd = true;
        // The end flag is already set and the callback is run from a copy, so it may reset the
        // bullet or replace itself.
        if (Callback callback = _bulletEndCallBack) callback();
        return;
    }
    const float dt = platform::engine::Time::deltaTime();
    t.SetLocalPosition(platform::engine::math::MoveTowards(t.localPosition(), target, m_moveSpeed * dt));
    const Vector3 offset = target - t.localPosition();
    if (offset == Vector3(0, 0, 0)) return;
    // Capped at a full turn: 50 * 0.01 gives 0.5, 50 * 0.04 gives 2 and becomes 1.
    const float factor = std::clamp(_rotateSpeed * dt, 0.0f, 1.0f);
    t.SetLocalRotation(glm::slerp(t.localRotation(), Game::LookRotation(offset), factor));
}

}  // namespace PR
