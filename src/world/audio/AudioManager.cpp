/*
 * Plays sound rows on pooled AudioTask objects and music on a ring of MusicTask tracks. PlayAudio
 * finds the row and branches on its type; a sound passes the row's limits, gets a task from
 * SpawnTask, is recorded by AddAudio and leaves through ReleaseAudio. mExecuteList keeps start
 * order, mAudioMap finds a task by id and mSoundActiveCount counts per row, so the three must
 * change together. mLeisureQueue holds idle tasks for reuse.
 */
#include "world/audio/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "core/events/CSEventManager.h"
#include "core/prefs/LocalSaveManager.h"
#include "core/tables/JsonDataManager.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/scene/ObjectCopy.h"
#include "platform/script/HotPatch.h"
#include "world/audio/AudioDefine.h"

using Core::Audio::AudioTask;
using Core::Audio::MusicTask;
using platform::engine::AudioSource;
using platform::engine::SceneObject;
using platform::engine::Time;
using platform::engine::Transform;

AudioManager::AudioManager() {
    mAudioMap.reserve(AudioDefine::AudioSourceMaxCount);
    mExecuteList.reserve(AudioDefine::AudioSourceMaxCount);
}

void AudioManager::Startup() {
    KDV_HOTPATCH(void, AudioManager, Startup);
    MonoSingleton<AudioManager>::Startup();
    auto& saved = LocalSaveManager::Instance();
    isSoundMute_ = saved.common_Sound.GetValue();
    isMusicMute_ = saved.common_Music.GetValue();
    // Sent after both flags are loaded, so listeners see the stored settings.
    CSEventManager::Dispatch(CSEventType::OnAudioMuteChanged);
}

void AudioManager::Dispose() {
    // The manager owns the task objects it made; the live ones may sit under other parents.
    std::vector<platform::engine::Ref<AudioTask>> owned(mExecuteList.begin(), mExecuteList.end());
    owned.insert(owned.end(), mLeisureQueue.begin(), mLeisureQueue.end());
    // The books are emptied before the objects are destroyed, so a call back into the manager
    // finds no entry for a dying task.
    mExecuteList.clear();
    mAudioMap.clear();
    mSoundActiveCount.clear();
    mLeisureQueue.clear();
    for (auto& task : owned)
        if (AudioTask* t = task.Get(); t && !t->sceneObject()->IsDestroying()) SceneObject::Destroy(t->sceneObject());
}

// Tables are searched in the listed order, so an id present in both is answered from
// SoundConfigData. The pointer leads into the table, so callers copy the row before running other
// code.
const SoundConfigDataSeria* AudioManager::FindSoundConfig(int soundConfigId) {
    for (const auto& table : {JsonDataManager::SoundConfigData, JsonDataManager::CRSoundConfigData})
        if (table)
            if (const SoundConfigDataSeria* row = table->GetDataFromId(soundConfigId)) return row;
    return nullptr;
}

bool AudioManager::IsSoundType(int type) {
    // The type is a bit position in the Sound mask. Masking with 31 keeps the shift defined for
    // any int, so 33 tests the same bit as 1.
    const uint32_t bit = 1u << (static_cast<uint32_t>(type) & 31u);
    return (bit & static_cast<uint32_t>(AudioType::Sound)) != 0;
}

// Returns the id of a playing sound. An unknown row or a refused sound gives 0, and so does music,
// which has no id; for music, 0 therefore says nothing about success.
uint32_t AudioManager::PlayAudio(int soundConfigId, Transform* parent, uint32_t audioId) {
    KDV_HOTPATCH(uint32_t, AudioManager, PlayAudio, soundConfigId, parent, audioId);
    const SoundConfigDataSeria* found = FindSoundConfig(soundConfigId);
    if (!found) return 0;
    const SoundConfigDataSeria row = *found;  // the table may be refilled by what runs next
    if (IsSoundType(row.soundType)) return PlaySound(row, parent, audioId);
    return PlayMusic(row);
}

