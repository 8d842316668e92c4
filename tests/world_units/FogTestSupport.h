#pragma once
// An engine with the fog material in the material cache (as the preload would leave it) and
// a fresh timer service.
#include <memory>

#include "TestSupport.h"
#include "assets/AssetManager.h"
#include "core/timers/Timer.h"
#include "platform/bundles/Material.h"
#include "world/fog/FogOfWar.h"

namespace kdvtest {

struct FogFixture {
    EngineFixture fx;
    std::shared_ptr<platform::bundles::Material> material;

    explicit FogFixture(float lerpRate = 0.5f) {
        KDV::Asset::AssetManager::ResetForTests();
        Timer::ResetForTests();
        material = std::make_shared<platform::bundles::Material>(Game::FogOfWar::kMaterialName);
        material->shader = "Fog/AverageBlur";
        material->floats["_LerpRate"] = lerpRate;
        KDV::Asset::AssetManager::Material().GetData(Game::FogOfWar::kMaterialName)->asset = material;
    }
    ~FogFixture() {
        Timer::ResetForTests();
        KDV::Asset::AssetManager::ResetForTests();
    }
};

}  // namespace kdvtest
