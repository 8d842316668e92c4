#pragma once
#include <functional>
#include <memory>

#include "platform/engine/math/MathTypes.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/RotateMode.h"
#include "platform/tween/Tween.h"

namespace platform::engine {
class Transform;
}

namespace platform::tween {

// A tween that repeats one loop of loopDuration seconds `loops` times (-1: forever). Each
// loop applies the ease to its own progress. The value per loop is `apply(loopIndex, p)`:
// p is the eased progress 0..1 of that loop, already reversed on the backward loops of a
// yoyo; the incremental offset is the caller's (loopIndex counts from 0).
class LoopedTween : public Tween {
public:
    using LoopApply = std::function<void(int loop, float progress)>;
    LoopedTween(float loopDuration, int loops, LoopType type, std::function<void()> onStart, LoopApply apply);

    int loops() const { return loops_; }
    LoopType loopType() const { return type_; }
    int completedLoops() const;

    // A Vector3 value from the value read at start toward `end`, looping (made and managed).
    static std::shared_ptr<LoopedTween> Vector3To(std::function<engine::Vector3()> get,
                                                  std::function<void(const engine::Vector3&)> set, engine::Vector3 end,
                                                  float loopDuration, int loops, LoopType type);
    // The transform's local rotation toward the Euler angles `end` in the rotate mode (Fast:
    // the shortest way on each axis; the Add modes turn by `end` about world or local axes).
    static std::shared_ptr<LoopedTween> LocalRotate(engine::Transform* t, engine::Vector3 end, float loopDuration,
                                                    int loops, LoopType type, RotateMode mode = RotateMode::Fast);

protected:
    void OnStart() override;
    void Apply(float eased, float raw) override;

private:
    float loopDuration_;
    int loops_;
    LoopType type_;
    std::function<void()> onStart_;
    LoopApply apply_;
};

}  // namespace platform::tween
