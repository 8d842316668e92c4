#include "ui/input/UIInputComponentTypes.h"

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/templates/ComponentRegistry.h"
#include "platform/engine/scene/ObjectCopy.h"
#include "platform/engine/scene/SceneObject.h"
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
using platform::engine::ComponentRegistry;
using platform::engine::Ref;
using platform::engine::SceneObject;
using platform::engine::TemplateContext;
using platform::engine::TemplateError;

namespace {

float Number(const json& v, const char* name) {
    if (!v.is_number()) throw TemplateError(std::string("field ") + name + " is not a number");
    return v.get<float>();
}
bool Flag(const json& v, const char* name) {
    if (!v.is_boolean()) throw TemplateError(std::string("field ") + name + " is not a boolean");
    return v.get<bool>();
}

// Calls fn(key, value) for each field; unknown keys are errors so typos do not go unseen.
template <class Fn>
void Fields(const json& fields, const char* type, Fn&& fn) {
    if (fields.is_null()) return;
    if (!fields.is_object()) throw TemplateError(std::string(type) + " fields are not an object");
    for (const auto& [key, value] : fields.items())
        if (!fn(key, value)) throw TemplateError(std::string(type) + " has no field " + key);
}

void ReadPersistentCalls(platform::uikit::ButtonClickedEvent& event, const json& calls, TemplateContext& ctx,
                         const char* name) {
    if (!calls.is_array()) throw TemplateError(std::string("field ") + name + " is not a list of calls");
    for (const auto& call : calls) {
        if (!call.is_object()) throw TemplateError(std::string("field ") + name + " holds a call that is not an object");
        if (call.empty()) {
            event.AddPersistentListener([] {});
            continue;
        }
        if (call.value("method", std::string()) != "SetActive" || !call.contains("target"))
            throw TemplateError(std::string("field ") + name + " holds an unsupported call: " + call.dump());
        Ref<SceneObject> target = ctx.ResolveObject(call["target"]);
        const bool argument = Flag(call.value("argument", json(true)), "argument");
        event.AddPersistentListener([target, argument] {
            if (SceneObject* obj = target.Get()) obj->SetActive(argument);
        });
    }
}

void ReadButtonEx(ButtonEx& b, const json& f, TemplateContext& ctx) {
    Fields(f, "ButtonEx", [&](const std::string& k, const json& v) {
        if (k == "interactable") b.SetInteractable(Flag(v, "interactable"));
        else if (k == "targetGraphic") b.SetTargetGraphic(ctx.Resolve<platform::uikit::Graphic>(v));
        else if (k == "my_longPressTime") b.my_longPressTime = Number(v, "my_longPressTime");
        else if (k == "m_doubleClickTime") b.m_doubleClickTime = Number(v, "m_doubleClickTime");
        else if (k == "onClick") ReadPersistentCalls(b.onClick, v, ctx, "onClick");
        else if (k == "onLongPress") ReadPersistentCalls(b.onLongPress, v, ctx, "onLongPress");
        else if (k == "onDoubleClick") ReadPersistentCalls(b.onDoubleClick, v, ctx, "onDoubleClick");
        else if (k == "onPointerUp") ReadPersistentCalls(b.onPointerUp, v, ctx, "onPointerUp");
        else return false;
        return true;
    });
}

void ReadUIEventTrigger(UIEventTrigger& t, const json& f, TemplateContext&) {
    Fields(f, "UIEventTrigger", [&](const std::string& k, const json& v) {
        if (k == "isBlockEvent") t.isBlockEvent = Flag(v, "isBlockEvent");
        else if (k == "clickInvertal") t.clickInvertal = Number(v, "clickInvertal");
        else return false;
        return true;
    });
}

void ReadClickAnimation(ClickAnimation& a, const json& f, TemplateContext& ctx) {
    Fields(f, "ClickAnimation", [&](const std::string& k, const json& v) {
        if (k == "baseScale") {
            if (!v.is_array() || v.size() != 3) throw TemplateError("field baseScale is not [x, y, z]");
            a.baseScale = {Number(v[0], "baseScale"), Number(v[1], "baseScale"), Number(v[2], "baseScale")};
        } else if (k == "animationSpeed") a.animationSpeed = Number(v, "animationSpeed");
        else if (k == "uiEventTrigger") a.uiEventTrigger = ctx.Resolve<UIEventTrigger>(v);
        else return false;
        return true;
    });
}

// A null entry is kept as an empty slot: the toggle reports it when it switches.
void ReadNodes(std::vector<Ref<SceneObject>>& nodes, const json& v, TemplateContext& ctx, const char* name) {
    if (!v.is_array()) throw TemplateError(std::string("field ") + name + " is not a list of objects");
    nodes.clear();
    for (const auto& entry : v) nodes.emplace_back(ctx.ResolveObject(entry));
}

void ReadToggleExtend(ToggleExtend& t, const json& f, TemplateContext& ctx) {
    Fields(f, "ToggleExtend", [&](const std::string& k, const json& v) {
        if (k == "activeNodes") ReadNodes(t.activeNodes, v, ctx, "activeNodes");
        else if (k == "inactiveNodes") ReadNodes(t.inactiveNodes, v, ctx, "inactiveNodes");
        else return false;
        return true;
    });
}

void ReadDragExchange(KDV::UI::UIDragExcahngeComponent& c, const json& f, TemplateContext& ctx) {
    Fields(f, "UIDragExcahngeComponent", [&](const std::string& k, const json& v) {
        if (k == "layoutGroup") c.layoutGroup = ctx.Resolve<platform::uikit::HorizontalOrVerticalLayoutGroup>(v);
        else if (k == "layoutElement") c.layoutElement = ctx.Resolve<platform::uikit::RectTransform>(v);
        else if (k == "canvasGroup") c.canvasGroup = ctx.Resolve<platform::uikit::CanvasGroup>(v);
        else return false;
        return true;
    });
}

template <class T>
void RegisterType(ComponentRegistry& registry, const char* name, void (*reader)(T&, const json&, TemplateContext&)) {
    registry.Register<T>(name, std::function<void(T&, const json&, TemplateContext&)>(reader));
}

// Copies of live objects (a dragged cell's stand-in, list cells) carry the authored settings;
// listeners and actions belong to whoever set them on the original.
void RegisterCopiers() {
    using platform::engine::ObjectCopy;
    ObjectCopy::Register<ButtonEx>([](const ButtonEx& from, ButtonEx& to) {
        to.SetInteractable(from.interactable());
        to.SetTargetGraphic(from.targetGraphic());
        to.my_longPressTime = from.my_longPressTime;
        to.m_doubleClickTime = from.m_doubleClickTime;
    });
    ObjectCopy::Register<UIEventTrigger>([](const UIEventTrigger& from, UIEventTrigger& to) {
        to.isBlockEvent = from.isBlockEvent;
        to.clickInvertal = from.clickInvertal;
    });
    ObjectCopy::Register<ClickAnimation>([](const ClickAnimation& from, ClickAnimation& to) {
        to.baseScale = from.baseScale;
        to.animationSpeed = from.animationSpeed;
    });
    ObjectCopy::Register<ToggleExtend>([](const ToggleExtend& from, ToggleExtend& to) {
        to.activeNodes = from.activeNodes;
        to.inactiveNodes = from.inactiveNodes;
    });
    ObjectCopy::Register<KDV::UI::UIDragExcahngeComponent>(
        [](const KDV::UI::UIDragExcahngeComponent& from, KDV::UI::UIDragExcahngeComponent& to) {
            to.layoutGroup = from.layoutGroup;
            to.layoutElement = from.layoutElement;
            to.lockedIndices = from.lockedIndices;
        });
}

}  // namespace

void UIInputComponentTypes::Register() {
    RegisterCopiers();
    auto& registry = ComponentRegistry::Instance();
    RegisterType<ButtonEx>(registry, "ButtonEx", ReadButtonEx);
    RegisterType<UIEventTrigger>(registry, "UIEventTrigger", ReadUIEventTrigger);
    RegisterType<ClickAnimation>(registry, "ClickAnimation", ReadClickAnimation);
    RegisterType<ToggleExtend>(registry, "ToggleExtend", ReadToggleExtend);
    RegisterType<KDV::UI::UIDragExcahngeComponent>(registry, "UIDragExcahngeComponent", ReadDragExchange);
}
