/*
 * Holds the EventArg queries that answer a wrong or missing value with an empty result instead of
 * throwing.
 */
#include "core/events/EventArg.h"

bool EventArg::IsNil() const {
    if (std::holds_alternative<std::monostate>(value_)) return true;
    // The variant can still hold a reference whose object is gone, so the reference itself is
    // compared with null.
    if (auto* ref = std::get_if<EngineObject>(&value_)) return *ref == nullptr;
    return false;
}

EventArg::HostObject EventArg::AsHostObject() const {
    auto* p = std::get_if<HostObject>(&value_);
    return p ? *p : nullptr;
}

platform::engine::Object* EventArg::AsEngineObject() const {
    auto* p = std::get_if<EngineObject>(&value_);
    return p ? p->Get() : nullptr;
}
