#include "ui/input/ToggleExtend.h"

#include "platform/engine/EngineLog.h"
#include "platform/uikit/Toggle.h"

using platform::engine::EngineLog;

void ToggleExtend::Awake() {
    m_toggle = sceneObject()->GetComponent<platform::uikit::Toggle>();
    platform::uikit::Toggle* toggle = m_toggle.Get();
    if (!toggle) {
        EngineLog::Error("ToggleExtend needs a Toggle on " + sceneObject()->name());
        return;
    }
    platform::engine::Ref<ToggleExtend> self(this);
    listenerId_ = toggle->onAnimationChanged.AddListener([self](bool isOn) {
        if (ToggleExtend* live = self.Get()) live->OnToggleAnimation(isOn);
    });
}

void ToggleExtend::OnDestroy() {
    if (platform::uikit::Toggle* toggle = m_toggle.Get(); toggle && listenerId_ != 0)
        toggle->onAnimationChanged.RemoveListener(listenerId_);
    listenerId_ = 0;
}

// An empty slot is a template fault: it is reported and the objects after it stay as they
// are. The error stays here so that the toggle itself finishes switching.
void ToggleExtend::OnToggleAnimation(bool isOn) {
    const auto switchAll = [this](const auto& nodes, bool active, const char* list) {
        for (size_t i = 0; i < nodes.size(); ++i) {
            platform::engine::SceneObject* node = nodes[i].Get();
            if (!node) {
                EngineLog::Error("ToggleExtend on " + sceneObject()->name() + ": " + list + "[" + std::to_string(i) +
                                 "] is missing");
                return false;
            }
            node->SetActive(active);
        }
        return true;
    };
    if (switchAll(activeNodes, isOn, "activeNodes")) switchAll(inactiveNodes, !isOn, "inactiveNodes");
}
