/*
 * Connects a component to its owner and the current engine, and keeps OnEnable and OnDisable
 * paired as the enabled flag changes.
 */
#include "platform/engine/scene/Component.h"

#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/scene/SceneObject.h"

namespace platform::engine {

// Needs an attached component, as does name(): the owner is dereferenced directly.
Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy() && !IsDestroying();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // The flag is already stored, so a change made while the object is inactive is remembered
    // without running a hook.
    if (!owner_ || !owner_->activeInHierarchy() || IsDestroying()) return;
    try {
        if (value && !onEnableCalled_) {
            // Set before the hook, so a nested SetEnabled(false) inside OnEnable still gets its
            // OnDisable, and so does a component whose OnEnable threw.
            onEnableCalled_ = true;
            OnEnable();
        } else if (!value && onEnableCalled_) {
            onEnableCalled_ = false;
            OnDisable();
        }
    } catch (const std::exception& e) {
        EngineLog::Exception(e.what());
    }
}

RoutineId Component::StartRoutine(Routine routine) { return Engine::Current().StartRoutine(this, std::move(routine)); }
void Component::StopRoutine(RoutineId id) { Engine::Current().StopRoutine(id); }
void Component::StopAllRoutines() { Engine::Current().StopRoutinesOf(this); }

}  // namespace platform::engine
