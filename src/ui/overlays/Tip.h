#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/scene/Ref.h"
#include "ui/overlays/ITipData.h"
#include "ui/overlays/TipItem.h"

class Timer;
class TimerData;

namespace KDV::UI {

// The queue of floating tips: one new tip per tick, stacked upwards from a base line, at most
// three on screen, oldest retired first. Views are reused while tips keep coming and
// destroyed once the queue is empty. Made by the UI root; main thread only.
class Tip : public std::enable_shared_from_this<Tip> {
public:
    static constexpr const char* kTipItemAsset = "UI_Item/Tip.prefab";

    std::deque<std::shared_ptr<ITipData>> tipDataQueue;
    std::vector<platform::engine::Ref<TipItem>> showTips;
    std::deque<platform::engine::Ref<TipItem>> idleTips;
    platform::engine::Ref<TipItem> tipItem;
    float interval = 0.3f;
    float maxShowTime = 1.5f;
    int maxNum = 3;
    float baseY = 460;
    float cellHeight = 90;
    float cellSpacing = 20;
    bool pauseTips = false;

    static std::shared_ptr<Tip> Create() { return std::shared_ptr<Tip>(new Tip()); }
    ~Tip();

    void ShowTip(const std::string& content);
    void ShowTip(const std::string& content, const std::string& effectName, float offsetX, float floatY);
    void ShowTip_Resource(const std::string& s1, const std::string& s2, const std::string& s3, const std::string& s4);
    void ClearTips();
    void SetTipPause(bool pause) { pauseTips = pause; }

    void OnTimerCallback();

private:
    Tip() = default;
    void CheckTopTip();
    void DestroyIdleTips();
    void ShowNextTip();
    void OnViewArrived(const std::shared_ptr<ITipData>& tipData, platform::engine::SceneObject* view);
    void OnShowTips(const std::shared_ptr<ITipData>& tipData);
    void TweenItems();
    void OnTipItemCallback(TipItem*) {}
    void DropDestroyedViews();
    void EnsureTimer();
    static void RemoveView(TipItem* item);

    std::shared_ptr<TimerData> timer_;
    platform::engine::Ref<::Timer> timerService_;
};

}  // namespace KDV::UI
