#include <gtest/gtest.h>

#include "EffectsTestSupport.h"
#include "ui/text/SpacingPro.h"

using namespace effectstest;
using TextPro::SpacingPro;

namespace {

struct SpacingProTest : CanvasFixture {
    // How far each glyph moved once spacing `offset` is added.
    std::vector<float> Shifts(Text* label, float offset) {
        const auto before = QuadLefts(label->vertices());
        label->sceneObject()->AddComponent<SpacingPro>()->Setoffset(offset);
        const auto after = QuadLefts(label->vertices());
        EXPECT_EQ(after.size(), before.size());
        std::vector<float> out;
        for (size_t i = 0; i < after.size() && i < before.size(); ++i) out.push_back(after[i] - before[i]);
        return out;
    }
};

void ExpectShifts(const std::vector<float>& got, const std::vector<float>& expected) {
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-4) << "glyph " << i;
}

// Font size 20 and offset 10: one spacing unit is 2.
TEST_F(SpacingProTest, SpacingFollowsTheAlignment) {
    struct Case {
        const char* text;
        TextAnchor alignment;
        std::vector<float> shifts;
    } cases[] = {
        {"abcd", TextAnchor::UpperLeft, {0, 2, 4, 6}},
        {"abcd", TextAnchor::MiddleCenter, {-3, -1, 1, 3}},        // grows to both sides
        {"abcd", TextAnchor::LowerRight, {-6, -4, -2, 0}},         // anchored at the last character
        {"a c", TextAnchor::UpperLeft, {0, 4}},                    // the space takes its place, draws nothing
        {"ab\ncd", TextAnchor::UpperRight, {-2, 0, -2, 0}},        // the line feed does not count
        {"ab \ncde", TextAnchor::UpperCenter, {-2, 0, -2, 0, 2}},  // of a space and a line feed only one is left out
        {"<b>ab</b>c", TextAnchor::UpperLeft, {0, 2, 4}},          // tags take no place
        {"<color=#ff0000>ab</color>c", TextAnchor::UpperRight, {-4, -2, 0}},
        {"<size=30>a</size>b<i>c</i>", TextAnchor::UpperCenter, {-2, 0, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Text* label = Label(c.text, c.alignment);
        ExpectShifts(Shifts(label, 10), c.shifts);
        SceneObject::DestroyImmediate(label->sceneObject());
    }
}

TEST_F(SpacingProTest, TagsCountAsTextWhenRichTextIsOff) {
    Text* label = Label("<b>a", TextAnchor::UpperRight);
    label->SetSupportRichText(false);
    ExpectShifts(Shifts(label, 10), {-6, -4, -2, 0});
}

TEST_F(SpacingProTest, WrappedLinesAreSpacedOnTheirOwn) {
    // Four glyphs per 40-unit line: "abc " then "def".
    Text* label = Label("abc def", TextAnchor::UpperLeft, {40, 100});
    ASSERT_EQ(label->Lines().size(), 2u);
    ExpectShifts(Shifts(label, 10), {0, 2, 4, 0, 2, 4});
}

TEST_F(SpacingProTest, SpacingStopsAtTheLastCharacterTheBoxShows) {
    // One 24-unit line fits in a 30-unit box: "cd" is cut.
    for (auto alignment : {TextAnchor::UpperLeft, TextAnchor::UpperRight}) {
        SCOPED_TRACE(static_cast<int>(alignment));
        Text* label = Label("ab\ncd", alignment, {200, 30});
        ASSERT_EQ(label->vertices().size(), 12u);
        EXPECT_EQ(label->layout().characterCountVisible, 3);
        ExpectShifts(Shifts(label, 10),
                     alignment == TextAnchor::UpperLeft ? std::vector<float>{0, 2} : std::vector<float>{-2, 0});
        SceneObject::DestroyImmediate(label->sceneObject());
    }
}

TEST_F(SpacingProTest, OffsetRebuildsOnlyWhenItChangesAndNeedsALabel) {
    Text* label = Label("ab");
    auto* spacing = label->sceneObject()->AddComponent<SpacingPro>();
    label->vertices();
    spacing->Setoffset(0);
    EXPECT_FALSE(label->verticesDirty());
    spacing->Setoffset(50);
    EXPECT_TRUE(label->verticesDirty());
    EXPECT_NEAR(label->vertices()[6].position.x, -90 + 10, 1e-4);

    // On a graphic without a label the effect does nothing.
    auto* image = Box("img", {0, 0}, {10, 10})->sceneObject()->AddComponent<Image>();
    const auto before = image->vertices();
    image->sceneObject()->AddComponent<SpacingPro>()->Setoffset(100);
    EXPECT_EQ(image->vertices().size(), before.size());
    EXPECT_EQ(image->vertices()[0].position, before[0].position);
}

TEST_F(SpacingProTest, RegexTagsAreFoundByCharacter) {
    struct Case {
        std::u32string text;
        std::vector<std::pair<int, int>> matches;
        int lengthWithoutTags;
    } cases[] = {
        {U"plain", {}, 5},
        {U"<b>x</b>", {{0, 3}, {4, 4}}, 1},
        {U"<color=#ff0000>\u7ea2</color>x", {{0, 15}, {16, 8}}, 2},
        {U"\u7ea2<color=\u84dd>y", {{1, 9}}, 2},       // a character that is not ASCII inside a tag counts once
        {U"<size=10><size=20>", {{0, 9}, {9, 9}}, 0},  // the shortest match each time
        {U"<u>x</u><quad>", {}, 14},                   // not among the spacing tags
    };
    for (const auto& c : cases) {
        int length = -1;
        const auto got = SpacingPro::GetRegexMatchedTags(c.text, length);
        ASSERT_EQ(got.size(), c.matches.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].index, c.matches[i].first);
            EXPECT_EQ(got[i].length, c.matches[i].second);
        }
        EXPECT_EQ(length, c.lengthWithoutTags);
    }
}

}  // namespace
