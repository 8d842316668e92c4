#include "platform/uikit/Toggle.h"

#include "platform/engine/scene/SceneObject.h"
#include "platform/uikit/Graphic.h"
#include "platform/uikit/ToggleGroup.h"

namespace platform::uikit {

void Toggle::SetIsOn(bool v) { Set(v, true); }
void Toggle::SetIsOnWithoutNotify(bool v) { Set(v, false); }

void Toggle::SetGraphic(Graphic* g) {
    graphic_ = g;
    ShowGraphic();
}
void Toggle::SetDeGraphic(Graphic* g) {
    deGraphic_ = g;
    ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (group_) group_->UnregisterToggle(this);
    group_ = g;
    if (g) {
        g->RegisterToggle(this);
        if (isOn_) g->NotifyToggleOn(this);
    }
}

void Toggle::Set(bool v, bool notify) {
    if (v == isOn_) return;
    // The last toggle of a group that does not allow all off stays on.
    if (!v && group_ && !group_->allowSwitchOff && group_->AnyTogglesOn() && isOn_) {
        bool othersOn = false;
        for (Toggle* t : group_->toggles())
            if (t != this && t->isOn()) othersOn = true;
        if (!othersOn) return;
    }
    isOn_ = v;
    if (v && group_) group_->NotifyToggleOn(this);
    ShowGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    onAnimationChanged.Invoke(isOn_);
    if (auto* g = graphic_.Get()) g->sceneObject()->SetActive(isOn_);
    if (auto* g = deGraphic_.Get()) g->sceneObject()->SetActive(!isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    if (group_) group_->RegisterToggle(this);
}

// The look is refreshed once the object has all its parts (templates set the graphics first).
void Toggle::Start() { ShowGraphic(); }

void Toggle::OnDestroy() {
    if (group_) group_->UnregisterToggle(this);
}

}  // namespace platform::uikit
