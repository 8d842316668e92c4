/*
 * Runs a scripted arena battle frame by frame inside a test and lets the test ask at which frame
 * things happened. Constructing the harness clears the global services, opens the sample package,
 * starts the scripts, fills the skill tables and hands over the army table. A test then calls
 * LoadScene, passes in a report through Lua, calls SceneComplete and moves on with StepTo. Events
 * collect in the log, and EventFrame converts their engine frame into one counted from
 * SceneComplete. The services are process-wide, so they are reset both before and after each
 * harness.
 */
#pragma once
// Header only (the programs that include it link the start scene library, kdv_app).
// The whole battle headless: the packed sample's arena assets and scripts, the start scene's
// services, the scripts' own calls (report, army table, scene complete, skip, leave), a fixed
// frame of 1/16 s and a log of every battle event with its frame (frame 0 = OnSceneComplete).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ArenaSceneFixture.h"
#include "SamplePackage.h"
#include "TestSupport.h"
#include "app/StartScene.h"
#include "arena/battle/ArenaSLGUtil.h"
#include "arena/skills/HeroSkillEventDataParse.h"
#include "arena/skills/SkillEventDataParse.h"
#include "assets/AssetManager.h"
#include "assets/caches/AA_Assets_Json.h"
#include "core/PoolManager.h"
#include "core/tables/ConfigData.h"
#include "core/tables/JsonDataManager.h"
#include "core/timers/Timer.h"
#include "lua/LuaEntrance.h"
#include "platform/bundles/BundleSystem.h"
#include "platform/script/LuaCall.h"

namespace kdvtest::arena {

// A power of two, so adding up frame times brings no rounding error: 16 frames are exactly one
// second.
inline constexpr double kFrame = 1.0 / 16;

// The fixture report and army table as the scripts hand them in.
inline constexpr const char* kFixtureLua = R"(
    Army = { datas = { {ID=1,AttackCD=1000,MoveCD=1000}, {ID=2,AttackCD=1000,MoveCD=800},
                       {ID=3,AttackCD=1500,MoveCD=1000}, {ID=4,AttackCD=1000,MoveCD=2000},
                       {ID=5,AttackCD=1000,MoveCD=1000} } }
    function FixtureReport()
        return { winSide = 1, reportType = 0,
          units = {
            { unitId = 11, type = 0, side = 1, x = 1, y = 11, amount = 12, soldierType = 1, heroId = 101 },
            { unitId = 12, type = 0, side = 1, x = 2, y = 12, amount = 12, soldierType = 3 },
            { unitId = 21, type = 0, side = 2, x = 1, y = 2, amount = 12, soldierType = 1, heroId = 0 },
            { unitId = 22, type = 0, side = 2, x = 2, y = 1, amount = 1, soldierType = 4 } },
          actions = {
            { unitId = 11, type = 0, time = 0, sourceX = 1, sourceY = 11, currentX = 1, currentY = 9 },
            { unitId = 21, type = 0, time = 0, sourceX = 1, sourceY = 2, currentX = 1, currentY = 5 },
            { unitId = 11, type = 0, time = 1000, sourceX = 1, sourceY = 9, currentX = 1, currentY = 8 },
            { unitId = 11, type = 1, time = 2000, currentX = 1, currentY = 8, targetUnitId = 21, targetDeadAmount = 4 },
            { unitId = 21, type = 1, time = 2000, currentX = 1, currentY = 5, targetUnitId = 11, targetDeadAmount = 3 },
            { unitId = 12, type = 1, time = 2000, currentX = 2, currentY = 12, targetUnitId = 21, targetDeadAmount = 2 },
            { unitId = 22, type = 1, time = 2000, currentX = 2, currentY = 1, targetUnitId = 12, targetDeadAmount = 1 },
            { unitId = 11, type = 1, time = 3000, currentX = 1, currentY = 8, targetUnitId = 21, targetDeadAmount = 6,
              heroSkillDamagePct = 1.5 } } }
    end
    U = ArenaSLG.ArenaSLGLuaUtil
)";

class ReplayHarness {
public:
    // The position and turn are only stored here and take effect in LoadScene. The seed fixes the
    // battle's random source, so equal seeds start from the same random state.
    explicit ReplayHarness(platform::engine::Vector3 driverAt = {0, 0, 0}, float driverTurn = 0, uint64_t seed = 11)
        : at_(driverAt), turn_(driverTurn) {
        fx.engine->screen().SetSize(1080, 2160);
        // Clears what an earlier test in the same process left behind. It must precede everything
        // below, which fills these same services again.
        ResetServices();
        package = OpenSamplePackage(*fx.engine);
        StartScene::RegisterServices();
        StartScripts();
        FillSkillTables();
        ArenaSLG::ArenaSLGUtil::Random().Seed(seed);
        // Created after the event managers were reset and before any scene exists, so the log is
        // in place for the whole battle.
        log = std::make_unique<BattleEventLog>();
        // Defines the globals Army, FixtureReport and U. The next line needs the first and last of
        // them; the report is only defined, and a test passes it in itself.
        Lua(kFixtureLua);
        Lua("U.SetArmyData(Army)");
    }
    // Takes things down in reverse: the log and scene go while the services still exist, then the
    // services, then the package, and the bundle system last. The engine fixture is a member, so
    // it outlives this body.
    ~ReplayHarness() {
        log.reset();
        scene.reset();
        ResetServices();
        package.reset();
        platform::bundles::BundleSystem::Destroy();
    }

