/*
 * Registers the touch components with the template system, so that templates can build them by
 * name. Their fields are read through FieldList; only ButtonEx needs hooks, because its events are
 * written as lists of calls. Each hook leads to ReadPersistentCalls, which checks the list and
 * turns every entry into a listener. Malformed data is reported by throwing TemplateError.
 */
#include "ui/input/UIInputComponentTypes.h"

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/templates/FieldList.h"
#include "platform/engine/templates/TemplateContext.h"
#include "platform/uikit/CanvasGroup.h"
#include "platform/uikit/Graphic.h"
#include "platform/uikit/HorizontalOrVerticalLayoutGroup.h"
#include "platform/uikit/RectTransform.h"
#include "ui/input/ButtonEx.h"
#include "ui/input/ClickAnimation.h"
#include "ui/input/ToggleExtend.h"
#include "ui/input/UIDragExcahngeComponent.h"
#include "ui/input/UIEventTrigger.h"

using nlohmann::json;
using platform::engine::FieldList;
using platform::engine::Ref;
using platform::engine::SceneObject;
using platform::engine::TemplateContext;
using platform::engine::TemplateError;

namespace {

bool Flag(const json& v, const char* name) {
    if (!v.is_boolean()) throw TemplateError(std::string("field ") + name + " is not a boolean");
    return v.get<bool>();
}

// Entries are checked and added one at a time in list order, so a bad entry throws after the
// listeners before it have already been added.
void ReadPersistentCalls(platform::uikit::ButtonClickedEvent& event, const json& calls, TemplateContext& ctx,
                         const char* name) {
    if (!calls.is_array()) throw TemplateError(std::string("field ") + name + " is not a list of calls");
    for (const auto& call : calls) {
        if (!call.is_object())
            throw TemplateError(std::string("field ") + name + " holds a call that is not an object");
        // An empty call still adds a listener that does nothing, so the event gets one listener
        // for each entry in the list.
        if (call.empty()) {
            event.AddPersistentListener([] {});
            continue;
        }
        if (call.value("method", std::string()) != "SetActive" || !call.contains("target"))
            throw TemplateError(std::string("field ") + name + " holds an unsupported call: " + call.dump());
        Ref<SceneObject> target = ctx.ResolveObject(call["target"]);
        // A call without an argument counts as true: a target with only the method SetActive is
        // switched on.
        const bool argument = Flag(call.value("argument", json(true)), "argument");
        // The listener keeps the Ref and asks it for the object at each call; when that gives
        // null, the call does nothing.
        event.AddPersistentListener([target, argument] {
            if (SceneObject* obj = target.Get()) obj->SetActive(argument);
        });
    }
}

// The event is a template argument, so one hook body serves every ButtonEx event. The hook keeps
// the name as a bare pointer for its error messages, so pass a string literal or other text that
// lives as long as the hook.
template <auto Event>
void ReadEvent(FieldList<ButtonEx>::Hooks& hooks, const char* name) {
    hooks.Read(name, [name](ButtonEx& b, const json& v, TemplateContext& ctx) {
        ReadPersistentCalls(b.*Event, v, ctx, name);
    });
}

// Unknown keys are errors so typos do not go unseen. Copies of live objects (a dragged cell's
// stand-in, list cells) carry the authored settings; listeners and actions belong to whoever
// set them on the original.
template <class T>
void RegisterType(const char* name, typename FieldList<T>::Hooks hooks = {}) {
    FieldList<T>::Register(name, {.hooks = std::move(hooks), .options = {.checked = true}});
}

FieldList<ButtonEx>::Hooks ButtonExHooks() {
    FieldList<ButtonEx>::Hooks hooks;
    ReadEvent<&ButtonEx::onClick>(hooks, "onClick");
    ReadEvent<&ButtonEx::onLongPress>(hooks, "onLongPress");
    ReadEvent<&ButtonEx::onDoubleClick>(hooks, "onDoubleClick");
    ReadEvent<&ButtonEx::onPointerUp>(hooks, "onPointerUp");
    return hooks;
}

}  // namespace

void UIInputComponentTypes::Register() {
    RegisterType<ButtonEx>("ButtonEx", ButtonExHooks());
    RegisterType<UIEventTrigger>("UIEventTrigger");
    RegisterType<ClickAnimation>("ClickAnimation");
    RegisterType<ToggleExtend>("ToggleExtend");
    RegisterType<KDV::UI::UIDragExcahngeComponent>("UIDragExcahngeComponent");
}