uint32_t AudioManager::PlaySound(const SoundConfigDataSeria& row, Transform* parent, uint32_t audioId) {
    auto counter = mSoundActiveCount.find(row.id);
    const int live = counter == mSoundActiveCount.end() ? 0 : counter->second.Count;
    // With isCanMore and a maxCount of 3, the fourth live sound is refused; without isCanMore, one
    // live sound blocks the next.
    if (row.isCanMore ? live >= row.maxCount : live > 0) return 0;
    // Stops a row that allows several sounds from starting twice in one frame, which would stack
    // identical clips.
    if (GetAudioIsInCd(row.id)) return 0;
    // The id of a live task replays that task and keeps its id; parent is not applied again.
    if (AudioTask* again = LiveTask(audioId)) {
        again->sceneObject()->SetActive(true);
        again->PlayAudioAgain();
        // A clip that failed to load has stopped the task: no sound.
        return LiveTask(audioId) ? audioId : 0;
    }
    AudioTask* task = SpawnTask();
    if (!task) return 0;
    task->sceneObject()->SetActive(true);
    if (++NewTaskId == 0) ++NewTaskId;  // 0 means no sound, also after the count wraps
    task->Init(NewTaskId, row, parent);
    // Recorded before it starts, so that a clip failing to load at once releases it again.
    AddAudio(task);
    task->PlayAudio();
    // Looked up again because a failed start has already taken the task out of the map, and then
    // the answer is 0.
    return LiveTask(task->TaskId) ? task->TaskId : 0;
}

// The stamp lives in the row's counter, which is erased with its last live sound, so the block
// lasts only while one is playing.
bool AudioManager::GetAudioIsInCd(int soundConfigId) const {
    auto it = mSoundActiveCount.find(soundConfigId);
    return it != mSoundActiveCount.end() && it->second.FrameCount == Time::frameCount();
}

// Takes an idle task first, then creates one while fewer than 20 are live, then takes over the
// oldest live one. The returned task is in none of the manager's lists.
AudioTask* AudioManager::SpawnTask() {
    while (!mLeisureQueue.empty()) {
        AudioTask* idle = mLeisureQueue.front().Get();
        mLeisureQueue.pop_front();
        if (idle && !idle->IsDestroying() && !idle->sceneObject()->IsDestroying()) return idle;
    }
    if (mExecuteList.size() < static_cast<size_t>(AudioDefine::AudioSourceMaxCount)) return CreateAudioTask();
    while (!mExecuteList.empty()) {
        AudioTask* oldest = mExecuteList.front().Get();
        if (!oldest) {
            // The object died without a release; the empty entry is dropped so the loop reaches a
            // real task.
            mExecuteList.erase(mExecuteList.begin());
            continue;
        }
        // Stopped without despawning, because the caller reuses the object at once and it must not
        // also land in the idle queue.
        oldest->StopAudio(false);
        // Released by the task; a task that could not reach its manager is released here.
        if (!mExecuteList.empty() && mExecuteList.front().Get() == oldest) ReleaseAudio(oldest, false);
        return oldest;
    }
    // Reached when every entry in the full list turned out to be empty.
    return CreateAudioTask();
}

// Copies the template cell when the scene gave one, adding an AudioTask if the copy lacks it;
// otherwise builds a bare object under the manager.
AudioTask* AudioManager::CreateAudioTask() {
    if (SceneObject* cell = audioSourceCell.Get()) {
        SceneObject* copy = platform::engine::ObjectCopy::Instantiate(*cell);
        copy->transform().SetParent(&IdleRoot(), false);
        AudioTask* task = copy->GetComponent<AudioTask>();
        return task ? task : copy->AddComponent<AudioTask>();
    }
    SceneObject* obj = SceneObject::Create("AudioTask");
    obj->transform().SetParent(&transform(), false);
    return obj->AddComponent<AudioTask>();
}

// Parks the task for reuse. False means 20 are already idle, and the caller then has to dispose of
// the object.
bool AudioManager::DespawnTask(AudioTask* task) {
    if (mLeisureQueue.size() >= static_cast<size_t>(AudioDefine::AudioSourceMaxCount)) return false;
    task->sceneObject()->SetActive(false);
    Transform& root = IdleRoot();
    if (task->transform().parent() != &root) task->transform().SetParent(&root, false);
    mLeisureQueue.emplace_back(task);
    return true;
}

Transform& AudioManager::IdleRoot() {
    // The scene set-up gives the root; without one the idle tasks stay under the manager.
    SceneObject* root = audioSourceRoot.Get();
    return root && !root->IsDestroying() ? root->transform() : transform();
}

// Needs a task that has been through Init, since its TaskId and row id are the keys.
void AudioManager::AddAudio(AudioTask* task) {
    mExecuteList.emplace_back(task);
    mAudioMap[task->TaskId] = task;
    AudioCounter& counter = mSoundActiveCount[task->SoundConfigId()];
    counter.Count += 1;
    counter.FrameCount = Time::frameCount();
}

