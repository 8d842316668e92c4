/*
 * Checks that copying a panel of toolkit components gives a full and independent tree. The fixture
 * registers the copiers, then builds one panel with known field values and with references both
 * inside it and out of it. Copy clones that panel, hangs the clone under the same screen and steps
 * a frame; On then looks components up by path on either side. Registration has to come before the
 * first copy. References within the panel must lead into the copy, those leading out keep their
 * target, and listeners stay behind.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "UiTestSupport.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/ObjectCopy.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/CanvasGroup.h"
#include "platform/uikit/ContentSizeFitter.h"
#include "platform/uikit/EventSystem.h"
#include "platform/uikit/GridLayoutGroup.h"
#include "platform/uikit/HorizontalOrVerticalLayoutGroup.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/InputField.h"
#include "platform/uikit/Mask.h"
#include "platform/uikit/MaskableGraphic.h"
#include "platform/uikit/Physics2DRaycaster.h"
#include "platform/uikit/PhysicsRaycaster.h"
#include "platform/uikit/RawImage.h"
#include "platform/uikit/ScrollRect.h"
#include "platform/uikit/Shadow.h"
#include "platform/uikit/Slider.h"
#include "platform/uikit/Text.h"
#include "platform/uikit/Toggle.h"
#include "platform/uikit/ToggleGroup.h"
#include "platform/uikit/UikitCopies.h"

using namespace uitest;

namespace {

// A graphic kind nobody registered a copier for.
struct UncopiedGraphic : Graphic {};

// Finds the T at a slash-separated path below root, or on root itself when the path is empty. Null
// can mean that the path leads nowhere or that the object there has no such component.
template <class T>
T* On(SceneObject* root, const std::string& path) {
    Transform* t = path.empty() ? &root->transform() : root->transform().Find(path);
    return t ? t->sceneObject()->GetComponent<T>() : nullptr;
}

// A panel as the game builds them: a sorting canvas over a background, a title, a close button,
// a tab row in a toggle group, a scroll list, a slider and an input field. Some references point
// out of the panel: the canvas camera, a button tinting a graphic of the screen, a toggle of a
// group of the screen.
class UikitCopiesTest : public ::testing::Test {
protected:
    // Declared first and so built first: the initialisers below already create scene objects.
    kdvtest::EngineFixture f;
    Canvas* screen = MakeOverlayCanvas("Screen");
    Camera* camera = SceneObject::Create("UICamera")->AddComponent<Camera>();
    // Target of the Tint button. It hangs beside the panel and not below it, so a copy must keep
    // pointing at this one.
    Image* outerGraphic =
        Box("Banner", screen->rectTransform(), {0, 300}, {400, 50})->sceneObject()->AddComponent<Image>();
    // ScreenTab joins this group from inside the panel, and so does the copy of ScreenTab.
    ToggleGroup* outerGroup = SceneObject::Create("ScreenTabs")->AddComponent<ToggleGroup>();
    // The fixture holds the sprite, texture, font and material, so a test can check that a copy
    // shares the same object instead of owning a duplicate.
    SpritePtr sprite = std::make_shared<Sprite>("frame", Rect{0, 0, 64, 64});
    TexturePtr texture = std::make_shared<Texture>("avatar", 128, 128);
    FontPtr font = std::make_shared<Font>("Title", 0.6f, 1.3f);
    MaterialPtr material = std::make_shared<Material>("UI/Gray", "Gray");
    SceneObject* panel = nullptr;

    UikitCopiesTest() {
        RegisterUikitCopies();
        // Registering again must change nothing: if a component were copied twice, ExpectSameShape
        // would find a longer list.
        RegisterUikitCopies();
        panel = BuildPanel();
    }

    // Gives the fields recognisable values, which the first test reads back from a copy one by
    // one; a new copied field belongs in both places. A frame runs before the root is returned, so
    // the panel has been through an update by the time it is copied.
    SceneObject* BuildPanel() {
        RectTransform* root = Box("Panel", screen->rectTransform(), {10, 20}, {600, 800});
        SceneObject* obj = root->sceneObject();
        auto* canvas = obj->AddComponent<Canvas>();
        canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(camera);
        canvas->SetPlaneDistance(42);
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(7);
        canvas->SetAdditionalShaderChannels(ChannelTexCoord1 | ChannelNormal);
        auto* scaler = obj->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
        scaler->referenceResolution = {1280, 720};
        scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
        scaler->matchWidthOrHeight = 0.25f;
        scaler->referencePixelsPerUnit = 50;
        scaler->scaleFactor = 2;
        auto* group = obj->AddComponent<CanvasGroup>();
        group->SetAlpha(0.5f);
        // This group switches off input for the whole panel, so the listener test turns it on
        // again before it presses a button.
        group->interactable = false;
        group->blocksRaycasts = false;
        group->ignoreParentGroups = true;
        obj->AddComponent<GraphicRaycaster>()->ignoreReversedGraphics = false;
        obj->AddComponent<PhysicsRaycaster>();
        // Disabled so that the enabled flag is covered too: ComponentKinds marks it with "off",
        // and the first test checks it by name.
        obj->AddComponent<Physics2DRaycaster>()->SetEnabled(false);

        auto* bg = Box("Bg", root, {0, 0}, {600, 800})->sceneObject();
        auto* image = bg->AddComponent<Image>();
        image->SetColor({0.1f, 0.2f, 0.3f, 0.4f});
        image->SetRaycastTarget(false);
        image->raycastPadding = {1, 2, 3, 4};
        image->SetMaterial(material);
        image->SetSprite(sprite);
        image->SetType(Image::Type::Filled);
        image->SetFillMethod(Image::FillMethod::Vertical);
        image->SetFillOrigin(1);
        image->SetFillClockwise(false);
        image->SetFillAmount(0.75f);
        image->SetPreserveAspect(true);
        // The shadow changes the mesh of the image on the same object: the quad's 6 vertices
        // become 12 in the drawing check.
        auto* shadow = bg->AddComponent<Shadow>();
        shadow->SetEffectColor({1, 0, 0, 1});
        shadow->SetEffectDistance({3, -4});
        shadow->SetUseGraphicAlpha(false);
        bg->AddComponent<Mask>()->showMaskGraphic = false;

        auto* title = Box("Title", root, {0, 350}, {400, 40})->sceneObject()->AddComponent<Text>();
        title->SetText("<b>Rewards</b>");
        title->SetFont(font);
        title->SetFontSize(22);
        title->SetAlignment(TextAnchor::MiddleCenter);
        title->SetSupportRichText(false);
        title->SetLineSpacing(1.5f);
        title->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
        title->SetVerticalOverflow(VerticalWrapMode::Overflow);
        title->SetColor({1, 1, 0, 1});

        auto* avatar = Box("Avatar", root, {-200, 300}, {80, 80})->sceneObject()->AddComponent<RawImage>();
        avatar->SetTexture(texture);
        avatar->SetUvRect({0.25f, 0.5f, 0.5f, 0.25f});
        // MaskableGraphic is used on its own here, so this kind has to be copied as itself.
        Box("Frame", root, {-200, 300}, {90, 90})->sceneObject()->AddComponent<MaskableGraphic>()->maskable = false;

        // The next three buttons cover three kinds of target: Close points at its own image, Tint
        // at a graphic outside the panel, and Odd at one inside it that has no copier. In a copy
        // these become the copied image, the same outer graphic and null.
        auto* close = Box("Close", root, {280, 380}, {40, 40})->sceneObject();
        auto* closeImage = close->AddComponent<Image>();
        auto* button = close->AddComponent<Button>();
        button->SetTargetGraphic(closeImage);
        button->SetInteractable(false);
        auto* tint = Box("Tint", root, {0, -380}, {40, 40})->sceneObject()->AddComponent<Button>();
        tint->SetTargetGraphic(outerGraphic);
        auto* odd = Box("Odd", root, {0, -300}, {40, 40})->sceneObject();
        odd->AddComponent<Button>()->SetTargetGraphic(odd->AddComponent<UncopiedGraphic>());

        auto* tabs = Box("Tabs", root, {0, 250}, {600, 60});
        auto* row = tabs->sceneObject()->AddComponent<HorizontalLayoutGroup>();
        row->padding = RectOffset{1, 2, 3, 4};
        row->childAlignment = TextAnchor::LowerRight;
        row->spacing = 6;
        row->childControlWidth = true;
        row->childControlHeight = true;
        row->childForceExpandWidth = false;
        row->childForceExpandHeight = false;
        auto* tabGroup = tabs->sceneObject()->AddComponent<ToggleGroup>();
        tabGroup->allowSwitchOff = true;
        for (int i = 0; i < 2; ++i) {
            auto* tab = Box("Tab" + std::to_string(i), tabs, {0, 0}, {100, 60})->sceneObject();
            auto* back = tab->AddComponent<Image>();
            auto* check = Box("Check", &tab->transform(), {0, 0}, {20, 20})->sceneObject()->AddComponent<Image>();
            auto* off = Box("Off", &tab->transform(), {0, 0}, {20, 20})->sceneObject()->AddComponent<Image>();
            auto* toggle = tab->AddComponent<Toggle>();
            toggle->SetTargetGraphic(back);
            // The state is set before the toggle joins the group. Tab1 is already off when it
            // joins, so it does not take the place of Tab0, which stays on.
            toggle->SetIsOnWithoutNotify(i == 0);
            // Check shows while the tab is on and Off while it is off. Both sit below the tab, so
            // their references have to be moved into the copy.
            toggle->SetGraphic(check);
            toggle->SetDeGraphic(off);
            toggle->SetGroup(tabGroup);
        }
        auto* screenTab = Box("ScreenTab", root, {0, 200}, {100, 60})->sceneObject()->AddComponent<Toggle>();
        screenTab->SetIsOnWithoutNotify(false);
        screenTab->SetGroup(outerGroup);

        auto* scrollRect = Box("Scroll", root, {0, 0}, {500, 400});
        auto* scroll = scrollRect->sceneObject()->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        scroll->movementType = ScrollRect::MovementType::Elastic;
        auto* viewport = Box("Viewport", scrollRect, {0, 0}, {500, 400});
        viewport->sceneObject()->AddComponent<Mask>();
        auto* content = Box("Content", viewport, {0, 0}, {500, 1000});
        auto* column = content->sceneObject()->AddComponent<VerticalLayoutGroup>();
        column->spacing = 12;
        auto* fitter = content->sceneObject()->AddComponent<ContentSizeFitter>();
        fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        fitter->horizontalFit = ContentSizeFitter::FitMode::MinSize;
        scroll->SetContent(content);
        scroll->SetViewport(viewport);
        // Shares Content with Scroll and sets no viewport. That covers a reference into another
        // branch of the panel as well as the fallback to the scroll area's own rect.
        auto* plainScroll = Box("PlainScroll", root, {0, 0}, {100, 100})->sceneObject()->AddComponent<ScrollRect>();
        plainScroll->SetContent(content);

        auto* grid = Box("Grid", root, {0, -200}, {500, 200})->sceneObject()->AddComponent<GridLayoutGroup>();
        grid->padding = RectOffset{5, 6, 7, 8};
        grid->childAlignment = TextAnchor::MiddleCenter;
        grid->cellSize = {80, 90};
        grid->spacing = {4, 5};
        grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = 5;

        auto* slider = Box("Volume", root, {0, -250}, {300, 20})->sceneObject()->AddComponent<Slider>();
        // The range is set before the value. 4 is whole and lies between 1 and 10, so neither rule
        // alters it.
        slider->minValue = 1;
        slider->maxValue = 10;
        slider->wholeNumbers = true;
        slider->SetValueWithoutNotify(4);
        auto* input = Box("Name", root, {0, -280}, {300, 30})->sceneObject()->AddComponent<InputField>();
        // "Hero" has 4 characters and fits the limit of 6, as does the "Rogue" that is typed into
        // a copy later.
        input->SetCharacterLimit(6);
        input->SetText("Hero");
        Box("Events", root, {0, 0}, {1, 1})->sceneObject()->AddComponent<EventSystem>()->pixelDragThreshold = 25;

        // An inactive child must be copied as well and must stay inactive; ExpectSameShape
        // compares activeSelf for each object.
        auto* hidden = Box("Hidden", root, {0, 0}, {10, 10})->sceneObject();
        hidden->AddComponent<Image>();
        hidden->SetActive(false);
        f.Step();
        return obj;
    }

    // Lists the type name of each component in order, with " off" added if it is disabled.
    // UncopiedGraphic is left out, since a copy has none and the lists for Odd would differ.
    // typeid looks through the reference at the real type, so a component copied as its base class
    // shows up.
    static std::vector<std::string> ComponentKinds(const SceneObject& obj) {
        std::vector<std::string> kinds;
        for (const auto& c : obj.components())
            if (!dynamic_cast<const UncopiedGraphic*>(c.get()))
                kinds.push_back(typeid(*c).name() + std::string(c->enabled() ? "" : " off"));
        return kinds;
    }
    // The same objects, with the same component kinds, in the same order, below both roots.
    static void ExpectSameShape(const SceneObject& a, const SceneObject& b, const std::string& path) {
        // The path stays in the trace through the recursion, so a failure names the object where
        // the two trees part.
        SCOPED_TRACE(path);
        EXPECT_EQ(ComponentKinds(a), ComponentKinds(b));
        EXPECT_EQ(a.activeSelf(), b.activeSelf());
        const auto& ac = a.transform().children();
        const auto& bc = b.transform().children();
        // Keeps the loop from reading past the shorter list. ASSERT returns from this call only,
        // so the siblings of this object are still compared.
        ASSERT_EQ(ac.size(), bc.size());
        for (size_t i = 0; i < ac.size(); ++i) {
            EXPECT_EQ(ac[i]->sceneObject()->name(), bc[i]->sceneObject()->name());
            ExpectSameShape(*ac[i]->sceneObject(), *bc[i]->sceneObject(), path + "/" + ac[i]->sceneObject()->name());
        }
    }
    SceneObject* Copy() {
        SceneObject* copy = ObjectCopy::Instantiate(*panel);
        // The panel hangs under the screen too. With false the copy keeps its layout values and
        // does not recompute them from a world position.
        copy->transform().SetParent(&screen->transform(), false);
        f.Step();
        return copy;
    }
};

TEST_F(UikitCopiesTest, ACopiedPanelKeepsEveryComponentAndField) {
    SceneObject* copy = Copy();
    // Each "has no copier" entry must name UncopiedGraphic. A toolkit kind that lost its copier
    // fails here by name, before the shapes are compared. The loop does not demand that an entry
    // exists.
    for (const auto& e : f.log.entries()) {  // only the test's own graphic kind goes without
        if (e.text.find("has no copier") != std::string::npos) {
            EXPECT_NE(e.text.find("UncopiedGraphic"), std::string::npos) << e.text;
        }
    }
    ExpectSameShape(*panel, *copy, "Panel");

    // The cast gives null if the copied object got a plain Transform, and then there would be no
    // size or anchored position to read.
    auto* rect = dynamic_cast<RectTransform*>(&copy->transform().Find("Title")->sceneObject()->transform());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->sizeDelta(), Vector2(400, 40));
    EXPECT_EQ(rect->anchoredPosition(), Vector2(0, 350));

    auto* canvas = On<Canvas>(copy, "");
    EXPECT_EQ(canvas->renderMode(), RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->planeDistance(), 42);
    EXPECT_TRUE(canvas->overrideSorting());
    EXPECT_EQ(canvas->sortingOrder(), 7);
    EXPECT_EQ(canvas->additionalShaderChannels(), ChannelTexCoord1 | ChannelNormal);
    auto* scaler = On<CanvasScaler>(copy, "");
    EXPECT_EQ(scaler->uiScaleMode, CanvasScaler::ScaleMode::ConstantPixelSize);
    EXPECT_EQ(scaler->referenceResolution, Vector2(1280, 720));
    EXPECT_EQ(scaler->screenMatchMode, CanvasScaler::ScreenMatchMode::Expand);
    EXPECT_EQ(scaler->matchWidthOrHeight, 0.25f);
    EXPECT_EQ(scaler->referencePixelsPerUnit, 50);
    EXPECT_EQ(scaler->scaleFactor, 2);
    auto* group = On<CanvasGroup>(copy, "");
    EXPECT_EQ(group->alpha(), 0.5f);
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_TRUE(group->ignoreParentGroups);
    EXPECT_FALSE(On<GraphicRaycaster>(copy, "")->ignoreReversedGraphics);
    // enabled belongs to every component and is not a field of this raycaster, yet it has to be
    // carried over as well.
    EXPECT_FALSE(On<Physics2DRaycaster>(copy, "")->enabled());

    auto* image = On<Image>(copy, "Bg");
    EXPECT_EQ(image->color(), Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_FALSE(image->raycastTarget());
    EXPECT_EQ(image->raycastPadding, Vector4(1, 2, 3, 4));
    // Shared pointers compare by address, so a duplicate with the same name and content would fail
    // here and for the sprite, font and texture.
    EXPECT_EQ(image->material(), material);
    EXPECT_EQ(image->sprite(), sprite);
    EXPECT_EQ(image->type(), Image::Type::Filled);
    EXPECT_EQ(image->fillMethod(), Image::FillMethod::Vertical);
    EXPECT_EQ(image->fillOrigin(), 1);
    EXPECT_FALSE(image->fillClockwise());
    EXPECT_EQ(image->fillAmount(), 0.75f);
    EXPECT_TRUE(image->preserveAspect());
    const auto& drawn = image->vertices();
    const auto& drawnBefore = On<Image>(panel, "Bg")->vertices();
    // Comparing the drawn vertices shows that the copied fill and shadow values are used for
    // drawing and not just stored. The sizes must match first, because the loop indexes both
    // lists.
    ASSERT_EQ(drawn.size(), drawnBefore.size());
    EXPECT_EQ(drawn.size(), 12u);  // the shadow took part as well
    for (size_t i = 0; i < drawn.size(); ++i) EXPECT_EQ(drawn[i].position, drawnBefore[i].position) << i;
    auto* shadow = On<Shadow>(copy, "Bg");
    EXPECT_EQ(shadow->effectColor(), Color(1, 0, 0, 1));
    EXPECT_EQ(shadow->effectDistance(), Vector2(3, -4));
    EXPECT_FALSE(shadow->useGraphicAlpha());
    EXPECT_FALSE(On<Mask>(copy, "Bg")->showMaskGraphic);

    auto* title = On<Text>(copy, "Title");
    EXPECT_EQ(title->text(), "<b>Rewards</b>");
    EXPECT_EQ(title->font(), font);
    EXPECT_EQ(title->fontSize(), 22);
    EXPECT_EQ(title->alignment(), TextAnchor::MiddleCenter);
    EXPECT_FALSE(title->supportRichText());
    EXPECT_EQ(title->lineSpacing(), 1.5f);
    EXPECT_EQ(title->horizontalOverflow(), HorizontalWrapMode::Overflow);
    EXPECT_EQ(title->verticalOverflow(), VerticalWrapMode::Overflow);
    EXPECT_EQ(title->color(), Color(1, 1, 0, 1));
    auto* avatar = On<RawImage>(copy, "Avatar");
    EXPECT_EQ(avatar->texture(), texture);
    EXPECT_EQ(avatar->uvRect(), Rect(0.25f, 0.5f, 0.5f, 0.25f));
    EXPECT_FALSE(On<MaskableGraphic>(copy, "Frame")->maskable);

    EXPECT_FALSE(On<Button>(copy, "Close")->interactable());
    auto* row = On<HorizontalLayoutGroup>(copy, "Tabs");
    EXPECT_EQ(row->padding.left, 1);
    EXPECT_EQ(row->padding.bottom, 4);
    EXPECT_EQ(row->childAlignment, TextAnchor::LowerRight);
    EXPECT_EQ(row->spacing, 6);
    EXPECT_TRUE(row->childControlWidth && row->childControlHeight);
    EXPECT_FALSE(row->childForceExpandWidth || row->childForceExpandHeight);
    EXPECT_TRUE(On<ToggleGroup>(copy, "Tabs")->allowSwitchOff);
    // The states must survive the copied toggles joining their new group one after the other.
    EXPECT_TRUE(On<Toggle>(copy, "Tabs/Tab0")->isOn());
    EXPECT_FALSE(On<Toggle>(copy, "Tabs/Tab1")->isOn());
    auto* scroll = On<ScrollRect>(copy, "Scroll");
    EXPECT_FALSE(scroll->horizontal);
    // The panel never sets vertical, so this is its default; only horizontal was turned off.
    EXPECT_TRUE(scroll->vertical);
    EXPECT_EQ(scroll->movementType, ScrollRect::MovementType::Elastic);
    EXPECT_EQ(On<VerticalLayoutGroup>(copy, "Scroll/Viewport/Content")->spacing, 12);
    auto* fitter = On<ContentSizeFitter>(copy, "Scroll/Viewport/Content");
    EXPECT_EQ(fitter->verticalFit, ContentSizeFitter::FitMode::PreferredSize);
    EXPECT_EQ(fitter->horizontalFit, ContentSizeFitter::FitMode::MinSize);
    auto* grid = On<GridLayoutGroup>(copy, "Grid");
    // The third value of RectOffset is the top. Together with the left and bottom checks on Tabs
    // this pins the order left, right, top, bottom.
    EXPECT_EQ(grid->padding.top, 7);
    EXPECT_EQ(grid->childAlignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(grid->cellSize, Vector2(80, 90));
    EXPECT_EQ(grid->spacing, Vector2(4, 5));
    EXPECT_EQ(grid->constraint, GridLayoutGroup::Constraint::FixedColumnCount);
    EXPECT_EQ(grid->constraintCount, 5);
    auto* slider = On<Slider>(copy, "Volume");
    EXPECT_EQ(slider->minValue, 1);
    EXPECT_EQ(slider->maxValue, 10);
    EXPECT_TRUE(slider->wholeNumbers);
    EXPECT_EQ(slider->value(), 4);
    auto* input = On<InputField>(copy, "Name");
    EXPECT_EQ(input->characterLimit(), 6);
    EXPECT_EQ(input->text(), "Hero");
    EXPECT_EQ(On<EventSystem>(copy, "Events")->pixelDragThreshold, 25);
}

TEST_F(UikitCopiesTest, InnerReferencesPointIntoTheCopyAndOuterOnesStay) {
    SceneObject* copy = Copy();
    // The camera is not part of the panel, so the copied canvas keeps the same one.
    EXPECT_EQ(On<Canvas>(copy, "")->worldCamera(), camera);
    EXPECT_EQ(On<Button>(copy, "Close")->targetGraphic(), On<Image>(copy, "Close"));
    EXPECT_EQ(On<Button>(copy, "Tint")->targetGraphic(), outerGraphic);
    // Inside the panel but not copied: the copy must not tint the original's graphic.
    EXPECT_EQ(On<Button>(copy, "Odd")->targetGraphic(), nullptr);

    // Each tab holds four references. The expected values are looked up in the copy, so a pointer
    // left on the original panel fails even though it leads to an object of the same name.
    for (const char* tab : {"Tabs/Tab0", "Tabs/Tab1"}) {
        SCOPED_TRACE(tab);
        auto* toggle = On<Toggle>(copy, tab);
        EXPECT_EQ(toggle->targetGraphic(), On<Image>(copy, tab));
        EXPECT_EQ(toggle->graphic(), On<Image>(copy, std::string(tab) + "/Check"));
        EXPECT_EQ(toggle->deGraphic(), On<Image>(copy, std::string(tab) + "/Off"));
        EXPECT_EQ(toggle->group(), On<ToggleGroup>(copy, "Tabs"));
    }
    // Two on each side: the copied tabs joined the copied group, and none of them was added to the
    // original's.
    EXPECT_EQ(On<ToggleGroup>(copy, "Tabs")->toggles().size(), 2u);
    EXPECT_EQ(On<ToggleGroup>(panel, "Tabs")->toggles().size(), 2u);
    EXPECT_EQ(On<Toggle>(copy, "ScreenTab")->group(), outerGroup);
    // The outer group has gained a member: the ScreenTab of the panel and the one of the copy.
    EXPECT_EQ(outerGroup->toggles().size(), 2u);

    auto* scroll = On<ScrollRect>(copy, "Scroll");
    EXPECT_EQ(scroll->content(), copy->transform().Find("Scroll/Viewport/Content"));
    EXPECT_EQ(scroll->viewport(), copy->transform().Find("Scroll/Viewport"));
    // No viewport set: it reads as its own rect, in the copy as well.
    auto* plain = On<ScrollRect>(copy, "PlainScroll");
    EXPECT_EQ(plain->viewport(), &plain->transform());
    // The two scroll areas shared one content in the panel, and they must share one in the copy.
    EXPECT_EQ(plain->content(), scroll->content());

    // The copied tabs drive the copied marks once running.
    On<Toggle>(copy, "Tabs/Tab1")->SetIsOn(true);
    // Switching Tab1 on makes the copied group turn Tab0 off, which hides the copied Check and
    // shows the copied Off.
    EXPECT_FALSE(On<Toggle>(copy, "Tabs/Tab0")->isOn());
    EXPECT_FALSE(copy->transform().Find("Tabs/Tab0/Check")->sceneObject()->activeSelf());
    EXPECT_TRUE(copy->transform().Find("Tabs/Tab0/Off")->sceneObject()->activeSelf());
    // The original tab and its mark are unchanged, so neither the group nor the graphics are
    // shared with the copy.
    EXPECT_TRUE(On<Toggle>(panel, "Tabs/Tab0")->isOn());
    EXPECT_TRUE(panel->transform().Find("Tabs/Tab0/Check")->sceneObject()->activeSelf());
}

TEST_F(UikitCopiesTest, ListenersAddedByCodeStayWithTheOriginal) {
    // One counter serves all the listeners, so any of them carried into the copy would raise it.
    int heard = 0;
    On<CanvasGroup>(panel, "")->interactable = true;  // so both buttons take presses
    auto* button = On<Button>(panel, "Close");
    button->SetInteractable(true);
    button->onClick.AddListener([&] { ++heard; });
    On<Toggle>(panel, "Tabs/Tab1")->onValueChanged.AddListener([&](bool) { ++heard; });
    On<Toggle>(panel, "Tabs/Tab1")->onAnimationChanged.AddListener([&](bool) { ++heard; });
    On<ScrollRect>(panel, "Scroll")->onValueChanged.AddListener([&](Vector2) { ++heard; });
    On<ScrollRect>(panel, "Scroll")->onDrag = [&](PointerEventData&) { ++heard; };
    On<Slider>(panel, "Volume")->onValueChanged.AddListener([&](float) { ++heard; });
    On<InputField>(panel, "Name")->onValueChanged.AddListener([&](std::string) { ++heard; });

    SceneObject* copy = Copy();
    // Neither the cloning nor the frame inside Copy may set off a listener of the original.
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(On<Button>(copy, "Close")->onClick.listenerCount(), 0);
    EXPECT_EQ(On<Toggle>(copy, "Tabs/Tab1")->onValueChanged.listenerCount(), 0);
    EXPECT_EQ(On<Toggle>(copy, "Tabs/Tab1")->onAnimationChanged.listenerCount(), 0);
    EXPECT_EQ(On<ScrollRect>(copy, "Scroll")->onValueChanged.listenerCount(), 0);
    // onDrag is a single function that is assigned, not a list of listeners, so it is tested for
    // being empty instead of counted.
    EXPECT_FALSE(On<ScrollRect>(copy, "Scroll")->onDrag);
    EXPECT_EQ(On<Slider>(copy, "Volume")->onValueChanged.listenerCount(), 0);
    EXPECT_EQ(On<InputField>(copy, "Name")->onValueChanged.listenerCount(), 0);

    auto* copyButton = On<Button>(copy, "Close");
    // From here on each copied control is changed once, so that a listener that had come along
    // would be called.
    copyButton->SetInteractable(true);
    copyButton->Press();
    On<Toggle>(copy, "Tabs/Tab1")->SetIsOn(true);
    On<ScrollRect>(copy, "Scroll")->SetVerticalNormalizedPosition(0.5f);
    On<Slider>(copy, "Volume")->SetValue(9);
    On<InputField>(copy, "Name")->SetText("Rogue");
    // A scroll area reports its moves during the frame and not from the setter, so the counter
    // means little before this step.
    f.Step();
    EXPECT_EQ(heard, 0);

    // The counterpart to the zeros above: the original button still calls its listener, so the
    // hook itself works.
    button->Press();
    EXPECT_EQ(heard, 1);
}

TEST_F(UikitCopiesTest, CopyingTwiceGivesIndependentTrees) {
    SceneObject* first = Copy();
    SceneObject* second = Copy();
    // Two copies of the same panel must match each other, so making the first one has not altered
    // what the second one was made from.
    ExpectSameShape(*first, *second, "Panel");
    EXPECT_EQ(On<Button>(first, "Close")->targetGraphic(), On<Image>(first, "Close"));
    EXPECT_EQ(On<Button>(second, "Close")->targetGraphic(), On<Image>(second, "Close"));
    EXPECT_EQ(On<Toggle>(second, "Tabs/Tab0")->group(), On<ToggleGroup>(second, "Tabs"));
    EXPECT_EQ(On<ScrollRect>(second, "Scroll")->content(), second->transform().Find("Scroll/Viewport/Content"));

    // Text, tab and slider are changed in the first copy only. The second copy must keep the
    // panel's values, and the panel's title is checked too.
    On<Text>(first, "Title")->SetText("Shop");
    On<Toggle>(first, "Tabs/Tab1")->SetIsOn(true);
    On<Slider>(first, "Volume")->SetValue(8);
    EXPECT_EQ(On<Text>(second, "Title")->text(), "<b>Rewards</b>");
    EXPECT_EQ(On<Text>(panel, "Title")->text(), "<b>Rewards</b>");
    EXPECT_TRUE(On<Toggle>(second, "Tabs/Tab0")->isOn());
    EXPECT_FALSE(On<Toggle>(second, "Tabs/Tab1")->isOn());
    EXPECT_EQ(On<Slider>(second, "Volume")->value(), 4);

    // A copy of a copy points into itself too.
    SceneObject* third = ObjectCopy::Instantiate(*first);
    // third was cloned from first after the changes above, so "Shop" and the switched-on Tab1 show
    // that the present state is copied and not that of the panel. It is used without being hung
    // under the screen.
    f.Step();
    EXPECT_EQ(On<Toggle>(third, "Tabs/Tab1")->graphic(), On<Image>(third, "Tabs/Tab1/Check"));
    EXPECT_TRUE(On<Toggle>(third, "Tabs/Tab1")->isOn());
    EXPECT_EQ(On<Text>(third, "Title")->text(), "Shop");

    SceneObject::Destroy(first);
    // A frame passes after Destroy, so the first copy is gone before the second one is used again.
    f.Step();
    auto* tab = On<Toggle>(second, "Tabs/Tab1");
    // The second copy's group must still work without the first: turning Tab1 on turns its own
    // Tab0 off.
    tab->SetIsOn(true);
    EXPECT_FALSE(On<Toggle>(second, "Tabs/Tab0")->isOn());
    // Still two, since the tabs of the destroyed copy belonged to a group of their own.
    EXPECT_EQ(On<ToggleGroup>(second, "Tabs")->toggles().size(), 2u);
}

}  // namespace
