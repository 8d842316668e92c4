/*
 * Keeps the list of toggles that belong to a group and switches the others off when one of them
 * reports that it went on.
 */
#include "platform/uikit/ToggleGroup.h"

#include <algorithm>

#include "platform/uikit/Toggle.h"

namespace platform::uikit {

void ToggleGroup::RegisterToggle(Toggle* t) {
    if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), t), toggles_.end());
}

void ToggleGroup::NotifyToggleOn(Toggle* on) {
    // SetIsOn runs listeners that may change toggles_, so the loop walks a copy.
    const auto snapshot = toggles_;
    for (Toggle* t : snapshot)
        if (t != on && t->isOn()) t->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](Toggle* t) { return t->isOn(); });
}

}  // namespace platform::uikit