// Undoes AddAudio, so call it once per start and while the task still holds its id and row. The
// counter is lowered by row id without checking the task, which is why SpawnTask first looks
// whether the oldest is still at the front.
void AudioManager::ReleaseAudio(AudioTask* task, bool isNeedDespawn) {
    if (!task) return;
    mExecuteList.erase(std::remove_if(mExecuteList.begin(), mExecuteList.end(),
                                      [task](const auto& t) { return t.Get() == task || !t; }),
                       mExecuteList.end());
    auto entry = mAudioMap.find(task->TaskId);
    // The entry goes only if it is this task's or empty, so another task under the same id stays.
    if (entry != mAudioMap.end() && (entry->second.Get() == task || !entry->second)) mAudioMap.erase(entry);
    auto counter = mSoundActiveCount.find(task->SoundConfigId());
    if (counter != mSoundActiveCount.end()) {
        if (counter->second.Count > 0) counter->second.Count -= 1;
        // Rows at zero are removed, so the map lists only rows with live sounds.
        if (counter->second.Count == 0) mSoundActiveCount.erase(counter);
    }
    if (isNeedDespawn && !DespawnTask(task)) SceneObject::Destroy(task->sceneObject());
}

// Null for id 0, for an unknown id and for a task whose object has gone.
AudioTask* AudioManager::LiveTask(uint32_t audioId) const {
    if (audioId == 0) return nullptr;
    auto it = mAudioMap.find(audioId);
    return it == mAudioMap.end() ? nullptr : it->second.Get();
}

bool AudioManager::IsExistSoundActive(int soundConfigId) { return GetActiveSoundCount(soundConfigId) > 0; }

int AudioManager::GetActiveSoundCount(int soundConfigId) {
    auto it = mSoundActiveCount.find(soundConfigId);
    return it == mSoundActiveCount.end() ? 0 : it->second.Count;
}

AudioTask* AudioManager::GetAudio(uint32_t audioId) { return LiveTask(audioId); }

void AudioManager::StopAudio(uint32_t audioId) {
    KDV_HOTPATCH(void, AudioManager, StopAudio, audioId);
    if (AudioTask* task = LiveTask(audioId)) task->StopAudio(true);
}

void AudioManager::StopAudio(AudioType type) {
    if (type == AudioType::BGM) {
        StopMusic();
        return;
    }
    // Collected first, because stopping a task can release it and erase from mAudioMap, which
    // would break this iteration.
    for (const auto& [id, task] : mAudioMap)
        if (AudioTask* t = task.Get(); t && t->audioType() == static_cast<int>(type)) tasksTemp.push_back(t);
    // Moved into a local so that a nested stop by type can fill tasksTemp without touching the
    // list being walked.
    const std::vector<AudioTask*> stopping = std::move(tasksTemp);
    tasksTemp.clear();
    for (AudioTask* t : stopping) t->StopAudio(true);
}

MusicTask* AudioManager::CurrentTrack() const {
    if (currentMusicTrack < 0 || currentMusicTrack >= static_cast<int>(musicTracks.size())) return nullptr;
    return musicTracks[static_cast<size_t>(currentMusicTrack)].Get();
}

// Hands over from the current track to the next in the ring: with two tracks the index goes 0, 1,
// 0. With one track, (0 + 1) % 1 is 0, so the same task is stopped and started again. Without a
// current track nothing plays.
uint32_t AudioManager::PlayMusic(const SoundConfigDataSeria& row) {
    MusicTask* outgoing = CurrentTrack();
    if (!outgoing) return 0;
    // The snapshot is looked up by the outgoing track's object name; no mixer or no match leaves
    // the mix as it is.
    TransitionMixerSnapshot(outgoing->sceneObject()->name(), AudioDefine::fadeTotalTime);
    outgoing->StopDelay(AudioDefine::fadeTotalTime);
    currentMusicTrack = (currentMusicTrack + 1) % static_cast<int>(musicTracks.size());
    if (MusicTask* incoming = CurrentTrack()) {
        incoming->Init(row);
        incoming->PlayAudio();
    }
    return 0;
}

void AudioManager::TransitionMixerSnapshot(const std::string& snapshotName, float time) {
    if (!musicMixer || snapshotName.empty()) return;
    if (auto snapshot = musicMixer->FindSnapshot(snapshotName)) snapshot->TransitionTo(time);
}

void AudioManager::StopMusic() {
    KDV_HOTPATCH(void, AudioManager, StopMusic);
    if (MusicTask* track = CurrentTrack()) track->StopAudio();
}

