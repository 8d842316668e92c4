#pragma once

namespace KDV::UI {
// Adds the bindings of the touch components (ButtonEx, UIEventTrigger, the pointer event,
// UIDragExcahngeComponent) to every script environment. Safe to call more than once.
void RegisterUIInputBindings();
}  // namespace KDV::UI
