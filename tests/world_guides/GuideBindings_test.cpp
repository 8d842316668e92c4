// The scripts drive the guides: a mask over a button by path, the finger, the directions
// enumeration and the older mask, in real Lua.
#include <memory>

#include "GuideFixture.h"
#include "LuaGlobal.h"
#include "platform/script/LuaStack.h"
#include "platform/script/ScriptEnv.h"
#include "world/guides/GuideBindings_lua.h"
#include "world/guides/GuideMaskItem.h"

namespace {

struct GuideBindingsTest : kdvtest::GuideFixture {
    std::unique_ptr<platform::script::ScriptEnv> env;
    // The base goes first, because it registers the types and opens the package with the mask
    // templates.
    void SetUp() override {
        GuideFixture::SetUp();
        // The static makes the binding set join the process-wide list once, however many tests
        // run. It has to be there before the script environment is created.
        static const bool bound = (platform::script::ScriptEnv::AddBindingSet(&KDV::UI::BindGuides), true);
        (void)bound;
        env = std::make_unique<platform::script::ScriptEnv>();
    }
    // The mask may still hold a script function, so it is destroyed, and given a frame to go,
    // while the environment is alive.
    void TearDown() override {
        KDV::UI::GuideMask::ForceDestroyGuideMask(false);
        Step(1);
        env.reset();
        GuideFixture::TearDown();
    }
    template <class T>
    T Global(const char* name) {
        return kdvtest::LuaGlobal<T>(*env, name);
    }
};

TEST_F(GuideBindingsTest, ScriptsShowAMaskAndHearTheButtonUsed) {
    AddControl<platform::uikit::Button>("Btn", {100, 200}, {200, 100});
    env->DoString(R"(
        used = 0
        local G = KDV.UI.GuideMask
        G.ShowGuideMaskByNode("Panel/Btn", function() used = used + 1 end)
        shown = G.IsGuideMaskShowed()
        G.ShowFinger_Click(CursorDirection.TOP_LEFT)
        local item = G.GetItem()
        force = item.isForceGuide
        angle = item:GetAngle({x = 0, y = 0}, {x = 0, y = -1})
        arrowNone = GuideArrowType.NONE
    )",
                  "test");
    EXPECT_TRUE(Global<bool>("shown"));
    EXPECT_TRUE(Global<bool>("force"));
    // From the origin straight down, counted counterclockwise from the x axis, is 270 degrees.
    EXPECT_FLOAT_EQ(Global<float>("angle"), 270);
    EXPECT_EQ(Global<int>("arrowNone"), 9);
    StepSeconds(0.3);
    // The tap hits the button's centre, after 0.3 s for the mask to settle. It must reach the
    // script callback once and also take the mask away.
    Tap({100, 200});
    EXPECT_EQ(Global<int>("used"), 1);
    env->DoString("after = KDV.UI.GuideMask.IsGuideMaskShowed()", "test");
    EXPECT_FALSE(Global<bool>("after"));
}

TEST_F(GuideBindingsTest, ScriptsShowTheOlderMaskAndPollIt) {
    auto* node = AddControl<platform::uikit::Button>("Node", {0, 0}, {50, 50});
    (void)node;
    // The node may be nil, and the second destroy finds no mask and must raise no error.
    env->DoString(R"(
        local M = KDV.UI.GuideMask2
        path = M.path
        M.ShowGuideCircleMask(nil, 100, 0.5, CursorDirection.BOTTOM_LEFT)
        shown = M.IsGuideMaskShowed()
        M.DestroyGuideMask()
        M.DestroyGuideMask()
        gone = M.IsGuideMaskShowed()
    )",
                  "test");
    EXPECT_EQ(Global<std::string>("path"), "UI_Item/GuideMask2.prefab");
    EXPECT_TRUE(Global<bool>("shown"));
    EXPECT_FALSE(Global<bool>("gone"));
}

}  // namespace
