#include <gtest/gtest.h>

#include <fstream>

#include "TestSupport.h"
#include "platform/engine/animation/VideoPlayer.h"
#include "platform/engine/scene/SceneObject.h"
#include "ui/objects/GameObjectExtention.h"

using platform::engine::SceneObject;
using platform::engine::VideoPlayer;
using GOE = GameObjectExtention;

namespace {

struct Video : ::testing::Test {
    kdvtest::EngineFixture fx;
    std::vector<std::string> events;
    SceneObject* obj = SceneObject::Create("video");
    VideoPlayer* player = obj->AddComponent<VideoPlayer>();

    GOE::Callback Note(std::string what) {
        return GOE::Callback::FromCallable([this, what] { events.push_back(what); });
    }
    GOE::ErrorCallback Error() {
        return GOE::ErrorCallback::FromCallable([this](std::string m) { events.push_back("error:" + m); });
    }
};

TEST_F(Video, PreparesThenPlaysThenReportsTheLoopPoint) {
    const auto file = fx.dir.path() / "CG.mp4";
    std::ofstream(file) << "frames";
    player->url = file.string();
    player->length = 1;
    GOE::PlayVideo(obj, Note("start"), Note("end"), Error());
    EXPECT_TRUE(events.empty());
    fx.Step(1, 0.1);  // prepared: playback asked for
    EXPECT_TRUE(player->isPrepared());
    fx.Step(1, 0.1);  // started
    EXPECT_EQ(events, std::vector<std::string>{"start"});
    fx.Step(9, 0.1);
    EXPECT_EQ(events.size(), 1u);
    fx.Step(2, 0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end"}));
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(Video, AnUnreadableFileReachesTheErrorCallbackAndASecondCallReplacesTheHandlers) {
    int others = 0;
    player->errorReceived.push_back([&others](VideoPlayer*, const std::string&) { ++others; });
    player->url = (fx.dir.path() / "missing.mp4").string();
    GOE::PlayVideo(obj, Note("start"), nullptr, Error());
    fx.Step(3, 0.1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NE(events[0].find("error:"), std::string::npos);
    // A second call takes the place of the first one's handlers; others' stay.
    GOE::PlayVideo(obj, nullptr, nullptr, Error());
    fx.Step(1, 0.1);
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(player->errorReceived.size(), 2u);
    EXPECT_EQ(player->prepareCompleted.size(), 1u);
    EXPECT_EQ(others, 2);
}

TEST_F(Video, TheSecondVideosEventsArriveOnce) {
    const auto file = fx.dir.path() / "CG.mp4";
    std::ofstream(file) << "frames";
    player->url = file.string();
    player->length = 0.3f;
    GOE::PlayVideo(obj, Note("start1"), Note("end1"), Error());
    fx.Step(8, 0.1);
    ASSERT_EQ(events, (std::vector<std::string>{"start1", "end1"}));
    events.clear();
    GOE::PlayVideo(obj, Note("start2"), Note("end2"), Error());
    fx.Step(8, 0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"start2", "end2"}));
}

TEST_F(Video, WithoutAPlayerNothingHappens) {
    SceneObject* bare = SceneObject::Create("bare");
    GOE::PlayVideo(bare, Note("start"), Note("end"), Error());
    fx.Step(3, 0.1);
    EXPECT_TRUE(events.empty());
}

}  // namespace
