/*
 * Enters component types in the shared registry under the names that templates use for them. The
 * layout, follow and animator types and SpriteRenderer are registered unconditionally, while
 * Slider and Mask are added only if their names are still free. That makes the order of start-up
 * calls matter.
 */
#include "ui/layout/UILayoutComponentTypes.h"

#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/templates/ComponentRegistry.h"
#include "platform/engine/templates/FieldList.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/Mask.h"
#include "platform/uikit/RectTransform.h"
#include "platform/uikit/Slider.h"
#include "ui/layout/ContentSizeFitterExtend.h"
#include "ui/layout/DoubleProgress.h"
#include "ui/layout/DragFollow.h"
#include "ui/layout/ImageExtend.h"
#include "ui/layout/RectTransformFollow.h"
#include "ui/layout/UIAnnularListView.h"
#include "ui/text/NumberChange.h"
#include "ui/text/TypewriterEffect.h"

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
    // toolkit's.
    auto& registry = ComponentRegistry::Instance();
    // Has sees only what is registered by now. If the toolkit entered its own Slider or Mask after
    // this call, the check would already have passed and both sides would have registered the
    // name.
    if (!registry.Has("Slider")) FieldList<platform::uikit::Slider>::Register("Slider", {.copierElsewhere = true});
    if (!registry.Has("Mask")) FieldList<platform::uikit::Mask>::Register("Mask", {.copierElsewhere = true});
    // The world's sprites (the effects' and the frame animations') read and copy through this one.
    FieldList<platform::engine::SpriteRenderer>::Register("SpriteRenderer");
}
