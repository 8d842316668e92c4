/*
 * Plays texts through a TypewriterEffect on a Text label and compares the label after stepped
 * frames with the expected prefixes. The fixture puts both components on one object and counts end
 * callbacks, so a test calls Play, steps time with Run, then checks text and count together. The
 * last test drives TextTween directly, without a scene, to pin down how characters and tags are
 * counted.
 */
#include "ui/text/TypewriterEffect.h"
#include "LayoutTestSupport.h"
#include "platform/tween/TextTween.h"
#include "platform/uikit/Text.h"

using namespace layouttest;
using platform::uikit::Text;

namespace {

struct TypewriterTest : LayoutFixture {
    Text* label = nullptr;
    TypewriterEffect* effect = nullptr;
    int ends = 0;
    int otherEnds = 0;

    // The label starts with "old", so a test can tell an untouched label from one that Play has
    // cleared to an empty string.
    TypewriterTest() {
        auto* obj = MakeRect("label", {400, 40})->sceneObject();
        label = obj->AddComponent<Text>();
        label->SetText("old");
        effect = obj->AddComponent<TypewriterEffect>();
    }
    // The callback captures this fixture, so the count is shared by all callbacks made here.
    Delegate<> CountEnds() {
        return Delegate<>::FromCallable([this] { ++ends; });
    }
    // Label text after each of `frames` frames of `dt`.
    std::vector<std::string> Run(int frames, double dt) {
        std::vector<std::string> seen;
        for (int i = 0; i < frames; ++i) {
            Step(1, dt);
            seen.push_back(label->text());
        }
        return seen;
    }
};

TEST_F(TypewriterTest, RevealsOneCharacterAtATimeAndCallsTheEndOnce) {
    effect->Play("Hello", 8, CountEnds());  // 5 units at 8 a second: 0.625 s
    EXPECT_EQ(label->text(), "");
    EXPECT_EQ(Run(6, 0.125), (std::vector<std::string>{"H", "He", "Hel", "Hell", "Hello", "Hello"}));
    EXPECT_EQ(ends, 1);
    Run(10, 0.125);
    EXPECT_EQ(ends, 1);
}

TEST_F(TypewriterTest, TagsAppearWholeAndCountInTheDuration) {
    // The count moves at 2 characters a second and is rounded down: 0.25 s gives 0.5, so no letter
    // yet, and 0.75 s gives 1.5, so still one.
    effect->Play("<b>ab</b>", 9, CountEnds());  // 9 units: one second for two characters
    EXPECT_EQ(Run(4, 0.25), (std::vector<std::string>{"<b></b>", "<b>a</b>", "<b>a</b>", "<b>ab</b>"}));
    EXPECT_EQ(ends, 1);
}

TEST_F(TypewriterTest, DurationCountsUtf16Units) {
    // The duration is 3 / 4 = 0.75 s but there are two characters to show, so 0.25 s gives 0.67
    // (none) and 0.5 s gives 1.33 (one).
    effect->Play("a\xF0\x9F\x98\x80", 4, CountEnds());  // 'a' and one character outside the basic plane: 3 units
    EXPECT_EQ(Run(3, 0.25), (std::vector<std::string>{"", "a", "a\xF0\x9F\x98\x80"}));
    EXPECT_EQ(ends, 1);
}

TEST_F(TypewriterTest, SecondPlayDropsTheFirstWithoutItsEndCallback) {
    effect->Play("first text", 10, Delegate<>::FromCallable([this] { ++otherEnds; }));
    Run(3, 0.1);
    effect->Play("xy", 2, CountEnds());
    EXPECT_EQ(label->text(), "");
    EXPECT_EQ(Run(4, 0.25), (std::vector<std::string>{"", "x", "x", "xy"}));
    // Two more seconds are well past the one second the first text needed, so a surviving first
    // reveal would have raised otherEnds.
    Run(20, 0.1);
    EXPECT_EQ(otherEnds, 0);
    EXPECT_EQ(ends, 1);
}

TEST_F(TypewriterTest, StopShowsTheWholeTextAndEndsOnceStopWhileIdleDoesNothing) {
    effect->Stop();
    EXPECT_EQ(label->text(), "old");
    effect->Play("<i>long</i> text", 4, CountEnds());
    Run(2, 0.25);
    effect->Stop();
    EXPECT_EQ(label->text(), "<i>long</i> text");
    EXPECT_EQ(ends, 1);
    effect->Stop();
    // The 16 units at 4 a second would take 4 s; these 5 s show that the stopped reveal does not
    // finish a second time.
    Run(20, 0.25);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(label->text(), "<i>long</i> text");
}

TEST_F(TypewriterTest, ZeroSpeedNeverAdvances) {
    effect->Play("frozen", 0, CountEnds());
    Run(120, 0.5);
    EXPECT_EQ(label->text(), "");
    EXPECT_EQ(ends, 0);
    // At zero speed the reveal stays open for 60 s, and Stop still completes it with text and
    // callback.
    effect->Stop();
    EXPECT_EQ(label->text(), "frozen");
    EXPECT_EQ(ends, 1);
}

TEST_F(TypewriterTest, EmptyTextEndsOnTheNextFrame) {
    // Zero speed does not hold back an empty text, unlike "frozen" above.
    effect->Play("", 0, CountEnds());
    Step();
    EXPECT_EQ(label->text(), "");
    EXPECT_EQ(ends, 1);
}

TEST_F(TypewriterTest, DestroyedLabelEndsTheRevealSilently) {
    effect->Play("gone soon", 10, CountEnds());
    Step();
    SceneObject::Destroy(label->sceneObject());
    Step(30);
    EXPECT_EQ(ends, 0);
    // The tween must be gone as well, not just silent, or it would keep a callback to a destroyed
    // label.
    EXPECT_EQ(platform::tween::TweenManager::Instance().activeCount(), 0);
}

TEST(TextTween, RevealedKeepsClosingTagsAndTakesStrayBracketsAsCharacters) {
    // The "<" has no closing bracket, so it counts as a character: 3 in all.
    platform::tween::TextTween plain([](const std::string&) {}, "a<b", 1, true);
    EXPECT_EQ(plain.characterCount(), 3u);
    EXPECT_EQ(plain.Revealed(2), "a<");
    platform::tween::TextTween rich([](const std::string&) {}, "<color=red>x</color>y<b>z</b>", 1, true);
    EXPECT_EQ(rich.characterCount(), 3u);
    EXPECT_EQ(rich.Revealed(0), "<color=red></color><b></b>");
    EXPECT_EQ(rich.Revealed(2), "<color=red>x</color>y<b></b>");
    // With the last argument false, tags are not recognised and "<b>" counts as three characters.
    platform::tween::TextTween raw([](const std::string&) {}, "<b>", 1, false);
    EXPECT_EQ(raw.characterCount(), 3u);
}

}  // namespace
