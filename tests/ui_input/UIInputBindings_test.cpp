/*
 * Runs Lua chunks against live components and checks from C++ what they did. Objects go in through
 * SetGlobal; results come back as script globals, read with Num or, for ok and dragging, with
 * lua_toboolean. Gestures played between the chunks call the Lua functions that were hooked up
 * before them.
 */
#include "UiInputFixture.h"
#include "platform/script/ScriptEnv.h"
#include "platform/uikit/HorizontalOrVerticalLayoutGroup.h"
#include "ui/input/ButtonEx.h"
#include "ui/input/UIDragExcahngeComponent.h"
#include "ui/input/UIEventTrigger.h"
#include "ui/input/UIInputBindings_lua.h"

using namespace uiinput;

namespace {

struct UIInputBindingsTest : UiInputFixture {
    // Created after the bindings are registered; as a member of the derived fixture it is
    // destroyed before the engine in the base.
    std::unique_ptr<platform::script::ScriptEnv> env;
    void SetUp() override {
        KDV::UI::RegisterUIInputBindings();
        env = std::make_unique<platform::script::ScriptEnv>();
        Step(4);
    }
    // Leaves the Lua stack as it found it. An unset global reads as 0, since lua_tonumber gives 0
    // for nil.
    double Num(const char* name) {
        lua_getglobal(env->state(), name);
        const double v = lua_tonumber(env->state(), -1);
        lua_pop(env->state(), 1);
        return v;
    }
};

TEST_F(UIInputBindingsTest, ScriptsListenToButtonExEventsAndSetItsTimes) {
    auto* button = Touchable("button", {500, 500})->AddComponent<ButtonEx>();
    env->SetGlobal("button", button);
    // onLong is kept in a local because RemoveListener needs the same function value that was
    // added; writing the function out again would make a different one.
    env->DoString(R"(
        longs, clicks, doubles, ups = 0, 0, 0, 0
        button.my_longPressTime = 0.5
        local function onLong() longs = longs + 1 end
        button.onLongPress:AddListener(onLong)
        button.onClick:AddListener(function() clicks = clicks + 1 end)
        button.onDoubleClick:AddListener(function() doubles = doubles + 1 end)
        button.onPointerUp:AddListener(function() ups = ups + 1 end)
        removeLong = function() button.onLongPress:RemoveListener(onLong) end
        persistent = button.onDoubleClick:GetPersistentEventCount()
    )",
                  "button");
    EXPECT_EQ(button->my_longPressTime, 0.5f);
    Down({500, 500});
    // 0.75 s of holding passes the 0.5 s set by the script, so this is a long press and its
    // release gives no click: clicks ends at 2, from the two taps.
    Step(3);
    Up({500, 500});
    Tap({500, 500}, 0.05);
    Tap({500, 500}, 0.05);
    EXPECT_EQ(Num("longs"), 1);
    EXPECT_EQ(Num("clicks"), 2);
    EXPECT_EQ(Num("doubles"), 0);  // run-time listeners only
    EXPECT_EQ(Num("ups"), 3);
    EXPECT_EQ(Num("persistent"), 0);
    env->DoString("removeLong()");
    Down({500, 500});
    Step(3);
    Up({500, 500});
    EXPECT_EQ(Num("longs"), 1);
}

TEST_F(UIInputBindingsTest, ScriptsAddTriggersAndCombineClickActions) {
    SceneObject* obj = Touchable("target", {500, 500});
    env->SetGlobal("target", &obj->transform());
    // count is added twice and removed once, so one entry is left and a tap counts once.
    env->DoString(R"(
        local trigger = UIEventTrigger.Add(target, false)
        blocks = trigger.isBlockEvent
        clicks, lastX = 0, 0
        local function count(e) clicks = clicks + 1; lastX = e.position.x end
        trigger:AddPointerClickEvent(count)
        trigger:AddPointerClickEvent(count)
        trigger:RemovePointerClickEvent(count)
        trigger.onPointerDown = function(e) pressedAt = e.pressPosition.y; kept = e end
        hasDown = trigger.onPointerDown ~= nil
        theTrigger = trigger
    )",
                  "trigger");
    EXPECT_EQ(Num("blocks"), 0);
    auto* trigger = obj->GetComponent<UIEventTrigger>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_FALSE(trigger->isBlockEvent);
    Tap({510, 490});
    EXPECT_EQ(Num("clicks"), 1);
    EXPECT_EQ(Num("lastX"), 510);
    EXPECT_EQ(Num("pressedAt"), 490);
    // A kept event is the script's own copy: still readable after the event system moved on,
    // and it can be handed back to a handler.
    Tap({520, 480});  // too soon after the last click
    // The press action did run again, so kept now holds the second tap's event, with y = 480.
    EXPECT_EQ(Num("clicks"), 1);
    // Setting clickTime to 0 makes the interval count as over, so OnPointerUp with the kept event
    // clicks once more. A nil event must end as a script error that pcall catches.
    env->DoString(R"(
        keptY = kept.pressPosition.y
        theTrigger.clickTime = 0
        theTrigger:OnPointerUp(kept)
        ok, err = pcall(function() theTrigger:OnPointerUp(nil) end)
    )",
                  "kept");
    EXPECT_EQ(Num("keptY"), 480);
    EXPECT_EQ(Num("clicks"), 2);
    lua_getglobal(env->state(), "ok");
    EXPECT_FALSE(lua_toboolean(env->state(), -1));
    lua_pop(env->state(), 1);
}

TEST_F(UIInputBindingsTest, ScriptsLockPositionsAndExchangeDirectly) {
    auto* groupRect = Rect("group", {500, 500}, {430, 100});
    auto* group = groupRect->sceneObject()->AddComponent<HorizontalLayoutGroup>();
    for (int i = 0; i < 3; ++i) Rect("cell" + std::to_string(i), {0, 0}, {100, 100}, groupRect);
    auto* drag = groupRect->GetChild(0)->sceneObject()->AddComponent<KDV::UI::UIDragExcahngeComponent>();
    drag->layoutGroup = group;
    env->SetGlobal("drag", drag);
    // Positions count from 0, unlike Lua's usual indexing, so {2} locks the third cell. The first
    // exchange is refused for that reason and the second swaps cells 0 and 1.
    env->DoString(R"(
        drag:SetLockedIndices({2})
        drag:ExchangeLayoutGroupIndex(0, 2)
        drag:ExchangeLayoutGroupIndex(0, 1)
        dragging = drag.IsDragging
        locked = #drag.lockedIndices
    )",
                  "drag");
    // Read without a Step: the child order changes during the call itself.
    EXPECT_EQ(groupRect->GetChild(0)->sceneObject()->name(), "cell1");
    EXPECT_EQ(groupRect->GetChild(2)->sceneObject()->name(), "cell2");
    EXPECT_EQ(Num("locked"), 1);
    lua_getglobal(env->state(), "dragging");
    EXPECT_FALSE(lua_toboolean(env->state(), -1));
    lua_pop(env->state(), 1);
}

}  // namespace
