#pragma once
// The arena scene as the battle expects it: the camera rig "CameraNode" with "Main Camera" and
// its "SkillCamera", the driver object, and a log of every battle event the scripts hear with
// the frame it came in. Header only: the programs that include it link the arena library.
#include <string>
#include <vector>

#include "arena/ArenaBindings_lua.h"
#include "arena/battle/ArenaSLGLuaUtil.h"
#include "arena/battle/ArenaSLGManager.h"
#include "arena/camera/ArenaSLGCamera.h"
#include "core/events/CSEventManager.h"
#include "core/events/GlobalEventManager.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"

namespace kdvtest::arena {

struct BattleEvent {
    int64_t frame;
    GlobalEventType type;
    std::vector<EventArg> args;
};

class BattleEventLog {
public:
    BattleEventLog() {
        for (int t = 1; t <= 11; ++t) {
            auto type = static_cast<GlobalEventType>(t);
            if (type == GlobalEventType::ArenaSLGBattleSkip) continue;
            auto listener = GlobalEventManager::Act::FromCallable(
                [this, type](const EventArg& a, const EventArg& b, const EventArg& c, const EventArg& d) {
                    events.push_back({platform::engine::Time::frameCount(), type, {a, b, c, d}});
                });
            listeners.emplace_back(type, listener);
            GlobalEventManager::AddListener(type, listener);
        }
    }
    ~BattleEventLog() {
        for (auto& [type, l] : listeners) GlobalEventManager::RemoveListener(type, l);
    }
    std::vector<BattleEvent> Of(GlobalEventType type) const {
        std::vector<BattleEvent> out;
        for (const auto& e : events)
            if (e.type == type) out.push_back(e);
        return out;
    }
    // The frame of the only event of that type; -1 when there is none or more than one.
    int64_t OnlyFrame(GlobalEventType type) const {
        auto found = Of(type);
        return found.size() == 1 ? found[0].frame : -1;
    }

    std::vector<BattleEvent> events;

private:
    std::vector<std::pair<GlobalEventType, GlobalEventManager::Act>> listeners;
};

// The rig and the driver object (with its component) at a chosen place and turn.
struct ArenaScene {
    platform::engine::SceneObject* cameraNode = nullptr;
    platform::engine::SceneObject* skillCamera = nullptr;
    platform::engine::SceneObject* driverObject = nullptr;
    ArenaSLG::ArenaSLGManager* driver = nullptr;

    explicit ArenaScene(platform::engine::Vector3 at = {0, 0, 0}, float turnY = 0) {
        using platform::engine::SceneObject;
        KDV::Arena::RegisterArenaServices();
        cameraNode = SceneObject::Create("CameraNode");
        auto* main = SceneObject::Create("Main Camera");
        main->transform().SetParent(&cameraNode->transform(), false);
        main->AddComponent<platform::engine::Camera>();
        skillCamera = SceneObject::Create("SkillCamera");
        skillCamera->transform().SetParent(&main->transform(), false);
        skillCamera->AddComponent<platform::engine::Camera>();
        cameraNode->AddComponent<ArenaSLG::ArenaSLGCamera>();
        driverObject = SceneObject::Create("ArenaSLGManager");
        driverObject->transform().SetPosition(at);
        driverObject->transform().SetEulerAngles({0, turnY, 0});
        driver = driverObject->AddComponent<ArenaSLG::ArenaSLGManager>();
    }
};

}  // namespace kdvtest::arena
