/*
 * Runs Lua scripts against live components to check that the bindings expose their fields,
 * methods, enums and callbacks. The fixture registers the bindings before a test creates its
 * ScriptEnv. Each test builds components in C++, hands them over as globals, runs a script and
 * then steps frames so that the changes it started can play out. Results are read back from Lua
 * globals and from the components themselves.
 */
#include "LayoutTestSupport.h"
#include "platform/script/ScriptEnv.h"
#include "platform/uikit/CanvasGroup.h"
#include "platform/uikit/ContentSizeFitter.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/Text.h"
#include "ui/layout/ContentSizeFitterExtend.h"
#include "ui/layout/DoubleProgress.h"
#include "ui/layout/ImageExtend.h"
#include "ui/layout/UIAnnularListView.h"
#include "ui/layout/UILayoutBindings_lua.h"
#include "ui/text/NumberChange.h"
#include "ui/text/TypewriterEffect.h"

using namespace layouttest;

namespace {

double Num(platform::script::ScriptEnv& env, const char* name) {
    // The pop below balances this push and keeps the Lua stack level across calls. A global that
    // is nil or not a number reads as 0, so a result of 0 would not prove that it was set.
    lua_getglobal(env.state(), name);
    const double v = lua_tonumber(env.state(), -1);
    lua_pop(env.state(), 1);
    return v;
}

struct LayoutBindingsTest : LayoutFixture {
    LayoutBindingsTest() { KDV::UI::RegisterUILayoutBindings(); }
};

TEST_F(LayoutBindingsTest, ScriptsDriveTheBarsNumbersAndTexts) {
    auto* root = MakeRect("bar", {200, 20})->sceneObject();
    auto* outer = MakeRect("outer", {200, 20}, root)->sceneObject()->AddComponent<platform::uikit::Image>();
    auto* inner = MakeRect("inner", {200, 20}, root)->sceneObject()->AddComponent<platform::uikit::Image>();
    auto* bar = root->AddComponent<DoubleProgress>();
    bar->outerProgress = outer;
    bar->innerProgress = inner;
    auto* counter = MakeRect("count", {100, 20})->sceneObject();
    auto* countLabel = counter->AddComponent<platform::uikit::Text>();
    auto* number = counter->AddComponent<NumberChange>();
    auto* typed = MakeRect("typed", {100, 20})->sceneObject();
    auto* typedLabel = typed->AddComponent<platform::uikit::Text>();
    auto* typewriter = typed->AddComponent<TypewriterEffect>();

    platform::script::ScriptEnv env;
    env.SetGlobal("bar", bar);
    env.SetGlobal("number", number);
    env.SetGlobal("typewriter", typewriter);
    // The type and time are set before SetValue, so the fall from 1 to 0.5 runs in time mode over
    // 0.25 s. Lua functions serve as both callbacks of InitValue and count in globals that are
    // read back later.
    env.DoString(R"(
        changes, completes, ends = 0, 0, 0
        bar.changeType = DoubleProgressChangeType.Time
        bar:SetChangeTime(0.25)
        bar:InitValue(1, function(v) changes = changes + 1; last = v end, function() completes = completes + 1 end)
        bar:SetValue(0.5)
        number:InitTextNumber(7)
        number:SetTextNumber(12)
        typewriter:Play("ab", 8, function() ends = ends + 1 end)
    )",
                 "bars");
    // No frame has run yet, so the label still shows the initial 7 and not the target.
    EXPECT_EQ(countLabel->text(), "7");
    // 0.125 is exact in binary, so 0.25 s takes exactly two frames and two change calls. The other
    // 18 frames let the number and the typing finish.
    Step(20, 0.125);
    EXPECT_EQ(Num(env, "completes"), 1);
    EXPECT_EQ(Num(env, "changes"), 2);
    EXPECT_FLOAT_EQ(static_cast<float>(Num(env, "last")), 0.5f);
    EXPECT_EQ(countLabel->text(), "12");
    EXPECT_EQ(typedLabel->text(), "ab");
    EXPECT_EQ(Num(env, "ends"), 1);
    // Scripts see the enum as a number, so reordering its values would change what they read.
    env.DoString("state = DoubleProgress.ProgressState.Disable", "enum");
    EXPECT_EQ(Num(env, "state"), 4);
}

TEST_F(LayoutBindingsTest, ScriptsFitBubblesFadeAndRefreshRings) {
    auto* bubble = MakeRect("bubble", {10, 10})->sceneObject();
    auto* text = bubble->AddComponent<platform::uikit::Text>();
    text->SetFontSize(20);
    // Forty characters at 10 each want 400, more than the script's maxWidth of 300.
    text->SetText(std::string(40, 'x'));
    bubble->AddComponent<platform::uikit::ContentSizeFitter>();
    auto* extend = bubble->AddComponent<ContentSizeFitterExtend>();
    auto* group = bubble->AddComponent<platform::uikit::CanvasGroup>();
    auto* ring = MakeRect("ring", {10, 10})->sceneObject();
    MakeRect("only", {1, 1}, ring);
    auto* list = ring->AddComponent<UIAnnularListView>();
    auto* bar = bubble->AddComponent<ImageExtend>();

    platform::script::ScriptEnv env;
    env.SetGlobal("extend", extend);
    env.SetGlobal("group", group);
    env.SetGlobal("text", text);
    env.SetGlobal("list", list);
    env.SetGlobal("bar", bar);
    // DOFade raises an error for the list; pcall catches it, so the lines after it still run and
    // ok holds false.
    env.DoString(R"(
        extend.autoDirFitter = true
        extend.priorDir = ContentSizeFitterExtend.DirType.Horizontal
        extend.maxWidth = 300
        extend:UpdateContentFitter()
        fade = UIComponentExtention.DOFade(group, 0, 0.5)
        textFade = UIComponentExtention.DOFade(text, 0.25, 0.5)
        ok, err = pcall(UIComponentExtention.DOFade, list, 0, 1)
        list:ReFresh()
        bar.filledSync = true
        synced = bar.filledSync
    )",
                 "fit");
    // Read before any frame, because the fit sets the width within the call.
    EXPECT_EQ(dynamic_cast<RectTransform*>(&bubble->transform())->sizeDelta().x, 300);
    // 40 frames are 0.67 s, past the 0.5 s of both fades.
    Step(40);
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    EXPECT_FLOAT_EQ(text->color().a, 0.25f);
    lua_getglobal(env.state(), "ok");
    EXPECT_FALSE(lua_toboolean(env.state(), -1));  // neither a canvas group nor a label
    lua_pop(env.state(), 1);
    EXPECT_EQ(list->childCount, 1);
    EXPECT_TRUE(bar->filledSync());
}

}  // namespace
