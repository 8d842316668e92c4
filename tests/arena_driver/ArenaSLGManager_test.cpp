// The battle driver on a real engine, over formations that spawn nothing (soldier type 0):
// its set-up, the phase clock, one bucket per frame, the skip, the preview road and teardown.
#include <gtest/gtest.h>

#include "ArenaReportFixture.h"
#include "ArenaSceneFixture.h"
#include "TestSupport.h"
#include "arena/battle/ArenaSLGDriverRegistry.h"
#include "arena/battle/ArenaSLGUtil.h"
#include "arena/skills/HeroSkillEventDataParse.h"
#include "arena/skills/SkillEventDataParse.h"
#include "core/PoolManager.h"

using ArenaSLG::ArenaSLGLuaUtil;
using ArenaSLG::ArenaSLGManager;
using ArenaSLG::EPhase;
using namespace kdvtest::arena;

namespace {

// A sixteenth of a second is exact in binary, so adding up frames brings no rounding error and the
// tests can name exact frames: 2 s is frame 32, and 3 s is 48 frames.
constexpr double kDt = 1.0 / 16;

// Begin must run before driver() or StepTo is used. The members are destroyed in reverse order
// after the destructor body, so the scene goes while the engine still exists.
struct Driver : ::testing::Test {
    kdvtest::EngineFixture fx;
    std::unique_ptr<BattleEventLog> log;
    std::unique_ptr<ArenaScene> scene;
    int64_t frame0 = 0;

    Driver() {
        // The report, the events, the pools, the parsed skill data and the driver instance are
        // static state that would carry over from an earlier test. The log is created after the
        // event managers are reset, because it records what they dispatch.
        ArenaSLGLuaUtil::ResetForTests();
        GlobalEventManager::ResetForTest();
        CSEventManager::ResetForTest();
        PoolManager::ResetForTests();
        ArenaSLG::Formation::SkillEvent::SkillEventDataParse::ResetForTests();
        ArenaSLG::Formation::SkillEvent::HeroSkillEventDataParse::ResetForTests();
        ArenaSLGManager::ResetInstance();
        ArenaSLG::ArenaSLGUtil::Random().Seed(7);
        log = std::make_unique<BattleEventLog>();
    }
    ~Driver() override {
        log.reset();
        ArenaSLGManager::ResetInstance();
        ArenaSLGLuaUtil::ResetForTests();
        PoolManager::ResetForTests();
    }
    // Installs the report, loads the scene and lets the driver set up; frame 0 is OnSceneComplete.
    void Begin(std::shared_ptr<SLGBattleReportS2CData> report, bool start = true) {
        // Army data and report are installed before the scene is made, because the driver sets
        // itself up from them in the first step. With start set to false the battle clock is not
        // started, and the caller has to call OnSceneComplete and set frame0 itself.
        ArenaSLGLuaUtil::SetArmyData(FixtureArmy());
        if (report) ArenaSLGLuaUtil::OnReceiveReport(report);
        scene = std::make_unique<ArenaScene>();
        fx.Step(1, kDt);
        if (!start) return;
        ArenaSLGLuaUtil::OnSceneComplete();
        frame0 = platform::engine::Time::frameCount();
    }
    // The target is a frame counted from frame0, not a number of steps, so a frame already reached
    // does nothing.
    void StepTo(int64_t frame) {
        while (platform::engine::Time::frameCount() - frame0 < frame) fx.Step(1, kDt);
    }
    // A negative answer from the log is handed on without subtracting frame0, so it stays negative
    // and can't match an expected frame.
    int64_t Frame(GlobalEventType type) const {
        const int64_t f = log->OnlyFrame(type);
        return f < 0 ? f : f - frame0;
    }
    ArenaSLGManager& driver() { return *scene->driver; }
};

// Two stands of soldier type 0 (every action lasts 1 s): moves at 0, attacks at 2 s, F = 3.
std::shared_ptr<SLGBattleReportS2CData> PlainReport() {
    // The attack starts at 2000 ms and lasts 1 s, which makes the battle end at 3 s. Both moves
    // have time 0 and share a bucket, so three actions make two buckets.
    auto r = std::make_shared<SLGBattleReportS2CData>();
    r->winSide = 1;
    r->units = {Unit(1, 1, 0, 11, 10, 0), Unit(2, 2, 0, 2, 10, 0)};
    // The action list is optional, so it has to be created before anything is pushed into it.
    r->actions.emplace();
    r->actions->push_back(Move(1, 0, 0, 11, 0, 9));
    r->actions->push_back(Move(2, 0, 0, 2, 0, 4));
    r->actions->push_back(Attack(1, 2000, 0, 9, 2, 3));
    return r;
}

}  // namespace