void AudioManager::ReplayMusic() {
    KDV_HOTPATCH(void, AudioManager, ReplayMusic);
    MusicTask* track = CurrentTrack();
    if (!track || !track->SoundConfig) return;
    // Copied because with a single track the incoming task is this same one, and Init would
    // otherwise receive a reference into the row it replaces.
    const SoundConfigDataSeria row = *track->SoundConfig;
    PlayMusic(row);
}

void AudioManager::PauseMusic() {
    KDV_HOTPATCH(void, AudioManager, PauseMusic);
    if (musicTracks.empty()) return;
    if (MusicTask* track = CurrentTrack()) track->PauseAudio();
    // The flag and the event follow even if the current track is gone; only an empty track list
    // skips them.
    isMusicPause_ = true;
    CSEventManager::Dispatch(CSEventType::OnAudioMusicPauseSetting);
}

void AudioManager::UnPauseMusic() {
    KDV_HOTPATCH(void, AudioManager, UnPauseMusic);
    if (musicTracks.empty()) return;
    if (MusicTask* track = CurrentTrack()) track->UnPauseAudio();
    isMusicPause_ = false;
    CSEventManager::Dispatch(CSEventType::OnAudioMusicPauseSetting);
}

void AudioManager::PauseAudio(uint32_t audioId) {
    KDV_HOTPATCH(void, AudioManager, PauseAudio, audioId);
    if (AudioTask* task = LiveTask(audioId)) task->PauseAudio();
}

void AudioManager::UnPauseAudio(uint32_t audioId) {
    KDV_HOTPATCH(void, AudioManager, UnPauseAudio, audioId);
    if (AudioTask* task = LiveTask(audioId)) task->UnPauseAudio();
}

// Music is checked before the Sound mask; a type in neither is never reported as muted.
bool AudioManager::CheckIsMute(int type) {
    if (type == static_cast<int>(AudioType::BGM)) return isMusicMute_;
    if (IsSoundType(type)) return isSoundMute_;
    return false;
}

void AudioManager::SetMusicAudioMute(bool mute) {
    KDV_HOTPATCH(void, AudioManager, SetMusicAudioMute, mute);
    isMusicMute_ = mute;
    LocalSaveManager::Instance().common_Music.SetValue(mute);
    // All tracks are muted, not just the current one, so the next hand-over does not start from a
    // stale state.
    for (const auto& track : musicTracks)
        if (MusicTask* t = track.Get()) t->MuteAudio(mute);
    CSEventManager::Dispatch(CSEventType::OnAudioMuteChanged);
}

void AudioManager::SetSoundAudioMute(bool mute) {
    KDV_HOTPATCH(void, AudioManager, SetSoundAudioMute, mute);
    isSoundMute_ = mute;
    LocalSaveManager::Instance().common_Sound.SetValue(mute);
    // Only live tasks whose type is in the Sound mask change; others keep their state.
    for (const auto& task : mExecuteList)
        if (AudioTask* t = task.Get(); t && IsSoundType(t->audioType())) t->MuteAudio(mute);
    CSEventManager::Dispatch(CSEventType::OnAudioMuteChanged);
}

void AudioManager::SetMixGroup(int type, AudioSource* source) {
    if (!source) return;
    // Types 2 to 5 share the sound group; a type matching no branch leaves the source's group
    // unchanged.
    if (type >= 2 && type <= 5) source->outputAudioMixerGroup = soundMixerGroup;
    else if (type == static_cast<int>(AudioType::Voice)) source->outputAudioMixerGroup = voiceMixerGroup;
    else if (type == static_cast<int>(AudioType::BGM)) source->outputAudioMixerGroup = musicMixerGroup;
}

void AudioManager::SetGlobalListenerEnable(bool enable) {
    KDV_HOTPATCH(void, AudioManager, SetGlobalListenerEnable, enable);
    if (auto* l = listener.Get()) l->SetEnabled(enable);
}

void AudioManager::SetSoundPitch(float value) {
    KDV_HOTPATCH(void, AudioManager, SetSoundPitch, value);
    // Zero is refused because the reciprocal below would divide by it.
    if (value == 0 || !std::isfinite(value)) {
        platform::engine::EngineLog::Error("AudioManager.SetSoundPitch: the pitch must be a finite value other than 0");
        return;
    }
    auto mixer = soundMixerGroup ? soundMixerGroup->audioMixer() : nullptr;
    if (!mixer) return;
    mixer->SetFloat("SoundPitch", value);
    // The shifter gets the inverse so that the two factors multiply to 1: a pitch of 2 sets 0.5
    // here.
    mixer->SetFloat("SoundPitchShifter", 1.0f / value);
}
