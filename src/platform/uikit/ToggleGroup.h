#pragma once
#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/engine/templates/FieldUse.h"

namespace platform::uikit {

class Toggle;

// Keeps at most one of its toggles on (exactly one unless allowSwitchOff).
class ToggleGroup : public engine::Component {
public:
    bool allowSwitchOff = false;
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff, Template | Copy);
    }

    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    // Called by a toggle switched on: the others go off.
    void NotifyToggleOn(Toggle* t);
    bool AnyTogglesOn() const;
    const std::vector<Toggle*>& toggles() const { return toggles_; }

private:
    std::vector<Toggle*> toggles_;
};

}  // namespace platform::uikit
