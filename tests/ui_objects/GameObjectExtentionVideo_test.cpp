#include <gtest/gtest.h>

#include <fstream>

#include "TestSupport.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/VideoPlayer.h"
#include "ui/GameObjectExtention.h"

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

TEST_F(Video, AnUnreadableFileReachesTheErrorCallbackAndHandlersPileUp) {
    player->url = (fx.dir.path() / "missing.mp4").string();
    GOE::PlayVideo(obj, Note("start"), nullptr, Error());
    fx.Step(3, 0.1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NE(events[0].find("error:"), std::string::npos);
    // A second call adds its handlers beside the first ones.
    GOE::PlayVideo(obj, nullptr, nullptr, Error());
    fx.Step(1, 0.1);
    EXPECT_EQ(events.size(), 3u);
    EXPECT_EQ(player->errorReceived.size(), 2u);
}

TEST_F(Video, WithoutAPlayerNothingHappens) {
    SceneObject* bare = SceneObject::Create("bare");
    GOE::PlayVideo(bare, Note("start"), Note("end"), Error());
    fx.Step(3, 0.1);
    EXPECT_TRUE(events.empty());
}

}  // namespace
