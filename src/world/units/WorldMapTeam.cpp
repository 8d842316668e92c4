/*
 * Moves one march along a straight line by the clock and keeps its show level. InitMapTeam sets
 * the route and end time, and Update then works out the position from the time left, so skipped
 * frames lose no ground. The level changes separately, through UpdateMapTeamShow for a march in
 * view and HideTeam for one that is not.
 */
#include "world/units/WorldMapTeam.h"

#include <glm/geometric.hpp>

#include "platform/engine/EngineState.h"
#include "platform/engine/math/LookRotation.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "world/map/MapCamera.h"
#include "world/map/MapHelper.h"

namespace Game {

namespace math = platform::engine::math;
using platform::engine::Time;

void WorldMapTeam::InitMapTeam(int _id, MapCamera* _camera, SceneObject* _team, SceneObject* _teamModel, float _startX,
                               float _startY, float _endX, float _endY, float _endTime, float _totalTime,
                               LevelCallback _changeTeamModelShowLevelFunc, bool isInit) {
    mId = _id;
    mMapCamera = _camera;
    mTeamGameObject = _team;
    mStartX = _startX;
    mStartY = _startY;
    mEndX = _endX;
    mEndY = _endY;
    mEndTime = _endTime;
    mTotalTime = _totalTime;
    isOver_ = false;
    isActive_ = true;
    isShow_ = false;
    // An empty callback leaves the earlier one in place.
    if (_changeTeamModelShowLevelFunc) mChangeTeamModelShowLevelFunc = std::move(_changeTeamModelShowLevelFunc);
    if (_team) {
        // mRate still holds its value from before this call. With 0.4 left and 20 seconds to go
        // the total becomes 50, so UpdateRate gives 0.4 again and the march does not jump.
        const float now = Time::unscaledTime();
        // A march taken up again keeps the fraction it had left.
        if (!isInit && mRate > 0) mTotalTime = (mEndTime - now) / mRate;
        UpdateRate(now);
        PlaceOnLine();
        _team->transform().SetLocalPosition(m_teamPosition);
    }
    if (_teamModel) {
        const Vector3 along{_endX - _startX, 0, _endY - _startY};
        m_direction = glm::length(along) > 0 ? glm::normalize(along) : Vector3{0, 0, 0};
        _teamModel->transform().SetLocalRotation(LookRotation(m_direction));
    }
}

void WorldMapTeam::UpdateRate(float now) {
    const float left = mEndTime - now;
    // A zero duration counts as already arrived rather than dividing by zero.
    mRate = (left < 0 || mTotalTime <= 0) ? 0.0f : left / mTotalTime;
}

// 1 - mRate is the part already travelled: from x 10 to x 30 with a rate of 0.25, x is 25.
void WorldMapTeam::PlaceOnLine() {
    m_teamPosition.x = math::Lerp(mStartX, mEndX, 1 - mRate);
    m_teamPosition.z = math::Lerp(mStartY, mEndY, 1 - mRate);
}

void WorldMapTeam::Update(bool isCheckShow) {
    SceneObject* team = mTeamGameObject.Get();
    if (!mMapCamera.Get() || !team || !isActive_ || isOver_) return;
    const float now = Time::unscaledTime();
    UpdateRate(now);
    PlaceOnLine();
    // The position is worked out before this test because the test depends on it, even for a march
    // that is hidden.
    if (isCheckShow) isShow_ = MapHelper::IsIntersectCamera(m_teamPosition.x, m_teamPosition.z, 1, 1, 1);
    if (isShow_) team->transform().SetLocalPosition(m_teamPosition);
    // Set last, so the final step still places the march on its end point.
    if (mEndTime - now <= 0) isOver_ = true;
}

bool WorldMapTeam::UpdateMapTeamShow(WorldMapTeamShowLevel showLevel) {
    if (showLevel == mMapTeamShowLevel) return false;
    mMapTeamShowLevel = showLevel;
    if (showLevel != WorldMapTeamShowLevel::WaitReleaseTeamModel && mChangeTeamModelShowLevelFunc)
        mChangeTeamModelShowLevelFunc(static_cast<int>(showLevel));
    if (SceneObject* team = mTeamGameObject.Get()) team->SetActive(mMapTeamShowLevel != WorldMapTeamShowLevel::None);
    return true;
}

void WorldMapTeam::HideTeam() {
    switch (mMapTeamShowLevel) {
        case WorldMapTeamShowLevel::None: return;
        case WorldMapTeamShowLevel::WaitReleaseTeamModel:
            mReleaseTeamModelWaitTime += Time::deltaTime();
            if (mReleaseTeamModelWaitTime > kReleaseWaitSeconds) UpdateMapTeamShow(WorldMapTeamShowLevel::None);
            return;
        default:
            // Set directly, since UpdateMapTeamShow would switch the object on for any level but
            // None.
            mMapTeamShowLevel = WorldMapTeamShowLevel::WaitReleaseTeamModel;
            if (SceneObject* team = mTeamGameObject.Get()) team->SetActive(false);
            mReleaseTeamModelWaitTime = 0;
            return;
    }
}

}  // namespace Game
