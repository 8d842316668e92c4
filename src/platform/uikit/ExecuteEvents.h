/*
 * Finds components that implement a handler interface and calls a function on them, passing over
 * those that are disabled, inactive or being destroyed. GetEventHandler climbs the parents to
 * choose an object, Execute calls the matching components of one object, and ExecuteHierarchy does
 * the first and then the second.
 */
#pragma once
#include "platform/engine/scene/SceneObject.h"

namespace platform::uikit {

// Sends an event to the handlers of type H on an object, or on the nearest object above it
// that has one.
struct ExecuteEvents {
    template <class H>
    static engine::SceneObject* GetEventHandler(engine::SceneObject* start) {
        for (engine::Transform* t = start ? &start->transform() : nullptr; t; t = t->parent()) {
            engine::SceneObject* obj = t->sceneObject();
            for (const auto& c : obj->components())
                if (!c->IsDestroying() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return obj;
        }
        return nullptr;
    }
    template <class H, class Fn>
    static bool Execute(engine::SceneObject* target, Fn&& fn) {
        if (!target) return false;
        bool any = false;
        // Taken by value, unlike the loop in GetEventHandler, because fn runs handlers that may
        // change the component list.
        const auto comps = target->components();
        for (const auto& c : comps)
            if (!c->IsDestroying() && c->isActiveAndEnabled())
                if (auto* h = dynamic_cast<H*>(c.get())) {
                    fn(*h);
                    any = true;
                }
        return any;
    }
    template <class H, class Fn>
    static engine::SceneObject* ExecuteHierarchy(engine::SceneObject* start, Fn&& fn) {
        // If nothing handles H, target is null, Execute does nothing and the caller gets null.
        engine::SceneObject* target = GetEventHandler<H>(start);
        Execute<H>(target, fn);
        return target;
    }
};

}  // namespace platform::uikit
