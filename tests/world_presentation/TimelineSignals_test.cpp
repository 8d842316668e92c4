/*
 * Calls the timeline's signal handlers directly instead of waiting for playback to cross a marker,
 * then checks the director's time and state and the callbacks that were heard. The root object
 * carries the director, and the handlers sit on it, on a child or on an unrelated object,
 * depending on where they look for a director. Two marker times give the looping signal somewhere
 * to jump back to.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/engine/animation/PlayableDirector.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "world/timeline/TimeLineSignal.h"
#include "world/timeline/TimeLineSignalEvent.h"
#include "world/timeline/TimeLineSignalReciver.h"
#include "world/timeline/TimelineExtend.h"
#include "world/timeline/TimelineSignalWithParam.h"

namespace {

using platform::engine::INotification;
using platform::engine::PlayableDirector;
using platform::engine::SceneObject;

struct TimelineSignalsTest : ::testing::Test {
    kdvtest::EngineFixture fx;
    SceneObject* root = SceneObject::Create("timeline");
    PlayableDirector* director = root->AddComponent<PlayableDirector>();

    void SetUp() override {
        director->playableAsset = std::make_shared<platform::engine::TimelineAsset>();
        // With the director at 6, a jump to the nearest earlier marker would give 4.0, so landing
        // on 1.5 shows that the first one is used.
        director->playableAsset->markerTrackTimes = {1.5, 4.0};
    }
};

TEST_F(TimelineSignalsTest, LoopSignalIgnoresOnlyTheFirstNotification) {
    auto* loop = root->AddComponent<TimeLineSignal>();
    INotification note;
    director->SetTime(6);
    director->Play();
    // This call only uses up isFirstSkip and leaves the time at 6; the next one makes the jump.
    loop->OnNotify(director, note);
    EXPECT_DOUBLE_EQ(director->time(), 6);
    EXPECT_FALSE(loop->isFirstSkip);
    loop->OnNotify(director, note);
    EXPECT_DOUBLE_EQ(director->time(), 1.5);
    EXPECT_EQ(director->state(), PlayableDirector::PlayState::Playing);

    director->playableAsset->markerTrackTimes.clear();  // no markers: left alone
    director->SetTime(7);
    loop->OnNotify(director, note);
    EXPECT_DOUBLE_EQ(director->time(), 7);
}

TEST_F(TimelineSignalsTest, PauseTimeLineActsOnlyWithADirectorOnTheParent) {
    SceneObject* child = SceneObject::Create("receiver");
    // PauseTimeLine takes the director from the parent object, so the receiver has to hang under
    // the root.
    child->transform().SetParent(&root->transform(), false);
    auto* events = child->AddComponent<TimeLineSignalEvent>();
    int pauses = 0, notes = 0;
    events->pauseEvent.push_back([&] { ++pauses; });
    events->timeEvent.push_back([&] { ++notes; });
    director->Play();
    events->PauseTimeLine();
    EXPECT_EQ(director->state(), PlayableDirector::PlayState::Paused);
    EXPECT_EQ(pauses, 1);
    events->OnTimeNotify();
    EXPECT_EQ(notes, 1);

    auto* orphan = SceneObject::Create("orphan")->AddComponent<TimeLineSignalEvent>();
    orphan->pauseEvent.push_back([&] { ++pauses; });
    // With no parent there is nothing to pause, and the pause callbacks are held back too: the
    // shared count stays at 1.
    orphan->PauseTimeLine();
    EXPECT_EQ(pauses, 1);
}

TEST_F(TimelineSignalsTest, ReceiverPassesNameAndValueOfParamSignalsOnly) {
    auto* receiver = root->AddComponent<TimeLineSignalReciver>();
    receiver->OnNotify(director, TimelineSignalWithParam{});  // no action set: nothing
    std::vector<std::pair<std::string, float>> heard;
    receiver->timeEvent = [&](std::string name, float value) { heard.emplace_back(name, value); };
    TimelineSignalWithParam signal;
    signal.name = "camera";
    signal.changeValue = 0.75f;
    receiver->OnNotify(director, signal);
    // A plain notification carries no name or value, so it is dropped and the list keeps its
    // single entry.
    receiver->OnNotify(director, INotification{});
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first, "camera");
    EXPECT_FLOAT_EQ(heard[0].second, 0.75f);
}

TEST_F(TimelineSignalsTest, StoppedListenersHearTheDirector) {
    PlayableDirector* heard = nullptr;
    TimelineExtend::AddListener_Stopped(director, [&](PlayableDirector* d) { heard = d; });
    // Adding a listener to a null director must do nothing and not fail.
    TimelineExtend::AddListener_Stopped(nullptr, [&](PlayableDirector*) {});
    director->Play();
    fx.Step(3);
    // Stop raises the event and passes the director itself, so one listener can tell which
    // director ended.
    director->Stop();
    EXPECT_EQ(heard, director);
}

}  // namespace
