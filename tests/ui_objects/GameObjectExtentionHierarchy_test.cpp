/*
 * Exercises the helpers that switch, find, copy, destroy and reparent objects in a scene tree.
 * Small trees are built with Child, a helper is called, and the resulting parents, active flags
 * and transforms are compared. Several cases depend on timing: the children's links are gone at
 * once, while destroyed objects are checked after a frame. The last fixture adds a built UI root,
 * which SetUIParent needs as its target.
 */
#include <gtest/gtest.h>

#include "../ui/UiRootFixture.h"
#include "core/Debuger.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/render/Renderer.h"
#include "ui/objects/GameObjectExtention.h"

using platform::engine::LogType;
using platform::engine::SceneObject;
using platform::engine::Vector3;
using GOE = GameObjectExtention;

namespace {

// Counts the engine's activation calls that reach a component.
struct ActivationProbe : platform::engine::Component {
    int enables = 0, disables = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

// Passing false keeps the child's local values, so a new child sits at the parent's origin.
SceneObject* Child(SceneObject* parent, const std::string& name) {
    SceneObject* c = SceneObject::Create(name);
    c->transform().SetParent(&parent->transform(), false);
    return c;
}

// Allows for rounding when positions and scales pass through a parent's transform.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

struct Hierarchy : ::testing::Test {
    kdvtest::EngineFixture fx;
};

TEST_F(Hierarchy, SetActiveExSwitchesOnlyOnChangeAndIgnoresTheGone) {
    SceneObject* obj = SceneObject::Create("obj");
    auto* probe = obj->AddComponent<ActivationProbe>();
    // Adding a component to an active object may already enable it, so the test compares with this
    // count and not with zero.
    const int enablesBefore = probe->enables;
    GOE::SetActiveEx(obj, true);
    EXPECT_EQ(probe->enables, enablesBefore);
    // The Transform overload acts on the object that owns the transform.
    GOE::SetActiveEx(&obj->transform(), false);
    EXPECT_FALSE(obj->activeSelf());
    EXPECT_EQ(probe->disables, 1);
    // The object is already inactive, so no second OnDisable may reach the probe.
    GOE::SetActiveEx(obj, false);
    EXPECT_EQ(probe->disables, 1);

    SceneObject* gone = SceneObject::Create("gone");
    auto keep = gone->shared_from_this();  // keeps the memory so the flag can be read
    SceneObject::Destroy(gone);
    // Destruction is carried through by stepping a frame.
    fx.Step();
    ASSERT_TRUE(gone->IsDestroyed());
    GOE::SetActiveEx(gone, false);
    // The flag is still true because SetActiveEx left the destroyed object alone.
    EXPECT_TRUE(gone->activeSelf());
    GOE::SetActiveEx(static_cast<platform::engine::Transform*>(nullptr), true);
}

// The tree is root with children a and b, each with a child "target"; later root gets a direct
// "target" as its last child.
TEST_F(Hierarchy, FindChildByNameSearchesPreOrderButADirectChildWins) {
    SceneObject* root = SceneObject::Create("root");
    SceneObject* a = Child(root, "a");
    SceneObject* deep = Child(a, "target");
    SceneObject* b = Child(root, "b");
    SceneObject* laterDeep = Child(b, "target");
    laterDeep->SetActive(false);
    // A grandchild under the first child is found before the second child's subtree.
    EXPECT_EQ(GOE::FindChildByName(root, "target"), deep);
    // Once the object itself has a direct child of that name, it wins over deeper ones.
    SceneObject* direct = Child(root, "target");
    EXPECT_EQ(GOE::FindChildByName(root, "target"), direct);
    // Inactive objects are found; a path is taken as a path; empty and unknown give none.
    EXPECT_EQ(GOE::FindChildByName(b, "target"), laterDeep);
    // From root, "a/target" reaches the deep one although the direct child would win for the plain
    // name.
    EXPECT_EQ(GOE::FindChildByName(root, "a/target"), deep);
    EXPECT_EQ(GOE::FindChildByName(root, ""), nullptr);
    EXPECT_EQ(GOE::FindChildByName(root, "none"), nullptr);
}

TEST_F(Hierarchy, FindChildWarnsThroughTheLoggerWhenThePathIsMissing) {
    // The warning goes through Debuger, so its level is set before the lookup that should log.
    Debuger::SetLogLevel(7);
    SceneObject* root = SceneObject::Create("root");
    SceneObject* leaf = Child(Child(root, "a"), "b");
    EXPECT_EQ(GOE::FindChild(root, "a/b"), leaf);
    EXPECT_EQ(GOE::FindChild(root, ""), nullptr);
    // The log accumulates, so this check has to come before the failing lookup. An empty path
    // gives null without a warning.
    EXPECT_FALSE(fx.log.Contains("FindChild"));
    EXPECT_EQ(GOE::FindChild(root, "a/c"), nullptr);
    EXPECT_TRUE(fx.log.Contains(LogType::Warning, "未找到子物体FindChild：a/c"));
}

TEST_F(Hierarchy, AddChildCopiesTheTemplateUnderTheObject) {
    SceneObject* parent = SceneObject::Create("parent");
    // The offset and the scale of 2 make local and world values differ, so the two placement modes
    // can be told apart.
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    SceneObject* templ = SceneObject::Create("Item");
    templ->transform().SetPosition({1, 2, 3});
    templ->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    templ->SetActive(false);
    auto* box = templ->AddComponent<platform::engine::BoxCollider>();
    box->size = {4, 5, 6};
    Child(templ, "Label");

    // With false the copy lands at the parent's origin, and the template's own position (1, 2, 3)
    // is dropped. The copy is switched on although the template is inactive, and the template
    // stays off.
    SceneObject* placed = GOE::AddChild(parent, templ, false);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->name(), "Item(Clone)");
    EXPECT_TRUE(placed->activeSelf());
    EXPECT_EQ(placed->transform().parent(), &parent->transform());
    ExpectNear(placed->transform().localPosition(), {0, 0, 0});
    ExpectNear(placed->transform().localScale(), {0.5f, 0.5f, 0.5f});
    ASSERT_NE(placed->GetComponent<platform::engine::BoxCollider>(), nullptr);
    EXPECT_EQ(placed->GetComponent<platform::engine::BoxCollider>()->size, Vector3(4, 5, 6));
    ASSERT_EQ(placed->transform().childCount(), 1);
    EXPECT_EQ(placed->transform().GetChild(0)->sceneObject()->name(), "Label");
    EXPECT_FALSE(templ->activeSelf());