TEST_F(Driver, SetUpRaisesInitAndPhasesRunOnTheClock) {
    Begin(PlainReport(), false);
    EXPECT_EQ(log->Of(GlobalEventType::ArenaSLGSCsInit).size(), 1u);
    ASSERT_EQ(driver().Formations().size(), 2u);
    EXPECT_EQ(driver().Formations()[0]->sceneObject()->name(), "Cell_0_11");
    EXPECT_EQ(driver().Formations()[0]->transform().parent(), &scene->driverObject->transform());
    EXPECT_FLOAT_EQ(driver().BattleFinishTime(), 3);
    // A stand of soldier type 0 has no army row (row -1): it says so and writes no interval.
    EXPECT_TRUE(fx.log.Contains("no army row for soldier type 0 of unit 1"));

    ArenaSLGLuaUtil::OnSceneComplete();
    frame0 = platform::engine::Time::frameCount();
    StepTo(1);
    EXPECT_EQ(driver().Phase(), EPhase::Prepare);
    StepTo(31);
    EXPECT_EQ(driver().Phase(), EPhase::Prepare);
    StepTo(32);
    EXPECT_EQ(driver().Phase(), EPhase::Battle);
    EXPECT_EQ(driver().BattleRunIndex(), 1);  // the bucket at 0 ran in the phase's first frame
    // Battle begins at frame 32, so frame 63 is 31 / 16 = 1.9375 s on its clock and the attack at
    // 2 s is not yet due. Frame 64 is exactly 2 s, and that is enough to run it.
    StepTo(63);
    EXPECT_EQ(driver().BattleRunIndex(), 1);
    StepTo(64);
    EXPECT_EQ(driver().BattleRunIndex(), 2);
    StepTo(140);
    EXPECT_EQ(Frame(GlobalEventType::ArenaSLGBattleStart), 32);
    EXPECT_EQ(Frame(GlobalEventType::ArenaSLGBattleFinish), 80);  // clock 3.0 >= F
    EXPECT_EQ(Frame(GlobalEventType::ArenaSLGShowResult), 129);   // run time 8.0625 > 8
    EXPECT_EQ(driver().Phase(), EPhase::ShowResultPanel);
    EXPECT_FALSE(scene->skillCamera->activeSelf());
}

TEST_F(Driver, BucketsDueInOneFrameRunInConsecutiveFrames) {
    auto r = PlainReport();
    r->actions->clear();
    // Both due in the battle phase's first frame (times 0 and 10 ms, clock 0 then 1/16).
    r->actions->push_back(Move(1, 0, 0, 11, 0, 9));
    r->actions->push_back(Move(2, 10, 0, 2, 0, 4));
    r->actions->push_back(Attack(1, 20, 0, 9, 2, 1));
    Begin(r);
    StepTo(32);
    EXPECT_EQ(driver().BattleRunIndex(), 1);
    // At frame 33 the clock is at 62.5 ms, past both 10 and 20 ms, but just one bucket runs per
    // frame, so the attack waits until frame 34.
    StepTo(33);
    EXPECT_EQ(driver().BattleRunIndex(), 2);
    StepTo(34);
    EXPECT_EQ(driver().BattleRunIndex(), 3);
}

TEST_F(Driver, NoActionsFinishesOneFrameAfterTheBattleBegins) {
    auto r = PlainReport();
    // The list is emptied but still present, which gives a battle length of 0. The result then
    // comes after 2 + 0 + 3 = 5 s; frame 80 is exactly 5 s and not enough, so it shows at frame
    // 81.
    r->actions->clear();
    Begin(r);
    StepTo(100);
    EXPECT_EQ(Frame(GlobalEventType::ArenaSLGBattleStart), 32);
    EXPECT_EQ(Frame(GlobalEventType::ArenaSLGBattleFinish), 33);
    EXPECT_EQ(Frame(GlobalEventType::ArenaSLGShowResult), 81);  // run time 5.0625 > 5
}

TEST_F(Driver, DelayedReportStartsTwoSecondsLate) {
    auto r = PlainReport();
    r->reportType = 1;
    Begin(r);
    StepTo(31);
    EXPECT_EQ(driver().Phase(), EPhase::Start);
    StepTo(32);
    EXPECT_EQ(driver().Phase(), EPhase::Prepare);
    StepTo(140);
    // Each phase moves by 32 frames, and the battle still lasts 48 (64 to 112). The result does
    // not move, so it follows the finish after 17 frames instead of 49.
    EXPECT_EQ(Frame(GlobalEventType::ArenaSLGBattleStart), 64);
    EXPECT_EQ(Frame(GlobalEventType::ArenaSLGBattleFinish), 112);
    // The result time leaves the delay out: 2 + 3 + 3.
    EXPECT_EQ(Frame(GlobalEventType::ArenaSLGShowResult), 129);
}

