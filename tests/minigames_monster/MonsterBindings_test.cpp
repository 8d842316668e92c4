/*
 * Runs the monster and bullet components the way game scripts do: objects come from templates or
 * are built by hand, Lua sets their targets, speeds and callbacks, and frames of 0.1 s play the
 * scene out. Callbacks count in Lua globals, which C++ reads back as numbers. The fixture binds
 * the general classes first and then the monster classes, so scripts can pass transforms and
 * components to each other.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "lua/LuaBindings.h"
#include "minigames/monster/MonsterComponentTypes.h"
#include "minigames/monster/PRBullet.h"
#include "minigames/monster/PRBullet_lua.h"
#include "minigames/monster/PRMonster.h"
#include "minigames/monster/PRMonster_lua.h"
#include "platform/engine/scene/ObjectCopy.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/templates/Template.h"
#include "platform/script/ScriptEnv.h"

namespace {

using platform::engine::SceneObject;
using platform::engine::Transform;

struct MonsterBindingsTest : ::testing::Test {
    kdvtest::EngineFixture fx;
    platform::script::ScriptEnv env;

    void SetUp() override {
        KDV::Lua::RegisterBindings(env);
        // Scripts hand a monster's transform to the bullet, so the class must be known to Lua
        // before a transform is set as a global.
        env.BindClass<Transform>("Transform").Base<platform::engine::Component>();
        PR::BindPRMonster(env);
        PR::BindPRBullet(env);
        MonsterComponentTypes::Register();
    }
    // Reads a global as a number. Lua converts nil and other non-numbers to 0, so a misspelt name
    // reads as 0 and not as an error.
    double Number(const char* name) {
        lua_getglobal(env.state(), name);
        const double v = lua_tonumber(env.state(), -1);
        lua_pop(env.state(), 1);
        return v;
    }
    void Step(int frames) { fx.Step(frames, 0.1); }
};

TEST_F(MonsterBindingsTest, ScriptsRunAWaveFromTemplatesKillTheMonsterAndHearEveryReportOnce) {
    // The fields use the C++ member names, underscores included. Both objects are children of
    // "wave", so their positions are local to it.
    auto tpl = platform::engine::Template::Parse(R"({"name": "wave", "children": [
        {"name": "monster", "transform": {"position": [0, 0, 8]},
         "components": [{"type": "PR.PRMonster", "fields": {"_moveSpeed": 4, "_attackPosZ": 6}}]},
        {"name": "bullet", "components": [{"type": "PR.PRBullet",
         "fields": {"m_moveSpeed": 30, "_bulletRadius": 0.25, "_rotateSpeed": 20}}]}]})");
    SceneObject* wave = tpl->Instantiate();
    auto* monster = wave->transform().Find("monster")->sceneObject()->GetComponent<PR::PRMonster>();
    auto* bullet = wave->transform().Find("bullet")->sceneObject()->GetComponent<PR::PRBullet>();
    ASSERT_NE(monster, nullptr);
    ASSERT_NE(bullet, nullptr);
    env.SetGlobal("monster", monster);
    env.SetGlobal("monsterTrans", &monster->transform());
    env.SetGlobal("bullet", bullet);
    // The bullet's end callback changes the monster from inside the bullet's own update: it marks
    // the monster as dying, sends it to z 9 at a new speed and only then registers the death
    // callback. That registration must still be in time for the report.
    env.DoString(R"(
        atLine, dead, hits = 0, 0, 0
        assert(PR.PRMonster.CodeSign == false)
        assert(bullet._rotateSpeed == 20)
        bullet._rotateSpeed = 60
        monster:SetTargetPosition(0, 0, -4)
        monster:SetMoveCallBack(function() atLine = atLine + 1 end)
        bullet:SetMonsterTransform(monsterTrans)
        bullet:SetBulletRotate()
        bullet:SetActivePosZ(2)
        bullet:SetBulletEndCallback(function()
            hits = hits + 1
            monster:SetIsDie(true)
            monster:SetTargetPosition(0, 0, 9)
            monster:SetMoveSpeed(20)
            monster:SetDieCallBack(function() dead = dead + 1 end)
        end)
    )",
                 "wave");
    // The template set 20 and the script replaced it by 60, so this shows that a script's
    // assignment reaches the C++ field.
    EXPECT_EQ(bullet->_rotateSpeed, 60);
    EXPECT_EQ(bullet->activePosZ, 2);
    // The bullet flies 3 units a frame at a monster that starts 8 away, and the dying monster then
    // moves 2 a frame. Forty frames leave plenty of idle time in which a repeated report would be
    // counted.
    Step(40);
    EXPECT_EQ(Number("hits"), 1);
    EXPECT_EQ(Number("atLine"), 1);
    EXPECT_EQ(Number("dead"), 1);
    EXPECT_TRUE(monster->_waitReUse);
    EXPECT_NEAR(monster->transform().localPosition().z, 9, 1e-4);

    // A copy carries the settings, not the callbacks or the target.
    SceneObject* copy = platform::engine::ObjectCopy::Instantiate(*bullet->sceneObject());
    auto* copied = copy->GetComponent<PR::PRBullet>();
    ASSERT_NE(copied, nullptr);
    // The speed of 30 comes from the template and the rotation speed of 60 from the script, so the
    // copy takes the current values and not the template's.
    EXPECT_EQ(copied->m_moveSpeed, 30);
    EXPECT_EQ(copied->_rotateSpeed, 60);
    EXPECT_EQ(copied->_bulletEndCallBack, nullptr);
    EXPECT_EQ(copied->_monsterTrans, nullptr);
}

TEST_F(MonsterBindingsTest, ScriptsReuseABulletWithANewMonster) {
    SceneObject* field = SceneObject::Create("field");
    // Places an object under the common parent, so that the local positions of bullet and monsters
    // can be compared directly.
    auto make = [&](const char* name, float z) {
        SceneObject* o = SceneObject::Create(name);
        o->transform().SetParent(&field->transform(), false);
        o->transform().SetLocalPosition({0, 0, z});
        return o;
    };
    SceneObject* first = make("first", 1);
    SceneObject* second = make("second", -2);
    auto* bullet = make("bullet", 0)->AddComponent<PR::PRBullet>();
    env.SetGlobal("bullet", bullet);
    env.SetGlobal("first", &first->transform());
    env.SetGlobal("second", &second->transform());
    env.DoString(R"(
        hits = 0
        bullet:SetMoveSpeed(10)
        bullet:SetBulletRadius(0.1)
        bullet:SetMonsterTransform(first)
        bullet:SetBulletEndCallback(function() hits = hits + 1 end)
    )",
                 "first");
    // At 1 unit a frame the first monster is reached early. The remaining frames check that an
    // ended bullet does not report again.
    Step(3);
    EXPECT_EQ(Number("hits"), 1);
    // Reuse takes a new target and a cleared end flag. The callback from the first flight is still
    // registered, which is why the count can rise to 2.
    env.DoString("bullet:SetMonsterTransform(second) bullet:SetIsEnd(false)", "second");
    Step(6);
    EXPECT_EQ(Number("hits"), 2);
    // The bullet stops once it is within its radius of 0.1, not exactly on the monster at -2, so
    // the accepted range runs from about -2.01 to -1.79.
    EXPECT_NEAR(bullet->transform().localPosition().z, -1.9f, 0.11f);
}

}  // namespace
