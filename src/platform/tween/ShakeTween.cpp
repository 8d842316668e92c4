/*
 * Shakes a local position by walking through a list of offsets worked out in advance. OnStart
 * stores the resting position and fills offsets_; Apply only interpolates between neighbouring
 * keys and adds the result to start_. Since each step is written from start_, offsets do not pile
 * up, but other changes to the local position during the shake are overwritten.
 */
#include "platform/tween/ShakeTween.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene/Transform.h"
#include "platform/tween/TweenManager.h"

namespace platform::tween {

ShakeTween::ShakeTween(engine::Transform* target, float duration, engine::Vector3 strength, int vibrato,
                       float randomness, bool snapping, bool fadeOut, uint32_t seed)
    : Tween(duration),
      transform_(target),
      strength_(strength),
      vibrato_(vibrato),
      randomness_(randomness),
      snapping_(snapping),
      fadeOut_(fadeOut),
      random_(seed) {
    SetTarget(target);
    SetEase(Ease::Linear);
}

// Uses one strength for all three axes and leaves the seed at its default, so two calls with equal
// arguments shake through the same offsets.
std::shared_ptr<ShakeTween> ShakeTween::ShakePosition(engine::Transform* target, float duration, float strength,
                                                      int vibrato, float randomness, bool snapping, bool fadeOut) {
    auto t = std::make_shared<ShakeTween>(target, duration, engine::Vector3(strength), vibrato, randomness, snapping,
                                          fadeOut);
    TweenManager::Instance().Add(t);
    return t;
}

void ShakeTween::MakeOffsets() {
    // At least two keys: one swing and the closing zero. Vibrato 10 over 0.5 seconds gives 5 keys,
    // of which 4 are swings.
    const int swings = std::max(2, static_cast<int>(std::lround(vibrato_ * std::max(duration_, 0.0f))));
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    const float maxTurn = glm::radians(std::clamp(randomness_, 0.0f, 180.0f));
    // The small shift keeps a draw of all zeros from reaching normalize, which has no direction to
    // return for it.
    glm::vec3 dir = glm::normalize(glm::vec3(unit(random_), unit(random_), unit(random_)) + glm::vec3(1e-3f));
    offsets_.clear();
    for (int i = 0; i < swings - 1; ++i) {
        // Swing back through the centre, turned by a random angle about a random axis.
        glm::vec3 axis = glm::vec3(unit(random_), unit(random_), unit(random_)) + glm::vec3(1e-3f);
        // The turn lies between -maxTurn and +maxTurn. With randomness 0 each swing is the exact
        // reverse of the last.
        dir = glm::angleAxis(unit(random_) * maxTurn, glm::normalize(axis)) * -dir;
        // With 5 keys the swings are scaled by 1, 0.75, 0.5 and 0.25 before the final zero.
        const float fade = fadeOut_ ? 1.0f - static_cast<float>(i) / static_cast<float>(swings - 1) : 1.0f;
        glm::vec3 offset = dir * strength_ * fade;
        // Rounding comes after the fade, so a late swing of 0.4 on an axis becomes 0.
        if (snapping_) offset = glm::round(offset);
        offsets_.push_back(offset);
    }
    offsets_.push_back({0, 0, 0});
}

void ShakeTween::OnStart() {
    start_ = transform_->localPosition();
    MakeOffsets();
}

void ShakeTween::Apply(float, float raw) {
    if (offsets_.empty()) return;
    // Key k sits at progress (k + 1) / n; the start (progress 0) is the centre.
    const float n = static_cast<float>(offsets_.size());
    // With 5 keys, raw 0.5 gives at = 2.5 and k = 2, halfway from key 1 to key 2. At raw 1, k is
    // held at 4 and f becomes 1, which lands on the closing zero.
    const float at = std::clamp(raw, 0.0f, 1.0f) * n;
    const int k = std::min(static_cast<int>(at), static_cast<int>(offsets_.size()) - 1);
    const glm::vec3 from = k == 0 ? glm::vec3(0) : offsets_[k - 1];
    const glm::vec3 to = offsets_[k];
    const float f = std::clamp(at - static_cast<float>(k), 0.0f, 1.0f);
    transform_->SetLocalPosition(start_ + from + (to - from) * f);
}

}  // namespace platform::tween