    // Kept world placement, but the template's local scale all the same.
    SceneObject* kept = GOE::AddChild(parent, templ, true);
    ExpectNear(kept->transform().position(), {1, 2, 3});
    ExpectNear(kept->transform().localScale(), {0.5f, 0.5f, 0.5f});
    // World scale is 2 * 0.5 = 1. Had the world scale been kept too, the local scale would be
    // 0.25.
    ExpectNear(kept->transform().lossyScale(), {1, 1, 1});

    EXPECT_EQ(GOE::AddChild(parent, nullptr, false), nullptr);
    SceneObject::Destroy(templ);
    // No frame has passed since Destroy, and the template is already refused.
    EXPECT_EQ(GOE::AddChild(parent, templ, false), nullptr);
}

TEST_F(Hierarchy, AddChildKeepsInterfaceRectangles) {
    SceneObject* parent = SceneObject::Create("panel");
    platform::uikit::EnsureRectTransform(parent);
    SceneObject* templ = SceneObject::Create("Cell");
    auto* rect = platform::uikit::EnsureRectTransform(templ);
    rect->SetSizeDelta({120, 40});
    SceneObject* copy = GOE::AddChild(parent, templ, false);
    // The copy's transform must itself be a RectTransform; a plain Transform would lose the size
    // and make this cast null.
    auto* copied = dynamic_cast<platform::uikit::RectTransform*>(&copy->transform());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->sizeDelta(), platform::engine::Vector2(120, 40));
}

TEST_F(Hierarchy, DestroyAllChildEmptiesTheObjectAtOnce) {
    SceneObject* root = SceneObject::Create("root");
    std::vector<platform::engine::Ref<SceneObject>> kids;
    for (const char* n : {"a", "b", "c"}) kids.emplace_back(Child(root, n));
    GOE::DestroyAllChild(root);
    // Checked before any frame is stepped, so callers can refill the object right after the call.
    // The child objects are checked for destruction after the next frame.
    EXPECT_EQ(root->transform().childCount(), 0);
    fx.Step();
    for (const auto& k : kids) EXPECT_FALSE(k);
}

TEST_F(Hierarchy, SetAllChildActiveReachesDescendantsOnlyWhenAsked) {
    SceneObject* root = SceneObject::Create("root");
    SceneObject* a = Child(root, "a");
    SceneObject* grand = Child(a, "g");
    // The second flag asks for deeper levels. Without it the grandchild keeps its own active flag,
    // though its parent is now off.
    GOE::SetAllChildActive(root, false, false);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(grand->activeSelf());
    GOE::SetAllChildActive(root, false, true);
    EXPECT_FALSE(grand->activeSelf());
    EXPECT_TRUE(root->activeSelf());
}

TEST_F(Hierarchy, SetParentAndGetParent) {
    SceneObject* p = SceneObject::Create("p");
    p->transform().SetPosition({5, 0, 0});
    SceneObject* c = SceneObject::Create("c");
    // False keeps the local position (0, 0, 0), which under p means (5, 0, 0) in the world.
    GOE::SetParent(c, p, false);
    EXPECT_EQ(GOE::GetParent(c), &p->transform());
    ExpectNear(c->transform().position(), {5, 0, 0});
    // A null parent detaches the object, and true keeps its world position, so it stays at x = 5
    // instead of going back to 0.
    GOE::SetParent(c, nullptr, true);
    EXPECT_EQ(GOE::GetParent(c), nullptr);
    ExpectNear(c->transform().position(), {5, 0, 0});
}

struct UiParent : kdvtest::UiRootFixture {};

TEST_F(UiParent, SetUIParentPlacesUnderTheSafeArea) {
    // The root has to exist first, because the helper is given no parent and finds the safe area
    // itself.
    BuildRoot(1080, 2400);
    Step();
    SceneObject* item = SceneObject::Create("item");
    GOE::SetUIParent(item, false);
    EXPECT_EQ(item->transform().parent(), safeArea);
}

}  // namespace
