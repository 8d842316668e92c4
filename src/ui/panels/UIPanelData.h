/*
 * Holds everything that belongs to one open panel and declares the steps of its life, from
 * SetEnter through pausing and hiding to SetExit and DoDisposeRun. Scene objects are held as Ref
 * and checked before use, as they can vanish first. The record must be owned by a shared_ptr: its
 * timers and tweens are given weak or shared pointers to it, and shared_from_this throws without
 * an owner.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math/MathTypes.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/script/LuaRef.h"
#include "platform/tween/Tween.h"
#include "ui/panels/IUIPanelTypeInfo.h"

class TimerData;
namespace platform::uikit {
class Canvas;
class CanvasGroup;
}  // namespace platform::uikit

namespace KDV::UI {

// One open panel: its object, its script object and hooks, its hide state and backdrop
// texture, and the steps of its life. Main thread only.
class UIPanelData : public std::enable_shared_from_this<UIPanelData> {
public:
    using LuaRef = platform::script::LuaRef;
    using Callback = std::function<void()>;

    // May be null; uiType() and blurType() then answer Popup and None.
    std::shared_ptr<IUIPanelTypeInfo> panelTypeInfo;
    std::string name;
    std::string luaUIName;
    platform::engine::Ref<platform::engine::SceneObject> panel;
    // Argument of each hook call, kept until Dispose has run.
    LuaRef luaTable;
    LuaRef paramTable;
    LuaRef OnEnter;
    LuaRef OnExit;
    LuaRef OnPause;
    LuaRef OnResume;
    LuaRef Dispose;
    LuaRef OnFullScreenOpened;
    LuaRef OnFullScreenClosed;
    // Length of the fades and the delay before a hide takes effect.
    float animationTime = 0.15f;
    // The state last set by DoActive; during a delayed hide it is still true.
    bool isActive = true;
    // Pending hide, null when none is waiting.
    std::shared_ptr<TimerData> activeTimer;
    // Times the end of the authored clip now playing.
    std::shared_ptr<TimerData> animationTimer;
    platform::engine::TexturePtr blurRT;
    platform::engine::Ref<platform::uikit::Canvas> canvas;
    platform::engine::Ref<platform::uikit::CanvasGroup> canvasGroup;
    // Where a hidden panel is parked. farawayVecZ serves the screenshot switch, and zeroVec is the
    // shown position for both.
    platform::engine::Vector3 farawayVec{10000, 10000, 10000};
    platform::engine::Vector3 farawayVecZ{0, 0, 10000};
    platform::engine::Vector3 zeroVec{0, 0, 0};

    platform::engine::TexturePtr GetBlurRT() const { return blurRT; }
    void SetEnter();
    void SetExit(bool isImmediate);
    // Starts the exit like SetExit; the release itself is DoDisposeRun.
    void DoDispose(bool isImmediate) { SetExit(isImmediate); }
    void DoDisposeRun();
    void SetPause();
    void SetPause_OnlyRaycasts();
    void SetResume();
    // Gives raycasts back without the hook (a push that did not complete paused only them).
    void SetResume_OnlyRaycasts();
    void SetActive(bool active);
    void DoActive(bool active);
    void SetScreenShotActive(bool active);

    void DoEnterAnimation();
    void DoEnterAnimationCallback();
    void DoExitAnimation();
    bool DoPlayAnimation(bool isShow, Callback callback);
    PanelAnimationType GetEnterAnimationType() const;
    PanelAnimationType GetExitAnimationType() const;

    UIType uiType() const { return panelTypeInfo ? panelTypeInfo->uiType() : UIType::Popup; }
    BlurType blurType() const { return panelTypeInfo ? panelTypeInfo->blurType() : BlurType::None; }
    bool disposed() const { return disposed_; }

private:
    void CallHook(const LuaRef& hook) const;
    void SetBlocksRaycasts(bool on);
    void SetScriptField(const char* key, bool value) const;
    void HoldHighFrameRate() const;
    void StartEnterTweens(float fromScale, float scaleTime, bool bounce);
    void StartExitTweens(float toScale, bool scale);
    // The panel's authored clip for entering or exiting, started, with its end timed.
    bool PlayClip(platform::engine::SceneObject& obj, bool isShow, Callback callback);
    void EnterFade(platform::uikit::CanvasGroup* group);
    static void KillTweens(std::vector<platform::tween::TweenPtr>& tweens);
    // True for panels that are told about opening and closing: full-screen ones and those over a
    // screenshot.
    bool NeedsFullScreenHooks() const { return uiType() == UIType::FullScreen || blurType() == BlurType::ScreenShot; }

    std::vector<platform::tween::TweenPtr> enterTweens_;
    std::vector<platform::tween::TweenPtr> exitTweens_;
    // Delays OnFullScreenOpened for a pop-up over a screenshot; cancelled when the exit starts.
    std::shared_ptr<TimerData> openedTimer_;
    // Neither flag is ever set back, so a record can't be opened again after its exit.
    bool exitStarted_ = false;
    bool disposed_ = false;
};

using UIPanelDataPtr = std::shared_ptr<UIPanelData>;

}  // namespace KDV::UI
