/*
 * Checks the host classes that Lua scripts can reach: the event bus, hot patches, configuration
 * switches, the logger and coroutines. Scripts run in the fixture's environment and the tests look
 * at the effect on the other side, either in C++ state or in Lua globals. Number types, object
 * identity and timing have to survive the crossing in both directions.
 */
#include <gtest/gtest.h>

#include "LuaTestSupport.h"
#include "core/events/GlobalEventManager.h"
#include "lua/LuaCallHostUtil.h"
#include "platform/engine/render/RenderSettings.h"
#include "platform/script/HotPatch.h"

using platform::script::LuaError;

namespace {

// The event bus and the hot patches are static state shared by all tests, so they are cleared
// around each one. TearDown runs before lf is destroyed, so listeners and patches made from Lua
// functions go before the fixture does.
struct Bridge : ::testing::Test {
    luatest::LuaFixture lf;
    void SetUp() override { GlobalEventManager::ResetForTest(); }
    void TearDown() override {
        GlobalEventManager::ResetForTest();
        platform::script::HotPatch::ClearAll();
    }
};

TEST_F(Bridge, ScriptAndHostListenersShareTheBus) {
    std::vector<std::string> order;
    lf.env().DoString(R"(
        got = {}
        function onHp(side, id, damage, unused)
            got[#got + 1] = { side = side, id = id, idType = math.type(id), damage = damage, unused = unused }
        end
        GlobalEventManager.AddListener(GlobalEventType.ArenaSLGFormationHP, onHp)
    )");
    GlobalEventManager::AddListener(
        GlobalEventType::ArenaSLGFormationHP,
        GlobalEventManager::Act::FromCallable(
            [&](const EventArg&, const EventArg&, const EventArg&, const EventArg&) { order.push_back("host"); }));
    // The id 1 << 40 doesn't fit in 32 bits, so it shows that 64-bit integers arrive whole. Only
    // three of the four arguments are given; the Lua listener sees the fourth as nil.
    GlobalEventManager::Dispatch(GlobalEventType::ArenaSLGFormationHP, 1, int64_t{1} << 40, int64_t{250});
    EXPECT_TRUE(lf.Eval<bool>("got[1].idType == 'integer' and got[1].id == 1 << 40 and got[1].unused == nil"));
    EXPECT_EQ(order.size(), 1u);
    // a float scale arrives as a float
    lf.env().DoString(
        "GlobalEventManager.AddListener(GlobalEventType.ArenaSLGHeroUIHeadHandle, "
        "function(id, scale) scaleType = math.type(scale) s = scale end)");
    GlobalEventManager::Dispatch(GlobalEventType::ArenaSLGHeroUIHeadHandle, int64_t{7}, 1.5f);
    EXPECT_TRUE(lf.Eval<bool>("scaleType == 'float' and s == 1.5"));
    // the same Lua function removes its listener; a second removal of the emptied kind is an error line
    lf.env().DoString(
        "GlobalEventManager.RemoveListener(GlobalEventType.ArenaSLGHeroUIHeadHandle, "
        "function() end)");
    // The function passed to RemoveListener was a new one, equal to no registered listener, so the
    // existing listener stays.
    EXPECT_TRUE(GlobalEventManager::HasListeners(GlobalEventType::ArenaSLGHeroUIHeadHandle));
    lf.env().DoString("GlobalEventManager.RemoveListener(GlobalEventType.ArenaSLGFormationHP, onHp)");
    GlobalEventManager::Dispatch(GlobalEventType::ArenaSLGFormationHP, 2, int64_t{5}, int64_t{1});
    // The second dispatch adds nothing to got but does add a second host entry: removing the Lua
    // listener left the host listener in place.
    EXPECT_EQ(lf.Eval<int>("#got"), 1);
    EXPECT_EQ(order.size(), 2u);
    // scripts raise events the host hears
    bool skipped = false;
    // Listeners take four arguments whatever the event carries. The Lua string arrives as a text
    // argument.
    GlobalEventManager::AddListener(
        GlobalEventType::ArenaSLGBattleSkip,
        GlobalEventManager::Act::FromCallable([&](const EventArg& a, const EventArg&, const EventArg&,
                                                  const EventArg&) { skipped = a.IsText() && a.AsText() == "now"; }));
    lf.env().DoString("GlobalEventManager.Dispatch(GlobalEventType.ArenaSLGBattleSkip, 'now')");
    EXPECT_TRUE(skipped);
}

TEST_F(Bridge, HotPatchReplacesAndRestoresAMethod) {
    using platform::engine::RenderSettings;
    lf.env().DoString(R"(
        HotPatch.Set('LuaCallHostUtil', 'SetAmbientSkyColor', function(r, g, b, a) patchedWith = r + g + b + a end)
    )");
    KDV::Lua::LuaCallHostUtil::SetAmbientSkyColor(0.1f, 0.2f, 0.3f, 0.4f);
    // The patch received all four components: 0.1 + 0.2 + 0.3 + 0.4 = 1. The tolerance covers the
    // rounding of floats widened to Lua numbers.
    EXPECT_NEAR(lf.Eval<double>("patchedWith"), 1.0, 1e-6);
    // The patch runs instead of the method body, so the render settings don't take the colour.
    // Setting nil below brings the body back.
    EXPECT_FALSE(RenderSettings::ambientSkyColor() == (platform::engine::Color{0.1f, 0.2f, 0.3f, 0.4f}));
    lf.env().DoString("HotPatch.Set('LuaCallHostUtil', 'SetAmbientSkyColor', nil)");
    KDV::Lua::LuaCallHostUtil::SetAmbientSkyColor(0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_TRUE(RenderSettings::ambientSkyColor() == (platform::engine::Color{0.1f, 0.2f, 0.3f, 0.4f}));
    // a member method: the object comes first
    lf.env().DoString("HotPatch.Set('LuaEntrance', 'FullGc', function(self) gcSelf = self end)");
    lf.entrance->FullGc();
    lf.env().SetGlobal("E", lf.entrance);
    // rawequal ignores metamethods, so the patch's self and the global E must be the very same Lua
    // value for one host object.
    EXPECT_TRUE(lf.Eval<bool>("rawequal(gcSelf, E)"));
}

TEST_F(Bridge, SwitchesAndLoggerFromScripts) {
    // The assignment writes through to the C++ static, not to a copy in Lua. The next fixture's
    // constructor sets the switch again.
    lf.env().DoString("ConfigData.UseEncryptedLua = false Debuger.LogError('from script')");
    EXPECT_FALSE(ConfigData::UseEncryptedLua);
    EXPECT_TRUE(lf.Eval<bool>("ConfigData.GameModeType == GameMode.Game and ConfigData.ShowTranslateKey == false"));
    EXPECT_TRUE(lf.fx.log.Contains("from script"));
    EXPECT_THROW(lf.env().DoString("Debuger.LogError()"), LuaError);  // wrong argument: a Lua error
}

TEST_F(Bridge, LuaRoutineRunsOnTheRoutineRunner) {
    lf.env().DoString(R"(
        steps = {}
        function Blink()
            steps[#steps + 1] = 'a'
            coroutine.yield()
            steps[#steps + 1] = 'b'
            coroutine.yield(0.5)
            steps[#steps + 1] = 'c'
        end
        E = KDV.Lua.LuaEntrance.Instance()
        E:StartCoroutine(Blink)
    )");
    // StartCoroutine runs the function up to its first yield before it returns.
    EXPECT_EQ(lf.Eval<std::string>("table.concat(steps)"), "a");
    // A yield without a value waits for the next frame.
    lf.fx.Step(1, 0.1);
    EXPECT_EQ(lf.Eval<std::string>("table.concat(steps)"), "ab");
    // The 0.5 yielded is a wait in seconds. Two frames of 0.1 make 0.2, too little; five more
    // bring it to 0.7 and the last step runs.
    lf.fx.Step(2, 0.1);
    EXPECT_EQ(lf.Eval<std::string>("table.concat(steps)"), "ab");
    lf.fx.Step(5, 0.1);
    EXPECT_EQ(lf.Eval<std::string>("table.concat(steps)"), "abc");
}

}  // namespace
