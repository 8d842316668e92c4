/*
 * Runs the marches in two steps per frame. RunVisibilityPass works through a snapshot in batches
 * and gathers the visible marches in a temporary map; once the snapshot is used up, FinishPass
 * publishes that map and picks a level from the count. ApplyLevel moves the published marches each
 * frame and hands them the level. A pass may span several frames, so the published map serves
 * until the next one is complete.
 */
#include "world/units/WorldMapTeamManager.h"

#include "world/audio/AudioManager.h"

namespace Game {

WorldMapTeamManager::TeamPtr WorldMapTeamManager::AddTeam(bool isEnableShowCount,
                                                          const std::function<void(WorldMapTeam&, int)>& init,
                                                          int& mapTeamId) {
    auto team = std::make_shared<WorldMapTeam>();
    // The counter is raised first, so ids start at 1, and the id is known before init needs it.
    mapTeamId = ++mMapTeamId;
    team->isEnableShowCount = isEnableShowCount;
    init(*team, mapTeamId);
    mMapTeamMap[mapTeamId] = team;
    // Tested at once, because a snapshot already taken does not hold the new march.
    team->Update(true);
    if (team->IsShow()) mMapTeamShowMap[mapTeamId] = team;
    return team;
}

WorldMapTeamManager::TeamPtr WorldMapTeamManager::CreateMapTeam(
    MapCamera* _camera, SceneObject* _team, SceneObject* _teamModel, float _startX, float _startY, float _endX,
    float _endY, float _endTime, float _totalTime, WorldMapTeam::LevelCallback _changeTeamModelShowLevelFunc,
    bool isInit, int& mapTeamId) {
    return CreateMapTeam_1_55_00(_camera, _team, _teamModel, _startX, _startY, _endX, _endY, _endTime, _totalTime,
                                 std::move(_changeTeamModelShowLevelFunc), isInit, true, mapTeamId);
}

WorldMapTeamManager::TeamPtr WorldMapTeamManager::CreateMapTeam_1_55_00(
    MapCamera* _camera, SceneObject* _team, SceneObject* _teamModel, float _startX, float _startY, float _endX,
    float _endY, float _endTime, float _totalTime, WorldMapTeam::LevelCallback _changeTeamModelShowLevelFunc,
    bool isInit, bool isEnableShowCount, int& mapTeamId) {
    // Capturing by reference works because AddTeam calls init before it returns, and moving the
    // callback works because it calls init once.
    return AddTeam(
        isEnableShowCount,
        [&](WorldMapTeam& team, int id) {
            team.InitMapTeam(id, _camera, _team, _teamModel, _startX, _startY, _endX, _endY, _endTime, _totalTime,
                             std::move(_changeTeamModelShowLevelFunc), isInit);
        },
        mapTeamId);
}

void WorldMapTeamManager::RemoveMapTeam(int teamId) {
    mMapTeamMap.erase(teamId);
    mMapTeamShowMap.erase(teamId);
    mTempTeamShowMap.erase(teamId);
    // The snapshot may still hold this march, so its id is noted here for the pass to skip it;
    // StartPass clears the notes.
    mRemoveTeamMap[teamId] = 1;
    mTempTeamShowCount = 0;
}

// Ids start again from 1 afterwards. A pass under way is not reset, but its empty snapshot makes
// the next end check finish it.
void WorldMapTeamManager::ReleaseAll() {
    mMapTeamId = 0;
    mTempTeamShowCount = 0;
    mMapTeamMap.clear();
    mMapTeamShowMap.clear();
    mTempTeamShowMap.clear();
    mTempTeamCheckMap.clear();
    mRemoveTeamMap.clear();
}

void WorldMapTeamManager::SetWorldMapTeamLimitCount(int allCount, int showHeroCount) {
    mWorldMapTeamShowHeroModelLimitCount = allCount;
    mWorldMapTeamShowHeroImageLimitCount = showHeroCount;
}

void WorldMapTeamManager::SetWorldMapTeamLimitCountWithDragonLimit(int dragonCount, int allCount, int showHeroCount) {
    mWorldMapTeamShowDragonLimitCount = dragonCount;
    SetWorldMapTeamLimitCount(allCount, showHeroCount);
}

void WorldMapTeamManager::SetWorldMapTeamSoundConfigId(int soundConfigId) {
    // Once a sound has an id, later calls change nothing.
    if (mAudioId != 0) return;
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    mSoundConfigId = soundConfigId;
    mAudioId = audio->PlayAudio(soundConfigId, nullptr, 0);
    isPlaying = mAudioId != 0;
    // The sound waits paused until FinishPass finds a counted march in view. isPlaying has to be
    // set before this call, or PauseSound would return early.
    PauseSound();
}

void WorldMapTeamManager::Update() {
    RunVisibilityPass();
    ApplyLevel();
}

void WorldMapTeamManager::StartPass() {
    mIsInChecking = true;
    mBatchCheckNumber = 0;
    mRemoveTeamMap.clear();
    mTempTeamShowMap.clear();
    mTempTeamShowCount = 0;
    mTempTeamCheckMap.clear();
    mTempTeamCheckMap.reserve(mMapTeamMap.size());
    for (const auto& [id, team] : mMapTeamMap) mTempTeamCheckMap.push_back(team);
}

void WorldMapTeamManager::RunVisibilityPass() {
    // With 700 marches and a limit of 300 a pass takes three frames, testing 300, 300 and 100.
    if (!mIsInChecking) StartPass();
    if (mBatchCheckLimit > 0) {
        // The snapshot is read afresh each time and the record held here: a level callback may
        // release every march, snapshot included.
        for (int tested = 0;
             tested < mBatchCheckLimit && mBatchCheckNumber < static_cast<int>(mTempTeamCheckMap.size());
             ++tested, ++mBatchCheckNumber) {
            const TeamPtr team = mTempTeamCheckMap[static_cast<size_t>(mBatchCheckNumber)];
            if (mRemoveTeamMap.contains(team->Id())) continue;
            team->Update(true);
            if (team->IsActive() && team->IsShow() && !team->IsOver()) {
                mTempTeamShowMap[team->Id()] = team;
                // A march left out of the count is still shown, but affects neither the level nor
                // the sound.
                if (team->IsEnableShowCount()) ++mTempTeamShowCount;
            } else {
                team->HideTeam();
            }
        }
    }
    // An empty snapshot ends its pass in the frame that started it.
    if (mBatchCheckNumber >= static_cast<int>(mTempTeamCheckMap.size())) FinishPass();
}

// Limits are inclusive and tested in order. With 20, 40 and 120, a count of 20 gives All, 21 to 40
// HideDragon, 41 to 120 HideHeroModel, and 121 or more HideTeamModel.
WorldMapTeamShowLevel WorldMapTeamManager::LevelForCount(int count, int dragonLimit, int heroModelLimit,
                                                         int heroImageLimit) {
    if (count <= dragonLimit) return WorldMapTeamShowLevel::All;
    if (count <= heroModelLimit) return WorldMapTeamShowLevel::HideDragon;
    if (count > heroImageLimit) return WorldMapTeamShowLevel::HideTeamModel;
    return WorldMapTeamShowLevel::HideHeroModel;
}

void WorldMapTeamManager::FinishPass() {
    mIsInChecking = false;
    mMapTeamShowMap = mTempTeamShowMap;
    // The snapshot's records are no longer needed once the pass ends.
    mTempTeamCheckMap.clear();
    mMapTeamShowLevel = LevelForCount(mTempTeamShowCount, mWorldMapTeamShowDragonLimitCount,
                                      mWorldMapTeamShowHeroModelLimitCount, mWorldMapTeamShowHeroImageLimitCount);
    if (mTempTeamShowCount <= 0) PauseSound();
    else ResumeSound();
}

void WorldMapTeamManager::ApplyLevel() {
    // A copy: a level callback may remove marches.
    const auto visible = mMapTeamShowMap;
    bool changed = false;
    for (const auto& [id, team] : visible) {
        // False moves the march without a new camera test.
        team->Update(false);
        // After the first change the rest keep their level until later frames, so ten marches in
        // need of a new level take ten frames. All of them still move in each frame.
        if (!changed) changed = team->UpdateMapTeamShow(mMapTeamShowLevel);
    }
}

void WorldMapTeamManager::PauseSound() {
    if (!isPlaying || mAudioId == 0) return;
    isPlaying = false;
    if (AudioManager* audio = AudioManager::Existing()) audio->PauseAudio(mAudioId);
}

void WorldMapTeamManager::ResumeSound() {
    if (isPlaying || mAudioId == 0) return;
    isPlaying = true;
    if (AudioManager* audio = AudioManager::Existing()) audio->UnPauseAudio(mAudioId);
}

}  // namespace Game
