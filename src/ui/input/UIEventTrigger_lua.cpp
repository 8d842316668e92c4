/*
 * Exposes UIEventTrigger to the scripts: its fields come from DescribeFields, which includes the
 * actions, and the functions are added by hand. Event handlers go through EventArgument, because
 * they take a reference while the binding receives a pointer. The class is bound as plain
 * UIEventTrigger, matching its place outside the KDV::UI namespace.
 */
#include "ui/input/UIEventTrigger_lua.h"

#include "platform/engine/scene/Transform.h"
#include "platform/script/FieldBinder.h"
#include "platform/script/ScriptEnv.h"
#include "ui/input/EventAction_lua.h"
#include "ui/input/PointerEventData_lua.h"
#include "ui/input/UIEventTrigger.h"

namespace KDV::UI {

void BindUIEventTrigger(platform::script::ScriptEnv& env) {
    using PointerEventData = platform::uikit::PointerEventData;
    using BaseEventData = platform::uikit::BaseEventData;
    using T = UIEventTrigger;
    // The handlers run the same code for a script as for the interface. A script that calls
    // OnPointerUp can therefore also raise onPointerClick, and is held to the same drag check and
    // click spacing.
    platform::script::BindFields(env.BindClass<UIEventTrigger>("UIEventTrigger").Base<platform::engine::Component>())
        .StaticFunction("Add",
                        [](platform::engine::Transform* t, bool isBlockEvent) { return T::Add(t, isBlockEvent); })
        .Method("AddPointerClickEvent", [](T* t, T::PointerAction::Handler h) { t->AddPointerClickEvent(h); })
        .Method("RemovePointerClickEvent", [](T* t, T::PointerAction::Handler h) { t->RemovePointerClickEvent(h); })
        .Method("OnPointerUp", [](T* t, PointerEventData* e) { t->OnPointerUp(EventArgument(e)); })
        .Method("OnPointerDown", [](T* t, PointerEventData* e) { t->OnPointerDown(EventArgument(e)); })
        .Method("OnPointerEnter", [](T* t, PointerEventData* e) { t->OnPointerEnter(EventArgument(e)); })
        .Method("OnPointerExit", [](T* t, PointerEventData* e) { t->OnPointerExit(EventArgument(e)); })
        .Method("OnSelect", [](T* t, BaseEventData* e) { t->OnSelect(EventArgument(e)); })
        .Method("OnUpdateSelected", [](T* t, BaseEventData* e) { t->OnUpdateSelected(EventArgument(e)); })
        .Method("OnBeginDrag", [](T* t, PointerEventData* e) { t->OnBeginDrag(EventArgument(e)); })
        .Method("OnDrag", [](T* t, PointerEventData* e) { t->OnDrag(EventArgument(e)); })
        .Method("OnEndDrag", [](T* t, PointerEventData* e) { t->OnEndDrag(EventArgument(e)); });
}

}  // namespace KDV::UI
