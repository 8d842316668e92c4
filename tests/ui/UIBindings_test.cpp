/*
 * Runs a Lua script against the UI bindings and checks the outcome from C++. The bindings are
 * registered before the script environment is created, then the script stores its results in Lua
 * globals, which the helpers Num, Flag and Str read back. The root comes from the shared fixture,
 * while the table and language singletons are reset around the test because they are static state.
 */
#include "UiRootFixture.h"

#include "core/language/LanguageManager.h"
#include "core/tables/JsonDataManager.h"
#include "platform/script/ScriptEnv.h"
#include "ui/UIBindings_lua.h"

namespace {
double Num(platform::script::ScriptEnv& env, const char* name) {
    lua_getglobal(env.state(), name);
    const double v = lua_tonumber(env.state(), -1);
    lua_pop(env.state(), 1);
    return v;
}
bool Flag(platform::script::ScriptEnv& env, const char* name) {
    lua_getglobal(env.state(), name);
    const bool v = lua_toboolean(env.state(), -1);
    lua_pop(env.state(), 1);
    return v;
}
std::string Str(platform::script::ScriptEnv& env, const char* name) {
    lua_getglobal(env.state(), name);
    const char* v = lua_tostring(env.state(), -1);
    // The text is copied before the pop, since Lua may free the string once it leaves the stack. A
    // nil global becomes "<nil>", which keeps it apart from a real empty string.
    std::string out = v ? v : "<nil>";
    lua_pop(env.state(), 1);
    return out;
}

struct UIBindingsTest : kdvtest::UiRootFixture {
    void SetUp() override {
        KDV::UI::RegisterUIBindings();
        JsonDataManager::ResetForTests();
        LanguageManager::ResetForTests();
    }
    void TearDown() override {
        JsonDataManager::ResetForTests();
        LanguageManager::ResetForTests();
    }
};
}  // namespace

TEST_F(UIBindingsTest, ScriptsReachTheRootTheHelpersAndTheTexts) {
    BuildRoot(1080, 2400, 100);
    Step(2);
    JsonDataManager::TranslateData->SetDataText(R"({"datas":[{"id":"hi","en":"Hi"}]})");
    platform::script::ScriptEnv env;
    env.DoString(R"(
        local root = UIGlobal.Instance()
        center = root:GetSafeAreaCenter()
        width = root.FullScreenSizeWidth
        root:SetInputBlock(true)
        distance = TransformUtil.GetDistance_F(0, 0, 3, 4)
        local p = TransformUtil.ScreenToUGUIPosition_F(root.canvasRectTransform, 540, 1200, 0)
        converted = p ~= nil
        text = LanguageManager.Instance():GetText("hi")
        missing = LanguageManager.Instance():GetText("nope")
        empty = LanguageManager.Instance():GetText("nope", 1)
    )",
                 "bindings");
    // A top inset of 100 leaves a safe area from 0 to 2300. Its middle at 1150 lies 50 from the
    // screen's middle at 1200.
    EXPECT_FLOAT_EQ(Num(env, "center"), 50);
    EXPECT_EQ(Num(env, "width"), 1080.0);
    EXPECT_TRUE(root->block->activeSelf());
    EXPECT_FLOAT_EQ(Num(env, "distance"), 5);
    EXPECT_TRUE(Flag(env, "converted"));
    EXPECT_EQ(Str(env, "text"), "Hi");
    // An unknown id comes back as the id itself, while passing 1 as the second argument turns the
    // same miss into an empty string.
    EXPECT_EQ(Str(env, "missing"), "nope");
    EXPECT_EQ(Str(env, "empty"), "");
}
