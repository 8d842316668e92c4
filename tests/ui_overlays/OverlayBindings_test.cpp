#include <nlohmann/json.hpp>

#include "OverlayFixture.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/templates/Template.h"
#include "platform/script/LuaCall.h"
#include "platform/script/ScriptEnv.h"
#include "platform/uikit/Image.h"
#include "ui/UIBindings_lua.h"
#include "ui/overlays/OverlayBindings_lua.h"
#include "ui/overlays/Transition.h"
#include "ui/panels/UIManager_lua.h"

namespace {

struct OverlayBindingsTest : kdvtest::OverlayFixture {
    std::unique_ptr<platform::script::ScriptEnv> env;
    void SetUp() override {
        KDV::UI::RegisterUIBindings();
        KDV::UI::RegisterUIManagerBindings();
        KDV::UI::RegisterOverlayBindings();
        OverlayFixture::SetUp();
        env = std::make_unique<platform::script::ScriptEnv>();
    }
    void TearDown() override {
        OverlayFixture::TearDown();
        env.reset();
    }
    void Lua(const std::string& text) { env->DoString(text, "test"); }
    template <class T>
    T Eval(const std::string& expr) {
        return platform::script::Call<T>(env->LoadString("return " + expr, "test"));
    }
};

TEST_F(OverlayBindingsTest, ScriptsQueueTipsThroughTheRoot) {
    Lua(R"(
        local tip = UIGlobal.Instance().tip
        tip:ShowTip("plain")
        tip:ShowTip("<b>star</b>", "Prefab/TipStar.prefab", 5, 6)
        tip:ShowTip_Resource("1", "2", "3", "4")
        tip:SetTipPause(true)
        paused = tip.pauseTips
    )");
    EXPECT_TRUE(Eval<bool>("paused"));
    ASSERT_EQ(tip().tipDataQueue.size(), 3u);
    auto* star = dynamic_cast<KDV::UI::TipData_Content*>(tip().tipDataQueue[1].get());
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->effectName, "Prefab/TipStar.prefab");
    EXPECT_FLOAT_EQ(star->offsetX, 5);
    EXPECT_FLOAT_EQ(star->offsetY, 6);
    EXPECT_NE(dynamic_cast<KDV::UI::TipData_Resource*>(tip().tipDataQueue[2].get()), nullptr);
    Lua("UIGlobal.Instance().tip:ClearTips()");
    EXPECT_TRUE(tip().tipDataQueue.empty());
}

TEST_F(OverlayBindingsTest, ScriptsOpenAndCloseTheWarning) {
    Lua(R"(
        local w = UIGlobal.Instance().warningTip
        w:OpenWarningPanel(KDV.UI.WarningTipType.Alternant, 0)
        kind = w.warningTipPanel.warningType
    )");
    EXPECT_EQ(Eval<int>("kind"), 3);
    ASSERT_TRUE(warning().warningTipPanel);
    Lua("UIGlobal.Instance().warningTip:CloseWarningPanel()");
    EXPECT_FALSE(warning().warningTipPanel);
}

TEST_F(OverlayBindingsTest, ScriptsFlyIconsAndReadTheirRecords) {
    Lua(R"(
        landed = 0
        local m = FlyItemManager.Instance()
        m:Fly({x = 0, y = 0}, {x = 300, y = 600}, "gold", 40, 2, function() landed = landed + 1 end)
        m:Fly({x = 0, y = 0}, {x = -300, y = 600}, 17, 1, function() landed = landed + 10 end)
        m:FlySoldier({x = 0, y = 0}, {x = 0, y = 600}, "archer", 3, 1, nil)
        hasCanvas = m.canvas ~= nil
        unknown = m:GetData("nope") == nil
    )");
    EXPECT_TRUE(Eval<bool>("hasCanvas"));
    const std::string first = FlyItemManager::Instance()->canvas->transform().GetChild(0)->sceneObject()->name();
    Lua("local d = FlyItemManager.Instance():GetData('" + first +
        "') first = d.itemID .. ':' .. d.itemCount .. ':' .. d.itemIconID");
    EXPECT_EQ(Eval<std::string>("first"), "gold:40:99");
    EXPECT_TRUE(Eval<bool>("unknown"));
    ASSERT_TRUE(StepUntil([&] {
        for (auto* c : FlyItemManager::Instance()->canvas->transform().children())
            if (c->sceneObject()->activeSelf()) return false;
        return true;
    }));
    Step();
    EXPECT_EQ(Eval<int>("landed"), 11);
}

TEST_F(OverlayBindingsTest, ScriptsSetTheTransitionsParameters) {
    const nlohmann::json tree = {
        {"name", "Transition"},
        {"components",
         {{{"type", "RectTransform"}},
          {{"type", "Image"}, {"fields", {{"color", {0, 0, 0, 0}}}}},
          {{"type", "Transition"}, {"fields", {{"bgImage", {{"ref", "."}, {"component", "Image"}}}}}}}}};
    auto* obj = platform::engine::Template::FromJson(tree, "Transition")->Instantiate(safeArea);
    platform::script::Call<void>(env->LoadString(R"(
        local t = ...
        order = {}
        t:SetParams(0.3, 0, 0.1, function() order[#order + 1] = "end" end,
                    function() order[#order + 1] = "black" end)
    )",
                                                 "test"),
                                 obj->GetComponent<KDV::UI::Transition>());
    platform::engine::Ref<KDV::UI::Transition> alive = obj->GetComponent<KDV::UI::Transition>();
    Step(60);
    EXPECT_EQ(Eval<std::string>("table.concat(order, ',')"), "black,end");
    EXPECT_FALSE(alive);
}

}  // namespace
