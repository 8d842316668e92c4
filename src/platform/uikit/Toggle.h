#pragma once
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"
#include "platform/uikit/EventHandlers.h"
#include "platform/uikit/Graphic.h"
#include "platform/uikit/Selectable.h"
#include "platform/uikit/ToggleGroup.h"
#include "platform/uikit/UIEvent.h"

namespace platform::uikit {

class Graphic;
class ToggleGroup;

// An on/off switch: a click flips it; its graphic shows while on; in a group, switching
// one on switches the others off.
class Toggle : public Selectable, public PointerClickHandler {
public:
    UIEvent<bool> onValueChanged;
    // Raised with the current state each time the graphics are switched (every change and the
    // first refresh at start), before the graphics change.
    UIEvent<bool> onAnimationChanged;
    bool isOn() const { return isOn_; }
    void SetIsOn(bool v);
    void SetIsOnWithoutNotify(bool v);
    Graphic* graphic() const { return graphic_.Get(); }
    void SetGraphic(Graphic* g);
    // Optional graphic shown while off.
    Graphic* deGraphic() const { return deGraphic_.Get(); }
    void SetDeGraphic(Graphic* g);
    ToggleGroup* group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* g);

    // Copies set the state before the group, so joining the copied group finds it as it was.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        Selectable::DescribeFields(d);
        d.Property("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify, Template | Copy);
        d.Property("graphic", &Toggle::graphic, &Toggle::SetGraphic, Template | Copy);
        d.Property("deGraphic", &Toggle::deGraphic, &Toggle::SetDeGraphic, Template | Copy);
        d.Property("group", &Toggle::group, &Toggle::SetGroup, Template | Copy);
    }

    void OnPointerClick(PointerEventData& e) override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Set(bool v, bool notify);
    void ShowGraphic();
    bool isOn_ = true;
    engine::Ref<Graphic> graphic_;
    engine::Ref<Graphic> deGraphic_;
    engine::Ref<ToggleGroup> group_;
};

}  // namespace platform::uikit
