// Text lookups of the language manager and the map ray cast of the coordinate helpers, each
// beside the plain work they wrap (the floor).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/language/LanguageManager.h"
#include "core/tables/JsonDataManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/math/Ray.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/LayerMask.h"
#include "platform/engine/scene/SceneObject.h"
#include "ui/objects/TransformUtil.h"

using platform::engine::Engine;
using platform::engine::SceneObject;
using platform::engine::Vector3;

namespace {
// Two pairs of benchmarks share inputs so that their times can be compared. The text pair looks up
// the same 1,000 keys in the same scattered order, once through the language manager and once in a
// std::map. The ray pair sweeps the same row of pixels from the same camera pose, once through the
// coordinate helper and a physics collider and once with plane arithmetic. Tables, scenes and key
// lists are built before the timed loops.
constexpr int kKeys = 1000;

std::string Key(int i) { return "text_key_" + std::to_string(i); }

// Builds one JSON row per key; for i = 1 it is {"id":"text_key_1","en":"English 1","fr":"Français
// 1"}. The comma goes before each row but the first, so the array has no trailing comma. Nothing
// is escaped, which holds because keys and texts contain no quotes or backslashes.
std::string TranslationTable() {
    std::string text = R"({"datas":[)";
    for (int i = 0; i < kKeys; ++i) {
        if (i) text += ",";
        text += R"({"id":")" + Key(i) + R"(","en":"English )" + std::to_string(i) + R"(","fr":"Français )" +
                std::to_string(i) + "\"}";
    }
    return text + "]}";
}

// 7919 shares no factor with 1000, so the products modulo 1000 visit each key once in a scattered
// order: 0, 919, 838 and so on. Raising kKeys needs care, as i * 7919 must fit in an int; the
// largest product now is 7,911,081.
std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) keys.push_back(Key((i * 7919) % kKeys));
    return keys;
}

void BM_LanguageManagerGetText(benchmark::State& state) {
    JsonDataManager::ResetForTests();
    JsonDataManager::LanguageData->SetDataText(
        R"({"datas":[{"id":1,"translateTitleType":1},{"id":5,"translateTitleType":5}]})");
    JsonDataManager::TranslateData->SetDataText(TranslationTable());
    LanguageManager& lm = LanguageManager::Instance();
    lm.currentLanguageId = 5;
    // The row is dereferenced without a check, so the language table set above must contain id 5.
    lm.currentLanguageData = *JsonDataManager::LanguageData->GetDataFromId(5);
    const auto keys = Keys();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lm.GetText(keys[i++ % keys.size()]));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LanguageManagerGetText);

// Floor: the same lookup in a plain map of texts, copied out.
void BM_PlainMapLookup(benchmark::State& state) {
    std::map<std::string, std::string> texts;
    for (int i = 0; i < kKeys; ++i) texts[Key(i)] = "Français " + std::to_string(i);
    const auto keys = Keys();
    size_t i = 0;
    for (auto _ : state) {
        // The result needs no check against end(), because Keys() yields only keys that were put
        // in the map.
        auto it = texts.find(keys[i++ % keys.size()]);
        std::string copy = it->second;
        benchmark::DoNotOptimize(copy);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainMapLookup);

// The map ray cast under a screen point: camera ray, physics query on the map layer.
void BM_ScreenToWorldPosition(benchmark::State& state) {
    // Declared before the engine, so it is there while the engine is built and is destroyed after
    // it.
    platform::engine::LogCapture log;
    Engine engine;
    engine.screen().SetSize(1000, 1000);
    SceneObject* camObj = SceneObject::Create("Main");
    // The helper gets only a screen point, so the camera and the ground are marked by tag and
    // layer instead of being passed in.
    camObj->SetTag("MainCamera");
    camObj->transform().SetPosition({5, 10, 0});
    camObj->transform().SetEulerAngles({60, 0, 0});
    camObj->AddComponent<platform::engine::Camera>();
    SceneObject* ground = SceneObject::Create("Ground");
    ground->SetLayer(platform::engine::LayerMask::NameToLayer("MapCollider"));
    ground->AddComponent<platform::engine::PlaneCollider>();
    engine.Step(1.0 / 60);
    float x = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TransformUtil::ScreenToWorldPosition({x, 500, 0}));
        // x runs from 0 to 1000 inclusive and then restarts: 999 still steps to 1000, and only
        // 1000 goes back to 0.
        x = x > 999 ? 0 : x + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScreenToWorldPosition);

// Floor: the ray through the same pixels met with the ground plane by hand.
void BM_PlainRayPlane(benchmark::State& state) {
    platform::engine::LogCapture log;
    Engine engine;
    engine.screen().SetSize(1000, 1000);
    SceneObject* camObj = SceneObject::Create("Main");
    camObj->transform().SetPosition({5, 10, 0});
    camObj->transform().SetEulerAngles({60, 0, 0});
    auto* cam = camObj->AddComponent<platform::engine::Camera>();
    // The plane has its normal up and passes through the origin, in place of the ground collider.
    const platform::engine::Plane ground({0, 1, 0}, {0, 0, 0});
    float x = 0;
    for (auto _ : state) {
        const auto ray = cam->ScreenPointToRay({x, 500, 0});
        float enter = 0;
        Vector3 hit{0, 0, 0};
        // enter is read only after a hit. With the camera 10 units up and pitched 60 degrees, the
        // middle ray meets the ground after about 10 / sin 60 = 11.5 units, far inside the 1000
        // limit. A miss leaves hit at zero.
        if (ground.Raycast(ray, enter) && enter <= 1000) hit = ray.GetPoint(enter);
        benchmark::DoNotOptimize(hit);
        x = x > 999 ? 0 : x + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainRayPlane);
}  // namespace
