/*
 * Checks a label that counts from one 64-bit integer to another over time. InitTextNumber shows a
 * value at once; SetTextNumber starts a count from the shown value, and the following frames add a
 * share of the difference, cut towards zero, until the target itself is shown. Tests pick frame
 * deltas that land on known fractions of the change time and compare the label.
 */
#include <cmath>

#include "LayoutTestSupport.h"
#include "platform/engine/templates/Template.h"
#include "platform/uikit/Text.h"
#include "ui/text/NumberChange.h"

using namespace layouttest;
using platform::uikit::Text;

namespace {

struct NumberChangeTest : LayoutFixture {
    Text* label = nullptr;
    NumberChange* number = nullptr;

    NumberChangeTest() {
        auto* obj = MakeRect("count", {200, 40})->sceneObject();
        label = obj->AddComponent<Text>();
        number = obj->AddComponent<NumberChange>();
    }
    // stoll throws on an empty or non-numeric label, so a number must have been shown first.
    int64_t Shown() const { return std::stoll(label->text()); }
};

TEST_F(NumberChangeTest, TemplateDefaultIsShownAtCreation) {
    // The default lies outside the 32-bit range, so narrowing it anywhere on the way would show.
    // The label is read without a step, as the value is displayed while the component wakes.
    auto tpl = platform::engine::Template::Parse(R"({"name": "n", "components": [
        {"type": "RectTransform"}, {"type": "Text"},
        {"type": "NumberChange", "fields": {"mDefaultNumber": -9000000000, "mChangeTime": 2}}]})",
                                                 "n");
    ASSERT_NE(tpl, nullptr);
    SceneObject* obj = tpl->Instantiate(&canvas->transform());
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->GetComponent<Text>()->text(), "-9000000000");
    EXPECT_FLOAT_EQ(obj->GetComponent<NumberChange>()->mChangeTime, 2);
}

TEST_F(NumberChangeTest, CountsToABillionInSinglePrecisionStepsAndEndsOnTheTarget) {
    number->InitTextNumber(0);
    number->SetTextNumber(1000000000);
    EXPECT_EQ(label->text(), "0");  // nothing moves before the next frame
    int64_t previous = 0;
    int frames = 0;
    // The bound of 100 frames ends the loop if the target is never reached.
    while (Shown() != 1000000000 && frames < 100) {
        Step();
        ++frames;
        const int64_t shown = Shown();
        EXPECT_GE(shown, previous);
        // Each value is a product computed in single precision, cut towards zero.
        const float p = number->mTime / number->mChangeTime;
        // Past the full time the label holds the target and not the product, so the formula is
        // checked only up to 1.
        if (p <= 1) {
            EXPECT_EQ(shown, static_cast<int64_t>(std::trunc(p * 1e9f)));
        }
        previous = shown;
    }
    EXPECT_NEAR(frames, 60, 1);
    EXPECT_EQ(label->text(), "1000000000");
    Step(10);
    EXPECT_EQ(label->text(), "1000000000");
}

TEST_F(NumberChangeTest, CountingDownCutsTowardsZero) {
    number->InitTextNumber(10);
    number->SetTextNumber(0);
    Step(1, 0.05);
    EXPECT_EQ(label->text(), "10");  // -0.5 is cut to 0
    Step(1, 0.05);                   // a tenth of the time
    EXPECT_EQ(label->text(), "9");
    Step(1, 0.125);
    EXPECT_EQ(label->text(), "8");  // -2.25 is cut to -2
    // This brings the time to 1.225 s, beyond the change time of 1 s.
    Step(4, 0.25);
    EXPECT_EQ(label->text(), "0");
}

TEST_F(NumberChangeTest, NegativeValuesAndANewTargetMidCount) {
    number->InitTextNumber(0);
    number->SetTextNumber(-100);
    Step(2, 0.25);
    EXPECT_EQ(label->text(), "-50");
    number->SetTextNumber(50);  // from the shown value
    EXPECT_EQ(number->mInitValue, -50);
    EXPECT_EQ(number->mChangeValue, 100);
    // The time starts again with the new target: -50 + 100 * 0.25 = -25.
    Step(1, 0.25);
    EXPECT_EQ(label->text(), "-25");
    Step(3, 0.25);
    EXPECT_EQ(label->text(), "50");
}

TEST_F(NumberChangeTest, ExtremesAndNoChangeTimeDoNotOverflow) {
    number->mChangeTime = 0;
    number->InitTextNumber(INT64_MIN);
    number->SetTextNumber(INT64_MAX);
    Step();
    EXPECT_EQ(Shown(), INT64_MAX);

    // The whole 64-bit range as a step: the difference wraps as the counter's arithmetic does.
    number->mChangeTime = 1;
    number->SetTextNumber(INT64_MIN);
    Step(5, 0.25);
    EXPECT_EQ(Shown(), INT64_MIN);
    // In wrapping 64-bit arithmetic the difference from INT64_MIN is -2. Half way that adds -1,
    // and INT64_MIN - 1 wraps to INT64_MAX; after a single quarter the share is still cut to 0, so
    // two steps are needed before the comparison.
    number->SetTextNumber(INT64_MAX - 1);
    Step(2, 0.25);
    EXPECT_GT(Shown(), INT64_MIN);
    Step(3, 0.25);
    EXPECT_EQ(Shown(), INT64_MAX - 1);
}

}  // namespace
