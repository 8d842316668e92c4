#pragma once
// An audio manager on a prepared object (idle root, two music tracks, a mixer with its three
// groups and the tracks' snapshots, a listener) over the fixture package, whose one clip
// "Audio/Click.audio" lasts 1.25 s.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "AssetTestSupport.h"
#include "assets/AssetConfigScriptableObject.h"
#include "assets/AssetHelper.h"
#include "core/events/CSEventManager.h"
#include "core/prefs/LocalSaveManager.h"
#include "core/tables/JsonDataManager.h"
#include "core/timers/Timer.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioMixer.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/io/PrefStore.h"
#include "platform/engine/scene/SceneObject.h"
#include "world/audio/AudioComponentTypes.h"
#include "world/audio/AudioManager.h"

namespace audiotest {

using Core::Audio::AudioTask;
using Core::Audio::MusicTask;
using platform::engine::AudioMixer;
using platform::engine::AudioSource;
using platform::engine::SceneObject;

constexpr double kClip = 1.25;
constexpr double kDt = 1.0 / 60.0;

// Rows: 1 Function once single; 2 Event at most 3; 3 Around looped at most 30; 4 Voice 3D;
// 5 music looped; 6 music once; 7 type 0; 8 type 7; 9 a clip that does not exist;
// 10 a second Event row; 11 a second music row; 12 a missing clip on a single-instance row.
// Table 2 holds row 100.
inline const char* kSoundTable = R"({"datas":[
  {"id":1,"resourcePath":"Audio/Click.audio","soundType":2,"sourceType":1,"loopType":0,"isCanMore":false,"maxCount":1},
  {"id":2,"resourcePath":"Audio/Click.audio","soundType":5,"sourceType":1,"loopType":0,"isCanMore":true,"maxCount":3},
  {"id":3,"resourcePath":"Audio/Click.audio","soundType":3,"sourceType":1,"loopType":1,"isCanMore":true,"maxCount":30},
  {"id":4,"resourcePath":"Audio/Click.audio","soundType":6,"sourceType":2,"loopType":0,"isCanMore":true,"maxCount":5},
  {"id":5,"resourcePath":"Audio/Click.audio","soundType":1,"sourceType":1,"loopType":1},
  {"id":6,"resourcePath":"Audio/Click.audio","soundType":1,"sourceType":1,"loopType":0},
  {"id":7,"resourcePath":"Audio/Click.audio","soundType":0,"sourceType":1,"loopType":1},
  {"id":8,"resourcePath":"Audio/Click.audio","soundType":7,"sourceType":1,"loopType":1},
  {"id":9,"resourcePath":"Audio/Missing.audio","soundType":2,"sourceType":1,"loopType":0,"isCanMore":true,"maxCount":5},
  {"id":10,"resourcePath":"Audio/Click.audio","soundType":5,"sourceType":1,"loopType":2,"isCanMore":true,"maxCount":5},
  {"id":11,"resourcePath":"Audio/Click.audio","soundType":1,"sourceType":1,"loopType":1},
  {"id":12,"resourcePath":"Audio/Missing.audio","soundType":2,"sourceType":1,"loopType":0,"isCanMore":false,"maxCount":1}
]})";
inline const char* kRunnerTable = R"({"datas":[
  {"id":100,"resourcePath":"Audio/Click.audio","soundType":2,"sourceType":1,"loopType":0,"isCanMore":true,"maxCount":2}
]})";

struct AudioFixture : ::testing::Test, kdvtest::AssetFixture {
    AudioManager* manager = nullptr;
    SceneObject* root = nullptr;
    std::vector<MusicTask*> tracks;
    std::shared_ptr<AudioMixer> mixer;
    int muteEvents = 0;
    int pauseEvents = 0;
    Delegate<> muteCounter = Delegate<>::FromCallable([this] { ++muteEvents; });
    Delegate<> pauseCounter = Delegate<>::FromCallable([this] { ++pauseEvents; });

    AudioFixture() {
        ResetStatics();
        LocalSaveManager::Instance().Init();
        UseLoads(1);
        AudioComponentTypes::Register();
        JsonDataManager::SoundConfigData->SetDataText(kSoundTable);
        JsonDataManager::CRSoundConfigData->SetDataText(kRunnerTable);
        CSEventManager::AddListener(CSEventType::OnAudioMuteChanged, muteCounter);
        CSEventManager::AddListener(CSEventType::OnAudioMusicPauseSetting, pauseCounter);
    }
    ~AudioFixture() override { ResetStatics(); }
    void TearDown() override {
        if (HasFailure())
            for (const auto& e : log.entries()) std::cerr << "log: " << e.text << "\n";
    }
    static void ResetStatics() {
        CSEventManager::ResetForTest();
        LocalSaveManager::ResetForTests();
        MonoSingleton<AudioManager>::ResetForTests();
        Timer::ResetForTests();
        KDV::Asset::AssetHelper::SetAssetConfigForTests(nullptr);
    }

    // The manager object as the start scene prepares it; `trackCount` music tracks.
    AudioManager* Build(int trackCount = 2, bool withTemplate = false) {
        SceneObject* obj = SceneObject::Create("AudioManager");
        root = SceneObject::Create("AudioSourceRoot");
        root->transform().SetParent(&obj->transform(), false);
        std::vector<std::string> snapshots;
        for (int i = 0; i < trackCount; ++i) snapshots.push_back("MusicTrack" + std::to_string(i));
        mixer = AudioMixer::Create(
            {"MainMixer", {"Music", "Sound", "Voice"}, snapshots, {{"SoundPitch", 1.0f}, {"SoundPitchShifter", 1.0f}}});
        manager = obj->AddComponent<AudioManager>();
        manager->audioSourceRoot = root;
        manager->musicMixer = mixer;
        manager->musicMixerGroup = mixer->FindGroup("Music");
        manager->soundMixerGroup = mixer->FindGroup("Sound");
        manager->voiceMixerGroup = mixer->FindGroup("Voice");
        manager->listener = obj->AddComponent<platform::engine::AudioListener>();
        for (const auto& name : snapshots) {
            SceneObject* t = SceneObject::Create(name);
            t->transform().SetParent(&obj->transform(), false);
            t->AddComponent<AudioSource>();
            tracks.push_back(t->AddComponent<MusicTask>());
            manager->musicTracks.emplace_back(tracks.back());
        }
        if (withTemplate) {
            SceneObject* cell = SceneObject::Create("AudioCell");
            cell->transform().SetParent(&obj->transform(), false);
            cell->AddComponent<AudioSource>()->volume = 0.5f;
            cell->AddComponent<AudioTask>();
            cell->SetActive(false);
            manager->audioSourceCell = cell;
        }
        EXPECT_EQ(AudioManager::Instance(), manager);
        return manager;
    }

    // Clips arrive only when their loads complete (the audio content is not on the device).
    void UseAsynchronousLoads() { UseLoads(2); }
    // Small patch type with an overseas strategy server: the audio content counts as present.
    // Micro patch type: it never does.
    static void UseLoads(int patchType) {
        auto config = std::make_shared<KDV::Asset::AssetConfigScriptableObject>();
        config->patchType = patchType;
        config->policyUrlType = 2;
        KDV::Asset::AssetHelper::SetAssetConfigForTests(config);
    }

    AudioSource* SourceOf(uint32_t id) const {
        AudioTask* task = manager->GetAudio(id);
        return task ? task->audioSource.Get() : nullptr;
    }
    AudioSource* TrackSource(int i) const { return tracks[static_cast<size_t>(i)]->audioSource.Get(); }
    void Frames(int n) { Step(n, kDt); }
};

}  // namespace audiotest
