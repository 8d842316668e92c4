#pragma once
#include <memory>

#include "platform/engine/scene/Ref.h"
#include "ui/overlays/WarningTipPanel.h"
#include "ui/overlays/WarningTipType.h"

class TimerData;

namespace KDV::UI {

// The warning overlay: loads its view on the first open, optionally closes itself after a
// time on unscaled time. Made by the UI root; main thread only.
class WarningTip : public std::enable_shared_from_this<WarningTip> {
public:
    static constexpr const char* kPanelAsset = "UI_Item/WarningTipPanel.prefab";

    platform::engine::Ref<WarningTipPanel> warningTipPanel;
    std::shared_ptr<TimerData> closeTimer;

    static std::shared_ptr<WarningTip> Create() { return std::shared_ptr<WarningTip>(new WarningTip()); }
    ~WarningTip();

    // closeTime > 0 closes the warning after that many seconds; otherwise it stays until closed.
    void OpenWarningPanel(WarningTipType warningType, float closeTime);
    void CloseWarningPanel();

private:
    WarningTip() = default;
    void OnViewArrived(platform::engine::SceneObject* view, WarningTipType warningType, float closeTime);
    void OnOpenWarningPanel(WarningTipType warningType, float closeTime);
    void CloseTimer();
    void OnTimerCallback() { CloseWarningPanel(); }
    void DiscardView(platform::engine::SceneObject* view);
    int pendingViews_ = 0;             // view loads asked for and not yet arrived
    bool closedWhileLoading_ = false;  // a close came before any view did: arrivals go
};

}  // namespace KDV::UI
