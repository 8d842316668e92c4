#pragma once
#include "platform/engine/scene/Object.h"
#include "platform/engine/scene/Ref.h"

class ObjectExtention {
public:
    // True when the engine object is absent or has been destroyed.
    static bool IsNull(const platform::engine::Object* o) { return !o || o->IsDestroyed(); }
    template <class T>
    static bool IsNull(const platform::engine::Ref<T>& o) {
        return o == nullptr;
    }
};
