/*
 * Checks the opening video and its captions in a stepped engine with a temporary resource folder.
 * Caption tests write a JSON table, let a caption load it on its first frame, then pass playback
 * times straight to OnCGPlayUpdate. Player tests build the video, skip button and player by hand,
 * step frames and count the end callbacks. GameUid, IsRunning and OnPlayEndCallback are static and
 * outlive a test, so the fixture sets them before each one.
 */
#include "world/video/CGPlayer.h"

#include <gtest/gtest.h>

#include <fstream>

#include "TestSupport.h"
#include "core/language/LoginLanguageManager.h"
#include "platform/engine/animation/VideoPlayer.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/templates/Resources.h"
#include "platform/tween/Sequence.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Text.h"
#include "world/video/CGCaption.h"

namespace {

using platform::engine::SceneObject;

struct CGTest : ::testing::Test {
    kdvtest::EngineFixture fx;

    void SetUp() override {
        // Any stored value but 0 lets the next Play through; -1 stands for no call so far.
        CGPlayer::GameUid = -1;
        CGPlayer::IsRunning = false;
        CGPlayer::OnPlayEndCallback = nullptr;
        platform::engine::Resources::SetRoot(fx.dir.path() / "res");
        std::filesystem::create_directories(fx.dir.path() / "res" / "Json");
        const std::filesystem::path raw = fx.engine->application().streamingAssetsPath;
        std::filesystem::create_directories(raw / "CG");
        // The content is no real video. Playback length comes from the VideoPlayer's length field,
        // which the tests set.
        std::ofstream(raw / "CG" / "CG.mp4") << "video";
    }
    void TearDown() override {
        // The tests' callbacks capture a local counter by reference, and that local is gone by
        // now.
        CGPlayer::OnPlayEndCallback = nullptr;
        platform::engine::Resources::SetRoot({});
    }
    // Has to run before MakeCaption, since a caption reads the table on its first frame. A later
    // call replaces the whole file.
    void WriteCaptions(const std::string& json) {
        std::ofstream(fx.dir.path() / "res" / "Json" / "CGCaption.json") << json;
    }
    // The text is assigned before the step so that it is in place when the caption first runs. The
    // label pointer is optional.
    CGCaption* MakeCaption(platform::uikit::Text** label = nullptr) {
        SceneObject* go = SceneObject::Create("caption");
        auto* text = go->AddComponent<platform::uikit::Text>();
        auto* caption = go->AddComponent<CGCaption>();
        caption->captionText = text;
        if (label) *label = text;
        fx.Step();  // first frame loads the table
        return caption;
    }
};

TEST_F(CGTest, PlayIsRefusedOnlyAfterACallThatPassedZero) {
    // Stored value before each call decides; each call stores its own argument.
    struct Step {
        int64_t uid;
        bool plays;
    };
    // Traced from the start: -1 is stored, so Play(0) plays and stores 0; Play(42) finds 0 and is
    // refused, yet stores 42; Play(7) finds 42 and plays again.
    const Step steps[] = {{0, true}, {42, false}, {7, true}, {0, true}, {0, false}, {5, false}, {5, true}};
    for (const auto& s : steps) {
        // Cleared on each round, or an earlier refusal's message would satisfy the check for a
        // later call.
        fx.log.Clear();
        EXPECT_EQ(CGPlayer::Play(s.uid), s.plays) << "uid " << s.uid;
        EXPECT_EQ(CGPlayer::GameUid, s.uid);
        EXPECT_EQ(fx.log.Contains("CG启动已播放过"), !s.plays);
    }
}

TEST_F(CGTest, CaptionsShowInFileOrderOnePerFrame) {
    WriteCaptions(R"({"datas":[{"id":1,"content":"cg_1","time":1.0,"duration":2},
                               {"id":2,"content":"cg_2","time":1.5,"duration":2},
                               {"id":3,"content":"cg_3","time":4.0,"duration":1}]})");
    platform::uikit::Text* label = nullptr;
    CGCaption* caption = MakeCaption(&label);
    // captionTime is the start time of the next row to show, and captionIndex the number of rows
    // shown so far.
    EXPECT_FLOAT_EQ(caption->captionTime, 1.0f);
    caption->OnCGPlayUpdate(0.5);
    EXPECT_EQ(caption->captionIndex, 0);
    caption->OnCGPlayUpdate(2.0);  // both first rows are due: only one per frame
    EXPECT_EQ(caption->captionIndex, 1);
    // The second row has been due since 1.5 but waits for the next update, at 2.1.
    EXPECT_FLOAT_EQ(caption->captionTime, 1.5f);
    caption->OnCGPlayUpdate(2.1);
    EXPECT_EQ(caption->captionIndex, 2);
    EXPECT_TRUE(caption->sequence && caption->sequence->IsActive());
    caption->OnCGPlayUpdate(5);
    EXPECT_EQ(caption->captionIndex, 3);
    // -1 marks that no row is left, so the update at 9 changes nothing.
    EXPECT_EQ(caption->captionTime, -1);
    caption->OnCGPlayUpdate(9);
    EXPECT_EQ(caption->captionIndex, 3);
}

