/*
 * Drives the arena battle units through small scripted battles in a headless engine fixture and
 * checks what an observer could see: unit state, shown clip, position, scale, fired bullets, sent
 * events and a few internal timers. Each test builds units on model objects under one battle root,
 * gives them orders such as `MoveTo`, `BeginAttack`, `EnterBattleFinish` or `OnDeath`, then
 * advances fixed frames with `Step` and asserts between them. Expected values are mostly counted
 * in frames, so they depend on the frame length and on how many frames have already run since a
 * unit was made. The random generator, event manager, asset manager and skill tables are shared by
 * the whole process, which is why the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "ArenaUnitModels.h"
#include "TestSupport.h"
#include "arena/battle/ArenaSLGAction.h"
#include "arena/battle/ArenaSLGLuaUtil.h"
#include "arena/battle/ArenaSLGUtil.h"
#include "arena/bullets/ArenaSLGProjectile.h"
#include "arena/formation/ArenaSLGFormation.h"
#include "arena/skills/HeroSkillEventDataParse.h"
#include "arena/skills/SkillEventDataParse.h"
#include "arena/skills/UnitSkillComp.h"
#include "arena/units/ArenaSLGArcher.h"
#include "arena/units/ArenaSLGBallista.h"
#include "arena/units/ArenaSLGBoss.h"
#include "arena/units/ArenaSLGCavalry.h"
#include "arena/units/ArenaSLGHero.h"
#include "arena/units/ArenaSLGUnitComponentTypes.h"
#include "arena/units/ArenaSLGWarrior.h"
#include "arena/units/HurtComp.h"
#include "assets/AssetManager.h"
#include "core/events/GlobalEventManager.h"
#include "platform/bundles/TemplateAsset.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/math/LookRotation.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/templates/ComponentRegistry.h"
#include "platform/engine/templates/Template.h"
#include "platform/tween/TweenManager.h"

using ArenaSLG::ArenaSLGAction;
using ArenaSLG::ArenaSLGUnit;
using ArenaSLG::ArenaSLGUtil;
using ArenaSLG::EUnitState;
using platform::engine::SceneObject;
using platform::engine::Vector3;

namespace {

// A sixteenth of a second is exact in binary, so sums of frames carry no rounding: 16 steps make
// exactly 1 s and 8 make exactly 0.5 s. The tests that tell reaching an interval from passing it
// rely on this; a length such as 1/60 would blur them.
constexpr double kDt = 1.0 / 16.0;

// Shared set-up for the unit tests. `fx` is declared before `root`, and members are initialised in
// that order, so the engine fixture is up before the first scene object is created.
struct Units : ::testing::Test {
    kdvtest::EngineFixture fx;
    SceneObject* root = SceneObject::Create("BattleRoot");

    // Registers the unit components and then puts the shared state at a known start. The seed 7
    // matters to the stagger test, which seeds with 7 again and expects the same draws.
    Units() {
        ArenaSLG::ArenaSLGUnitComponentTypes::Register();
        KDV::Asset::AssetManager::ResetForTests();
        ArenaSLGUtil::Random().Seed(7);
        GlobalEventManager::ResetForTest();
    }
    // Runs before the members are destroyed, so `fx` is still alive during these resets. Listeners
    // added by the tests capture locals of the test body by reference, and those locals are
    // already gone here, so the events are reset first.
    ~Units() override {
        GlobalEventManager::ResetForTest();
        ArenaSLG::Formation::SkillEvent::SkillEventDataParse::ResetForTests();
        ArenaSLG::Formation::SkillEvent::HeroSkillEventDataParse::ResetForTests();
        KDV::Asset::AssetManager::ResetForTests();
    }

    // Advances the fixture by that many frames of `kDt`; units move and attack only through these
    // steps, apart from what an order does at once inside its own call.
    void Step(int frames = 1) { fx.Step(frames, kDt); }

    // A soldier of that kind on a fresh model under the battle root, set up as a formation
    // without a report would set it up.
    template <class Kind>
    Kind* Make(const char* name, const Vector3& at = {0, 0, 0},
               const std::vector<arenamodels::ClipSpec>& clips = arenamodels::SoldierClips()) {
        // The order of `clips` matters, because the tests name clips by their index in this list.
        SceneObject* model = arenamodels::Model(name, clips, &root->transform());
        model->transform().SetLocalPosition(at);
        auto* unit = model->AddComponent<Kind>();
        // No formation and place 3, which the set-up test reads back through `UnitIndex`. Without
        // a formation a unit also has no side to read, which decides the direction of flight in
        // the battle finish test.
        unit->Init(nullptr, 0, 3);
        return unit;
    }
    // Counterpart of `Make` for heroes, with the hero clips and place -1. The hero id is not set
    // here: a test that needs a skill or a death event sets `m_heroID` itself before the attack
    // starts.
    ArenaSLGHero* MakeHero(const char* name,
                           const std::vector<arenamodels::ClipSpec>& clips = arenamodels::HeroClips()) {
        SceneObject* model = arenamodels::Model(name, clips, &root->transform());
        auto* hero = model->AddComponent<ArenaSLGHero>();
        hero->Init(nullptr, 0, -1, true);
        return hero;
    }
    // Reads the clip index from the skinning player on the unit's own object, so it reports what
    // is displayed and not what the unit's state implies.
    static int ShownClip(ArenaSLGUnit* unit) {
        return unit->sceneObject()->GetComponent<GPUSkinningPlayerMono>()->defaultPlayingClipIndex;
    }
    // Builds the order only. The tests hand the target object over separately with
    // `SetTargetUnit`, so the id given here does not have to match a unit in the scene.
    static std::shared_ptr<ArenaSLGAction> Attack(int64_t target) {
        auto action = std::make_shared<ArenaSLGAction>();
        action->UnitId = 11;
        action->ActionType = ArenaSLG::EActionType::Attack;
        action->TargetUnitId = target;
        return action;
    }
    // Dereferences the component without a check, so the unit must already have been through
    // `Init`.
    static ArenaSLG::FunComp::Func::HurtComp& HurtOf(ArenaSLGUnit* unit) { return *unit->CompManager().UnitHurtComp(); }
    // The hero's skill: one head marker over the given span.
    static void GiveHeroSkill(int heroId, float start, float end, int uiHeadType) {
        SkillEventDataSeria head;
        head.eventId = 7;
        head.startTime = start;
        head.endTime = end;
        head.uiHeadType = uiHeadType;
        ArenaSLG::Formation::SkillEvent::HeroSkillEventDataParse::Instance().UniversalSkillDict[heroId] = {head};
    }
};

TEST_F(Units, SetUpAddsTheComponentsInOrderAndStandsIdle) {
    ArenaSLG::ArenaSLGWarrior* warrior = Make<ArenaSLG::ArenaSLGWarrior>("w");
    auto& manager = warrior->CompManager();
    // Stops the test if the size differs; the list holds just the components that tick, so the
    // animation and render components checked below are absent from the count.
    ASSERT_EQ(manager.mUpdateList.size(), 3u);  // effect, skill and hurt components tick
    EXPECT_NE(manager.UnitAnimComp(), nullptr);
    EXPECT_NE(manager.UnitRenderComp(), nullptr);
    EXPECT_NE(manager.UnitHurtComp(), nullptr);
    EXPECT_NE(manager.UnitEffectComp(), nullptr);
    EXPECT_NE(manager.GetComponent(UnitCompDefine::SkillComp), nullptr);
    EXPECT_EQ(warrior->UnitState(), EUnitState::Idle);
    EXPECT_EQ(ShownClip(warrior), 0);
    EXPECT_FLOAT_EQ(warrior->Hatred(), 1000);
    EXPECT_EQ(warrior->UnitIndex(), 3);
    EXPECT_GE(warrior->RanFrame(), 0);
    EXPECT_LT(warrior->RanFrame(), ArenaSLGUtil::kMaxRandomIndex);
    EXPECT_EQ(warrior->transform().localScale(), Vector3(1, 1, 1));
    EXPECT_FLOAT_EQ(warrior->size(), 0);

    // Each kind is found under its class name, as the formations add them.
    for (const char* kind :
         {"ArenaSLGWarrior", "ArenaSLGCavalry", "ArenaSLGArcher", "ArenaSLGBallista", "ArenaSLGBoss", "ArenaSLGHero"})
        EXPECT_TRUE(platform::engine::ComponentRegistry::Instance().Has(kind)) << kind;
    // The script number selects the kind: 3 gives an archer and 6 a hero. Both are added to the
    // same object, as the cast looks at the returned component and not at the object.
    SceneObject* other = SceneObject::Create("other");
    EXPECT_NE(dynamic_cast<ArenaSLG::ArenaSLGArcher*>(ArenaSLGUtil::AddSoliderScript(other, 3)), nullptr);
    EXPECT_NE(dynamic_cast<ArenaSLGHero*>(ArenaSLGUtil::AddSoliderScript(other, 6)), nullptr);
}

// Covers how `Index` is made: the low 32 bits of the block's unit id times 100, plus the place in
// the block. The block's type decides whether it counts as a monster and so which run clip it
// uses.
TEST_F(Units, TheIndexJoinsUnitIdBlockAndPlaceAndMonsterBlocksUseMonsterClips) {
    struct Case {
        int64_t unitId;
        int type, index, expected;
        bool monster;
    };
    // In the first case 5 * 100 + 7 gives 507. The second id has a bit above the low 32, which is
    // dropped, so it gives 507 as well. The third reaches 3000000002, more than a signed 32-bit
    // int holds; the expected value is computed unsigned and then cast, giving -1294967294.
    for (const Case& c : {Case{5, 0, 7, 507, false}, Case{(int64_t{1} << 32) + 5, 12, 7, 507, true},
                          Case{30000000, 1, 2, static_cast<int>(30000000u * 100u + 2u), true}}) {
        auto* cell = SceneObject::Create("Cell");
        cell->transform().SetParent(&root->transform(), false);
        auto* formation = cell->AddComponent<ArenaSLG::ArenaSLGFormation>();
        auto unit = std::make_shared<ArenaSLG::SlgBattleReportUnitData>();
        unit->unitId = c.unitId;
        unit->type = c.type;
        unit->amount = 1;
        formation->Init(unit);
        SceneObject* model = arenamodels::Model("w", arenamodels::SoldierClips(), &root->transform());
        auto* warrior = model->AddComponent<ArenaSLG::ArenaSLGWarrior>();
        warrior->Init(formation, 0, c.index);
        EXPECT_EQ(warrior->Index, c.expected) << c.unitId;
        EXPECT_EQ(warrior->IsMonster(), c.monster) << c.unitId;
        EXPECT_EQ(warrior->Formation(), formation);
        EXPECT_EQ(warrior->m_RunAnim, c.monster ? 3 : 1);
        // Checks that the chosen run clip is really displayed, not just stored in `m_RunAnim`.
        warrior->MoveTo({0, 0, 5}, 1, 1);
        EXPECT_EQ(ShownClip(warrior), c.monster ? 3 : 1);
    }
}

// Making a unit must use up the same number of draws for a warrior as for a cavalry unit, or the
// second series would drift away from the first after the first unit.
TEST_F(Units, StaggerFramesFollowTheSeededGenerator) {
    std::vector<int> first;
    for (int i = 0; i < 8; ++i) first.push_back(Make<ArenaSLG::ArenaSLGWarrior>("w")->RanFrame());
    ArenaSLGUtil::Random().Seed(7);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Make<ArenaSLG::ArenaSLGCavalry>("c")->RanFrame(), first[i]) << i;
}

TEST_F(Units, AWalkerTurnsIdleInTheFrameItComesWithinReach) {
    ArenaSLG::ArenaSLGWarrior* warrior = Make<ArenaSLG::ArenaSLGWarrior>("w", {0, 0, 0});
    // The place within the formation is kept apart from the formation's goal. `MoveTo` adds the
    // two: goal (0, 0, 4) plus place (1, 0, 0) gives the target (1, 0, 4).
    warrior->SetUnitLocalPos({1, 0, 0});
    warrior->MoveTo({0, 0, 4}, 123, 4);
    EXPECT_EQ(warrior->UnitState(), EUnitState::Move);
    EXPECT_EQ(ShownClip(warrior), 1);
    EXPECT_EQ(warrior->m_TargetPos, Vector3(1, 0, 4));
    EXPECT_EQ(warrior->m_FormationPos, Vector3(0, 0, 4));

    Step();  // the unit's first frame starts its components only
    const Vector3 start = warrior->transform().localPosition();
    Step();
    const Vector3 step = warrior->transform().localPosition() - start;
    // Speed 4 over a sixteenth of a second is 0.25 units per frame.
    EXPECT_NEAR(glm::length(step), 4 * kDt, 1e-5);
    // Turning runs a share of 3 x dt of the way to looking at the target.
    const float turned = glm::angle(warrior->transform().localRotation());
    const float full = glm::angle(Game::LookRotation(Vector3(1, 0, 4)));
    EXPECT_GT(turned, 0.0f);
    EXPECT_LT(turned, full);

    const float distance = glm::length(Vector3(1, 0, 4));
    // A unit counts as arrived within 0.1 of its target. The way is about 4.123 long, so (4.123 -
    // 0.1) / 0.25 = 16.09, rounded up to 17 walking frames. One was walked above, so 15 more leave
    // about 0.123 to go, still out of reach, and the next one arrives.
    const int frames = static_cast<int>(std::ceil((distance - 0.1f) / (4 * kDt)));
    Step(frames - 2);
    EXPECT_EQ(warrior->UnitState(), EUnitState::Move);
    Step();
    EXPECT_EQ(warrior->UnitState(), EUnitState::Idle);
    EXPECT_EQ(ShownClip(warrior), 0);
    EXPECT_LT(glm::distance(warrior->transform().localPosition(), Vector3(1, 0, 4)), 0.1f);
}

TEST_F(Units, APreviewUnitTakesItsSidesAngleOnArrival) {
    SceneObject* model = arenamodels::Model("p", arenamodels::SoldierClips(), &root->transform());
    auto* unit = model->AddComponent<ArenaSLG::ArenaSLGWarrior>();
    unit->InitPreview(nullptr, 0, 2, false, true);
    EXPECT_TRUE(unit->m_IsPreview);
    EXPECT_EQ(unit->RanFrame(), 0);  // no kind step in a preview
    // The goal is 0.05 away, already within the 0.1 reach, so the first walking update ends the
    // move. The 40 degree turn set next must be overwritten by the side's angle on that arrival.
    unit->MoveTo({0, 0, 0.05f}, 0, 1);
    model->transform().SetLocalEulerAngles({0, 40, 0});
    Step(2);
    EXPECT_EQ(unit->UnitState(), EUnitState::Idle);
    EXPECT_NEAR(model->transform().localEulerAngles().y, ArenaSLGUtil::GetTeamAngle(0).y, 1e-3);
}

TEST_F(Units, LosersFleeAtTwiceTheirSpeedAndWinnersCheer) {
    ArenaSLG::ArenaSLGWarrior* still = Make<ArenaSLG::ArenaSLGWarrior>("still", {0, 0, 10});
    ArenaSLG::ArenaSLGBallista* ballista = Make<ArenaSLG::ArenaSLGBallista>("ballista", {4, 0, 10});
    ArenaSLG::ArenaSLGArcher* winner = Make<ArenaSLG::ArenaSLGArcher>("winner", {8, 0, 10});
    ballista->MoveTo({0, 0, 0}, 1, 5);  // a ballista never walks to orders
    EXPECT_EQ(ballista->UnitState(), EUnitState::Idle);
    // Lets the units' first frame pass before the battle ends, so that the 16 steps below are full
    // frames of flight.
    Step();
    still->EnterBattleFinish(false);
    ballista->EnterBattleFinish(false);
    winner->EnterBattleFinish(true);
    EXPECT_EQ(ShownClip(still), 1);
    EXPECT_EQ(ShownClip(winner), 5);
    // Twice the ballista's own 0.8. The warrior was never ordered to move, so its speed is 0 and
    // doubling it still leaves it standing, although it shows the run clip.
    EXPECT_FLOAT_EQ(ballista->m_MoveSpeed, 1.6f);
    // No side: the flight goes towards -z.
    EXPECT_EQ(ballista->m_TargetPos, Vector3(4, 0, -90));
    Step(16);
    EXPECT_EQ(still->transform().localPosition(), Vector3(0, 0, 10));  // never moved: speed 0
    // 16 frames are one second, so the ballista covers 1.6 units.
    EXPECT_NEAR(ballista->transform().localPosition().z, 10 - 1.6f, 1e-4);
    EXPECT_EQ(winner->transform().localPosition(), Vector3(8, 0, 10));
    EXPECT_EQ(winner->UnitState(), EUnitState::BattleFinish);
}

TEST_F(Units, AWarriorStrikesAtItsFightPointAndShowsItsEffectOneTimeInFour) {
    const std::string fxPath = ArenaSLGUtil::kWarriorAttackFxPath;
    auto tree =
        platform::engine::Template::Parse(R"({"name": "Atk", "components": [{"type": "ParticleSystem"}]})", "atk");
    // The effect template has to be in the asset manager, and its component type registered,
    // before the warrior is made: `Init` builds the effect, and the test looks at it straight
    // afterwards.
    KDV::Asset::AssetManager::ArenaSLG().GetData(fxPath)->asset =
        std::make_shared<platform::bundles::TemplateAsset>(fxPath, tree);
    platform::engine::ComponentRegistry::Instance().Register<platform::engine::ParticleSystem>("ParticleSystem");

    ArenaSLG::ArenaSLGWarrior* warrior = Make<ArenaSLG::ArenaSLGWarrior>("w", {0, 0, 0});
    ArenaSLG::ArenaSLGWarrior* target = Make<ArenaSLG::ArenaSLGWarrior>("t", {0, 0, 3});
    ASSERT_TRUE(warrior->m_AttackFx);
    EXPECT_FALSE(warrior->m_AttackFx->sceneObject()->activeSelf());
    warrior->SetAttackCD(0.25f);
    warrior->m_MoveSpeed = 4;  // the speed of its last move
    warrior->SetTargetUnit(target);
    // At speed 4 a frame covers 0.25, so this point is two frames of walking away.
    warrior->SetFightPt({0, 0, 0.5f});
    warrior->BeginAttack(Attack(21));
    Step();  // still walking: run clip
    EXPECT_EQ(ShownClip(warrior), 1);
    Step();  // arrives
    EXPECT_EQ(ShownClip(warrior), 1);
    Step();  // the first frame at the fight point strikes
    ASSERT_LT(glm::distance(warrior->transform().localPosition(), Vector3(0, 0, 0.5f)), 1e-4);
    EXPECT_EQ(ShownClip(warrior), 3);
    EXPECT_TRUE(HurtOf(target).mIsHurt);
    EXPECT_FALSE(HurtOf(target).mIsShowEffect);  // shown 0.2 s after the strike
    // The strike marks the target as hurt at once but only schedules the visible effect, on the
    // real-time clock.
    EXPECT_NEAR(HurtOf(target).mShowTimer - platform::engine::Time::realtimeSinceStartup(), 0.2f, 1e-5);

    // From here: the strike time gathers and each interval draws once from the battle's generator.
    ArenaSLG::ArenaSLGRandom replay;
    // A twin of the battle's generator with the same seed. It predicts each draw as long as
    // nothing else draws from the shared generator during the loop; a new random call in a unit's
    // update would put the two out of step.
    replay.Seed(123);
    ArenaSLGUtil::Random().Seed(123);
    const float before = warrior->m_AttackLastTime;
    int shows = 0;
    bool everShown = false;
    // Starts from the time the warrior has already gathered, so the prediction does not depend on
    // how many frames ran before.
    float gathered = before;
    for (int frame = 0; frame < 64; ++frame) {
        // Switched off before each frame, so finding it active afterwards means that this very
        // frame showed it, not an earlier strike.
        warrior->m_AttackFx->sceneObject()->SetActive(false);
        Step();
        gathered += static_cast<float>(kDt);
        // The interval must be passed, not just reached, and the rest is carried over. For example
        // 0.3125 is over 0.25 and leaves 0.0625 for the next interval, so the strikes do not
        // drift.
        if (0.25f < gathered) {
            gathered -= 0.25f;
            const bool show = replay.Next(0, 100) <= 24;
            shows += show;
            EXPECT_EQ(warrior->m_AttackFx->sceneObject()->activeSelf(), show) << frame;
            everShown |= show;
        }
        EXPECT_NEAR(warrior->m_AttackLastTime, gathered, 1e-5) << frame;
    }
    // These two bounds keep the loop from passing on a constant answer. 64 frames are 4 s, or 16
    // intervals of 0.25 s, so the effect has to appear at least once and fewer than 16 times.
    EXPECT_TRUE(everShown);
    EXPECT_LT(shows, 16);
    EXPECT_TRUE(warrior->m_AttackFx->isPlaying());
}

TEST_F(Units, MeleeAndArcherUpdatesWithoutATargetDoNothingAndATargetIsHeldWeakly) {
    ArenaSLG::ArenaSLGCavalry* rider = Make<ArenaSLG::ArenaSLGCavalry>("c", {0, 0, 0});
    ArenaSLG::ArenaSLGWarrior* target = Make<ArenaSLG::ArenaSLGWarrior>("t", {0, 0, 3});
    rider->SetTargetUnit(target);
    rider->SetFightPt({0, 0, 2});
    rider->BeginAttack(Attack(21));
    // Destroyed after the attack order but before any update. The rider must notice that its
    // target is gone: it stays put although its fight point is 2 units ahead, and it asks for a
    // new target.
    SceneObject::Destroy(target->sceneObject());
    Step(4);
    EXPECT_EQ(rider->TargetUnit(), nullptr);
    EXPECT_EQ(rider->transform().localPosition(), Vector3(0, 0, 0));
    EXPECT_TRUE(rider->IsNeedFindTarget());
}

TEST_F(Units, AnArcherFiresOnArrivalAndThenEveryInterval) {
    auto* driver = arenamodels::DriverStand::Create();
    ArenaSLG::ArenaSLGArcher* archer = Make<ArenaSLG::ArenaSLGArcher>("a", {0, 0, 0});
    ArenaSLG::ArenaSLGWarrior* target = Make<ArenaSLG::ArenaSLGWarrior>("t", {0, 0, 10});
    // The archer has this speed without any `MoveTo`, and it is what carries it to its fight
    // point.
    EXPECT_FLOAT_EQ(archer->m_MoveSpeed, 2.66f);
    archer->SetAttackCD(0.5f);
    archer->SetTargetUnit(target);
    // Written as speed times four frames, which is 0.665 units, so the distance follows the
    // archer's speed and the frame length.
    archer->SetFightPt({0, 0, 2.66f * 4 * static_cast<float>(kDt)});
    archer->BeginAttack(Attack(21));
    Step(3);  // a unit's updates begin with the frame after it was made
    EXPECT_TRUE(driver->bullets.empty());
    Step();  // the step that arrives fires
    ASSERT_EQ(driver->bullets.size(), 1u);
    EXPECT_EQ(ShownClip(archer), 3);
    // The driver's list owns the bullet; `arrow` is a plain pointer into it and is used again
    // below to trigger the hit by hand.
    auto* arrow = dynamic_cast<ArenaSLG::ArenaSLGProjectile*>(driver->bullets[0].get());
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->m_Data.BulletPrefabPath, ArenaSLGUtil::kArcherBulletPrefabName);
    EXPECT_EQ(arrow->m_Data.TargetTF.Get(), &target->transform());
    // An arrow hangs under the archer itself, whereas the ballista's bolt in the next test hangs
    // under the battle root.
    EXPECT_EQ(arrow->m_Data.ParentTF.Get(), &archer->transform());
    Step(8);  // 0.5 s: not yet over the interval
    EXPECT_EQ(driver->bullets.size(), 1u);
    Step();
    EXPECT_EQ(driver->bullets.size(), 2u);

    // A hit opens the target's window at once; a dead target is not fired at.
    arrow->m_Data.HitCallBack(target->transform().position());
    EXPECT_TRUE(HurtOf(target).mIsShowEffect);
    target->OnDeath();
    // Nine frames are 0.5625 s, enough for another shot at this interval, so an unchanged count
    // shows that the dead target held the archer back.
    Step(9);
    EXPECT_EQ(driver->bullets.size(), 2u);
    SceneObject::Destroy(driver->sceneObject());
}

TEST_F(Units, ABallistaFiresAtOnceAndThenEverySecondAtANewPick) {
    auto* driver = arenamodels::DriverStand::Create();
    ArenaSLG::ArenaSLGBallista* ballista = Make<ArenaSLG::ArenaSLGBallista>("b", {0, 0, 0});
    ArenaSLG::ArenaSLGWarrior* target = Make<ArenaSLG::ArenaSLGWarrior>("t", {0, 0, 10});
    EXPECT_EQ(ballista->transform().localScale(), Vector3(1.5f, 1.5f, 1.5f));
    ballista->SetAttackCD(1);
    ballista->SetTargetUnit(target);
    // The first shot leaves inside this call: the bullet is counted before any frame has run,
    // since a ballista has no fight point to walk to.
    ballista->BeginAttack(Attack(21));
    ASSERT_EQ(driver->bullets.size(), 1u);
    auto* bolt = dynamic_cast<ArenaSLG::ArenaSLGProjectile*>(driver->bullets[0].get());
    ASSERT_NE(bolt, nullptr);
    EXPECT_EQ(bolt->m_Data.BulletType, ArenaSLG::EBullet::Projectile);
    EXPECT_EQ(bolt->m_Data.StartPos, Vector3(0, 0.5f, 0));
    EXPECT_EQ(bolt->m_Data.ParentTF.Get(), &root->transform());
    // The hit clears the target: the next shot picks again (no formation here: none).
    bolt->m_Data.HitCallBack(Vector3(0, 0, 10));
    EXPECT_EQ(ballista->TargetUnit(), nullptr);
    // Given back by hand, because with no formation there is nothing to pick a target from, and
    // the next shot needs one.
    ballista->SetTargetUnit(target);
    Step(16);  // exactly 1 s: the interval must be passed
    EXPECT_EQ(driver->bullets.size(), 1u);
    Step();
    EXPECT_EQ(driver->bullets.size(), 2u);
    EXPECT_EQ(ShownClip(ballista), 0);  // firing leaves the clip alone
    SceneObject::Destroy(driver->sceneObject());
}

// The clip that is shown and the clip whose length delays the shrink can differ. Both kinds show
// clip 4, but the cavalry waits for that clip's 0.75 s while the warrior waits for the 1 s of clip
// 2.
TEST_F(Units, DeathPlaysTheDeathClipAndShrinksAfterTheKindsClipLength) {
    ArenaSLG::ArenaSLGWarrior* warrior = Make<ArenaSLG::ArenaSLGWarrior>("w");
    ArenaSLG::ArenaSLGCavalry* rider = Make<ArenaSLG::ArenaSLGCavalry>("c");
    warrior->OnDeath();
    rider->OnDeath();
    EXPECT_FALSE(warrior->IsLive());
    EXPECT_EQ(warrior->UnitState(), EUnitState::Dead);
    EXPECT_EQ(ShownClip(warrior), 4);
    EXPECT_EQ(ShownClip(rider), 4);
    Step(11);  // 0.6875 s
    EXPECT_EQ(rider->transform().localScale(), Vector3(1, 1, 1));
    // 13 frames in all, or 0.8125 s.
    Step(2);  // past clip 4's 0.75 s
    EXPECT_EQ(rider->transform().localScale(), Vector3(0, 0, 0));
    EXPECT_EQ(warrior->transform().localScale(), Vector3(1, 1, 1));
    // 17 frames in all, or 1.0625 s.
    Step(4);  // past clip 2's 1 s: a foot soldier shrinks after that one
    EXPECT_EQ(warrior->transform().localScale(), Vector3(0, 0, 0));
    // Death only scales the unit to nothing; the object and its component stay.
    EXPECT_FALSE(warrior->IsDestroyed());

    // Without the clip there is no shrink.
    SceneObject* model = arenamodels::Model("short", {{"Idle", 1, true}, {"Run", 1, true}}, &root->transform());
    auto* unit = model->AddComponent<ArenaSLG::ArenaSLGCavalry>();
    unit->Init(nullptr, 0, 0);
    unit->OnDeath();
    Step(40);
    EXPECT_EQ(model->transform().localScale(), Vector3(1, 1, 1));
}

TEST_F(Units, AHeroCastsItsSkillEveryAttackClipLengthAndTellsItsDeath) {
    // The marker opens with the skill and closes after 0.25 s. Each of the two moments sends an
    // event, and type 2 makes the opening scale 1.2.
    GiveHeroSkill(101, 0, 0.25f, 2);
    std::vector<double> scales;
    std::vector<int64_t> deaths;
    GlobalEventManager::AddListener(
        GlobalEventType::ArenaSLGHeroUIHeadHandle,
        GlobalEventManager::Act::FromCallable([&](const EventArg&, const EventArg& scale, const EventArg&,
                                                  const EventArg&) { scales.push_back(scale.AsNumber()); }));
    GlobalEventManager::AddListener(
        GlobalEventType::ArenaSLGOnHeroDead,
        GlobalEventManager::Act::FromCallable([&](const EventArg& id, const EventArg&, const EventArg&,
                                                  const EventArg&) { deaths.push_back(id.AsInteger()); }));

    ArenaSLGHero* hero = MakeHero("hero");
    ArenaSLG::ArenaSLGWarrior* target = Make<ArenaSLG::ArenaSLGWarrior>("t", {0, 0, 3});
    // Set after `Init` and before the attack; it selects the skill given above and is the id
    // reported on death.
    hero->m_heroID = 101;
    EXPECT_TRUE(hero->IsHero());
    EXPECT_EQ(ShownClip(hero), 2);
    hero->SetTargetUnit(target);
    hero->BeginAttack(Attack(21));
    Step();  // at the fight point (zero): the strike frame
    EXPECT_EQ(ShownClip(hero), 1);
    EXPECT_FLOAT_EQ(hero->m_AttackInterVal, 1.25f);
    EXPECT_TRUE(HurtOf(target).mIsHurt);
    EXPECT_TRUE(scales.empty());
    // 1.25 s of attack time after the strike frame (which counts its own frame time).
    Step(18);
    EXPECT_TRUE(scales.empty());
    // With the strike frame counted, this is the 20th frame of attack time, and 20 / 16 s is
    // exactly the 1.25 s of the attack clip.
    Step();
    ASSERT_EQ(scales.size(), 1u);
    EXPECT_NEAR(scales[0], 1.2, 1e-6);
    // One more full interval of 20 frames. The first marker closes on the way and the second skill
    // starts on the last frame, which makes two further events.
    Step(20);
    ASSERT_EQ(scales.size(), 3u);  // the first skill ended (1.0), the second began (1.2)
    EXPECT_NEAR(scales[1], 1.0, 1e-6);

    hero->OnDeath();
    EXPECT_EQ(ShownClip(hero), 4);
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0], 101);
    // 23 frames are 1.4375 s, just short of the death clip; two more make 1.5625 s.
    Step(23);
    EXPECT_EQ(hero->transform().localScale(), Vector3(1, 1, 1));
    Step(2);  // past the 1.5 s death clip
    EXPECT_EQ(hero->transform().localScale(), Vector3(0, 0, 0));
}

TEST_F(Units, AHeroWithoutAttackOrDeathClipRestartsItsSkillEveryUpdateAndShrinksAtOnce) {
    // The span of 5 s is far longer than the four frames stepped, so a marker can close here only
    // because its skill was broken off.
    GiveHeroSkill(102, 0, 5, 0);
    int starts = 0;
    GlobalEventManager::AddListener(
        GlobalEventType::ArenaSLGHeroUIHeadHandle,
        GlobalEventManager::Act::FromCallable(
            [&](const EventArg&, const EventArg&, const EventArg&, const EventArg&) { ++starts; }));
    ArenaSLGHero* hero = MakeHero("bare", {{"Hero_Walk", 1, true}});
    // Keeps hero id 0, for which no skill is given, so the events counted below come from `hero`
    // alone.
    ArenaSLGHero* silent = MakeHero("silent", {{"Hero_Walk", 1, true}});
    ArenaSLG::ArenaSLGWarrior* target = Make<ArenaSLG::ArenaSLGWarrior>("t", {0, 0, 3});
    hero->m_heroID = 102;
    for (ArenaSLGHero* h : {hero, silent}) {
        h->SetTargetUnit(target);
        h->BeginAttack(Attack(21));
    }
    Step(4);
    // Without an attack clip the length is 0, so any frame time fills the interval and each update
    // casts again.
    EXPECT_FLOAT_EQ(hero->m_AttackInterVal, 0);
    // Every update breaks the last skill off (its marker back to 1) and starts it again.
    EXPECT_EQ(starts, 4 * 2 - 1);

    int deathsSeen = 0;
    GlobalEventManager::AddListener(
        GlobalEventType::ArenaSLGOnHeroDead,
        GlobalEventManager::Act::FromCallable(
            [&](const EventArg&, const EventArg&, const EventArg&, const EventArg&) { ++deathsSeen; }));
    silent->OnDeath();  // hero id 0: no death event
    EXPECT_EQ(deathsSeen, 0);
    hero->OnDeath();
    EXPECT_EQ(deathsSeen, 1);
    Step(2);  // 0.125 s
    // A missing death clip counts as no wait for a hero, while the cavalry unit without one in the
    // death test does not shrink at all.
    EXPECT_EQ(hero->transform().localScale(), Vector3(0, 0, 0));
}

TEST_F(Units, ABossLoopsItsSkillsWithWholeSecondsOfIdleBetween) {
    auto& skills = ArenaSLG::Formation::SkillEvent::SkillEventDataParse::GetInstance();
    SkillEventDataSeria clip;
    clip.eventId = 6;
    clip.endTime = 0.5f;
    clip.animName = "BossSkill_1";
    // Both skills last the same 0.5 s but name different clips, so a change of skill shows in the
    // clip index while the rhythm stays even.
    skills.mDict[4] = {clip};
    clip.animName = "BossSkill_2";
    skills.mDict[5] = {clip};
    // Must be set before the attack starts. With 2 here the idle comes out at 1 s each time, which
    // makes the cycle below countable.
    ArenaSLG::ArenaSLGLuaUtil::idleRandom = 2;

    std::vector<arenamodels::ClipSpec> clips = arenamodels::SoldierClips();
    // Added after the soldier clips, so the first gets index 6 and any index from 6 up means that
    // a skill is being shown.
    clips.push_back({"BossSkill_1", 1, true});
    clips.push_back({"BossSkill_2", 1, true});
    auto* boss = Make<ArenaSLG::ArenaSLGBoss>("boss", {0, 0, 0}, clips);
    boss->transform().SetLocalScale({2, 2, 2});
    EXPECT_FALSE(HurtOf(boss).IsEnable);
    EXPECT_FLOAT_EQ(boss->size(), ArenaSLG::ArenaSLGLuaUtil::prefabSize);
    EXPECT_EQ(boss->GetBulletPosi(), boss->transform().position() + Vector3(0, 4, 0));
    boss->m_SkillList = {4, 5};
    boss->BeginAttack(Attack(21));
    Step();  // first attack update: skill 4
    EXPECT_EQ(boss->curAction, ArenaSLG::EnumBossAction::Skill);
    EXPECT_EQ(ShownClip(boss), 6);
    // The 0.5 s skill completes on the unit's time line, then the boss idles exactly 1 s.
    std::vector<int64_t> skillFrames;
    // Starts at 6 because skill 4 is already showing; its start is therefore not recorded, and the
    // first entry is the skill after the first idle.
    int lastClip = 6;
    for (int frame = 0; frame < 80; ++frame) {
        Step();
        const int shown = ShownClip(boss);
        // Records a frame only when a skill clip appears, not while it stays. A cycle is 8 frames
        // of skill and 16 of idle, so 80 frames hold three such starts.
        if (shown != lastClip && shown >= 6) skillFrames.push_back(frame);
        lastClip = shown;
    }
    ASSERT_GE(skillFrames.size(), 3u);
    // The skill's 0.5 s (its time line runs before the loop looks) + 1 s of idle, each time.
    EXPECT_EQ(skillFrames[1] - skillFrames[0], skillFrames[2] - skillFrames[1]);
    EXPECT_EQ(skillFrames[1] - skillFrames[0], 8 + 16);

    // Losing must also cut off whatever skill is running, which the check on `mSkillComp` covers.
    boss->EnterBattleFinish(false);
    EXPECT_EQ(ShownClip(boss), 4);
    EXPECT_TRUE(boss->mSkillComp->IsComplete());
}

// With `m_SkillList` left empty the boss still enters the attack state, but its loop picks no
// action and the idle clip stays.
TEST_F(Units, ABossWithoutSkillsStandsWhenAttacked) {
    auto* boss = Make<ArenaSLG::ArenaSLGBoss>("boss");
    boss->BeginAttack(Attack(21));
    Step(10);
    EXPECT_EQ(boss->curAction, ArenaSLG::EnumBossAction::None);
    EXPECT_EQ(boss->UnitState(), EUnitState::Attack);
    EXPECT_EQ(ShownClip(boss), 0);
}

TEST_F(Units, AHeroDyingInsideItsOwnSkillTickIsSafe) {
    // The marker opens at 0.125 s and not at 0, so the event is sent from a later tick of the
    // skill and not from inside `CastSkill`, which is the case this test needs.
    GiveHeroSkill(103, 0.125f, 0.5f, 0);
    ArenaSLGHero* hero = MakeHero("hero");
    ArenaSLG::ArenaSLGWarrior* target = Make<ArenaSLG::ArenaSLGWarrior>("t", {0, 0, 3});
    hero->m_heroID = 103;
    GlobalEventManager::AddListener(
        GlobalEventType::ArenaSLGHeroUIHeadHandle,
        GlobalEventManager::Act::FromCallable([&](const EventArg&, const EventArg&, const EventArg&, const EventArg&) {
            // The scripts end the hero (and its object) from inside its tick.
            if (hero->IsLive()) {
                hero->OnDeath();
                SceneObject::Destroy(hero->sceneObject());
            }
        }));
    hero->SetTargetUnit(target);
    hero->BeginAttack(Attack(21));
    hero->CastSkill();
    EXPECT_NO_THROW(Step(6));
    // Looks in the log too, since an exception caught and logged within a frame would not reach
    // the check above.
    EXPECT_EQ(fx.log.Count(platform::engine::LogType::Exception), 0u);
}

}  // namespace
