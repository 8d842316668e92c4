#pragma once
// Unit models with a tiny baked animation (one bone, clips at 4 fps, a matching raw matrix
// texture, a mesh and a material), so their players are set up as in the game; and the
// battle driver as units and skill events see it, for tests that run without a report.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../support/BakedModel.h"
#include "arena/battle/ArenaSLGDriverRegistry.h"
#include "arena/battle/IArenaSLGDriver.h"
#include "arena/bullets/ArenaSLGBulletBase.h"
#include "arena/camera/ArenaSLGCamera.h"
#include "arena/skinning/GPUSkinningAnimation.h"
#include "arena/skinning/GPUSkinningPlayerMono.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "ui/effects/CameraShakeComponent.h"

namespace arenamodels {

using kdvtest::baked::ClipSpec;

// Soldier clips: 0 Idle, 1 Run, 2 Walk (1 s: the shrink delay of foot soldiers and bowmen),
// 3 Attack (once), 4 Dead (once, 0.75 s), 5 Victory.
inline std::vector<ClipSpec> SoldierClips() {
    return {{"Idle", 1.0f, true},    {"Run", 1.0f, true},    {"Walk", 1.0f, true},
            {"Attack", 0.5f, false}, {"Dead", 0.75f, false}, {"Victory", 1.0f, true}};
}
// Hero clips: 0 Hero_Walk, 1 Hero_Attack (1.25 s: the cast interval), 2 Hero_Idle, 3 Hero_Run,
// 4 Hero_Dead (once, 1.5 s).
inline std::vector<ClipSpec> HeroClips() {
    return {{"Hero_Walk", 1.0f, true},
            {"Hero_Attack", 1.25f, false},
            {"Hero_Idle", 1.0f, true},
            {"Hero_Run", 1.0f, true},
            {"Hero_Dead", 1.5f, false}};
}

// A model object with its player set up (shared resources per guid, as the game has them).
inline platform::engine::SceneObject* Model(const std::string& name, const std::vector<ClipSpec>& clips,
                                            platform::engine::Transform* parent = nullptr) {
    auto* obj = platform::engine::SceneObject::Create(name);
    if (parent) obj->transform().SetParent(parent, false);
    std::string guid = "model";
    for (const ClipSpec& clip : clips) guid += "-" + clip.name;
    auto* mono = obj->AddComponent<GPUSkinningPlayerMono>();
    kdvtest::baked::Equip(*mono, kdvtest::baked::Animation(guid, clips));
    mono->Init();
    return obj;
}

// The driver as units and skill events reach it: the bullets it was handed, a camera rig with
// its shake and a skill camera. Registered for the test's life.
class DriverStand : public platform::engine::Component, public ArenaSLG::IArenaSLGDriver {
public:
    std::vector<std::shared_ptr<ArenaSLG::ArenaSLGBulletBase>> bullets;
    platform::engine::Ref<ArenaSLG::ArenaSLGCamera> camera;
    platform::engine::Ref<platform::engine::SceneObject> skillCamera;
    std::vector<ArenaSLG::ArenaSLGFormation*> formations;
    bool skip = false;

    static DriverStand* Create() {
        auto* obj = platform::engine::SceneObject::Create("Driver");
        auto* driver = obj->AddComponent<DriverStand>();
        auto* rig = platform::engine::SceneObject::Create("CameraNode");
        driver->camera = rig->AddComponent<ArenaSLG::ArenaSLGCamera>();
        driver->camera->ShakeComp = rig->AddComponent<CameraShakeComponent>();
        auto* skill = platform::engine::SceneObject::Create("SkillCamera");
        skill->AddComponent<platform::engine::Camera>()->SetDepth(1);
        driver->skillCamera = skill;
        platform::engine::Ref<DriverStand> found(driver);
        ArenaSLG::ArenaSLGDriverRegistry::Register([found]() -> ArenaSLG::IArenaSLGDriver* { return found.Get(); },
                                                   [] {});
        return driver;
    }
    ~DriverStand() override { ArenaSLG::ArenaSLGDriverRegistry::Unregister(); }

    void StartPlay() override {}
    void ChangeFormations(int, int, float) override {}
    void Finish() override {}
    platform::engine::SceneObject* DriverObject() override { return sceneObject(); }
    ArenaSLG::ArenaSLGUnit* RanGetLiveUnit(int64_t) override { return nullptr; }
    ArenaSLG::ArenaSLGFormation* GetFormation(int64_t) const override { return nullptr; }
    void AddBullet(std::shared_ptr<ArenaSLG::ArenaSLGBulletBase> bullet) override {
        bullets.push_back(std::move(bullet));
    }
    bool IsBattleSkip() const override { return skip; }
    ArenaSLG::ArenaSLGCamera* SLGCamera() const override { return camera.Get(); }
    platform::engine::SceneObject* SkillCamera() const override { return skillCamera.Get(); }
};

}  // namespace arenamodels
