/*
 * Checks how a text bubble picks its size when one direction is fitted first and the other takes
 * over at a limit. Build wakes the text, the optional fitter and the extension with their fields
 * already set; Fit then changes the text and refits at once. A fit sets the modes and the limited
 * size immediately, while a newly released direction follows in the next layout pass, so sizes are
 * compared before and after Step. Modes carry over from one fit to the next, which makes the order
 * of the cases part of the test.
 */
#include "ui/layout/ContentSizeFitterExtend.h"
#include "LayoutTestSupport.h"
#include "platform/uikit/ContentSizeFitter.h"
#include "platform/uikit/Text.h"

using namespace layouttest;
using platform::uikit::ContentSizeFitter;
using platform::uikit::Text;
using FitMode = ContentSizeFitter::FitMode;
using Dir = ContentSizeFitterExtend::DirType;

namespace {

// A text bubble: characters 10 wide, lines 24 high (font size 20).
struct FitterExtendTest : LayoutFixture {
    RectTransform* rect = nullptr;
    Text* text = nullptr;
    ContentSizeFitter* fitter = nullptr;
    ContentSizeFitterExtend* extend = nullptr;

    void Build(Dir dir, bool withFitter = true) {
        rect = MakeRect("bubble", {10, 10});
        SceneObject* obj = rect->sceneObject();
        obj->SetActive(false);  // fields in place before it wakes, as a template does
        text = obj->AddComponent<Text>();
        text->SetFontSize(20);
        // Without a fitter the member stays null, so such a test must add one before it reads any
        // mode.
        if (withFitter) fitter = obj->AddComponent<ContentSizeFitter>();
        extend = obj->AddComponent<ContentSizeFitterExtend>();
        extend->autoDirFitter = true;
        extend->priorDir = dir;
        extend->maxWidth = 300;
        extend->maxHeight = 50;
        extend->initWidth = 100;
        extend->initHeight = 100;
        obj->SetActive(true);
    }
    Vector2 Size() const { return {rect->rect().width, rect->rect().height}; }
    void Fit(const std::string& content) {
        text->SetText(content);
        extend->UpdateContentFitter();
    }
};

TEST_F(FitterExtendTest, CreationResetsToTheFirstDirection) {
    Build(Dir::Horizontal);
    EXPECT_EQ(fitter->horizontalFit, FitMode::PreferredSize);
    EXPECT_EQ(Size(), (Vector2{0, 100}));  // no text yet: preferred width 0, initHeight
}

// A limit that is just reached already counts: 30 characters are exactly 300 wide and switch to
// vertical fitting, while 29 give 290 and stay horizontal. Forty characters would need 400, so the
// width stops at 300 and the text wraps into two lines of 24, 48 high.
TEST_F(FitterExtendTest, HorizontalFirstWidensUpToTheLimitThenWraps) {
    Build(Dir::Horizontal);
    struct Case {
        std::string text;
        Vector2 afterFit;
        FitMode horizontal, vertical;
        Vector2 afterLayout;
    } cases[] = {
        {"hello", {50, 100}, FitMode::PreferredSize, FitMode::Unconstrained, {50, 100}},
        {std::string(40, 'x'), {300, 100}, FitMode::Unconstrained, FitMode::PreferredSize, {300, 48}},
        // The reset leaves the vertical mode as the last fit set it: the height keeps fitting.
        {std::string(30, 'x'), {300, 24}, FitMode::Unconstrained, FitMode::PreferredSize, {300, 24}},
        {std::string(29, 'x'), {290, 24}, FitMode::PreferredSize, FitMode::PreferredSize, {290, 24}},
        {"hi", {20, 24}, FitMode::PreferredSize, FitMode::PreferredSize, {20, 24}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.size());
        Fit(c.text);
        EXPECT_EQ(Size(), c.afterFit);
        EXPECT_EQ(fitter->horizontalFit, c.horizontal);
        EXPECT_EQ(fitter->verticalFit, c.vertical);
        Step();  // the next layout pass applies the switch
        EXPECT_EQ(Size(), c.afterLayout);
    }
}

TEST_F(FitterExtendTest, VerticalFirstGrowsDownUpToTheLimitThenWidens) {
    Build(Dir::Vertical);
    Fit(std::string(15, 'x'));  // two lines of ten
    EXPECT_EQ(Size(), (Vector2{100, 48}));
    EXPECT_EQ(fitter->horizontalFit, FitMode::Unconstrained);
    EXPECT_EQ(fitter->verticalFit, FitMode::PreferredSize);

    Fit(std::string(30, 'x'));  // three lines: 72 > 50
    EXPECT_EQ(Size(), (Vector2{100, 50}));
    EXPECT_EQ(fitter->horizontalFit, FitMode::PreferredSize);
    EXPECT_EQ(fitter->verticalFit, FitMode::Unconstrained);
    // The width is released only in this pass: thirty characters want 300 on one line, while the
    // height stays at its limit of 50.
    Step();
    EXPECT_EQ(Size(), (Vector2{300, 50}));

    // The width returns to initWidth, 100, so five characters need one line and the height falls
    // to 24.
    Fit("short");  // back to growing downwards
    EXPECT_EQ(Size(), (Vector2{100, 24}));
}

TEST_F(FitterExtendTest, SwitchedOffOrWithoutAFitterItLeavesTheElementAlone) {
    Build(Dir::Horizontal, false);
    rect->SetSizeDelta({77, 33});
    Fit(std::string(40, 'x'));
    EXPECT_EQ(Size(), (Vector2{77, 33}));

    fitter = rect->sceneObject()->AddComponent<ContentSizeFitter>();
    extend->autoDirFitter = false;
    Fit(std::string(40, 'x'));
    EXPECT_EQ(Size(), (Vector2{77, 33}));
    // Unconstrained is the mode of a fresh fitter, so this shows that the switched-off extension
    // did not touch it.
    EXPECT_EQ(fitter->horizontalFit, FitMode::Unconstrained);

    extend->autoDirFitter = true;  // the fitter added later is found on the next fit
    Fit(std::string(40, 'x'));
    EXPECT_EQ(Size().x, 300);
}

}  // namespace
