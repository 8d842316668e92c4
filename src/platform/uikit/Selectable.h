/*
 * Keeps a control's own switch and its target graphic, and describes both as properties for
 * templates and copies. The switch is one condition among several: IsInteractable asks for the
 * others too.
 */
#pragma once
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"
#include "platform/uikit/Graphic.h"

namespace platform::uikit {

class Graphic;

// Base of the controls: interactable unless switched off or under a non-interactable group.
class Selectable : public engine::Component {
public:
    bool interactable() const { return interactable_; }
    // Stores the switch and does nothing more; its effect shows when IsInteractable is next asked.
    void SetInteractable(bool v) { interactable_ = v; }
    Graphic* targetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* g) { targetGraphic_ = g; }
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        // Describes the stored switch and not the combined answer, so a disabled control keeps its
        // own setting.
        d.Property("interactable", &Selectable::interactable, &Selectable::SetInteractable, Template | Copy);
        d.Property("targetGraphic", &Selectable::targetGraphic, &Selectable::SetTargetGraphic, Template | Copy);
    }

    bool IsInteractable() const;

private:
    bool interactable_ = true;
    engine::Ref<Graphic> targetGraphic_;
};

}  // namespace platform::uikit
