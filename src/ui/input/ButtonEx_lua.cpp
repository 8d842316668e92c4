/*
 * Exposes the button and its click events to scripts. Reading an event property gives a handle to
 * the button's own event, so listeners added through it are those the button invokes. The pointer
 * handlers can be called from scripts too, with an event object as argument.
 */
#include "ui/input/ButtonEx_lua.h"

#include <memory>

#include "platform/script/FieldBinder.h"
#include "platform/script/LuaCall.h"
#include "platform/script/ScriptEnv.h"
#include "ui/input/ButtonEx.h"
#include "ui/input/PointerEventData_lua.h"

namespace KDV::UI {

using platform::uikit::ButtonClickedEvent;

namespace {
// The event as a handle that keeps the button's memory alive while a script holds it.
using EventHandle = std::shared_ptr<ButtonClickedEvent>;

// The handle points at the member but shares ownership of the whole button, so no separate event
// object is made. The button must itself be owned by a shared_ptr, or shared_from_this throws.
EventHandle EventOf(ButtonEx* button, ButtonClickedEvent ButtonEx::*member) {
    return EventHandle(button->shared_from_this(), &(button->*member));
}

void BindClickEvent(platform::script::ScriptEnv& env) {
    env.BindClass<ButtonClickedEvent>("ButtonClickedEvent")
        .Method("AddListener",
                [](ButtonClickedEvent* e, std::function<void()> fn) {
                    // An empty function is dropped here, so it never becomes a listener that would
                    // fail when invoked.
                    if (fn) e->AddListener(std::move(fn));
                })
        .Method("RemoveListener",
                [](ButtonClickedEvent* e, std::function<void()> fn) {
                    // Two std::function objects cannot be compared with each other, so the match
                    // is made on the Lua function each one wraps.
                    e->RemoveListeners([&](int, const std::function<void()>& listener) {
                        return platform::script::SameLuaFunction(listener, fn);
                    });
                })
        .Method("RemoveAllListeners", &ButtonClickedEvent::RemoveAllListeners)
        .Method("GetPersistentEventCount", &ButtonClickedEvent::GetPersistentEventCount)
        .Method("Invoke", &ButtonClickedEvent::Invoke);
}
}  // namespace

void BindButtonEx(platform::script::ScriptEnv& env) {
    using PointerEventData = platform::uikit::PointerEventData;
    // The event class is bound first because the properties below return handles to it.
    BindClickEvent(env);
    platform::script::BindFields(env.BindClass<ButtonEx>("ButtonEx").Base<platform::engine::Component>())
        .Property("onClick", [](ButtonEx* b) { return EventOf(b, &ButtonEx::onClick); })
        .Property("onLongPress", [](ButtonEx* b) { return EventOf(b, &ButtonEx::onLongPress); })
        .Property("onDoubleClick", [](ButtonEx* b) { return EventOf(b, &ButtonEx::onDoubleClick); })
        .Property("onPointerUp", [](ButtonEx* b) { return EventOf(b, &ButtonEx::onPointerUp); })
        .Method("OnPointerDown", [](ButtonEx* b, PointerEventData* e) { b->OnPointerDown(EventArgument(e)); })
        .Method("OnPointerUp", [](ButtonEx* b, PointerEventData* e) { b->OnPointerUp(EventArgument(e)); })
        .Method("OnPointerExit", [](ButtonEx* b, PointerEventData* e) { b->OnPointerExit(EventArgument(e)); })
        .Method("OnPointerClick", [](ButtonEx* b, PointerEventData* e) { b->OnPointerClick(EventArgument(e)); });
}

}  // namespace KDV::UI
