/*
 * Checks when skill events start, update, end and are disposed, first on a bare event and then on
 * the time lines of units and formations. The bare event writes its callbacks to a log; on the
 * time lines, head marker messages serve as the visible trace, 1.2 for a start and 1.0 for a
 * return. Start builds events from the records, and frames of 1/16 s then drive them. Running
 * time, end timer, event list and the target on the backboard together show when a skill is over
 * and when it is cleared away.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SkillTestSupport.h"
#include "TestSupport.h"
#include "arena/skills/AbsSkillEvent.h"
#include "arena/skills/EventUIHead.h"
#include "arena/skills/FormationSkillComp.h"
#include "arena/skills/SkillEventFactory.h"
#include "arena/skills/UnitSkillComp.h"
#include "arena/units/ArenaSLGHero.h"
#include "arena/units/ArenaSLGUnitComponentTypes.h"
#include "assets/AssetManager.h"
#include "core/events/GlobalEventManager.h"

using ArenaSLG::Skill::AbsSkillEvent;
using ArenaSLG::Skill::EnumSkillState;
using platform::engine::SceneObject;
using skilltest::Record;

namespace {

constexpr double kFrame = 1.0 / 16.0;

// Writes down every step of its life.
class RecordingEvent : public AbsSkillEvent {
public:
    // Holds the log by reference, so the log must outlive the event.
    explicit RecordingEvent(std::vector<std::string>& log) : log_(log) {}
    void OnInit() override { Note("init"); }
    void OnStart() override { Note("start"); }
    void OnUpdate(float) override { Note("update"); }
    void OnBreakIn() override { Note("break"); }
    void OnComplete() override { Note("complete"); }
    void Dispose() override { Note("dispose"); }

private:
    void Note(const char* what) { log_.push_back(what); }
    std::vector<std::string>& log_;
};

// The state moves on by at most one step per call here: reaching the start time only starts the
// event, and the first update waits for the next call. Update and completion, however, share the
// last call.
TEST(SkillEventLife, StartsAtItsStartTimeUpdatesAfterwardsAndCompletesInItsLastUpdate) {
    std::vector<std::string> log;
    RecordingEvent event(log);
    event.Init(Record(7, 0.25f, 0.5f), nullptr);
    EXPECT_EQ(event.state, EnumSkillState::Start);
    EXPECT_EQ(log, (std::vector<std::string>{"init"}));
    event.Update(0.125f);
    // Steps of 0.125 add up to 0.25 and 0.5 exactly, so the limits are met and not narrowly
    // missed.
    event.Update(0.125f);  // reaches 0.25: starts, nothing more in this call
    EXPECT_EQ(event.state, EnumSkillState::Update);
    EXPECT_EQ(log, (std::vector<std::string>{"init", "start"}));
    event.Update(0.125f);
    event.Update(0.125f);  // reaches 0.5: its last update and its completion
    EXPECT_TRUE(event.IsComplete());
    EXPECT_EQ(log, (std::vector<std::string>{"init", "start", "update", "update", "complete"}));
    event.Update(1);
    event.BreakIn();  // a complete event is not broken off
    EXPECT_EQ(log.size(), 5u);
}

// Start and end are both 0, yet Init only starts the event. Completion waits for the first Update,
// so even an empty span gets one update before it ends.
TEST(SkillEventLife, AStartTimeOfZeroStartsInsideInitAndAnEmptySpanStillUpdatesOnce) {
    std::vector<std::string> log;
    RecordingEvent event(log);
    event.Init(Record(7, 0, 0), nullptr);
    EXPECT_EQ(event.state, EnumSkillState::Update);
    event.Update(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"init", "start", "update", "complete"}));
}

// Kinds outside the known set give null and not an exception, which callers must expect. Kind 2 is
// the camera move; 0, 10 and -1 lie outside the range.
TEST(SkillEventFactoryKinds, EveryKindButTheCameraMoveHasAnEvent) {
    using ArenaSLG::Formation::SkillEvent::SkillEventFactory;
    for (int kind : {1, 3, 4, 5, 6, 7, 8, 9}) EXPECT_NE(SkillEventFactory::CreateSkillEvent(kind), nullptr) << kind;
    for (int kind : {0, 2, 10, -1}) EXPECT_EQ(SkillEventFactory::CreateSkillEvent(kind), nullptr) << kind;
    EXPECT_NE(
        std::dynamic_pointer_cast<ArenaSLG::Formation::SkillEvent::EventUIHead>(SkillEventFactory::CreateSkillEvent(7)),
        nullptr);
}

// Stage for the time line tests. It records each head marker message as an id and a scale, and
// resets the shared managers before and after a test so that no listener or asset carries over.
struct TimeLines : ::testing::Test {
    kdvtest::EngineFixture fx;
    SceneObject* root = SceneObject::Create("BattleRoot");
    std::vector<std::pair<int64_t, double>> heads;
    GlobalEventManager::Act headListener = GlobalEventManager::Act::FromCallable(
        [this](const EventArg& id, const EventArg& scale, const EventArg&, const EventArg&) {
            heads.emplace_back(id.AsInteger(), scale.AsNumber());
        });

    TimeLines() {
        ArenaSLG::ArenaSLGUnitComponentTypes::Register();
        KDV::Asset::AssetManager::ResetForTests();
        GlobalEventManager::ResetForTest();
        GlobalEventManager::AddListener(GlobalEventType::ArenaSLGHeroUIHeadHandle, headListener);
    }
    ~TimeLines() override {
        GlobalEventManager::ResetForTest();
        KDV::Asset::AssetManager::ResetForTests();
    }
    void Step(int frames = 1) { fx.Step(frames, kFrame); }

    ArenaSLGHero* Hero() {
        SceneObject* model = arenamodels::Model("hero", arenamodels::HeroClips(), &root->transform());
        auto* hero = model->AddComponent<ArenaSLGHero>();
        // No formation and index -1. That index is what a lone hero sends as the id of its head
        // marker.
        hero->Init(nullptr, 0, -1, true);
        return hero;
    }
    static std::shared_ptr<ArenaSLG::FunComp::Func::UnitSkillComp> SkillsOf(ArenaSLG::ArenaSLGUnit* unit) {
        return std::dynamic_pointer_cast<ArenaSLG::FunComp::Func::UnitSkillComp>(
            unit->CompManager().GetComponent(UnitCompDefine::SkillComp));
    }
    // Uses head type 2, the one that raises the scale to 1.2, so that a start can be told from a
    // return to 1.0.
    static SkillEventDataSeria Head(float start, float end) {
        SkillEventDataSeria r = Record(7, start, end);
        r.uiHeadType = 2;
        return r;
    }
};

// The same records start on both lines together. The formation counts 0.125 s a frame and reaches
// 0.5 s on frame 4; the unit counts 0.0625 s and gets there on frame 8. The step before each
// checks that nothing comes early.
TEST_F(TimeLines, ARecordAtHalfASecondStartsAfterHalfASecondOnAUnitAndAQuarterOnAFormation) {
    ArenaSLGHero* hero = Hero();
    auto unitSkills = SkillsOf(hero);
    ArenaSLG::ArenaSLGFormation* formation = skilltest::FormationAt(root, 11, 101, {0, 0, 0});
    auto formationSkills = formation->FormationCompMgr().FormationSkillComp();
    ASSERT_NE(formationSkills, nullptr);
    const std::vector<SkillEventDataSeria> skill = {Head(0.5f, 2.0f)};
    unitSkills->Start(&skill, nullptr);
    formationSkills->Start(&skill, nullptr, formation);
    Step(3);
    EXPECT_TRUE(heads.empty());
    Step();  // the formation's line has run 0.5 s in four frames
    ASSERT_EQ(heads.size(), 1u);
    EXPECT_EQ(heads[0].first, 11);  // the report unit id
    Step(3);
    EXPECT_EQ(heads.size(), 1u);
    Step();  // the unit's line reaches 0.5 s in eight
    ASSERT_EQ(heads.size(), 2u);
    EXPECT_EQ(heads[1].first, -1);  // the hero's index
    EXPECT_NEAR(heads[1].second, 1.2, 1e-6);
}

TEST_F(TimeLines, StartingAgainBreaksOffWhatRunsAndDisposesEveryEvent) {
    ArenaSLGHero* hero = Hero();
    auto skills = SkillsOf(hero);
    const std::vector<SkillEventDataSeria> first = {Head(0, 1), Head(0.5f, 1)};
    skills->Start(&first, nullptr);
    ASSERT_EQ(heads.size(), 1u);  // the record at 0 started inside Start
    Step(2);
    const std::vector<SkillEventDataSeria> second = {Head(0, 0.25f)};
    // The old events must be broken off before the new ones start. In the other order the old
    // marker's 1.0 would come last and undo the new 1.2.
    skills->Start(&second, nullptr);
    // The running marker is put back (1.0) and the new one raised; the unstarted one is only disposed.
    ASSERT_EQ(heads.size(), 4u);
    EXPECT_NEAR(heads[1].second, 1.0, 1e-6);
    EXPECT_NEAR(heads[2].second, 1.0, 1e-6);
    EXPECT_NEAR(heads[3].second, 1.2, 1e-6);
    EXPECT_EQ(skills->mTimeLine.mEventList.size(), 1u);
    EXPECT_FLOAT_EQ(skills->mTimeLine.mEndTimer, 0.25f);
}

// Kind 2 yields no event and its end time isn't counted either, so the end timer stays 0 although
// one record ends at 2. The skill is complete at once, but the target stays on the backboard until
// the next update clears it.
TEST_F(TimeLines, OnlyCameraMovesMakeAnEmptySkillDisposedOnTheNextUpdate) {
    ArenaSLGHero* hero = Hero();
    auto skills = SkillsOf(hero);
    const std::vector<SkillEventDataSeria> moves = {Record(2, 0, 1), Record(2, 0.5f, 2)};
    skills->Start(&moves, hero);
    EXPECT_TRUE(skills->mTimeLine.mEventList.empty());
    EXPECT_FLOAT_EQ(skills->mTimeLine.mEndTimer, 0);
    EXPECT_TRUE(skills->IsComplete());
    EXPECT_EQ(skills->mBackboard.Target(), hero);
    Step();
    EXPECT_EQ(skills->mBackboard.Target(), nullptr);
    skills->Start(nullptr, hero);  // an absent list is an empty one
    EXPECT_TRUE(skills->IsComplete());
}

TEST_F(TimeLines, TheLastUpdateStillReachesTheEventsAndTheNextDisposesThem) {
    ArenaSLGHero* hero = Hero();
    auto skills = SkillsOf(hero);
    // The skill ends at 0.25 s; the second record would start after that and never does.
    const std::vector<SkillEventDataSeria> skill = {Head(0, 0.125f), Head(0.75f, 0.25f)};
    skills->Start(&skill, hero);
    EXPECT_FLOAT_EQ(skills->mTimeLine.mEndTimer, 0.25f);
    // Four frames bring the line exactly to its end. Events and target are still there, since
    // clearing away is left to the following update.
    Step(4);  // running time 0.25: the events were still updated
    EXPECT_EQ(skills->mTimeLine.mEventList.size(), 2u);
    EXPECT_EQ(skills->mBackboard.Target(), hero);
    Step();
    EXPECT_TRUE(skills->mTimeLine.mEventList.empty());
    EXPECT_EQ(skills->mBackboard.Target(), nullptr);
    ASSERT_EQ(heads.size(), 2u);
    EXPECT_NEAR(heads[1].second, 1.0, 1e-6);
}

// The fight mask record, kind 8, is dropped when the formation's hero id is 0, and its length with
// it: the end timer is 0.5 without the mask and 3 with it.
TEST_F(TimeLines, AFormationWithoutAHeroPlaysItsSkillWithoutTheFightMask) {
    ArenaSLG::ArenaSLGFormation* plain = skilltest::FormationAt(root, 21, 0, {0, 0, 0});
    ArenaSLG::ArenaSLGFormation* led = skilltest::FormationAt(root, 11, 101, {0, 0, 8});
    SkillEventDataSeria mask = Record(8, 0, 3, 1);
    mask.effectResPath = "Effect/none.prefab";
    const std::vector<SkillEventDataSeria> skill = {Head(0, 0.5f), mask};
    auto plainSkills = plain->FormationCompMgr().FormationSkillComp();
    auto ledSkills = led->FormationCompMgr().FormationSkillComp();
    plainSkills->Start(&skill, led, plain);
    ledSkills->Start(&skill, plain, led);
    EXPECT_EQ(plainSkills->mTimeLine.mEventList.size(), 1u);
    EXPECT_FLOAT_EQ(plainSkills->mTimeLine.mEndTimer, 0.5f);
    EXPECT_EQ(ledSkills->mTimeLine.mEventList.size(), 2u);
    EXPECT_FLOAT_EQ(ledSkills->mTimeLine.mEndTimer, 3);
    EXPECT_EQ(ledSkills->mBackboard.Target(), plain);
    EXPECT_EQ(ledSkills->mBackboard.GetTargetUnitId(), 21);
    // Formation teardown disposes the time line (the mask is taken down) and clears the target.
    led->Finish();
    EXPECT_TRUE(ledSkills->mTimeLine.mEventList.empty());
    EXPECT_EQ(ledSkills->mBackboard.Target(), nullptr);
    plain->Finish();
}

// Start is called from a listener while the time line is still walking its events. That call
// replaces the list under the walk, so the walk has to stop and must not go on to the two old
// events that are left.
TEST_F(TimeLines, ASkillThatRestartsItselfFromInsideAnEventStopsTheOldWalk) {
    ArenaSLGHero* hero = Hero();
    auto skills = SkillsOf(hero);
    // The start time is above 0 on purpose: the events then begin during an update, on the second
    // frame, and not inside Start itself.
    const std::vector<SkillEventDataSeria> skill = {Head(0.125f, 1), Head(0.125f, 1), Head(0.125f, 1)};
    int restarts = 0;
    // This listener refers to locals of the test and stays registered after the body ends. The
    // fixture's destructor resets the manager, so it is not called again once they are gone.
    GlobalEventManager::AddListener(GlobalEventType::ArenaSLGHeroUIHeadHandle,
                                    GlobalEventManager::Act::FromCallable(
                                        [&](const EventArg&, const EventArg& scale, const EventArg&, const EventArg&) {
                                            // The scripts start the skill anew when the first marker grows.
                                            if (scale.AsNumber() > 1.1 && restarts++ == 0)
                                                skills->Start(&skill, nullptr);
                                        }));
    skills->Start(&skill, nullptr);
    EXPECT_NO_THROW(Step(2));
    EXPECT_EQ(skills->mTimeLine.mEventList.size(), 3u);
    // First walk: one start, then the restart breaks off that one (1.0); the new three start later.
    ASSERT_GE(heads.size(), 2u);
    EXPECT_NEAR(heads[0].second, 1.2, 1e-6);
    EXPECT_NEAR(heads[1].second, 1.0, 1e-6);
}

}  // namespace
