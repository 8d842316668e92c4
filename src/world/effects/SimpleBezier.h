#pragma once
#include <functional>

#include "platform/engine/math/MathTypes.h"
#include "platform/engine/scene/Component.h"

namespace Game {

// Flies its object along a quadratic Bezier curve (as a position or as euler angles) on
// unscaled time and calls back once when the flight ends or is interrupted.
class SimpleBezier : public platform::engine::Component {
public:
    using Callback = std::function<void()>;

    platform::engine::Vector3 _point0{0, 0, 0};
    platform::engine::Vector3 _point1{0, 0, 0};
    platform::engine::Vector3 _point2{0, 0, 0};
    float _curTime = 0;
    float _flyTime = 0;
    bool _isWorldPos = false;
    bool _isAngle = false;
    bool _isStart = false;
    Callback _callback;

    // A flight under way is replaced; its callback is dropped uncalled. A flight started from
    // the end callback of the one before keeps its own callback.
    void PlaySimpleBezier(const platform::engine::Vector3& p0, const platform::engine::Vector3& p1,
                          const platform::engine::Vector3& p2, float flyTime, bool isWorld, bool isAngle,
                          Callback callback);
    void PlaySimpleBezier(float pos0x, float pos0y, float pos0z, float pos1x, float pos1y, float pos1z, float pos2x,
                          float pos2y, float pos2z, float flyTime, bool isWorld, bool isAngle, Callback callback);
    // Applies the curve point of the current time once.
    void Play();

    static platform::engine::Vector3 CurvePoint(const platform::engine::Vector3& p0,
                                                const platform::engine::Vector3& p1,
                                                const platform::engine::Vector3& p2, float t);

    void Update() override;
    void OnDisable() override;

private:
    void Finish();
};

}  // namespace Game
