#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "platform/engine/math/MathTypes.h"
#include "platform/tween/Tween.h"

namespace platform::engine {
class Transform;
}

namespace platform::tween {

// Shakes a transform's local position around where it was when the tween began, `vibrato`
// times per second of duration, each swing turned from the last by up to `randomness`
// degrees, and ends back at that position. With fadeOut the swings shrink to nothing
// towards the end; with snapping the offsets are whole units. Seedable for tests.
class ShakeTween : public Tween {
public:
    ShakeTween(engine::Transform* target, float duration, engine::Vector3 strength, int vibrato, float randomness,
               bool snapping, bool fadeOut, uint32_t seed = 5489u);
    // Makes the tween and hands it to the current engine's tween manager.
    static std::shared_ptr<ShakeTween> ShakePosition(engine::Transform* target, float duration, float strength,
                                                     int vibrato = 10, float randomness = 90, bool snapping = false,
                                                     bool fadeOut = true);
    const std::vector<engine::Vector3>& offsets() const { return offsets_; }

protected:
    void OnStart() override;
    void Apply(float eased, float raw) override;

private:
    void MakeOffsets();

    engine::Transform* transform_;
    engine::Vector3 strength_;
    int vibrato_;
    float randomness_;
    bool snapping_;
    bool fadeOut_;
    std::mt19937 random_;
    engine::Vector3 start_{0, 0, 0};
    std::vector<engine::Vector3> offsets_;  // key offsets, evenly spread; the last is zero
};

}  // namespace platform::tween
