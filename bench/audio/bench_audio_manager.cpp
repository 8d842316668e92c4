// A sound started and stopped on the audio manager's pooled tasks, beside the floor the pool
// avoids: a new task object (source and task component) made and destroyed for every sound.
#include <benchmark/benchmark.h>

#include <memory>

#include "assets/AssetConfigScriptableObject.h"
#include "assets/AssetHelper.h"
#include "assets/AssetManager.h"
#include "core/tables/JsonDataManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/scene/SceneObject.h"
#include "world/audio/AudioManager.h"

namespace {
using Core::Audio::AudioTask;
using platform::engine::SceneObject;

constexpr const char* kClip = "Audio/Click.audio";

// An engine, the sound table and the clip already in the audio cache (loads are synchronous).
struct Setup {
    platform::engine::Engine engine;
    Setup() {
        auto config = std::make_shared<KDV::Asset::AssetConfigScriptableObject>();
        config->patchType = 1;
        config->policyUrlType = 2;
        KDV::Asset::AssetHelper::SetAssetConfigForTests(config);
        KDV::Asset::AssetManager::ResetForTests();
        JsonDataManager::ResetForTests();
        JsonDataManager::SoundConfigData->SetDataText(
            R"({"datas":[{"id":2,"resourcePath":"Audio/Click.audio","soundType":5,"sourceType":1,"isCanMore":true,"maxCount":3}]})");
        auto clip = std::make_shared<platform::bundles::AudioClip>(kClip);
        clip->length = 1.25f;
        KDV::Asset::AssetManager::Audio().GetData(kClip)->asset = clip;
        MonoSingleton<AudioManager>::ResetForTests();
    }
    ~Setup() {
        MonoSingleton<AudioManager>::ResetForTests();
        KDV::Asset::AssetManager::ResetForTests();
        JsonDataManager::ResetForTests();
        KDV::Asset::AssetHelper::SetAssetConfigForTests(nullptr);
    }
};

void BM_PlayAndStopOnPooledTasks(benchmark::State& state) {
    Setup setup;
    AudioManager* manager = AudioManager::Instance();
    for (auto _ : state) {
        const uint32_t id = manager->PlayAudio(2, nullptr, 0);
        manager->StopAudio(id);
        benchmark::DoNotOptimize(id);
    }
    if (manager->NewTaskId != state.iterations()) state.SkipWithError("a start was refused");
}
BENCHMARK(BM_PlayAndStopOnPooledTasks);

void BM_Floor_NewTaskObjectPerSound(benchmark::State& state) {
    Setup setup;
    SoundConfigDataSeria row = *JsonDataManager::SoundConfigData->GetDataFromId(2);
    uint32_t id = 0;
    for (auto _ : state) {
        SceneObject* obj = SceneObject::Create("AudioTask");
        obj->AddComponent<platform::engine::AudioSource>();
        AudioTask* task = obj->AddComponent<AudioTask>();
        task->Init(++id, row, nullptr);
        task->PlayAudio();
        SceneObject::DestroyImmediate(obj);
    }
}
BENCHMARK(BM_Floor_NewTaskObjectPerSound);

// 100 requests for one row within one frame: the same-frame rule lets one through.
void BM_BurstOfOneRowInOneFrame(benchmark::State& state) {
    Setup setup;
    AudioManager* manager = AudioManager::Instance();
    for (auto _ : state) {
        uint32_t first = 0;
        for (int i = 0; i < 100; ++i) {
            const uint32_t id = manager->PlayAudio(2, nullptr, 0);
            if (!first) first = id;
        }
        manager->StopAudio(first);
    }
    state.counters["ns_per_request"] =
        benchmark::Counter(100, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BurstOfOneRowInOneFrame);
}  // namespace
