/*
 * Holds the state of one march: route, timing, position, flags and show level. After InitMapTeam,
 * Update refreshes the position and the flags, and the caller then picks UpdateMapTeamShow or
 * HideTeam by what those flags say. Scene objects and camera are held through Ref and tested for
 * null at use.
 */
#pragma once
#include <functional>

#include "platform/engine/math/MathTypes.h"
#include "platform/engine/scene/Ref.h"
#include "world/units/WorldMapTeamShowLevel.h"

namespace platform::engine {
class SceneObject;
}

namespace Game {

class MapCamera;

// One march between two map points, moved by the unscaled clock; the scripts own its scene
// objects and learn of level changes through the level callback. Main thread only.
class WorldMapTeam {
public:
    using Vector3 = platform::engine::Vector3;
    using SceneObject = platform::engine::SceneObject;
    using LevelCallback = std::function<void(int)>;

    // Compared with the sum of deltaTime that HideTeam adds up over its calls.
    static constexpr float kReleaseWaitSeconds = 5.0f;

    void InitMapTeam(int _id, MapCamera* _camera, SceneObject* _team, SceneObject* _teamModel, float _startX,
                     float _startY, float _endX, float _endY, float _endTime, float _totalTime,
                     LevelCallback _changeTeamModelShowLevelFunc, bool isInit);
    // With isCheckShow false the last visibility result stands.
    void Update(bool isCheckShow);
    // Returns true only when the level differs from the current one.
    bool UpdateMapTeamShow(WorldMapTeamShowLevel showLevel);
    void HideTeam();

    Vector3 TeamPosition() const { return m_teamPosition; }
    Vector3 TeamDirection() const { return m_direction; }
    int Id() const { return mId; }
    bool IsEnableShowCount() const { return isEnableShowCount; }
    void SetIsEnableShowCount(bool value) { isEnableShowCount = value; }
    bool IsActive() const { return isActive_; }
    // While false, Update returns at once and the position stays frozen.
    void SetIsActive(bool value) { isActive_ = value; }
    bool IsShow() const { return isShow_; }
    void SetIsShow(bool value) { isShow_ = value; }
    bool IsOver() const { return isOver_; }
    void SetIsOver(bool value) { isOver_ = value; }

    int mId = 0;
    WorldMapTeamShowLevel mMapTeamShowLevel = WorldMapTeamShowLevel::None;
    float mReleaseTeamModelWaitTime = 0;
    platform::engine::Ref<MapCamera> mMapCamera;
    platform::engine::Ref<SceneObject> mTeamGameObject;
    float mStartX = 0, mStartY = 0, mEndX = 0, mEndY = 0;
    // On the same clock as Time::unscaledTime, not a duration.
    float mEndTime = 0;
    float mTotalTime = 0;
    LevelCallback mChangeTeamModelShowLevelFunc;
    // Fraction of the march still to go, 0 on arrival.
    float mRate = 0;
    bool isEnableShowCount = true;
    Vector3 m_teamPosition{0, 0, 0};
    Vector3 m_direction{0, 0, 0};

private:
    void UpdateRate(float now);
    void PlaceOnLine();

    bool isActive_ = false;
    bool isShow_ = false;
    bool isOver_ = false;
};

}  // namespace Game
