#include "minigames/maze/PMBehavior.h"

#include "minigames/maze/PMEntity.h"

namespace PM {

PM::Entity* Behavior::Entity() const { return m_Entity.Get(); }

void Behavior::SetEntity(PM::Entity* entity) { m_Entity = entity; }

void Behavior::End(BehaviorFinishState state, bool replace) {
    if (!m_valid) return;
    m_valid = false;
    OnRemoved(replace);
    // A copy: the callback may hand this behaviour a new callback for its next use.
    if (OnFinishCallback callback = m_onFinish) callback(state);
}

}  // namespace PM
