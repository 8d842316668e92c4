/*
 * Repeats one eased loop inside a tween whose duration covers all the loops. Apply turns the
 * elapsed time into a loop index and a progress within that loop, and hands both to a callback
 * that computes and sets the value. The two factories build such callbacks: the start callback
 * records the starting value in storage shared with the apply callback, so it has to run first.
 * Both add the tween to the manager before returning it.
 */
#include "platform/tween/LoopedTween.h"

#include <cmath>
#include <limits>

#include "platform/engine/scene/Transform.h"
#include "platform/tween/TweenManager.h"

namespace platform::tween {

namespace {
// A negative count gives an infinite duration and 0 counts as one loop; the constructor normalises
// loops_ by the same rule.
float TotalDuration(float loopDuration, int loops) {
    if (loops < 0) return std::numeric_limits<float>::infinity();
    return loopDuration * static_cast<float>(loops < 1 ? 1 : loops);
}

// The way from a to b on one axis that never turns more than half a circle.
float ShortestTurn(float from, float to) {
    // fmod keeps the sign of the difference, hence a correction each way: 350 to 10 gives -340,
    // then +20. A half turn keeps its direction.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}
}  // namespace

LoopedTween::LoopedTween(float loopDuration, int loops, LoopType type, std::function<void()> onStart, LoopApply apply)
    : Tween(TotalDuration(loopDuration < 0 ? 0 : loopDuration, loops)),
      loopDuration_(loopDuration < 0 ? 0 : loopDuration),
      loops_(loops < 0 ? -1 : (loops < 1 ? 1 : loops)),
      type_(type),
      onStart_(std::move(onStart)),
      apply_(std::move(apply)) {}

int LoopedTween::completedLoops() const {
    if (loopDuration_ <= 0 || !std::isfinite(elapsed_)) return 0;
    return static_cast<int>(std::floor(elapsed_ / loopDuration_));
}

void LoopedTween::OnStart() {
    if (onStart_) onStart_();
}

void LoopedTween::Apply(float /*eased*/, float /*raw*/) {
    int loop = 0;
    float local = 1;
    const bool ended = std::isfinite(duration_) && elapsed_ >= duration_;
    if (ended) {
        // At the exact end, floor would name a loop too many: three loops of 2 s at 6 s would give
        // loop 3 at progress 0. Staying on loop 2 with local at 1 finishes on the end value.
        loop = loops_ - 1;
    } else if (loopDuration_ > 0 && std::isfinite(elapsed_)) {
        loop = static_cast<int>(std::floor(elapsed_ / loopDuration_));
        local = (elapsed_ - static_cast<float>(loop) * loopDuration_) / loopDuration_;
    }
    float p = EasedAt(local);
    // Reversal comes after easing, so odd loops retrace the eased values from the end; a yoyo with
    // an even loop count finishes at its start value.
    if (type_ == LoopType::Yoyo && loop % 2 == 1) p = 1 - p;
    apply_(loop, p);
}

std::shared_ptr<LoopedTween> LoopedTween::Vector3To(std::function<engine::Vector3()> get,
                                                    std::function<void(const engine::Vector3&)> set,
                                                    engine::Vector3 end, float loopDuration, int loops, LoopType type) {
    // Shared between the two lambdas, since the value is read when the tween starts, not when it
    // is made.
    auto from = std::make_shared<engine::Vector3>(0);
    auto tween = std::make_shared<LoopedTween>(
        loopDuration, loops, type, [from, get] { *from = get(); },
        [from, set, end, type](int loop, float p) {
            const engine::Vector3 change = end - *from;
            // Each earlier loop adds one whole change: from 0 to 10, loop 2 at p = 0.5 gives 10 *
            // 2.5 = 25.
            const float base = type == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
            set(*from + change * (base + p));
        });
    TweenManager::Instance().Add(tween);
    return tween;
}

std::shared_ptr<LoopedTween> LoopedTween::LocalRotate(engine::Transform* t, engine::Vector3 end, float loopDuration,
                                                      int loops, LoopType type, RotateMode mode) {
    struct Start {
        engine::Vector3 euler{0, 0, 0};
        engine::Vector3 turn{0, 0, 0};
        engine::Quaternion rotation{1, 0, 0, 0};
    };
    auto start = std::make_shared<Start>();
    auto tween = std::make_shared<LoopedTween>(
        loopDuration, loops, type,
        [t, start, end, mode] {
            start->euler = t->localEulerAngles();
            start->rotation = t->localRotation();
            // Outside Fast the plain difference is kept, so going from 0 to 720 makes two full
            // turns.
            for (int i = 0; i < 3; ++i)
                start->turn[i] =
                    mode == RotateMode::Fast ? ShortestTurn(start->euler[i], end[i]) : end[i] - start->euler[i];
        },
        [t, start, end, type, mode](int loop, float p) {
            const float f = (type == LoopType::Incremental ? static_cast<float>(loop) : 0.0f) + p;
            switch (mode) {
                // Quaternion order picks the axes: with the turn on the left it acts about the
                // parent's axes, on the right about the transform's own. Both build on the
                // recorded rotation, so repeated calls do not accumulate.
                case RotateMode::WorldAxisAdd:
                    t->SetLocalRotation(engine::math::Euler(end * f) * start->rotation);
                    break;
                case RotateMode::LocalAxisAdd:
                    t->SetLocalRotation(start->rotation * engine::math::Euler(end * f));
                    break;
                default: t->SetLocalEulerAngles(start->euler + start->turn * f); break;
            }
        });
    tween->SetTarget(t);
    TweenManager::Instance().Add(tween);
    return tween;
}

}  // namespace platform::tween
