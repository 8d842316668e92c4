#include "platform/uikit/UikitCopies.h"

#include <mutex>

#include "platform/engine/scene/ObjectCopy.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Canvas.h"
#include "platform/uikit/CanvasGroup.h"
#include "platform/uikit/CanvasScaler.h"
#include "platform/uikit/ContentSizeFitter.h"
#include "platform/uikit/EventSystem.h"
#include "platform/uikit/GraphicRaycaster.h"
#include "platform/uikit/GridLayoutGroup.h"
#include "platform/uikit/HorizontalOrVerticalLayoutGroup.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/InputField.h"
#include "platform/uikit/Mask.h"
#include "platform/uikit/MaskableGraphic.h"
#include "platform/uikit/Physics2DRaycaster.h"
#include "platform/uikit/PhysicsRaycaster.h"
#include "platform/uikit/RawImage.h"
#include "platform/uikit/RectMask2D.h"
#include "platform/uikit/RectTransform.h"
#include "platform/uikit/ScrollRect.h"
#include "platform/uikit/Shadow.h"
#include "platform/uikit/Slider.h"
#include "platform/uikit/Text.h"
#include "platform/uikit/Toggle.h"
#include "platform/uikit/ToggleGroup.h"

namespace platform::uikit {

namespace {

using engine::ObjectCopy;
using engine::ObjectCopyMap;

void CopyGraphic(const Graphic& from, Graphic& to) {
    to.SetColor(from.color());
    to.SetRaycastTarget(from.raycastTarget());
    to.raycastPadding = from.raycastPadding;
    to.SetMaterial(from.material());
    auto* maskableFrom = dynamic_cast<const MaskableGraphic*>(&from);
    if (auto* maskableTo = dynamic_cast<MaskableGraphic*>(&to); maskableFrom && maskableTo)
        maskableTo->maskable = maskableFrom->maskable;
}

void CopySelectable(const Selectable& from, Selectable& to) { to.SetInteractable(from.interactable()); }

void MapSelectable(const Selectable& from, Selectable& to, const ObjectCopyMap& map) {
    to.SetTargetGraphic(map.Map(from.targetGraphic()));
}

void CopyLayout(const LayoutGroup& from, LayoutGroup& to) {
    to.padding = from.padding;
    to.childAlignment = from.childAlignment;
}

void CopyLinearLayout(const HorizontalOrVerticalLayoutGroup& from, HorizontalOrVerticalLayoutGroup& to) {
    CopyLayout(from, to);
    to.spacing = from.spacing;
    to.childControlWidth = from.childControlWidth;
    to.childControlHeight = from.childControlHeight;
    to.childForceExpandWidth = from.childForceExpandWidth;
    to.childForceExpandHeight = from.childForceExpandHeight;
}

void RegisterCanvases() {
    ObjectCopy::RegisterTransformKind<RectTransform>();
    ObjectCopy::Register<Canvas>(
        [](const Canvas& from, Canvas& to) {
            to.SetRenderMode(from.renderMode());
            to.SetPlaneDistance(from.planeDistance());
            to.SetOverrideSorting(from.overrideSorting());
            to.SetSortingOrder(from.sortingOrder());
            to.SetAdditionalShaderChannels(from.additionalShaderChannels());
        },
        [](const Canvas& from, Canvas& to, const ObjectCopyMap& map) {
            to.SetWorldCamera(map.Map(from.worldCamera()));
        });
    ObjectCopy::Register<CanvasScaler>([](const CanvasScaler& from, CanvasScaler& to) {
        to.uiScaleMode = from.uiScaleMode;
        to.referenceResolution = from.referenceResolution;
        to.screenMatchMode = from.screenMatchMode;
        to.matchWidthOrHeight = from.matchWidthOrHeight;
        to.referencePixelsPerUnit = from.referencePixelsPerUnit;
        to.scaleFactor = from.scaleFactor;
    });
    ObjectCopy::Register<CanvasGroup>([](const CanvasGroup& from, CanvasGroup& to) {
        to.SetAlpha(from.alpha());
        to.interactable = from.interactable;
        to.blocksRaycasts = from.blocksRaycasts;
        to.ignoreParentGroups = from.ignoreParentGroups;
    });
    ObjectCopy::Register<GraphicRaycaster>([](const GraphicRaycaster& from, GraphicRaycaster& to) {
        to.ignoreReversedGraphics = from.ignoreReversedGraphics;
    });
    ObjectCopy::Register<PhysicsRaycaster>();
    ObjectCopy::Register<Physics2DRaycaster>();
    ObjectCopy::Register<EventSystem>(
        [](const EventSystem& from, EventSystem& to) { to.pixelDragThreshold = from.pixelDragThreshold; });
}

void RegisterGraphics() {
    ObjectCopy::Register<Graphic>(CopyGraphic);
    ObjectCopy::Register<MaskableGraphic>(
        [](const MaskableGraphic& from, MaskableGraphic& to) { CopyGraphic(from, to); });
    ObjectCopy::Register<Image>([](const Image& from, Image& to) {
        CopyGraphic(from, to);
        to.SetSprite(from.sprite());
        to.SetType(from.type());
        to.SetFillMethod(from.fillMethod());
        to.SetFillOrigin(from.fillOrigin());
        to.SetFillClockwise(from.fillClockwise());
        to.SetFillAmount(from.fillAmount());
        to.SetPreserveAspect(from.preserveAspect());
    });
    ObjectCopy::Register<RawImage>([](const RawImage& from, RawImage& to) {
        CopyGraphic(from, to);
        to.SetTexture(from.texture());
        to.SetUvRect(from.uvRect());
    });
    ObjectCopy::Register<Text>([](const Text& from, Text& to) {
        CopyGraphic(from, to);
        to.SetText(from.text());
        to.SetFont(from.font());
        to.SetFontSize(from.fontSize());
        to.SetAlignment(from.alignment());
        to.SetSupportRichText(from.supportRichText());
        to.SetLineSpacing(from.lineSpacing());
        to.SetHorizontalOverflow(from.horizontalOverflow());
        to.SetVerticalOverflow(from.verticalOverflow());
    });
    ObjectCopy::Register<Mask>([](const Mask& from, Mask& to) { to.showMaskGraphic = from.showMaskGraphic; });
    ObjectCopy::Register<RectMask2D>([](const RectMask2D& from, RectMask2D& to) { to.padding = from.padding; });
    ObjectCopy::Register<Shadow>([](const Shadow& from, Shadow& to) {
        to.SetEffectColor(from.effectColor());
        to.SetEffectDistance(from.effectDistance());
        to.SetUseGraphicAlpha(from.useGraphicAlpha());
    });
}

void RegisterControls() {
    ObjectCopy::Register<Selectable>(CopySelectable, MapSelectable);
    ObjectCopy::Register<Button>(
        [](const Button& from, Button& to) { CopySelectable(from, to); },
        [](const Button& from, Button& to, const ObjectCopyMap& map) { MapSelectable(from, to, map); });
    // The state is set before the group, so joining the copied group finds it as it was.
    ObjectCopy::Register<Toggle>(
        [](const Toggle& from, Toggle& to) {
            CopySelectable(from, to);
            to.SetIsOnWithoutNotify(from.isOn());
        },
        [](const Toggle& from, Toggle& to, const ObjectCopyMap& map) {
            MapSelectable(from, to, map);
            to.SetGraphic(map.Map(from.graphic()));
            to.SetDeGraphic(map.Map(from.deGraphic()));
            to.SetGroup(map.Map(from.group()));
        });
    ObjectCopy::Register<ToggleGroup>(
        [](const ToggleGroup& from, ToggleGroup& to) { to.allowSwitchOff = from.allowSwitchOff; });
    ObjectCopy::Register<ScrollRect>(
        [](const ScrollRect& from, ScrollRect& to) {
            to.horizontal = from.horizontal;
            to.vertical = from.vertical;
            to.movementType = from.movementType;
        },
        [](const ScrollRect& from, ScrollRect& to, const ObjectCopyMap& map) {
            to.SetContent(map.Map(from.content()));
            // An unset viewport reads as the scroll rect's own rect: leave it unset.
            if (from.viewport() != &from.transform()) to.SetViewport(map.Map(from.viewport()));
        });
    ObjectCopy::Register<Slider>([](const Slider& from, Slider& to) {
        to.minValue = from.minValue;
        to.maxValue = from.maxValue;
        to.wholeNumbers = from.wholeNumbers;
        to.SetValueWithoutNotify(from.value());
    });
    ObjectCopy::Register<InputField>([](const InputField& from, InputField& to) {
        to.SetCharacterLimit(from.characterLimit());
        to.SetText(from.text());
    });
}

void RegisterLayouts() {
    ObjectCopy::Register<HorizontalLayoutGroup>(
        [](const HorizontalLayoutGroup& from, HorizontalLayoutGroup& to) { CopyLinearLayout(from, to); });
    ObjectCopy::Register<VerticalLayoutGroup>(
        [](const VerticalLayoutGroup& from, VerticalLayoutGroup& to) { CopyLinearLayout(from, to); });
    ObjectCopy::Register<GridLayoutGroup>([](const GridLayoutGroup& from, GridLayoutGroup& to) {
        CopyLayout(from, to);
        to.cellSize = from.cellSize;
        to.spacing = from.spacing;
        to.constraint = from.constraint;
        to.constraintCount = from.constraintCount;
    });
    ObjectCopy::Register<ContentSizeFitter>([](const ContentSizeFitter& from, ContentSizeFitter& to) {
        to.horizontalFit = from.horizontalFit;
        to.verticalFit = from.verticalFit;
    });
}

}  // namespace

void RegisterUikitCopies() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterCanvases();
        RegisterGraphics();
        RegisterControls();
        RegisterLayouts();
    });
}

}  // namespace platform::uikit
