/*
 * Drives the drag calls of scroll rects by hand and checks what ScrollRectExtend and
 * ScrollRectDynamicFPS make of them. MakeView builds a view and points the fixture's root, scroll
 * and content at it, so a test with nested views must save the outer pointers before it builds the
 * inner one. Step runs before the checks, since the components do their setup in their first
 * frames. Frame rate results are read from the shared DynamicFrameRate instance.
 */
#include "ScrollViewFixture.h"

#include "platform/uikit/HorizontalOrVerticalLayoutGroup.h"
#include "platform/uikit/Text.h"
#include "ui/scroll/ScrollRectDynamicFPS.h"
#include "ui/scroll/ScrollRectExtend.h"

namespace {

using platform::uikit::PointerEventData;
using platform::uikit::ScrollRect;
using platform::uikit::TextAnchor;

struct Extensions : kdvtest::ScrollViewFixture {
    // A scroll view of 400 x 300 whose content is `size`, scrolling on the given axes.
    ScrollRect* MakeView(Vector2 size, bool horizontal, bool vertical, platform::engine::Transform* parent = nullptr) {
        BuildList(vertical ? e_Direction::Vertical : e_Direction::Horizontal, {400, 300}, {10, 10});
        if (parent) root->transform().SetParent(parent, false);
        // With both anchors on one corner the size delta is the real size, so `size` compares
        // directly with the 400 x 300 viewport.
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({0, 1});
        content->SetSizeDelta(size);
        scroll->horizontal = horizontal;
        scroll->vertical = vertical;
        return scroll;
    }
};

TEST_F(Extensions, ContentThatFitsSwitchesScrollingOffAndLetsTouchesThrough) {
    const struct {
        float height;
        bool scrolls;
    } cases[] = {{299, false}, {300, true}, {301, true}};
    // The limit is strict: 299 is below the viewport's 300 and stops scrolling, while exactly 300
    // still scrolls.
    for (const auto& c : cases) {
        MakeView({400, c.height}, false, true);
        auto* image = root->AddComponent<platform::uikit::Image>();
        root->AddComponent<ScrollRectExtend>();
        Step(2);
        EXPECT_EQ(scroll->enabled(), c.scrolls) << c.height;
        EXPECT_EQ(image->raycastTarget(), c.scrolls) << c.height;
    }
    // content is still the 301 high one of the last case, which was scrolling.
    content->SetSizeDelta({400, 100});
    Step();
    EXPECT_FALSE(scroll->enabled()) << "checked again every frame";
}

TEST_F(Extensions, AlignmentFollowsTheContentSizeAndTheVerticalResultDecidesTheAnchors) {
    // Content taller than 300 gets UpperCenter whatever its width. For lower content the width
    // decides: 500 exceeds the 400 viewport and gives MiddleLeft, 300 fits and gives MiddleCenter.
    // Anchor y is 0 for tall content and 0.5 otherwise.
    const struct {
        Vector2 size;
        Vector2 anchor;
        TextAnchor alignment;
    } cases[] = {
        {{500, 400}, {0.5f, 0}, TextAnchor::UpperCenter},
        {{500, 200}, {0.5f, 0.5f}, TextAnchor::MiddleLeft},
        {{300, 400}, {0.5f, 0}, TextAnchor::UpperCenter},
        {{300, 200}, {0.5f, 0.5f}, TextAnchor::MiddleCenter},
    };
    for (const auto& c : cases) {
        MakeView(c.size, true, true);
        auto* group = content->sceneObject()->AddComponent<platform::uikit::VerticalLayoutGroup>();
        auto* extend = root->AddComponent<ScrollRectExtend>();
        // With the fitting check off, only the alignment acts on the view.
        extend->SetdragableCheck(false);
        extend->SetautoAlignment(true);
        Step(2);
        EXPECT_EQ(group->childAlignment, c.alignment) << c.size.x << "x" << c.size.y;
        EXPECT_EQ(content->anchorMin(), c.anchor);
        EXPECT_EQ(content->anchorMax(), c.anchor);
        EXPECT_EQ(content->pivot(), c.anchor);
    }
}

TEST_F(Extensions, DisablingAnInnerListScrollsItBackUnlessTheOuterPageIsHidden) {
    ScrollRect* outer = MakeView({1200, 300}, true, false);
    // Saved here because the next MakeView points content at the inner list's content.
    RectTransform* page = content;
    ScrollRect* inner = MakeView({400, 900}, false, true, &page->transform());
    auto* extend = root->AddComponent<ScrollRectExtend>();
    extend->parentScrollRect = outer;
    Step(2);

    // Only the inner list is switched off, so page is still active when the inner list is
    // disabled, and its position must go to 0.
    inner->SetNormalizedPosition({0, 0.5f});
    root->SetActive(false);
    EXPECT_FLOAT_EQ(inner->normalizedPosition().y, 0) << "the outer page stays visible";
    root->SetActive(true);

    // Switching off page disables the inner list through its parent, and this time the halfway
    // position must survive.
    inner->SetNormalizedPosition({0, 0.5f});
    page->sceneObject()->SetActive(false);
    page->sceneObject()->SetActive(true);
    EXPECT_FLOAT_EQ(inner->normalizedPosition().y, 0.5f) << "the whole outer content was hidden";
}

TEST_F(Extensions, DragsAreHandedToTheOuterViewAlongItsAxisOnly) {
    ScrollRect* outer = MakeView({1200, 300}, true, false);
    int outerBegins = 0, outerDrags = 0, outerEnds = 0;
    outer->onBeginDrag.Add([&](PointerEventData&) { ++outerBegins; });
    outer->onDrag.Add([&](PointerEventData&) { ++outerDrags; });
    outer->onEndDrag.Add([&](PointerEventData&) { ++outerEnds; });
    ScrollRect* inner = MakeView({400, 900}, false, true, &content->transform());
    root->AddComponent<ScrollRectExtend>()->parentScrollRect = outer;
    Step(2);

    PointerEventData e;
    inner->OnBeginDrag(e);
    const struct {
        Vector2 delta;
        int drags;
    } steps[] = {{{5, 5}, 0}, {{6, 5}, 1}, {{-6, 5}, 2}, {{1, -4}, 2}};
    // Each step is judged anew and the count is cumulative. A step reaches the horizontal outer
    // view only if its x size is strictly larger: 5 against 5 stays inside, 6 and -6 against 5
    // pass, 1 against 4 adds nothing.
    for (const auto& s : steps) {
        e.delta = s.delta;
        inner->OnDrag(e);
        EXPECT_EQ(outerDrags, s.drags) << s.delta.x << "," << s.delta.y;
    }
    inner->OnEndDrag(e);
    EXPECT_EQ(outerBegins, 1);
    EXPECT_EQ(outerEnds, 1);

    outer->horizontal = false;
    outer->vertical = false;
    inner->OnBeginDrag(e);
    e.delta = {0, 9};
    inner->OnDrag(e);
    EXPECT_EQ(outerDrags, 2) << "an outer view without an axis takes no drag steps";
}

TEST_F(Extensions, TheFrameRateHandlersSurviveWhicheverComponentStartsFirst) {
    DynamicFrameRate* governor = DynamicFrameRate::Instance();
    governor->SetActive(true);
    PointerEventData e;
    // Both components add handlers to the same events when they start, so one that replaced the
    // handlers would drop the other's in one of the two orders.
    for (const bool fpsFirst : {true, false}) {
        MakeView({400, 900}, false, true);
        if (fpsFirst) root->AddComponent<ScrollRectDynamicFPS>();
        root->AddComponent<ScrollRectExtend>();
        if (!fpsFirst) root->AddComponent<ScrollRectDynamicFPS>();
        Step(2);
        scroll->OnBeginDrag(e);
        EXPECT_TRUE(governor->isScrolling) << (fpsFirst ? "frame rate first" : "extension first");
        scroll->OnEndDrag(e);
        EXPECT_FALSE(governor->isScrolling);
        EXPECT_EQ(scroll->onBeginDrag.handlerCount(), 2);
        SceneObject::DestroyImmediate(root->GetComponent<ScrollRectExtend>());
        EXPECT_EQ(scroll->onBeginDrag.handlerCount(), 1) << "the extension takes out only its own";
        EXPECT_EQ(scroll->onDrag.handlerCount(), 0);
    }
    EXPECT_FLOAT_EQ(governor->forceHighDuration, 2) << "held high for 2 s after the drag";
}

TEST_F(Extensions, DestroyingTheFrameRateComponentWhileDraggingEndsTheReport) {
    DynamicFrameRate* governor = DynamicFrameRate::Instance();
    governor->SetActive(true);
    MakeView({400, 900}, false, true);
    int others = 0;
    // A foreign handler shows whether the component removes more than its own; it counts the begin
    // before the destruction and the one after.
    scroll->onBeginDrag.Add([&](PointerEventData&) { ++others; });
    auto* fps = root->AddComponent<ScrollRectDynamicFPS>();
    Step(2);
    PointerEventData e;
    scroll->OnBeginDrag(e);
    EXPECT_TRUE(governor->isScrolling);
    // No OnEndDrag comes first, so the destruction itself has to clear isScrolling.
    SceneObject::DestroyImmediate(fps);
    EXPECT_FALSE(governor->isScrolling);
    EXPECT_EQ(scroll->onBeginDrag.handlerCount(), 1) << "only its own handlers go";
    EXPECT_EQ(scroll->onEndDrag.handlerCount(), 0);
    scroll->OnBeginDrag(e);
    EXPECT_EQ(others, 2);
}

TEST_F(Extensions, AnExtensionWithoutAScrollRectFailsItsFirstFrameAndThenDoesNothing) {
    RectTransform* lone = MakeRect("Lone", {100, 100}, nullptr);
    lone->sceneObject()->AddComponent<ScrollRectExtend>();
    // Three frames give the failure room to repeat, yet it may be logged once only.
    Step(3);
    int failures = 0;
    for (const auto& entry : fx.log.entries())
        failures += entry.text.find("ScrollRectExtend needs a scroll rect") != std::string::npos ? 1 : 0;
    EXPECT_EQ(failures, 1);
}

}  // namespace
