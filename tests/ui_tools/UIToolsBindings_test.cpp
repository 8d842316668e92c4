// The scripts' side of the interface tools and the dock, in real Lua.
#include "LuaGlobal.h"
#include "UiToolsFixture.h"
#include "lua/LuaBindings.h"
#include "platform/device/SoftKeyboard.h"
#include "platform/script/LuaStack.h"
#include "platform/script/ScriptEnv.h"
#include "ui/UIBindings_lua.h"
#include "ui/layout/UIDock.h"
#include "ui/tools/UITools_lua.h"

namespace {

// The environment belongs to owned, and env is a plain pointer to it for the helpers. Members of
// this struct go before those of its base, so the environment is destroyed while the base
// fixture's members still exist.
struct UIToolsBindingsTest : kdvtest::UiToolsFixture {
    platform::script::ScriptEnv* env = nullptr;
    std::unique_ptr<platform::script::ScriptEnv> owned;

    // The bindings are registered without naming an environment, so this is done before the one
    // that uses them is created.
    void SetUp() override {
        KDV::UI::RegisterUIBindings();
        KDV::UI::RegisterUIToolsBindings();
        owned = std::make_unique<platform::script::ScriptEnv>();
        env = owned.get();
    }
    template <class T>
    T Global(const char* name) {
        return kdvtest::LuaGlobal<T>(*env, name);
    }
    template <class T>
    void SetGlobal(const char* name, T value) {
        // Push leaves the value on top of the Lua stack and lua_setglobal pops it, so the stack is
        // as high afterwards as before.
        platform::script::Push(env->state(), value);
        lua_setglobal(env->state(), name);
    }
};

}  // namespace

TEST_F(UIToolsBindingsTest, ScriptsColourTextTestThePointerAndReadTheKeyboard) {
    Picture("button", {200, 200}, {100, 100});
    PointerAt({200, 200});
    platform::device::SoftKeyboard::Instance().visibleDisplayFrame = platform::engine::Rect{0, 0, kWidth, 1000};
    env->DoString(R"(
        local T = KDV.UI.UITools
        coloured = T.Get_TextWithColor("Hi", "red")
        over = T.IsPointerOverUIObject(false)
        keyboard = T.GetKeyBoardHeight()
        kept = T.CheckAttachDirType(nil, KDV.UI.AttachDirType.Down)
    )",
                  "tools");
    EXPECT_EQ(Global<std::string>("coloured"), "<color=red>Hi</color>");
    EXPECT_TRUE(Global<bool>("over"));
    EXPECT_EQ(Global<int>("keyboard"), kHeight - 1000);
    // Enum values reach Lua as plain numbers, and Down is 4. A direction that was asked for comes
    // back unchanged here even with nil for the rectangle.
    EXPECT_EQ(Global<int>("kept"), 4);
}

TEST_F(UIToolsBindingsTest, ScriptsKeepAnElementInsideAndAttachItBesideATarget) {
    SetGlobal("area", safeArea);
    SetGlobal("canvas", canvasRect);
    SetGlobal("tip", Rect("tip", safeArea, {-600, 0}, {100, 100}));
    SetGlobal("target", Rect("target", safeArea, {-500, 0}, {60, 60}));
    SetGlobal("mover", Rect("mover", safeArea, {0, 0}, {200, 100}));
    // The size that C++ hands back through a reference is a second return value in Lua, with nil
    // passed in its place. The two AttachUIToTarget calls differ by the extra base argument, and
    // the binding has to pick the right overload from what it receives.
    env->DoString(R"(
        local T = KDV.UI.UITools
        overflowed, size = T.SetUIArea(tip, area, canvas, nil, true)
        sizeX = size.x
        side = T.AttachUIToTarget(mover, target, KDV.UI.AttachDirType.Left, {x = 0, y = 0, z = 0})
        sideWithBase = T.AttachUIToTarget(mover, mover, target, KDV.UI.AttachDirType.Right, {x = 0, y = 0, z = 0})
    )",
                  "tools");
    EXPECT_TRUE(Global<bool>("overflowed"));
    EXPECT_EQ(Global<float>("sizeX"), 0);
    auto* tip = Global<RectTransform*>("tip");
    // The tip's left edge is at -600 - 50 = -650, which is 110 past the area's edge at -540, so it
    // moves to -490.
    EXPECT_NEAR(tip->anchoredPosition().x, -490, 1e-3);
    // On the left the mover would reach from -730 to -530, beyond the area's edge at -540, so it
    // goes to the right side, whose value is 2.
    EXPECT_EQ(Global<int>("side"), 2);  // too close to the left: right
    EXPECT_EQ(Global<int>("sideWithBase"), 2);
}

TEST_F(UIToolsBindingsTest, ScriptsCaptureTheScreenAndMoveADock) {
    auto* element = Rect("arrow", safeArea, {0, 0}, {100, 80});
    auto* dock = SceneObject::Create("dock")->AddComponent<UIDock>();
    dock->safeRectTransform = safeArea;
    dock->dockGameObject = element->sceneObject();
    SetGlobal("dock", dock);
    env->DoString(R"(
        captured = false
        KDV.UI.UITools.CaptureByScreenshot(function(texture) captured = texture ~= nil end)
        KDV.UI.UITools.CaptureByScreenshot()
        dock:ChangeDockPosition(90)
    )",
                  "tools");
    // The callback has not run when the script returns; the picture is taken during the next Step.
    // The second capture, without a callback, must not disturb the first.
    EXPECT_FALSE(Global<bool>("captured"));
    Step();
    EXPECT_TRUE(Global<bool>("captured"));
    // The script sets no inset, so at 90 degrees the element's centre lies on the right edge
    // itself, half the width from the centre.
    EXPECT_NEAR(element->anchoredPosition().x, kWidth * 0.5f, 1e-3);
}
