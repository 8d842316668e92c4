/*
 * Moves or turns an object along a three-point curve, one step per frame. PlaySimpleBezier stores
 * the flight, Update advances the time and lets Play apply the point, and Finish ends the flight,
 * whether its time ran out or the component was disabled.
 */
#include "world/effects/SimpleBezier.h"

#include <utility>

#include "platform/engine/EngineState.h"
#include "platform/engine/scene/Transform.h"

namespace Game {

using platform::engine::Vector3;

void SimpleBezier::PlaySimpleBezier(const Vector3& p0, const Vector3& p1, const Vector3& p2, float flyTime,
                                    bool isWorld, bool isAngle, Callback callback) {
    _point0 = p0;
    _point1 = p1;
    _point2 = p2;
    _flyTime = flyTime;
    _isWorldPos = isWorld;
    _isAngle = isAngle;
    _curTime = 0;
    _isStart = true;
    _callback = std::move(callback);
}

void SimpleBezier::PlaySimpleBezier(float pos0x, float pos0y, float pos0z, float pos1x, float pos1y, float pos1z,
                                    float pos2x, float pos2y, float pos2z, float flyTime, bool isWorld, bool isAngle,
                                    Callback callback) {
    PlaySimpleBezier(Vector3(pos0x, pos0y, pos0z), Vector3(pos1x, pos1y, pos1z), Vector3(pos2x, pos2y, pos2z), flyTime,
                     isWorld, isAngle, std::move(callback));
}

// Blends the two legs and then blends the results. With 0, 10 and 0 on one axis and t = 0.5 both
// legs give 5, so the point is 5.
Vector3 SimpleBezier::CurvePoint(const Vector3& p0, const Vector3& p1, const Vector3& p2, float t) {
    const float u = 1 - t;
    return u * (u * p0 + t * p1) + t * (u * p1 + t * p2);
}

void SimpleBezier::Play() {
    // Not clamped: the last frame may carry the point slightly past the end.
    const float t = _flyTime != 0 ? _curTime / _flyTime : 0;
    const Vector3 point = CurvePoint(_point0, _point1, _point2, t);
    auto& tr = transform();
    if (_isAngle) {
        if (_isWorldPos) tr.SetEulerAngles(point);
        else tr.SetLocalEulerAngles(point);
    } else {
        if (_isWorldPos) tr.SetPosition(point);
        else tr.SetLocalPosition(point);
    }
}

void SimpleBezier::Update() {
    if (_flyTime > 0 && _curTime < _flyTime && _isStart) {
        _curTime += platform::engine::Time::unscaledDeltaTime();
        Play();
    } else if (_isStart) {
        // Reached one frame after the last step. A fly time of zero or less comes here on the
        // first Update without moving the object.
        Finish();
    }
}

void SimpleBezier::OnDisable() { Finish(); }

void SimpleBezier::Finish() {
    // Keeps a later OnDisable from running the callback a second time.
    if (!_isStart) return;
    // The state is cleared before the callback, which may start a new flight that later writes
    // would wipe out.
    _isStart = false;
    _curTime = 0;
    _flyTime = 0;
    // Taken out before the call, so a flight the callback starts keeps its own callback.
    Callback callback = std::exchange(_callback, nullptr);
    if (callback) callback();
}

}  // namespace Game
