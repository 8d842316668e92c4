#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/tween/Sequence.h"
#include "ui/overlays/ITipData.h"

namespace platform::engine {
class SceneObject;
class Transform;
}  // namespace platform::engine
namespace platform::uikit {
class RectTransform;
}

namespace KDV::UI {

// The view of one floating tip, on the root of "UI_Item/Tip.prefab". Main thread only.
class TipItem : public platform::engine::Component {
public:
    using TipCallback = std::function<void(TipItem*)>;
    static constexpr float kMoveSeconds = 0.5f;

    platform::engine::Ref<platform::uikit::RectTransform> panelRectTrans;
    platform::engine::Ref<platform::engine::Transform> contentPanel;
    platform::engine::Ref<platform::engine::Transform> resourcePanel;
    float showTime = 0;
    TipCallback callback;
    platform::engine::Ref<platform::engine::SceneObject> effect;
    std::string effectAssetPath;
    std::shared_ptr<platform::tween::Sequence> sequence;

    // Nothing to set: the parts are found when the view wakes, the rest is the tip's state.
    template <class D>
    static void DescribeFields(D&) {}

    void Awake() override;
    void OnDestroy() override;

    void SetContent(const std::shared_ptr<ITipData>& tipData);
    void SetTipActive(bool active);
    void Tick(float interval) { showTime += interval; }
    void TweenStart(float endY);
    void ResetState(float baseY);
    void SetCallback(TipCallback cb) { callback = std::move(cb); }
    void OnTweenComplete();

    // The anchored y of the moving panel (0 without one).
    float PanelY() const;

private:
    void SetContentText(const TipData_Content& data);
    void SetResourceTexts(const TipData_Resource& data);
    void ShowEffect(const TipData_Content& data);
    void OnEffectLoaded(const std::string& effectName, float offsetX, float offsetY,
                        platform::engine::SceneObject* instance);
    void PauseSequence();
    static void SetLabel(platform::engine::Transform* panel, const char* path, const std::string& text);
};

}  // namespace KDV::UI