TEST_F(CGTest, RowAtTimeZeroShowsFirstAndTheRestFollowAndEmptyOrMissingTablesShowNone) {
    WriteCaptions(
        R"({"datas":[{"id":1,"content":"a","time":0,"duration":1},{"id":2,"content":"b","time":2,"duration":1}]})");
    CGCaption* zero = MakeCaption();
    // A start time of 0 is a real time and must not be taken for the -1 that means no row is left.
    EXPECT_FLOAT_EQ(zero->captionTime, 0);
    zero->OnCGPlayUpdate(0);
    EXPECT_EQ(zero->captionIndex, 1) << "the caption at 0 shows at once";
    EXPECT_FLOAT_EQ(zero->captionTime, 2);
    zero->OnCGPlayUpdate(1);
    EXPECT_EQ(zero->captionIndex, 1);
    zero->OnCGPlayUpdate(10);
    EXPECT_EQ(zero->captionIndex, 2) << "and does not hold back the ones after it";
    EXPECT_EQ(zero->captionTime, -1);

    // A new caption component reads the file again, so one test can go through several tables.
    WriteCaptions(R"({"datas":[]})");
    CGCaption* empty = MakeCaption();
    empty->OnCGPlayUpdate(10);
    EXPECT_EQ(empty->captionIndex, 0);
    EXPECT_EQ(empty->captionTime, -1);

    // A table that cannot be parsed acts like an empty one: updates go on and show nothing.
    WriteCaptions("not json");
    CGCaption* broken = MakeCaption();
    broken->OnCGPlayUpdate(10);
    EXPECT_EQ(broken->captionIndex, 0);
}

struct PlayerObjects {
    CGPlayer* cg;
    platform::engine::VideoPlayer* video;
    SceneObject* skip;
    platform::uikit::Button* button;
};

// The fields are assigned after AddComponent but before the first step, so the player has them
// when its first frame runs. The skip object starts hidden so that a test can see the player
// reveal it.
PlayerObjects MakePlayer(float length) {
    SceneObject* go = SceneObject::Create("CGPlayer");
    auto* video = go->AddComponent<platform::engine::VideoPlayer>();
    video->length = length;
    SceneObject* skip = SceneObject::Create("skip");
    auto* button = skip->AddComponent<platform::uikit::Button>();
    skip->SetActive(false);
    auto* cg = go->AddComponent<CGPlayer>();
    cg->player = video;
    cg->skipButton = button;
    return {cg, video, skip, button};
}

TEST_F(CGTest, SkipButtonWaitsSixSecondsAndSkipEndsOnce) {
    int ends = 0;
    CGPlayer::OnPlayEndCallback = [&] { ++ends; };
    PlayerObjects p = MakePlayer(60);
    // A Ref turns false once its object is destroyed, which the raw pointer in p could not show.
    platform::engine::Ref<CGPlayer> cg = p.cg;
    fx.Step();
    EXPECT_TRUE(CGPlayer::IsRunning);
    // At 60 steps a second this is 5 s, still short of six. The 70 steps below bring the total to
    // 371 frames, about 6.2 s.
    fx.Step(5 * 60);
    EXPECT_FALSE(p.skip->activeSelf());
    fx.Step(70);
    EXPECT_TRUE(p.skip->activeSelf());
    p.button->onClick.Invoke();
    fx.Step(2);
    // Closing takes place within two frames and reports once, after which the player component is
    // destroyed.
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(CGPlayer::IsRunning);
    EXPECT_FALSE(cg);
}

TEST_F(CGTest, VideoEndAndErrorBothClose) {
    int ends = 0;
    CGPlayer::OnPlayEndCallback = [&] { ++ends; };
    // Half a second is 30 frames, so 60 leave ample room for the end to be reported.
    MakePlayer(0.5f);
    fx.Step(60);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(CGPlayer::IsRunning);

    PlayerObjects failing = MakePlayer(10);
    fx.Step();
    // Calls the handlers directly, as a failing decoder would. The video is 10 s long, so an end
    // within the next frame can only come from the error.
    for (auto& handler : failing.video->errorReceived) handler(failing.video, "decoder");
    fx.Step();
    // The counter runs on from the first player: one end by finishing, one by the error.
    EXPECT_EQ(ends, 2);
    EXPECT_TRUE(fx.log.Contains(platform::engine::LogType::Error, "CG播放错误：decoder"));
}

}  // namespace
