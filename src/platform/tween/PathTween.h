#pragma once
#include <vector>

#include "platform/engine/math/MathTypes.h"
#include "platform/tween/PathMode.h"
#include "platform/tween/PathType.h"
#include "platform/tween/Tween.h"

namespace platform::engine {
class Transform;
}

namespace platform::tween {

// Moves a transform's world position along its way points at an even speed, from where it
// was when the tween began. A curved path is sampled `resolution` times per segment.
class PathTween : public Tween {
public:
    PathTween(engine::Transform* target, std::vector<engine::Vector3> path, float duration, PathType pathType,
              PathMode pathMode, int resolution);
    static std::shared_ptr<PathTween> Path(engine::Transform* target, std::vector<engine::Vector3> path, float duration,
                                           PathType pathType = PathType::Linear, PathMode pathMode = PathMode::Full3D,
                                           int resolution = 10);
    PathType pathType() const { return pathType_; }
    PathMode pathMode() const { return pathMode_; }
    // The sampled polyline, once the tween began.
    const std::vector<engine::Vector3>& samples() const { return samples_; }
    // Position on the path at progress 0..1 of its length.
    engine::Vector3 PointAt(float progress) const;

protected:
    void OnStart() override;
    void Apply(float eased, float raw) override;

private:
    void Sample(const std::vector<engine::Vector3>& waypoints);

    engine::Transform* transform_;
    std::vector<engine::Vector3> path_;
    PathType pathType_;
    PathMode pathMode_;
    int resolution_;
    std::vector<engine::Vector3> samples_;
    std::vector<float> distances_;  // along the polyline, per sample
};

}  // namespace platform::tween
