#pragma once
#include "core/events/Delegate.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"
#include "ui/layout/DoubleProgressChangeType.h"

namespace platform::uikit {
class Image;
}

// A two-layer bar (health and the like): on a change one layer jumps to the new value and the
// other follows after a delay, at a speed or within a fixed time. On a rise the inner layer
// leads and the outer one follows; on a fall the outer one drops and the inner one follows.
class DoubleProgress : public platform::engine::Component {
public:
    enum class ProgressState { None = 0, Add = 1, Sub = 2, Complete = 3, Disable = 4 };

    platform::engine::Ref<platform::uikit::Image> outerProgress;
    platform::engine::Ref<platform::uikit::Image> innerProgress;
    bool isAuto = true;
    DoubleProgressChangeType changeType = DoubleProgressChangeType::Speed;
    float speed = 1;
    float changeTime = 0.5f;
    float delayChangeTime = 0;

    // Editor-set; the scripts tune the catch-up.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("outerProgress", &DoubleProgress::outerProgress, Template);
        d.Field("innerProgress", &DoubleProgress::innerProgress, Template);
        d.Field("isAuto", &DoubleProgress::isAuto, Template | Script);
        d.Field("changeType", &DoubleProgress::changeType, Template | Script);
        d.Field("speed", &DoubleProgress::speed, Template | Script);
        d.Field("changeTime", &DoubleProgress::changeTime, Template | Script);
        d.Field("delayChangeTime", &DoubleProgress::delayChangeTime, Template | Script);
    }

    float curDelayTime = 0;
    float interpolationValue = 0;
    ProgressState mState = ProgressState::None;
    float mProgressValue = 0;
    Delegate<float> changeCallBack;
    Delegate<> completeCallBack;

    // Both layers to `value` at once; the callbacks are replaced only when given.
    void InitValue(float value, Delegate<float> change = nullptr, Delegate<> complete = nullptr);
    void SetValue(float value);
    void SetOuterValue(float value);
    void SetInnerValue(float value);
    void SetVisible(bool isVisible);
    void OpenAuto() { isAuto = true; }
    void CloseAuto() { isAuto = false; }
    void SetChangeSpeed(float value) { speed = value; }
    void SetChangeTime(float value) { changeTime = value; }
    void SetDelayChangeTime(float delayTime) { delayChangeTime = delayTime; }

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool HasImages() const;
    float OuterFill() const;
    float InnerFill() const;
    // The following layer's next fill this frame, moving from `from` towards `to`.
    float Step(float from, float to) const;
    void MoveInner();
    void MoveOuter();
    void SnapBoth(float value);
    void RaiseChange(float fill);
    void RaiseComplete();
};
