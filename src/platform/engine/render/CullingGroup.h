#pragma once
#include <functional>
#include <vector>

#include "platform/engine/math/MathTypes.h"

namespace platform::engine {

struct BoundingSphere {
    Vector3 position{0, 0, 0};
    float radius = 0;
};

struct CullingGroupEvent {
    int index = 0;
    bool isVisible = false;
    bool wasVisible = false;
    int currentDistance = 0;
    int previousDistance = 0;
};

// Headless culling group: spheres sorted into distance bands from a reference point. There is
// no frustum here, so what the camera sees is handed in per sphere (SetSeen); Evaluate raises
// the state-change handler for every sphere whose visibility or band changed.
class CullingGroup {
public:
    std::function<void(const CullingGroupEvent&)> onStateChanged;

    void SetBoundingSpheres(const BoundingSphere* spheres) { spheres_ = spheres; }
    void SetBoundingSphereCount(int count);
    void SetBoundingDistances(std::vector<float> distances) { distances_ = std::move(distances); }
    void SetDistanceReferencePoint(const Vector3& point) { reference_ = point; }
    void SetSeen(int index, bool seen);
    int GetDistance(int index) const;
    bool IsVisible(int index) const;
    void Evaluate();
    void Dispose();
    bool disposed() const { return disposed_; }

private:
    struct State {
        bool seen = true;
        bool visible = false;
        int band = 0;
    };
    int BandOf(int index) const;

    const BoundingSphere* spheres_ = nullptr;
    std::vector<State> states_;
    std::vector<float> distances_;
    Vector3 reference_{0, 0, 0};
    bool disposed_ = false;
};

}  // namespace platform::engine
