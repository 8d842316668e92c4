#pragma once
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"
#include "platform/uikit/Button.h"

// Debug option: opens the run-time hierarchy and inspector viewer.
class Option_Hierarchy : public platform::engine::Component {
public:
    platform::engine::Ref<platform::uikit::Button> hierarchyButton;

    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("hierarchyButton", &Option_Hierarchy::hierarchyButton, Template | Copy);
    }

    // The viewer's object template among the built-in resources.
    static constexpr const char* kViewerResource = "DebugConsole/HierarchyInspector";

    void Start() override;
    void OnClick();
};
