// The start scene's registration reaches every subsystem: the scripts see each one's classes and
// templates can name each one's component types.
#include "app/StartScene.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/engine/templates/ComponentRegistry.h"
#include "platform/script/ScriptEnv.h"

// Registers the start scene's services on a bare engine fixture and then looks names up, in a new
// script environment here and in the component registry in the other test. Registration comes
// first in both, and the script environment is created only after it.
TEST(StartSceneServices, ScriptsSeeTheClassesOfEverySubsystem) {
    kdvtest::EngineFixture f;
    StartScene::RegisterServices();
    platform::script::ScriptEnv env;
    for (const char* name :
         {"ArenaSLG.ArenaSLGLuaUtil", "ArenaSLGCamera", "CR.Entity", "CR.SoldierGroup", "CR.SceneController",
          "PM.Entity", "PM.BehaviorCache", "PR.PRMonster", "PR.PRBullet", "FrameAnimation", "UIFrameAnimation",
          "Game.FogOfWar", "Game.WorldMapTeamManager", "Game.CityMapFarmer", "SpriteRendererFilled",
          "ChangeModelFresnelColorComponent", "Game.MapCamera", "SimpleBezier"}) {
        // A name that is nil fails the Lua assert, and the error leaves DoString as an exception,
        // so the loop ends at the first missing class. The name also serves as the chunk name.
        env.DoString(std::string("assert(") + name + " ~= nil, '" + name + " is not bound')", name);
    }
}

TEST(StartSceneServices, TemplatesCanNameTheComponentTypesOfEverySubsystem) {
    kdvtest::EngineFixture f;
    StartScene::RegisterServices();
    const auto& registry = platform::engine::ComponentRegistry::Instance();
    for (const char* type :
         {"ArenaSLGCamera", "CR.Entity", "CR.CRObjectMotion", "Rigidbody", "SphereCollider", "PM.Entity",
          "PR.PRMonster", "PR.PRBullet", "FrameAnimation", "UIFrameAnimation", "PuzzleSkillEntrance",
          "PuzzleBoardUtils", "CityMapFarmer", "WorldMapBounder", "SpriteRendererFilled", "SpriteRenderer"}) {
        // A missing type does not stop the loop, so one run reports every absent name.
        EXPECT_TRUE(registry.Has(type)) << type;
    }
}
