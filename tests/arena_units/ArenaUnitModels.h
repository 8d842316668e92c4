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

#include "arena/bullets/ArenaSLGBulletBase.h"
#include "arena/camera/ArenaSLGCamera.h"
#include "arena/battle/ArenaSLGDriverRegistry.h"
#include "arena/skinning/GPUSkinningAnimation.h"
#include "arena/skinning/GPUSkinningPlayerMono.h"
#include "arena/battle/IArenaSLGDriver.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/RawTexture.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "ui/effects/CameraShakeComponent.h"

namespace arenamodels {

struct ClipSpec {
    std::string name;
    float length;
    bool loop;
};

// Soldier clips: 0 Idle, 1 Run, 2 Walk (1 s: the shrink delay of foot soldiers and bowmen),
// 3 Attack (once), 4 Dead (once, 0.75 s), 5 Victory.
inline std::vector<ClipSpec> SoldierClips() {
    return {{"Idle", 1.0f, true},   {"Run", 1.0f, true},  {"Walk", 1.0f, true},
            {"Attack", 0.5f, false}, {"Dead", 0.75f, false}, {"Victory", 1.0f, true}};
}
// Hero clips: 0 Hero_Walk, 1 Hero_Attack (1.25 s: the cast interval), 2 Hero_Idle, 3 Hero_Run,
// 4 Hero_Dead (once, 1.5 s).
inline std::vector<ClipSpec> HeroClips() {
    return {{"Hero_Walk", 1.0f, true}, {"Hero_Attack", 1.25f, false}, {"Hero_Idle", 1.0f, true},
            {"Hero_Run", 1.0f, true},  {"Hero_Dead", 1.5f, false}};
}

inline std::shared_ptr<GPUSkinningAnimation> Animation(const std::string& guid, const std::vector<ClipSpec>& specs) {
    constexpr int kFps = 4;
    constexpr int kPixelsPerFrame = 3;  // one bone: three rows of a matrix
    auto anim = std::make_shared<GPUSkinningAnimation>();
    anim->guid = guid;
    anim->name = guid;
    anim->bones.resize(1);
    anim->bones[0].name = "Root";
    anim->bones[0].guid = guid + "-root";
    int pixels = 0;
    for (const ClipSpec& spec : specs) {
        GPUSkinningClip clip(spec.name, spec.length, kFps,
                             spec.loop ? GPUSkinningWrapMode::Loop : GPUSkinningWrapMode::Once);
        clip.pixelSegmentation = pixels;
        const int frames = static_cast<int>(spec.length * kFps);
        for (int f = 0; f < frames; ++f) {
            GPUSkinningFrame frame;
            frame.matrices = {glm::mat4(1)};
            clip.frames.push_back(frame);
        }
        pixels += frames * kPixelsPerFrame;
        anim->clips.push_back(std::move(clip));
    }
    anim->textureWidth = 8;
    anim->textureHeight = (pixels + 7) / 8;
    return anim;
}

inline std::shared_ptr<const std::vector<std::uint8_t>> RawTexture(const GPUSkinningAnimation& anim) {
    std::vector<std::uint8_t> bytes;
    const int halves = anim.textureWidth * anim.textureHeight * 4;
    for (int i = 0; i < halves; ++i) {
        const std::uint16_t h = platform::engine::RawTexture::FloatToHalf(i % 4 == 3 ? 1.0f : 0.0f);
        bytes.push_back(static_cast<std::uint8_t>(h & 0xff));
        bytes.push_back(static_cast<std::uint8_t>(h >> 8));
    }
    return std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
}

// A model object with its player set up (shared resources per guid, as the game has them).
inline platform::engine::SceneObject* Model(const std::string& name, const std::vector<ClipSpec>& clips,
                                            platform::engine::Transform* parent = nullptr) {
    auto* obj = platform::engine::SceneObject::Create(name);
    if (parent) obj->transform().SetParent(parent, false);
    std::string guid = "model";
    for (const ClipSpec& clip : clips) guid += "-" + clip.name;
    auto anim = Animation(guid, clips);
    auto* mono = obj->AddComponent<GPUSkinningPlayerMono>();
    mono->Init(anim, std::make_shared<platform::engine::Mesh>(),
               std::make_shared<platform::engine::Material>("GPUSkinning/Unlit", name), RawTexture(*anim));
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
    void AddBullet(std::shared_ptr<ArenaSLG::ArenaSLGBulletBase> bullet) override { bullets.push_back(std::move(bullet)); }
    bool IsBattleSkip() const override { return skip; }
    ArenaSLG::ArenaSLGCamera* SLGCamera() const override { return camera.Get(); }
    platform::engine::SceneObject* SkillCamera() const override { return skillCamera.Get(); }
};

}  // namespace arenamodels