TEST_F(Driver, SkipFinishesAtOnceAndFreezesTheDriver) {
    Begin(PlainReport());
    StepTo(40);
    // Frame 40 is in the battle phase. The finish event is raised within this dispatch, so no step
    // is needed before checking for it.
    GlobalEventManager::Dispatch(GlobalEventType::ArenaSLGBattleSkip);
    EXPECT_TRUE(driver().IsBattleSkip());
    EXPECT_EQ(Frame(GlobalEventType::ArenaSLGBattleFinish), 40);
    EXPECT_FALSE(scene->skillCamera->activeSelf());
    const float runTime = driver().RunTime();
    const int index = driver().BattleRunIndex();
    // Frame 200 is well past 129, where the result would have shown, so this proves that a skipped
    // battle doesn't raise it later.
    StepTo(200);
    EXPECT_EQ(driver().RunTime(), runTime);
    EXPECT_EQ(driver().BattleRunIndex(), index);
    EXPECT_TRUE(log->Of(GlobalEventType::ArenaSLGShowResult).empty());
    // A second skip finishes again.
    GlobalEventManager::Dispatch(GlobalEventType::ArenaSLGBattleSkip);
    EXPECT_EQ(log->Of(GlobalEventType::ArenaSLGBattleFinish).size(), 2u);
}

TEST_F(Driver, SetUpStopsWithoutTheCameraRigOrAnArmyRow) {
    {
        // Begin is not used here because its scene brings the camera rig. The data is complete, so
        // the missing rig is the only reason for set-up to stop, and it stops before the init
        // event.
        ArenaSLGLuaUtil::SetArmyData(FixtureArmy());
        ArenaSLGLuaUtil::OnReceiveReport(PlainReport());
        auto* obj = platform::engine::SceneObject::Create("ArenaSLGManager");
        auto* alone = obj->AddComponent<ArenaSLGManager>();
        fx.Step(1, kDt);
        EXPECT_FALSE(alone->IsSetUp());
        EXPECT_TRUE(log->Of(GlobalEventType::ArenaSLGSCsInit).empty());
        EXPECT_TRUE(fx.log.Contains("no \"CameraNode\" with an ArenaSLGCamera"));
        // The object is destroyed and a frame is run, so that this driver is gone before Begin
        // makes the next one.
        platform::engine::SceneObject::Destroy(obj);
        fx.Step(1, kDt);
    }
    // A unit whose soldier type has no army row is left out; the others play.
    auto r = PlainReport();
    // Type 9 differs from type 0 in the plain report: both lack an army row, but a stand of type 0
    // is still built, whereas this unit is dropped. Its move stays in the report, so set-up also
    // has to cope with an action whose unit has no formation.
    r->units.push_back(Unit(3, 2, 3, 3, 10, 9));
    r->actions->push_back(Move(3, 0, 3, 3, 3, 4));
    Begin(r);
    EXPECT_TRUE(fx.log.Contains("no army row for soldier type 9, unit 3 is left out"));
    EXPECT_EQ(driver().Formations().size(), 2u);
    EXPECT_EQ(driver().GetFormation(3), nullptr);
    EXPECT_EQ(log->Of(GlobalEventType::ArenaSLGSCsInit).size(), 1u);
}

TEST_F(Driver, FinderAnswersNoneOnceTheDriverObjectIsGone) {
    Begin(PlainReport(), false);
    EXPECT_EQ(ArenaSLG::ArenaSLGDriverRegistry::GetInstance(), static_cast<ArenaSLG::IArenaSLGDriver*>(&driver()));
    // Leaving the battle scene removes the driver object, and the step lets that take effect.
    // Afterwards both lookups must answer null and the skip listener must be gone, or a later skip
    // event would reach a destroyed driver.
    ArenaSLGLuaUtil::OnLevelScene();
    fx.Step(1, kDt);
    EXPECT_EQ(ArenaSLG::ArenaSLGDriverRegistry::GetInstance(), nullptr);
    EXPECT_EQ(ArenaSLGManager::GetInstance(), nullptr);
    EXPECT_FALSE(GlobalEventManager::HasListeners(GlobalEventType::ArenaSLGBattleSkip));
}

TEST_F(Driver, PreviewWithoutLayoutRunsEmptyPhases) {
    // The preview flag has to be set before Begin, since the driver is set up in there. A null
    // report means none is installed.
    ArenaSLGLuaUtil::SetIsPreview(true);
    Begin(nullptr);
    EXPECT_EQ(log->Of(GlobalEventType::ArenaSLGSCsInit).size(), 1u);
    StepTo(40);
    EXPECT_EQ(Frame(GlobalEventType::ArenaSLGBattleStart), 32);
    EXPECT_EQ(Frame(GlobalEventType::ArenaSLGBattleFinish), 33);
    // The result follows the finish by one frame here, without the 3 s wait a battle with an empty
    // report has (frames 33 and 81).
    EXPECT_EQ(Frame(GlobalEventType::ArenaSLGShowResult), 34);
    // No layout arrived: moving preview formations does nothing.
    EXPECT_NO_THROW(ArenaSLGLuaUtil::ChangeFormations(3, 1, 1));
}
