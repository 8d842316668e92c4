/*
 * Opens and closes a single warning view that is loaded on demand. An open with a view at hand
 * applies the type and close time directly; otherwise it counts a pending load and OnViewArrived
 * applies them later. A close, by call or by timer, discards the view and clears the reference, so
 * the next open loads again. closedWhileLoading_ carries a close over to views still on their way.
 */
#include "ui/overlays/WarningTip.h"

#include "core/timers/Timer.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/scene/SceneObject.h"
#include "ui/ServiceProbes.h"
#include "ui/panels/UIManager.h"

namespace KDV::UI {

using platform::engine::SceneObject;

WarningTip::~WarningTip() {
    if (::Timer* timers = TimerProbe::Existing(); timers && closeTimer) timers->UnRegister(closeTimer);
}

void WarningTip::OpenWarningPanel(WarningTipType warningType, float closeTime) {
    if (warningTipPanel) {
        OnOpenWarningPanel(warningType, closeTime);
        return;
    }
    UIManager* manager = UIManager::Instance();
    if (!manager) return;
    closedWhileLoading_ = false;  // this open outlasts an earlier close
    // Two opens during one load make this 2; an arrival takes one off whether or not its view is
    // kept.
    ++pendingViews_;
    std::weak_ptr<WarningTip> weak = weak_from_this();
    manager->GetItemAsync(kPanelAsset, [weak, warningType, closeTime](SceneObject* view) {
        if (auto self = weak.lock()) {
            self->OnViewArrived(view, warningType, closeTime);
        } else if (view) {
            SceneObject::Destroy(view);
        }
    });
}

// Of two views asked for while loading, the first to arrive is kept and the later one goes;
// the later open's type and close time still apply to the kept view.
void WarningTip::OnViewArrived(SceneObject* view, WarningTipType warningType, float closeTime) {
    if (pendingViews_ > 0) --pendingViews_;
    if (closedWhileLoading_) {
        // Closed before it came: it never shows.
        if (view) DiscardView(view);
        // The flag holds until the last pending view is in: with two on the way, the first arrival
        // leaves 1 and keeps it, the second leaves 0 and clears it.
        if (pendingViews_ == 0) closedWhileLoading_ = false;
        return;
    }
    auto* panel = view ? view->GetComponent<WarningTipPanel>() : nullptr;
    if (!panel) {
        platform::engine::EngineLog::Error(std::string("WarningTip: no WarningTipPanel view from ") + kPanelAsset);
        if (view) SceneObject::Destroy(view);
        return;
    }
    if (warningTipPanel && warningTipPanel.Get() != panel) {
        SceneObject::Destroy(view);
    } else {
        warningTipPanel = panel;
    }
    OnOpenWarningPanel(warningType, closeTime);
}

void WarningTip::OnOpenWarningPanel(WarningTipType warningType, float closeTime) {
    // A timer from an earlier open would otherwise close this warning too early.
    CloseTimer();
    if (closeTime > 0) {
        if (::Timer* timers = ::Timer::Instance()) {
            std::weak_ptr<WarningTip> weak = weak_from_this();
            closeTimer = timers->Register(TimerCallBack::FromCallable([weak](const std::vector<EventArg>&) {
                                              if (auto self = weak.lock()) self->OnTimerCallback();
                                          }),
                                          closeTime, 1, true);
        }
    }
    WarningTipPanel* panel = warningTipPanel.Get();
    if (!panel) return;
    // SetActive chooses by warningType, so the type has to be set first.
    panel->warningType = warningType;
    panel->SetActive(true);
}

void WarningTip::CloseWarningPanel() {
    CloseTimer();
    if (WarningTipPanel* panel = warningTipPanel.Get()) DiscardView(panel->sceneObject());
    else if (pendingViews_ > 0) closedWhileLoading_ = true;
    warningTipPanel = nullptr;
}

void WarningTip::DiscardView(SceneObject* view) {
    if (UIManager* manager = UIManager::Instance()) manager->RemoveItem(view);
    else SceneObject::Destroy(view);
}

void WarningTip::CloseTimer() {
    // The handle is dropped once unregistered, so a repeated call ends here.
    if (!closeTimer) return;
    if (::Timer* timers = TimerProbe::Existing()) timers->UnRegister(closeTimer);
    closeTimer.reset();
}

}  // namespace KDV::UI
