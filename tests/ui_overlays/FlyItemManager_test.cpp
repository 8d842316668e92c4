#include <regex>
#include <set>

#include "OverlayFixture.h"
#include "core/CRExtention.h"
#include "platform/engine/scene/LayerMask.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/uikit/Canvas.h"
#include "platform/uikit/RectTransform.h"

namespace {
using platform::engine::Ref;
using platform::engine::SceneObject;
using platform::engine::Vector2;
using platform::uikit::RectTransform;

struct FlyItemManagerTest : kdvtest::OverlayFixture {
    FlyItemManager* manager = nullptr;
    int calls = 0;

    void SetUp() override {
        OverlayFixture::SetUp();
        manager = FlyItemManager::Instance();
        manager->SeedRandom(7);
    }
    FlyItemManager::Action Count() {
        return [this] { ++calls; };
    }
    platform::engine::Transform& CanvasTransform() { return manager->canvas->transform(); }
    std::vector<SceneObject*> Icons() {
        std::vector<SceneObject*> out;
        for (auto* child : CanvasTransform().children())
            if (!child->sceneObject()->IsDestroying()) out.push_back(child->sceneObject());
        return out;
    }
    int Flying() {
        int n = 0;
        for (auto* icon : Icons()) n += icon->activeSelf() ? 1 : 0;
        return n;
    }
    bool Landed() { return Flying() == 0; }
    static RectTransform* Rect(SceneObject* obj) { return dynamic_cast<RectTransform*>(&obj->transform()); }
};

TEST_F(FlyItemManagerTest, ManagerSitsOnItsOwnCanvasOnTheInterfaceLayer) {
    SceneObject* obj = manager->sceneObject();
    EXPECT_EQ(obj->name(), "FlyItemManager");
    EXPECT_EQ(obj->transform().parent(), safeArea);
    EXPECT_EQ(FlyItemManager::Instance(), manager);
    ASSERT_TRUE(manager->canvas);
    EXPECT_EQ(manager->canvas->sceneObject()->name(), "Canvas");
    EXPECT_TRUE(manager->canvas->overrideSorting());
    EXPECT_EQ(manager->canvas->sortingOrder(), 900);
    const int ui = platform::engine::LayerMask::NameToLayer("UI");
    EXPECT_EQ(obj->layer(), ui);
    EXPECT_EQ(manager->canvas->sceneObject()->layer(), ui);
    for (RectTransform* rect : {Rect(obj), Rect(manager->canvas->sceneObject())}) {
        EXPECT_EQ(rect->anchorMin(), (Vector2{0, 0}));
        EXPECT_EQ(rect->anchorMax(), (Vector2{1, 1}));
        EXPECT_EQ(rect->offsetMin(), (Vector2{0, 0}));
        EXPECT_EQ(rect->offsetMax(), (Vector2{0, 0}));
    }
}

TEST_F(FlyItemManagerTest, LayersGoDownTheTreeOnlyWhenAskedTo) {
    SceneObject* top = SceneObject::Create("top");
    SceneObject* mid = SceneObject::Create("mid");
    SceneObject* leaf = SceneObject::Create("leaf");
    mid->transform().SetParent(&top->transform(), false);
    leaf->transform().SetParent(&mid->transform(), false);
    CRExtention::SetLayer(top, 8, false);
    EXPECT_EQ(top->layer(), 8);
    EXPECT_EQ(mid->layer(), 0);
    CRExtention::SetLayer(top, 5, true);
    EXPECT_EQ(mid->layer(), 5);
    EXPECT_EQ(leaf->layer(), 5);
    CRExtention::SetLayer(nullptr, 5, true);
}

TEST_F(FlyItemManagerTest, NoIconsStillHoldTheHighFrameRate) {
    DynamicFrameRate* governor = DynamicFrameRate::Instance();
    governor->SetActive(true);
    manager->Fly({0, 0}, {100, 100}, "gold", 10, 0, Count());
    manager->Fly({0, 0}, {100, 100}, 7, -2, Count());
    EXPECT_FLOAT_EQ(governor->forceHighDuration, 2.5f);
    Step(200);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(Icons().empty());
}

TEST_F(FlyItemManagerTest, TheCallbackRunsOnceWhenTheLastIconArrives) {
    manager->Fly({0, -300}, {400, 900}, "gold", 25, 3, Count());
    ASSERT_EQ(Flying(), 3);
    const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> names;
    for (SceneObject* icon : Icons()) {
        EXPECT_TRUE(std::regex_match(icon->name(), guid)) << icon->name();
        names.insert(icon->name());
        auto data = manager->GetData(icon->name());
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->itemIconID, 99);
        EXPECT_EQ(data->itemID, "gold");
        EXPECT_EQ(data->itemCount, 25);
        EXPECT_EQ(Rect(icon)->anchoredPosition(), (Vector2{0, -300}));
    }
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(manager->GetData("no-such-icon"), nullptr);

