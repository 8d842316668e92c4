/*
 * Exposes UIDragExcahngeComponent to the scripts as KDV.UI.UIDragExcahngeComponent, with its
 * fields taken from the type's own DescribeFields list and the remaining members bound by hand.
 */
#include "ui/input/UIDragExcahngeComponent_lua.h"

#include "platform/engine/scene/SceneObject.h"
#include "platform/script/FieldBinder.h"
#include "platform/script/ScriptEnv.h"
#include "platform/uikit/CanvasGroup.h"
#include "platform/uikit/HorizontalOrVerticalLayoutGroup.h"
#include "platform/uikit/RectTransform.h"
#include "ui/input/PointerEventData_lua.h"
#include "ui/input/UIDragExcahngeComponent.h"

namespace KDV::UI {

void BindUIDragExcahngeComponent(platform::script::ScriptEnv& env) {
    using PointerEventData = platform::uikit::PointerEventData;
    using C = UIDragExcahngeComponent;
    // The C++ event handlers take a reference while the binding receives a pointer, so the lambdas
    // pass it through EventArgument first. The exchange helpers need no such step and are bound
    // directly. IsDragging is a property backed only by a getter.
    platform::script::BindFields(env.BindClass<C>("KDV.UI.UIDragExcahngeComponent").Base<platform::engine::Component>())
        .Property("IsDragging", &C::IsDragging)
        .Method("OnBeginDrag", [](C* c, PointerEventData* e) { c->OnBeginDrag(EventArgument(e)); })
        .Method("OnDrag", [](C* c, PointerEventData* e) { c->OnDrag(EventArgument(e)); })
        .Method("OnEndDrag", [](C* c, PointerEventData* e) { c->OnEndDrag(EventArgument(e)); })
        .Method("OnExchange", [](C* c, PointerEventData* e) { c->OnExchange(EventArgument(e)); })
        .Method("GetIndex", &C::GetIndex)
        .Method("ExchangeLayoutGroupIndex", &C::ExchangeLayoutGroupIndex)
        .Method("SetLockedIndices", &C::SetLockedIndices);
}

}  // namespace KDV::UI
