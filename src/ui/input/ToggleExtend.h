#pragma once
#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/templates/FieldUse.h"

namespace platform::uikit {
class Toggle;
}

// Switches two sets of objects with the state of the toggle on the same object: activeNodes
// show while it is on, inactiveNodes while it is off.
class ToggleExtend : public platform::engine::Component {
public:
    std::vector<platform::engine::Ref<platform::engine::SceneObject>> activeNodes;
    std::vector<platform::engine::Ref<platform::engine::SceneObject>> inactiveNodes;
    platform::engine::Ref<platform::uikit::Toggle> m_toggle;

    // Configured in templates only (no script binding); the toggle is found when it is made.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("activeNodes", &ToggleExtend::activeNodes, Template | Copy);
        d.Field("inactiveNodes", &ToggleExtend::inactiveNodes, Template | Copy);
    }

    void Awake() override;
    void OnDestroy() override;
    void OnToggleAnimation(bool isOn);

private:
    int listenerId_ = 0;
};
