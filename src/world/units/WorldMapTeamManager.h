#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/MonoSingleton.h"
#include "world/units/WorldMapTeam.h"

namespace Game {

// Owns every march: moves them each frame, tests a batch of them against the camera's view
// area per frame, picks one level of detail for all visible marches from their count and
// hands it to at most one march per frame. A march sound plays while any counted march shows.
class WorldMapTeamManager : public MonoSingleton<WorldMapTeamManager> {
public:
    using TeamPtr = std::shared_ptr<WorldMapTeam>;
    using SceneObject = platform::engine::SceneObject;

    TeamPtr CreateMapTeam(MapCamera* _camera, SceneObject* _team, SceneObject* _teamModel, float _startX, float _startY,
                          float _endX, float _endY, float _endTime, float _totalTime,
                          WorldMapTeam::LevelCallback _changeTeamModelShowLevelFunc, bool isInit, int& mapTeamId);
    TeamPtr CreateMapTeam_1_55_00(MapCamera* _camera, SceneObject* _team, SceneObject* _teamModel, float _startX,
                                  float _startY, float _endX, float _endY, float _endTime, float _totalTime,
                                  WorldMapTeam::LevelCallback _changeTeamModelShowLevelFunc, bool isInit,
                                  bool isEnableShowCount, int& mapTeamId);
    void RemoveMapTeam(int teamId);
    void ReleaseAll();
    void SetWorldMapTeamLimitCount(int allCount, int showHeroCount);
    void SetWorldMapTeamLimitCountWithDragonLimit(int dragonCount, int allCount, int showHeroCount);
    void SetWorldMapTeamSoundConfigId(int soundConfigId);

    int BatchCheckLimit() const { return mBatchCheckLimit; }
    void SetBatchCheckLimit(int value) { mBatchCheckLimit = value; }

    // One frame: the visibility pass, then the level of the visible marches.
    void Update() override;

    static WorldMapTeamShowLevel LevelForCount(int count, int dragonLimit, int heroModelLimit, int heroImageLimit);

    int mMapTeamId = 0;
    std::map<int, TeamPtr> mMapTeamMap;
    std::map<int, TeamPtr> mMapTeamShowMap;
    std::map<int, TeamPtr> mTempTeamShowMap;
    int mTempTeamShowCount = 0;
    std::vector<TeamPtr> mTempTeamCheckMap;
    std::map<int, int> mRemoveTeamMap;
    bool mIsInChecking = false;
    int mBatchCheckLimit = 300;
    int mBatchCheckNumber = 0;
    WorldMapTeamShowLevel mMapTeamShowLevel = WorldMapTeamShowLevel::All;
    int mWorldMapTeamShowDragonLimitCount = 20;
    int mWorldMapTeamShowHeroModelLimitCount = 40;
    int mWorldMapTeamShowHeroImageLimitCount = 120;
    int mSoundConfigId = -1;
    uint32_t mAudioId = 0;
    bool isPlaying = false;

private:
    TeamPtr AddTeam(bool isEnableShowCount, const std::function<void(WorldMapTeam&, int)>& init, int& mapTeamId);
    void RunVisibilityPass();
    void StartPass();
    void FinishPass();
    void ApplyLevel();
    void PauseSound();
    void ResumeSound();
};

}  // namespace Game
