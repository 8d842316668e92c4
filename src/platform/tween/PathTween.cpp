/*
 * Moves a transform along a polyline by distance travelled, so long and short segments are crossed
 * at the same speed. OnStart puts the transform's position of that moment in front of the path and
 * lets Sample build the points and their running lengths; from then on each Apply asks PointAt for
 * a position. samples_ and distances_ are filled together and must keep the same size, because
 * PointAt uses one index for both.
 */
#include "platform/tween/PathTween.h"

#include <algorithm>

#include "platform/engine/scene/Transform.h"
#include "platform/tween/TweenManager.h"

namespace platform::tween {

namespace {
engine::Vector3 CatmullRom(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2,
                           const engine::Vector3& p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}
}  // namespace

PathTween::PathTween(engine::Transform* target, std::vector<engine::Vector3> path, float duration, PathType pathType,
                     PathMode pathMode, int resolution)
    : Tween(duration),
      transform_(target),
      path_(std::move(path)),
      pathType_(pathType),
      pathMode_(pathMode),
      resolution_(std::max(1, resolution)) {
    SetTarget(target);
}

std::shared_ptr<PathTween> PathTween::Path(engine::Transform* target, std::vector<engine::Vector3> path, float duration,
                                           PathType pathType, PathMode pathMode, int resolution) {
    auto t = std::make_shared<PathTween>(target, std::move(path), duration, pathType, pathMode, resolution);
    TweenManager::Instance().Add(t);
    return t;
}

void PathTween::Sample(const std::vector<engine::Vector3>& w) {
    samples_.clear();
    if (pathType_ == PathType::Linear || w.size() < 2) {
        samples_ = w;
    } else {
        // The first point is added once here. Each segment then starts at s = 1, as s = 0 would
        // repeat the end of the segment before it; 3 way points at resolution 10 give 1 + 2 * 10 =
        // 21 samples.
        samples_.push_back(w.front());
        for (size_t i = 0; i + 1 < w.size(); ++i) {
            // The first and last segments have no outer neighbour, so their own end point stands
            // in as the missing control point.
            const auto& p0 = i == 0 ? w[0] : w[i - 1];
            const auto& p3 = i + 2 < w.size() ? w[i + 2] : w[i + 1];
            for (int s = 1; s <= resolution_; ++s)
                samples_.push_back(CatmullRom(p0, w[i], w[i + 1], p3, static_cast<float>(s) / resolution_));
        }
    }
    distances_.assign(samples_.size(), 0.0f);
    for (size_t i = 1; i < samples_.size(); ++i)
        distances_[i] = distances_[i - 1] + glm::length(samples_[i] - samples_[i - 1]);
}

void PathTween::OnStart() {
    std::vector<engine::Vector3> waypoints;
    waypoints.reserve(path_.size() + 1);
    waypoints.push_back(transform_->position());
    waypoints.insert(waypoints.end(), path_.begin(), path_.end());
    Sample(waypoints);
}

engine::Vector3 PathTween::PointAt(float progress) const {
    if (samples_.empty()) return transform_->position();
    const float total = distances_.back();
    if (samples_.size() == 1 || total <= 0) return samples_.back();
    const float d = std::clamp(progress, 0.0f, 1.0f) * total;
    // Finds the first sample beyond d. distances_[0] is 0 and d is never below it, so i is at
    // least 1. With distances 0, 3, 10 and progress 0.5, d is 5, i is 2 and f is 2 / 7.
    auto it = std::upper_bound(distances_.begin(), distances_.end(), d);
    // At progress 1 no sample lies beyond d, and the last point is returned exactly.
    if (it == distances_.end()) return samples_.back();
    const size_t i = static_cast<size_t>(it - distances_.begin());
    const float seg = distances_[i] - distances_[i - 1];
    const float f = seg > 0 ? (d - distances_[i - 1]) / seg : 1.0f;
    return samples_[i - 1] + (samples_[i] - samples_[i - 1]) * f;
}

// An ease that overshoots 0..1 stays at the path's ends, because PointAt clamps its progress.
void PathTween::Apply(float eased, float) { transform_->SetPosition(PointAt(eased)); }

}  // namespace platform::tween
