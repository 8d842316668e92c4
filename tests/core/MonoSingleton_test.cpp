/*
 * Checks how MonoSingleton finds, creates, replaces and gives up its instance. Instance returns
 * the registered component, otherwise searches for a placed one, and creates one under a root
 * object if there is none. Registration, disposal and the quit mark hang on the base's Awake,
 * OnDestroy and OnApplicationQuit, so small classes that override one of these show what is lost
 * without it. Each class has its own static state, which SetUp resets class by class.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/MonoSingleton.h"

using namespace platform::engine;

namespace game {
// Counts the operations the base may or may not call.
struct Manager : MonoSingleton<Manager> {
    // The counters belong to the class, so they outlive each instance and have to be cleared
    // between tests.
    static inline int inits = 0, startups = 0, disposes = 0;
    void Startup() override { ++startups; }
    void Init() override { ++inits; }
    void Dispose() override { ++disposes; }
};
}  // namespace game

// Own creation step: the base does not register it when it wakes.
struct OwnCreation : MonoSingleton<OwnCreation> {
    // Replaces the base step without calling it, so waking leaves the class unregistered.
    void Awake() override {}
};
// Own destruction step: the base does not call Dispose.
struct OwnDestruction : MonoSingleton<OwnDestruction> {
    static inline int disposes = 0;
    void Dispose() override { ++disposes; }
    // The base's OnDestroy is what leads to Dispose; with this empty one the counter stays at 0.
    void OnDestroy() override {}
};
// Own quit step: the registration survives the quit.
struct OwnQuit : MonoSingleton<OwnQuit> {
    // Skips both effects of the base's quit step, the mark and the removal of the registration.
    void OnApplicationQuit() override {}
};

class MonoSingletonTest : public ::testing::Test {
protected:
    kdvtest::EngineFixture f;
    void SetUp() override {
        game::Manager::ResetForTests();
        OwnCreation::ResetForTests();
        OwnDestruction::ResetForTests();
        OwnQuit::ResetForTests();
        game::Manager::inits = game::Manager::startups = game::Manager::disposes = 0;
        OwnDestruction::disposes = 0;
    }
};

TEST_F(MonoSingletonTest, APlacedComponentIsTheInstanceAndTheFirstPlacedWins) {
    auto* first = SceneObject::Create("placed1")->AddComponent<game::Manager>();
    auto* second = SceneObject::Create("placed2")->AddComponent<game::Manager>();
    // Counted after both were placed, so an object created by Instance would show up below.
    const size_t objects = f.engine->LiveObjectCount();
    EXPECT_EQ(game::Manager::Instance(), first);
    EXPECT_EQ(game::Manager::Instance(), first);
    // The later component is passed over but not destroyed.
    EXPECT_FALSE(second->IsDestroying());
    EXPECT_EQ(f.engine->LiveObjectCount(), objects);
}

TEST_F(MonoSingletonTest, APlacedComponentWithItsOwnCreationStepIsFoundBySearch) {
    SceneObject* inactive = SceneObject::Create("off");
    // The search must skip inactive objects: this one was created first and would otherwise be a
    // candidate.
    inactive->SetActive(false);
    inactive->AddComponent<OwnCreation>();
    auto* placed = SceneObject::Create("on")->AddComponent<OwnCreation>();
    EXPECT_EQ(OwnCreation::Instance(), placed);
}

TEST_F(MonoSingletonTest, MissingInstanceIsCreatedNamedAfterTheClassUnderGameGlobal) {
    game::Manager* made = game::Manager::Instance();
    ASSERT_NE(made, nullptr);
    // The name leaves out the namespace of game::Manager.
    EXPECT_EQ(made->sceneObject()->name(), "Manager");
    Transform* parent = made->transform().parent();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->sceneObject()->name(), "GameGlobal");
    EXPECT_EQ(game::Manager::Instance(), made);
    // It survives a scene load with the root.
    f.engine->RegisterScene("Next", [](Scene&) {});
    f.engine->LoadScene("Next");
    f.Step();
    EXPECT_EQ(game::Manager::Instance(), made);
    // Creation alone runs neither Init nor Startup.
    EXPECT_EQ(game::Manager::inits, 0);
    EXPECT_EQ(game::Manager::startups, 0);
}

TEST_F(MonoSingletonTest, ADestroyedInstanceIsDisposedAndReplacedByAFreshOne) {
    game::Manager* old = game::Manager::Instance();
    // Destroy only marks the object; it goes away during the next step.
    SceneObject::Destroy(old->sceneObject());
    f.Step();
    EXPECT_EQ(game::Manager::disposes, 1);
    game::Manager* fresh = game::Manager::Instance();
    ASSERT_NE(fresh, nullptr);
    // Tests that the new object is alive instead of comparing it with the old pointer, since a new
    // object may get the same address.
    EXPECT_TRUE(Ref<game::Manager>(fresh));

    auto* own = OwnDestruction::Instance();
    // Takes effect at once, so no step is needed before the check.
    SceneObject::DestroyImmediate(own->sceneObject());
    EXPECT_EQ(OwnDestruction::disposes, 0);
}

TEST_F(MonoSingletonTest, AfterQuitInstanceIsNoneAndNothingIsCreated) {
    // An instance must exist before the quit, because the mark is set by its own quit step.
    ASSERT_NE(game::Manager::Instance(), nullptr);
    OwnQuit* keeps = OwnQuit::Instance();
    f.Step();
    f.engine->Quit();
    const size_t objects = f.engine->LiveObjectCount();
    // Repeated calls must keep giving none, without creating an object on a later try.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(game::Manager::Instance(), nullptr);
    EXPECT_TRUE(game::Manager::applicationQuit());
    EXPECT_EQ(f.engine->LiveObjectCount(), objects);
    // A class with its own quit step stays registered.
    EXPECT_EQ(OwnQuit::Instance(), keeps);
    EXPECT_FALSE(OwnQuit::applicationQuit());
}

TEST_F(MonoSingletonTest, QuitWithoutARegisteredInstanceSetsNoMark) {
    // No component is there to receive the quit, so the mark stays unset and Instance may still
    // create one.
    f.engine->Quit();
    EXPECT_FALSE(game::Manager::applicationQuit());
    EXPECT_NE(game::Manager::Instance(), nullptr);
}

TEST_F(MonoSingletonTest, ARegisteredRootProviderDecidesTheParent) {
    SceneObject* custom = SceneObject::Create("CustomRoot");
    MonoSingletonRoot::SetProvider([custom] { return &custom->transform(); });
    game::Manager* made = game::Manager::Instance();
    // The provider is static and holds a plain pointer to an object of this test, so it is removed
    // as soon as the instance has been created.
    MonoSingletonRoot::SetProvider({});
    EXPECT_EQ(made->transform().parent(), &custom->transform());
}

TEST(MonoSingletonRootTest, ShortTypeNameDropsScopesAndTemplateArguments) {
    EXPECT_EQ(MonoSingletonRoot::ShortTypeName(typeid(game::Manager).name()), "Manager");
    EXPECT_EQ(MonoSingletonRoot::ShortTypeName(typeid(OwnQuit).name()), "OwnQuit");
    // The argument OwnQuit has to go as well, leaving the template's own name.
    EXPECT_EQ(MonoSingletonRoot::ShortTypeName(typeid(MonoSingleton<OwnQuit>).name()), "MonoSingleton");
}