    // Loads the arena scene (rig and driver); the driver sets up in the next frame.
    void LoadScene() {
        // Until this has run, scene is null, and driver(), formation() and World() must not be
        // called.
        scene = std::make_unique<ArenaScene>(at_, turn_);
        fx.Step(1, kFrame);
    }
    void SceneComplete() {
        Lua("U.OnSceneComplete()");
        // Read after the script call but without a step in between, so events raised during the
        // call count as frame 0.
        frame0 = platform::engine::Time::frameCount();
    }
    int64_t Frame() const { return platform::engine::Time::frameCount() - frame0; }
    // Steps only forward: from frame 5, StepTo(8) runs three steps, and StepTo(5) or less runs
    // none.
    void StepTo(int64_t frame) {
        while (Frame() < frame) fx.Step(1, kFrame);
    }
    // The frame of the only event of that type, or -1.
    int64_t EventFrame(GlobalEventType type) const {
        // A negative result means there is no single such event and is passed on unshifted.
        // Otherwise, with frame0 at 38, an event at engine frame 40 gives 2.
        const int64_t f = log->OnlyFrame(type);
        return f < 0 ? f : f - frame0;
    }

    platform::script::ScriptEnv& env() { return *KDV::Lua::LuaEntrance::Instance()->GetLuaEnv(); }
    void Lua(const std::string& text) { env().DoString(text, "replay"); }
    template <class T>
    T Eval(const std::string& expr) {
        // The text is prefixed with return, so it must be an expression, not a statement. T cannot
        // be deduced and has to be named by the caller.
        return platform::script::Call<T>(env().LoadString("return " + expr, "replay"));
    }
    ArenaSLG::ArenaSLGManager& driver() { return *scene->driver; }
    // Dereferences the lookup unchecked, so the id must belong to a formation the driver already
    // has.
    ArenaSLG::ArenaSLGFormation& formation(int64_t id) { return *driver().GetFormation(id); }
    // A grid point in world space, through the driver's object.
    platform::engine::Vector3 World(const platform::engine::Vector3& grid) const {
        // Goes through the driver's transform so that expected positions stay right when a test
        // moves or turns the driver.
        return scene->driverObject->transform().TransformPoint(grid);
    }

    // Declared first, so the engine exists before the constructor body runs and is destroyed after
    // all the other members.
    EngineFixture fx;
    std::unique_ptr<BattleEventLog> log;
    std::unique_ptr<ArenaScene> scene;
    // Stays 0 until SceneComplete, so before that Frame() is simply the engine's own count.
    int64_t frame0 = 0;

private:
    static void ResetServices() {
        ArenaSLG::ArenaSLGLuaUtil::ResetForTests();
        ArenaSLG::ArenaSLGManager::ResetInstance();
        GlobalEventManager::ResetForTest();
        CSEventManager::ResetForTest();
        PoolManager::ResetForTests();
        Timer::ResetForTests();
        JsonDataManager::ResetForTests();
        ArenaSLG::Formation::SkillEvent::SkillEventDataParse::ResetForTests();
        ArenaSLG::Formation::SkillEvent::HeroSkillEventDataParse::ResetForTests();
        KDV::Lua::LuaEntrance::ResetForTests();
        KDV::Asset::AssetManager::ResetForTests();
        KDV::Asset::PatchReadyQuery::Set(nullptr);
        ConfigData::ResetForTests();
    }
    static void StartScripts() {
        // Set after ResetServices has reset ConfigData and before Init starts the scripts.
        ConfigData::UseEncryptedLua = true;
        KDV::Lua::LuaEntrance::Instance()->Init();
    }
    // What the preload does with the two skill tables.
    static void FillSkillTables() {
        auto& json = KDV::Asset::AssetManager::Json();
        for (const char* name : {"Json/FormationSkill.json", "Json/SlgHeroSkill.json"}) {
            auto text = json.GetSync(name);
            // Fails at once with the table's name, rather than letting a battle run without its
            // skill data.
            if (!text) throw std::runtime_error(std::string("sample table missing: ") + name);
            json.GetData(name)->jsonData->SetData(*text);
        }
    }

    platform::engine::Vector3 at_;
    float turn_;
    std::shared_ptr<platform::bundles::ResourcePackage> package;
};

}  // namespace kdvtest::arena