    Step(10);
    EXPECT_GT(Rect(Icons()[0])->localScale().x, 1.0f) << "items pop first";
    ASSERT_TRUE(StepUntil([&] { return Landed(); }));
    Step(5);
    EXPECT_EQ(calls, 1);
    for (SceneObject* icon : Icons()) {
        EXPECT_EQ(Rect(icon)->anchoredPosition(), (Vector2{400, 900}));
        EXPECT_NEAR(Rect(icon)->localScale().x, 0.8f, 1e-5);
    }
}

TEST_F(FlyItemManagerTest, IdleIconsAreReusedAndTheirRecordFollowsTheLastFlight) {
    manager->FlySoldier({0, 0}, {300, 300}, "archer", 4, 1, Count());
    ASSERT_TRUE(StepUntil([&] { return Landed(); }));
    ASSERT_EQ(Icons().size(), 1u);
    const std::string name = Icons()[0]->name();
    EXPECT_EQ(manager->GetData(name)->itemIconID, 98);

    manager->Fly({0, 0}, {-300, 300}, 12, 1, Count());
    ASSERT_EQ(Icons().size(), 1u);
    EXPECT_EQ(Icons()[0]->name(), name);
    auto data = manager->GetData(name);
    EXPECT_EQ(data->itemIconID, 12);
    EXPECT_EQ(data->itemID, "");
    EXPECT_EQ(data->itemCount, 0);
    const float tilt = Rect(Icons()[0])->localEulerAngles().z;
    const float signedTilt = tilt > 180 ? tilt - 360 : tilt;
    EXPECT_GE(signedTilt, -70.5f);
    EXPECT_LE(signedTilt, 69.5f);
    ASSERT_TRUE(StepUntil([&] { return Landed(); }));
    Step();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Rect(Icons()[0])->anchoredPosition(), (Vector2{-300, 300}));
}

TEST_F(FlyItemManagerTest, TheFirstArrivingObjectBecomesTheTemplate) {
    patchReady = false;
    manager->Fly({0, 0}, {200, 200}, "gem", 1, 3, Count());
    EXPECT_TRUE(Icons().empty()) << "the interface item loads over frames";
    ASSERT_TRUE(StepUntil([&] { return Icons().size() == 3; }));
    Step();
    ASSERT_TRUE(manager->flyPb);
    EXPECT_FALSE(manager->flyPb->sceneObject()->activeSelf());
    EXPECT_EQ(manager->flyPb->transform().parent(), &manager->transform());
    EXPECT_EQ(CountInScene<FlyItem>(), 4) << "the template and three copies; the later arrivals are gone";
    ASSERT_TRUE(StepUntil([&] { return Landed(); }));
    Step();
    EXPECT_EQ(calls, 1);
}

TEST_F(FlyItemManagerTest, PastTwentyObjectsIdleIconsAreDestroyed) {
    manager->Fly({0, 0}, {500, 500}, 3, 25, Count());
    ASSERT_EQ(Icons().size(), 25u);
    ASSERT_TRUE(StepUntil([&] { return Landed(); }));
    Step();
    EXPECT_EQ(calls, 1);
    EXPECT_LE(Icons().size(), 20u);
    EXPECT_LT(Icons().size(), 25u);
    for (SceneObject* icon : Icons()) EXPECT_FALSE(icon->activeSelf());
}

TEST_F(FlyItemManagerTest, IconsStandStillWhileTheGameIsFrozen) {
    platform::engine::Time::SetTimeScale(0);
    manager->Fly({10, 20}, {500, 500}, 5, 2, Count());
    Step(120);
    for (SceneObject* icon : Icons()) EXPECT_EQ(Rect(icon)->anchoredPosition(), (Vector2{10, 20}));
    EXPECT_EQ(calls, 0);
    platform::engine::Time::SetTimeScale(1);
    ASSERT_TRUE(StepUntil([&] { return Landed(); }));
    Step();
    EXPECT_EQ(calls, 1);
}

TEST_F(FlyItemManagerTest, AFailedStartRemovesTheIconsAndStillCallsBack) {
    manager->Fly({0, 0}, {500, 500}, "gold", 1, 2, Count());
    ASSERT_EQ(Icons().size(), 2u);
    SceneObject::DestroyImmediate(manager->canvas->sceneObject());
    manager->Fly({0, 0}, {500, 500}, "gold", 1, 3, Count());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(LogHas("FlyItemManager"));
    Step(200);
    EXPECT_EQ(calls, 1) << "the icons of the earlier call went with their canvas";
}

TEST_F(FlyItemManagerTest, AMissingTemplateStillCallsBackOnce) {
    KDV::Asset::AssetManager::UI_Item().ReleaseAll(true);
    std::filesystem::remove_all(fx.engine->application().streamingAssetsPath);
    manager->Fly({0, 0}, {500, 500}, "gold", 1, 2, Count());
    Step(30);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(CountInScene<FlyItem>(), 0);
}

}  // namespace
