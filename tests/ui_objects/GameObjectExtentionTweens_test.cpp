#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/Debuger.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/tween/PathTween.h"
#include "platform/uikit/RectTransform.h"
#include "ui/objects/GameObjectExtention.h"

using platform::engine::LogType;
using platform::engine::SceneObject;
using platform::engine::Vector3;
using platform::tween::Ease;
using GOE = GameObjectExtention;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct Shortcuts : ::testing::Test {
    kdvtest::EngineFixture fx;
    int completed = 0;
    GOE::Callback Done() {
        return GOE::Callback::FromCallable([this] { ++completed; });
    }
};

TEST_F(Shortcuts, MoveRotateAndScaleReachTheirEndAndComplete) {
    SceneObject* parent = SceneObject::Create("p");
    parent->transform().SetPosition({100, 0, 0});
    SceneObject* obj = SceneObject::Create("o");
    obj->transform().SetParent(&parent->transform(), false);
    auto move = GOE::DOMove(obj, 1, 2, 3, 0.5f, Done(), Ease::Linear);
    auto scale = GOE::DOScale(obj, 2, 2, 2, 0.5f, nullptr, Ease::InQuad);
    auto rotate = GOE::DOLocalRotate(obj, 0, 90, 0, 0.5f, Done(), Ease::Linear, platform::tween::RotateMode::Fast);
    ASSERT_TRUE(move && scale && rotate);
    fx.Step(1, 0.25);
    ExpectNear(obj->transform().position(), {50.5f, 1, 1.5f}, 0.1f);
    fx.Step(2, 0.25);
    ExpectNear(obj->transform().position(), {1, 2, 3});
    ExpectNear(obj->transform().localScale(), {2, 2, 2});
    ExpectNear(obj->transform().localEulerAngles(), {0, 90, 0});
    EXPECT_EQ(completed, 2);
    EXPECT_TRUE(move->IsComplete());
}

TEST_F(Shortcuts, LocalRotateModes) {
    struct Case {
        platform::tween::RotateMode mode;
        Vector3 start;
        Vector3 end;
        Vector3 expected;
    };
    using RM = platform::tween::RotateMode;
    for (const Case& c : {Case{RM::Fast, {0, 350, 0}, {0, 10, 0}, {0, 10, 0}},
                          Case{RM::FastBeyond360, {0, 0, 0}, {0, 90, 0}, {0, 90, 0}},
                          Case{RM::LocalAxisAdd, {0, 30, 0}, {0, 45, 0}, {0, 75, 0}},
                          Case{RM::WorldAxisAdd, {0, 30, 0}, {0, 45, 0}, {0, 75, 0}}}) {
        SceneObject* obj = SceneObject::Create("r");
        obj->transform().SetLocalEulerAngles(c.start);
        GOE::DOLocalRotate(obj, c.end.x, c.end.y, c.end.z, 0.2f, nullptr, Ease::Linear, c.mode);
        fx.Step(1, 0.01);
        fx.Step(1, 0.1);
        if (c.mode == RM::Fast) {
            // Halfway along the shortest way: through 0, not back through 180.
            const float y = obj->transform().localEulerAngles().y;
            EXPECT_TRUE(y > 355 || y < 5) << y;
        }
        fx.Step(2, 0.1);
        ExpectNear(obj->transform().localEulerAngles(), c.expected);
    }
}

TEST_F(Shortcuts, AnchoredTweensNeedAnInterfaceRectangle) {
    SceneObject* plain = SceneObject::Create("plain");
    EXPECT_EQ(GOE::DOAnchorPos(plain, 1, 2, 0.1f, Done()), nullptr);
    EXPECT_EQ(GOE::DOAnchorMove(plain, 1, 2, 3, 0.1f, Done()), nullptr);
    fx.Step(10, 0.1);
    EXPECT_EQ(completed, 0);

    SceneObject* ui = SceneObject::Create("ui");
    auto* rect = platform::uikit::EnsureRectTransform(ui);
    GOE::DOAnchorPos(ui, 30, 40, 0.2f, Done());
    fx.Step(5, 0.1);
    EXPECT_EQ(rect->anchoredPosition(), platform::engine::Vector2(30, 40));
    GOE::DOAnchorMove(ui, 5, 6, 99, 0.2f, Done());
    fx.Step(5, 0.1);
    EXPECT_EQ(rect->anchoredPosition(), platform::engine::Vector2(5, 6));
    EXPECT_EQ(completed, 2);
}

TEST_F(Shortcuts, CameraTweensWithAndWithoutACamera) {
    Debuger::SetLogLevel(7);
    SceneObject* none = SceneObject::Create("none");
    EXPECT_EQ(GOE::DOOrthoSize(none, 3, 0.1f), nullptr);
    EXPECT_TRUE(fx.log.Contains("相机获取失败，Tween无法播放"));
    fx.log.Clear();
    EXPECT_EQ(GOE::DOFieldOfView(none, 30, 0.1f), nullptr);
    EXPECT_TRUE(fx.log.entries().empty());

    SceneObject* camObj = SceneObject::Create("cam");
    auto* cam = camObj->AddComponent<platform::engine::Camera>();
    GOE::DOOrthoSize(camObj, 8, 0.2f, Done(), Ease::Linear);
    GOE::DOFieldOfView(camObj, 30, 0.2f, Done());
    fx.Step(5, 0.1);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 8);
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 30);
    EXPECT_EQ(completed, 2);
}

TEST_F(Shortcuts, PathRunsThroughTheWayPointsAtAnEvenSpeed) {
    SceneObject* obj = SceneObject::Create("walker");
    auto tween = GOE::DOPath(obj, {{10, 0, 0}, {10, 10, 0}}, 2, Done(), Ease::Linear);
    auto* path = dynamic_cast<platform::tween::PathTween*>(tween.get());
    ASSERT_NE(path, nullptr);
    fx.Step(4, 0.25);  // half the length: the corner
    ExpectNear(obj->transform().position(), {10, 0, 0}, 0.1f);
    fx.Step(5, 0.25);
    ExpectNear(obj->transform().position(), {10, 10, 0});
    EXPECT_EQ(completed, 1);

    SceneObject* curved = SceneObject::Create("curve");
    auto curve =
        GOE::DOPath(curved, {{10, 0, 0}, {10, 10, 0}}, 1, nullptr, Ease::Linear, platform::tween::PathType::CatmullRom);
    fx.Step(1, 0.01);
    auto* sampled = dynamic_cast<platform::tween::PathTween*>(curve.get());
    EXPECT_EQ(sampled->samples().size(), 21u);  // ten samples per segment after the start
    ExpectNear(sampled->PointAt(1), {10, 10, 0});
}

}  // namespace
