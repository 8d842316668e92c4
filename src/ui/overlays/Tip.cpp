/*
 * Turns requests for short messages into a moving stack of views. ShowTip and ShowTip_Resource
 * append to tipDataQueue and make sure the tick runs; OnTimerCallback then ages the shown views,
 * retires the oldest if it is due and starts one queued tip, with an idle view or a newly loaded
 * one. A view moves from showTips to idleTips and back while tips keep coming, and a tick that
 * finds the queue empty destroys what is idle. Callbacks hold weak pointers, so neither the timer
 * nor a view load keeps the queue alive.
 */
#include "ui/overlays/Tip.h"

#include <algorithm>

#include "core/timers/Timer.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/scene/SceneObject.h"
#include "ui/ServiceProbes.h"
#include "ui/panels/UIManager.h"

namespace KDV::UI {

using platform::engine::Ref;
using platform::engine::SceneObject;

// The tick joins the timer service with the first queued tip and then runs for as long as
// the queue lives, so a root that never shows a tip keeps no timer.
void Tip::EnsureTimer() {
    ::Timer* timers = ::Timer::Instance();
    // A live timer on the current service is kept; if the service was replaced or the timer
    // destroyed, a new one is registered.
    if (!timers || (timer_ && !timer_->isDestroyed && timerService_.Get() == timers)) return;
    timerService_ = timers;
    std::weak_ptr<Tip> weak = weak_from_this();
    timer_ = timers->Register(TimerCallBack::FromCallable([weak](const std::vector<EventArg>&) {
                                  if (auto self = weak.lock()) self->OnTimerCallback();
                              }),
                              interval, -1, true);
}

Tip::~Tip() {
    if (::Timer* timers = TimerProbe::Existing(); timers && timer_) timers->UnRegister(timer_);
}

void Tip::ShowTip(const std::string& content) { ShowTip(content, "", 0, 0); }

void Tip::ShowTip(const std::string& content, const std::string& effectName, float offsetX, float floatY) {
    auto data = std::make_shared<TipData_Content>();
    data->content = content;
    data->effectName = effectName;
    data->offsetX = offsetX;
    data->offsetY = floatY;
    tipDataQueue.push_back(std::move(data));
    EnsureTimer();
}

void Tip::ShowTip_Resource(const std::string& s1, const std::string& s2, const std::string& s3, const std::string& s4) {
    auto data = std::make_shared<TipData_Resource>();
    data->resource1 = s1;
    data->resource2 = s2;
    data->resource3 = s3;
    data->resource4 = s4;
    tipDataQueue.push_back(std::move(data));
    EnsureTimer();
}

void Tip::ClearTips() {
    tipDataQueue.clear();
    while (!showTips.empty()) {
        RemoveView(showTips.back().Get());
        showTips.pop_back();
    }
    DestroyIdleTips();
}

void Tip::OnTimerCallback() {
    // A pause stops ageing, retiring and showing alike, while new tips still queue up.
    if (pauseTips) return;
    DropDestroyedViews();
    if (!showTips.empty()) {
        // The entries can be dereferenced because DropDestroyedViews has just removed the dead
        // ones. Retiring before ShowNextTip keeps the count within maxNum and frees a view for
        // reuse in the same tick.
        for (auto& item : showTips) item->Tick(interval);
        CheckTopTip();
    }
    if (tipDataQueue.empty()) {
        DestroyIdleTips();
        return;
    }
    ShowNextTip();
}

// Count first: with maxNum shown the oldest leaves even before its life has run out.
void Tip::CheckTopTip() {
    if (showTips.empty()) return;
    TipItem* oldest = showTips.front().Get();
    // With steady tips at the default 0.3 s tick and views that arrive at once, A, B and C appear
    // on three ticks; the fourth finds three shown and retires A at 0.9 s, before the 1.5 s limit.
    if (static_cast<int>(showTips.size()) < maxNum && oldest->showTime <= maxShowTime) return;
    oldest->SetTipActive(false);
    // Parks the view at 460 - 20 = 440, so a reused one rises from just below the stack.
    oldest->ResetState(baseY - cellSpacing);
    showTips.erase(showTips.begin());
    idleTips.push_back(oldest);
}

void Tip::DestroyIdleTips() {
    while (!idleTips.empty()) {
        RemoveView(idleTips.front().Get());
        idleTips.pop_front();
    }
}

void Tip::ShowNextTip() {
    std::shared_ptr<ITipData> data = tipDataQueue.front();
    // The data leaves the queue before a view exists, so with no manager or a failed load this tip
    // is dropped, not retried.
    tipDataQueue.pop_front();
    if (!idleTips.empty()) {
        tipItem = idleTips.front();
        idleTips.pop_front();
        OnShowTips(data);
        return;
    }
    UIManager* manager = UIManager::Instance();
    if (!manager) return;
    std::weak_ptr<Tip> weak = weak_from_this();
    manager->GetItemAsync(kTipItemAsset, [weak, data](SceneObject* view) {
        if (auto self = weak.lock()) {
            self->OnViewArrived(data, view);
        } else if (view) {
            // The queue died during the load, so the view has no list to join.
            SceneObject::Destroy(view);
        }
    });
}

void Tip::OnViewArrived(const std::shared_ptr<ITipData>& tipData, SceneObject* view) {
    TipItem* item = view ? view->GetComponent<TipItem>() : nullptr;
    if (!item) {
        platform::engine::EngineLog::Error(std::string("Tip: no TipItem view from ") + kTipItemAsset);
        if (view) SceneObject::Destroy(view);
        return;
    }
    tipItem = item;
    OnShowTips(tipData);
}

void Tip::OnShowTips(const std::shared_ptr<ITipData>& tipData) {
    TipItem* item = tipItem.Get();
    if (!item) return;
    item->SetContent(tipData);
    std::weak_ptr<Tip> weak = weak_from_this();
    item->SetCallback([weak](TipItem* view) {
        if (auto self = weak.lock()) self->OnTipItemCallback(view);
    });
    item->SetTipActive(true);
    showTips.push_back(item);
    TweenItems();
}

// Newest at baseY + one row, each older one a row higher.
void Tip::TweenItems() {
    const int n = static_cast<int>(showTips.size());
    // With three shown and a step of 90 + 20 = 110, the oldest goes to 460 + 330 = 790, the next
    // to 680 and the newest to 570.
    for (int i = 0; i < n; ++i) showTips[i]->TweenStart(baseY + (cellHeight + cellSpacing) * static_cast<float>(n - i));
}

// Views destroyed from outside (a scene change) leave the lists instead of being touched.
void Tip::DropDestroyedViews() {
    auto gone = [](const Ref<TipItem>& item) { return !item; };
    showTips.erase(std::remove_if(showTips.begin(), showTips.end(), gone), showTips.end());
    idleTips.erase(std::remove_if(idleTips.begin(), idleTips.end(), gone), idleTips.end());
}

void Tip::RemoveView(TipItem* item) {
    if (!item) return;
    if (UIManager* manager = UIManager::Instance()) manager->RemoveItem(item->sceneObject());
    else SceneObject::Destroy(item->sceneObject());
}

}  // namespace KDV::UI
