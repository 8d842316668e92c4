/*
 * Checks a component that measures an input field's text by display width and, with autoTrim on,
 * cuts it back to the field's character limit. Typing or SetText changes the field, the field's
 * onValueChanged reaches the component, and a changed measure goes out through onLengthChanged
 * into the fixture's reported list. In these tests a Latin letter measures 1, a Han character 2
 * and an emoji 4, while the field counts each letter or Han character as one, so the two limits
 * can disagree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/uikit/InputField.h"
#include "ui/text/TextInputLengthEx.h"

using platform::uikit::InputField;

namespace {

const std::string kHan = "\xE4\xB8\xAD";  // one CJK character: measure 2, one unit

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

struct TextInputLengthExTest : ::testing::Test {
    kdvtest::EngineFixture fx;
    InputField* field = nullptr;
    TextInputLengthEx* limit = nullptr;
    std::vector<int> reported;

    // The order matters. The limit is set before the text, the text is there before the component
    // is added so that it gets measured, and the listener comes last, so reported starts without
    // the initial measure. A second call makes a new object and moves field and limit to it.
    void Make(int characterLimit, bool autoTrim, const std::string& initial = "") {
        auto* obj = platform::engine::SceneObject::Create("Input");
        field = obj->AddComponent<InputField>();
        field->SetCharacterLimit(characterLimit);
        field->SetText(initial);
        limit = obj->AddComponent<TextInputLengthEx>();
        limit->autoTrim = autoTrim;
        limit->onLengthChanged().AddListener([this](int n) { reported.push_back(n); });
    }
};

}  // namespace

// Letters arrive one at a time and each raises its own report. The two refused by the field change
// nothing, so the list stops at 10.
TEST_F(TextInputLengthExTest, TheFieldCountsCharactersTheComponentCountsWidth) {
    Make(10, true);
    field->Type(Repeat("a", 12));  // the field's own limit stops Latin letters at ten
    EXPECT_EQ(field->text(), Repeat("a", 10));
    EXPECT_EQ(limit->GetLength(), 10);
    EXPECT_EQ(reported, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

// The field would let these texts through, since six Han characters are well below its ten. The
// trim removes whole characters, so the result can fall short of the limit: three emoji measure
// 12, and dropping one leaves 8.
TEST_F(TextInputLengthExTest, AutoTrimCutsBackToTheLongestPrefixWithinTheLimit) {
    struct Case {
        std::string before;
        std::string typed;
        std::string after;
        int length;
    };
    const Case cases[] = {
        {Repeat(kHan, 5), kHan, Repeat(kHan, 5), 10},       // a sixth wide character (12) is cut
        {Repeat("a", 9), kHan, Repeat("a", 9), 9},          // 11: the wide character goes
        {Repeat("a", 8), kHan, Repeat("a", 8) + kHan, 10},  // exactly the limit stays
        {"", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 8},  // 4 each
    };
    for (const auto& c : cases) {
        // The list is shared by all cases, so it is emptied before the next field is made.
        reported.clear();
        Make(10, true, c.before);
        field->Type(c.typed);
        EXPECT_EQ(field->text(), c.after) << c.before << " + " << c.typed;
        EXPECT_EQ(limit->GetLength(), c.length) << c.before << " + " << c.typed;
        // Listeners last hear the length the field holds.
        ASSERT_FALSE(reported.empty());
        EXPECT_EQ(reported.back(), c.length);
    }
}

// A limit of 0 means no limit, even with autoTrim on: thirty Han characters stay and measure 60.
TEST_F(TextInputLengthExTest, WithoutALimitOrWithoutAutoTrimNothingIsCut) {
    Make(0, true);
    field->Type(Repeat(kHan, 30));
    EXPECT_EQ(field->text(), Repeat(kHan, 30));
    EXPECT_EQ(reported.size(), 30u);
    EXPECT_EQ(reported.back(), 60);

    reported.clear();
    Make(10, false);
    field->Type(Repeat(kHan, 7));
    EXPECT_EQ(field->text(), Repeat(kHan, 7));
    EXPECT_EQ(limit->GetLength(), 14);
    EXPECT_EQ(reported.back(), 14);  // above the limit, reported as it is
}

// The starting text measures 1 + 1 + 2 = 4 before anything is typed. Swapping the two letters
// gives 4 again, so listeners hear nothing until the text is emptied.
TEST_F(TextInputLengthExTest, AnUnchangedMeasureRaisesNothingAndTheInitialTextIsMeasured) {
    Make(10, true, "ab" + kHan);
    EXPECT_EQ(limit->GetLength(), 4);
    field->SetText("ba" + kHan);  // one letter for another
    EXPECT_TRUE(reported.empty());
    field->SetText("");
    EXPECT_EQ(reported, (std::vector<int>{0}));
    // The handler measures the string it is given and not the field, which is still empty here.
    limit->OnValueChanged("xyz");  // the handler may be called directly
    EXPECT_EQ(limit->GetLength(), 3);
}

// Just the component is destroyed, so the field lives on and must hold no callback into it.
TEST_F(TextInputLengthExTest, DestroyedComponentNoLongerListensAndAMissingFieldIsReported) {
    Make(10, true);
    platform::engine::SceneObject::DestroyImmediate(limit);
    EXPECT_EQ(field->onValueChanged.listenerCount(), 0);
    field->Type("abc");
    EXPECT_TRUE(reported.empty());

    auto* bare = platform::engine::SceneObject::Create("NoField")->AddComponent<TextInputLengthEx>();
    // The message is already in the log once AddComponent returns, without a frame step.
    EXPECT_TRUE(fx.log.Contains("TextInputLengthEx: no input field on NoField"));
    bare->OnValueChanged("abc");  // measured, nothing to cut
    EXPECT_EQ(bare->GetLength(), 3);
}
