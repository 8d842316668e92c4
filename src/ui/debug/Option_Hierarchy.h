#pragma once
#include "platform/uikit/Button.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"

// Debug option: opens the run-time hierarchy and inspector viewer.
class Option_Hierarchy : public platform::engine::Component {
public:
    platform::engine::Ref<platform::uikit::Button> hierarchyButton;

    // The viewer's object template among the built-in resources.
    static constexpr const char* kViewerResource = "DebugConsole/HierarchyInspector";

    void Start() override;
    void OnClick();
};
