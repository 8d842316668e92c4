/*
 * Registers the layout and effect components as template types, then fills gaps for three engine
 * types that these templates also use. The first group is registered unconditionally; the engine
 * types go in only when the component registry does not know their names yet.
 */
#include "ui/UILayoutComponentTypes.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldList.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/Mask.h"
#include "platform/uikit/RectTransform.h"
#include "platform/uikit/Slider.h"
#include "ui/ContentSizeFitterExtend.h"
#include "ui/DoubleProgress.h"
#include "ui/DragFollow.h"
#include "ui/ImageExtend.h"
#include "ui/NumberChange.h"
#include "ui/RectTransformFollow.h"
#include "ui/TypewriterEffect.h"
#include "ui/UIAnnularListView.h"

using platform::engine::ComponentRegistry;
using platform::engine::FieldList;

void UILayoutComponentTypes::Register() {
    FieldList<ContentSizeFitterExtend>::Register("ContentSizeFitterExtend");
    FieldList<UIAnnularListView>::Register("UIAnnularListView");
    FieldList<RectTransformFollow>::Register("RectTransformFollow");
    FieldList<DragFollow>::Register("DragFollow");
    FieldList<DoubleProgress>::Register("DoubleProgress");
    FieldList<ImageExtend>::Register("ImageExtend");
    FieldList<NumberChange>::Register("NumberChange");
    FieldList<TypewriterEffect>::Register("TypewriterEffect");
    // The toolkit's own list may come to hold these; its entries win. Their copiers are the
    // toolkit's (the sprite renderer's, the world's renderer copies).
    auto& registry = ComponentRegistry::Instance();
    // Has sees only what is registered so far, so the toolkit's list must be registered before
    // this call for its entry to be the one kept. With copierElsewhere set, this entry leaves
    // copying to the copier registered with the toolkit, as RegisterUikitCopies does for Slider
    // and Mask.
    if (!registry.Has("Slider")) FieldList<platform::uikit::Slider>::Register("Slider", {.copierElsewhere = true});
    if (!registry.Has("Mask")) FieldList<platform::uikit::Mask>::Register("Mask", {.copierElsewhere = true});
    // The same check by name; here the copier left in place is the one for the world's renderers.
    if (!registry.Has("SpriteRenderer"))
        FieldList<platform::engine::SpriteRenderer>::Register("SpriteRenderer", {.copierElsewhere = true});
}
