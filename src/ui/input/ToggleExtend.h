#pragma once
#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/SceneObject.h"

namespace platform::uikit { class Toggle; }

// Switches two sets of objects with the state of the toggle on the same object: activeNodes
// show while it is on, inactiveNodes while it is off.
class ToggleExtend : public platform::engine::Component {
public:
    std::vector<platform::engine::Ref<platform::engine::SceneObject>> activeNodes;
    std::vector<platform::engine::Ref<platform::engine::SceneObject>> inactiveNodes;
    platform::engine::Ref<platform::uikit::Toggle> m_toggle;

    void Awake() override;
    void OnDestroy() override;
    void OnToggleAnimation(bool isOn);

private:
    int listenerId_ = 0;
};
