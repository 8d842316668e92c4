/*
 * Takes an open panel from entry to disposal and calls its Lua hooks on the way. SetEnter sorts
 * the canvas and starts the enter animation, whose end runs DoEnterAnimationCallback. SetExit
 * takes effect once and leads, at once or after the exit animation, to DoDisposeRun, which also
 * takes effect once. An authored clip or popup component is tried first, tweens second. Callbacks
 * of the enter phase hold the record weakly, those of the exit phase strongly, so a record its
 * owner has dropped still finishes its exit.
 */
#include "ui/panels/UIPanelData.h"

#include "core/timers/DynamicFrameRate.h"
#include "core/timers/Timer.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/animation/Animation.h"
#include "platform/script/LuaCall.h"
#include "platform/script/LuaError.h"
#include "platform/tween/Tweens.h"
#include "platform/uikit/Canvas.h"
#include "platform/uikit/CanvasGroup.h"
#include "platform/uikit/RectTransform.h"
#include "ui/UIGlobal.h"
#include "ui/effects/ScreenBlurEffect.h"
#include "ui/panels/UIAnimation_Popup.h"
#include "ui/panels/UIManager.h"

namespace KDV::UI {

using platform::engine::SceneObject;
using platform::tween::Tweens;

namespace {
constexpr float kHighRateHold = 0.5f;

// Reads the governor's registration without making one.
struct FrameRateProbe : DynamicFrameRate {
    static DynamicFrameRate* Existing() { return mInstance.Get(); }
};

platform::uikit::RectTransform* RectOf(SceneObject* obj) {
    return obj ? dynamic_cast<platform::uikit::RectTransform*>(&obj->transform()) : nullptr;
}

TimerCallBack OneShot(std::function<void()> fn) {
    return TimerCallBack::FromCallable([fn = std::move(fn)](const std::vector<EventArg>&) { fn(); });
}
}  // namespace

// Passes the panel's script table as the only argument. A hook that is not a function is skipped,
// and a Lua error is logged here, so a failing script can't stop the step that called it, such as
// the rest of a disposal.
void UIPanelData::CallHook(const LuaRef& hook) const {
    if (!hook.IsFunction()) return;
    try {
        platform::script::Call<void>(hook, luaTable);
    } catch (const platform::script::LuaError& e) {
        platform::engine::EngineLog::Exception(e.what());
    }
}

void UIPanelData::SetScriptField(const char* key, bool value) const {
    lua_State* L = luaTable.state();
    if (!L || !luaTable.IsTable()) return;
    luaTable.Push(L);
    lua_pushboolean(L, value);
    // lua_setfield pops the value and the lua_pop below takes the table, which leaves the stack as
    // it was.
    lua_setfield(L, -2, key);
    lua_pop(L, 1);
}

void UIPanelData::SetBlocksRaycasts(bool on) {
    if (auto* group = canvasGroup.Get()) group->blocksRaycasts = on;
}

void UIPanelData::SetEnter() {
    SceneObject* obj = panel.Get();
    if (obj) {
        canvas = obj->GetComponent<platform::uikit::Canvas>();
        canvasGroup = obj->GetComponent<platform::uikit::CanvasGroup>();
    }
    if (auto* c = canvas.Get()) c->SetOverrideSorting(true);
    // The order is taken even when the panel has no canvas, because SetExit gives one back without
    // looking at the canvas.
    const int order = UIManager::Instance()->AddOrder();
    if (auto* c = canvas.Get()) c->SetSortingOrder(order);
    if (lua_State* L = luaTable.state(); L && luaTable.IsTable() && panelTypeInfo) {
        luaTable.Push(L);
        lua_pushstring(L, panelTypeInfo->typeName().c_str());
        lua_setfield(L, -2, "typeName");
        lua_pop(L, 1);
    }
    // With kind None and no clip the enter callback runs inside this call, so a full-screen panel
    // with a canvas group then gets OnFullScreenOpened before OnEnter.
    DoEnterAnimation();
    CallHook(OnEnter);
}

void UIPanelData::SetExit(bool isImmediate) {
    // A second exit, animated or immediate, does nothing; otherwise the sorting order would be
    // given back twice and OnExit called again.
    if (exitStarted_) return;
    exitStarted_ = true;
    if (UIManager* manager = UIManager::Instance()) manager->ReduceOrder();
    CallHook(OnExit);
    if (!isImmediate) {
        DoExitAnimation();
        return;
    }
    // The enter tweens would otherwise still call "OnFullScreenOpened".
    KillTweens(enterTweens_);
    if (NeedsFullScreenHooks()) CallHook(OnFullScreenClosed);
    DoDisposeRun();
}

// Ends the record: stops its tweens and timers, hands the object to the manager, frees the
// backdrop and drops script references. It is reached directly, from an exit tween's OnKill or
// from an exit clip's timer.
void UIPanelData::DoDisposeRun() {
    if (disposed_) return;
    // Set before the tweens are killed, because killing the exit fade calls this method again
    // through OnKill; that inner call must return at once.
    disposed_ = true;
    KillTweens(enterTweens_);
    KillTweens(exitTweens_);
    Timer* timer = Timer::Instance();
    for (auto* t : {&activeTimer, &animationTimer, &openedTimer_}) {
        if (*t && timer) timer->UnRegister(*t);
        t->reset();
    }
    name.clear();
    UIManager* manager = UIManager::Instance();
    // The manager needs the object, so this comes before panel is cleared. After that, calls such
    // as DoActive find no object to move.
    if (SceneObject* obj = panel.Get(); obj && manager) manager->RemovePanel(obj);
    panel = nullptr;
    if (blurRT) {
        platform::engine::TexturePtr shown = manager ? manager->HasScreenShoot() : nullptr;
        // A texture that the manager still reports as its screenshot is not released here; this
        // record only lets go of its own pointer.
        if (shown != blurRT) {
            UIGlobal* root = UIGlobal::Existing();
            if (ScreenBlurEffect* effect = root ? root->blurEffect.Get() : nullptr) effect->ReleaseBlurRT(blurRT);
        }
        blurRT.reset();
    }
    // The hook gets the script table as its argument, so it runs before the references are reset.
    if (luaTable) CallHook(Dispose);
    luaTable.Reset();
    OnEnter.Reset();
    OnExit.Reset();
    OnFullScreenOpened.Reset();
    OnFullScreenClosed.Reset();
}

void UIPanelData::SetPause() {
    SetBlocksRaycasts(false);
    CallHook(OnPause);
}

// Blocks input without telling the script. SetEnter normally finds the canvas group, so a record
// that has not entered yet looks it up here.
void UIPanelData::SetPause_OnlyRaycasts() {
    if (!canvasGroup) {
        if (SceneObject* obj = panel.Get()) canvasGroup = obj->GetComponent<platform::uikit::CanvasGroup>();
    }
    SetBlocksRaycasts(false);
}

void UIPanelData::SetResume_OnlyRaycasts() { SetBlocksRaycasts(true); }

void UIPanelData::SetResume() {
    SetBlocksRaycasts(true);
    CallHook(OnResume);
}

// Showing happens at once, hiding only after animationTime (0.15 by default), which leaves the
// panel in place for that long. A show within that time cancels the pending hide.
void UIPanelData::SetActive(bool active) {
    Timer* timer = Timer::Instance();
    // A pending hide is dropped before another is registered or a show takes its place.
    if (activeTimer && timer) timer->UnRegister(activeTimer);
    activeTimer.reset();
    if (active) {
        DoActive(true);
        return;
    }
    if (!timer) return;
    std::weak_ptr<UIPanelData> weak = weak_from_this();
    activeTimer = timer->Register(OneShot([weak] {
                                      if (auto self = weak.lock()) {
                                          // Cleared first, since this timer has already fired and
                                          // must not be unregistered later.
                                          self->activeTimer.reset();
                                          if (!self->disposed_) self->DoActive(false);
                                      }
                                  }),
                                  animationTime, 0, false);
}

// Hides by moving the panel far off instead of deactivating its object, and mirrors the state to
// the script as "panelActive".
void UIPanelData::DoActive(bool active) {
    isActive = active;
    if (auto* rect = RectOf(panel.Get())) rect->SetAnchoredPosition3D(active ? zeroVec : farawayVec);
    SetScriptField("panelActive", active);
}

void UIPanelData::SetScreenShotActive(bool active) {
    auto* rect = RectOf(panel.Get());
    if (!rect) return;
    // Moves the panel along z only and leaves isActive alone, so that switching back on doesn't
    // bring a panel into view that SetActive has hidden.
    if (!active) rect->SetAnchoredPosition3D(farawayVecZ);
    else if (isActive) rect->SetAnchoredPosition3D(zeroVec);
}

void UIPanelData::HoldHighFrameRate() const {
    if (DynamicFrameRate* governor = FrameRateProbe::Existing()) governor->SetForceHigh(kHighRateHold);
}

// A kind set in the type record wins. Default is resolved by window type: a pop-up shrinks into
// place from 1.1, a full-screen panel grows from 0.9.
PanelAnimationType UIPanelData::GetEnterAnimationType() const {
    const PanelAnimationType kind = panelTypeInfo ? panelTypeInfo->panelAnimationType() : PanelAnimationType::Default;
    if (kind != PanelAnimationType::Default) return kind;
    switch (uiType()) {
        case UIType::Popup: return PanelAnimationType::ScaleAndAlpha_Reverse;
        case UIType::FullScreen: return PanelAnimationType::ScaleAndAlpha;
    }
    return PanelAnimationType::Default;
}

PanelAnimationType UIPanelData::GetExitAnimationType() const {
    const PanelAnimationType kind = panelTypeInfo ? panelTypeInfo->panelAnimationType() : PanelAnimationType::Default;
    if (kind != PanelAnimationType::Default) return kind;
    switch (uiType()) {
        case UIType::Popup:
        case UIType::FullScreen: return PanelAnimationType::ScaleAndAlpha;
    }
    return PanelAnimationType::Default;
}

void UIPanelData::KillTweens(std::vector<platform::tween::TweenPtr>& tweens) {
    // The list is emptied before any tween is killed, because a kill callback can come back here
    // through DoDisposeRun and would change the vector during the loop.
    auto running = std::move(tweens);
    tweens.clear();
    for (auto& t : running)
        if (t && t->IsActive()) t->Kill(false);
}

// Scales towards 1 while EnterFade raises the alpha. Only the fade reports the end: with bounce
// the scale takes 0.3 at the default animationTime and the fade 0.15, so the panel accepts input
// while it is still bouncing.
void UIPanelData::StartEnterTweens(float fromScale, float scaleTime, bool bounce) {
    SceneObject* obj = panel.Get();
    auto* group = canvasGroup.Get();
    // Nothing can be tweened without both, so the enter step is finished directly.
    if (!obj || !group) {
        DoEnterAnimationCallback();
        return;
    }
    group->SetAlpha(0);
    obj->transform().SetLocalScale({fromScale, fromScale, fromScale});
    auto scale = Tweens::Scale(&obj->transform(), 1.0f, scaleTime);
    scale->SetUpdate(true);
    if (bounce) scale->SetEase(platform::tween::Ease::OutBounce);
    enterTweens_.push_back(scale);
    EnterFade(group);
}

void UIPanelData::EnterFade(platform::uikit::CanvasGroup* group) {
    group->SetAlpha(0);
    auto fade = Tweens::Fade(group, 1.0f, animationTime);
    std::weak_ptr<UIPanelData> weak = weak_from_this();
    fade->SetUpdate(true).OnComplete([weak] {
        // A fade that completes after the exit began must not turn raycasts back on.
        if (auto self = weak.lock(); self && !self->exitStarted_) self->DoEnterAnimationCallback();
    });
    enterTweens_.push_back(fade);
}

void UIPanelData::DoEnterAnimation() {
    HoldHighFrameRate();
    std::weak_ptr<UIPanelData> weak = weak_from_this();
    // True means that a clip or component has taken over and will run the callback, so no tween
    // may start as well.
    if (DoPlayAnimation(true, [weak] {
            if (auto self = weak.lock(); self && !self->exitStarted_) self->DoEnterAnimationCallback();
        }))
        return;
    switch (GetEnterAnimationType()) {
        case PanelAnimationType::Default:
        case PanelAnimationType::None: DoEnterAnimationCallback(); break;
        case PanelAnimationType::ScaleAndAlpha: StartEnterTweens(0.9f, animationTime, false); break;
        case PanelAnimationType::ScaleAndAlpha_Reverse: StartEnterTweens(1.1f, animationTime, false); break;
        case PanelAnimationType::ScaleAndAlphaBounce: StartEnterTweens(0.9f, animationTime * 2, true); break;
        case PanelAnimationType::Alpha:
            if (auto* group = canvasGroup.Get()) EnterFade(group);
            else DoEnterAnimationCallback();
            break;
        // Reached only when the panel object is gone, since DoPlayAnimation handles this kind
        // otherwise.
        case PanelAnimationType::ScaleAndAlpha_Popup: break;
    }
}

// Opens the panel to input and reports it as opened. A full-screen panel is told directly, a
// pop-up over a screenshot through a zero-delay timer, and other pop-ups not at all. Without a
// canvas group it stops before either.
void UIPanelData::DoEnterAnimationCallback() {
    if (!canvasGroup) return;
    SetBlocksRaycasts(true);
    if (uiType() == UIType::FullScreen) {
        CallHook(OnFullScreenOpened);
    } else if (blurType() == BlurType::ScreenShot) {
        Timer* timer = Timer::Instance();
        if (!timer) return;
        std::weak_ptr<UIPanelData> weak = weak_from_this();
        openedTimer_ = timer->Register(OneShot([weak] {
                                           auto self = weak.lock();
                                           if (!self) return;
                                           self->openedTimer_.reset();
                                           // The exit may have begun between registration and this
                                           // call.
                                           if (!self->exitStarted_) self->CallHook(self->OnFullScreenOpened);
                                       }),
                                       0, 0, false);
    }
}

// Fades the panel out and, if scale is set, scales it too. Disposal hangs on the fade alone;
// without an object or group it happens right away.
void UIPanelData::StartExitTweens(float toScale, bool scale) {
    SceneObject* obj = panel.Get();
    auto* group = canvasGroup.Get();
    if (!obj || !group) {
        DoDisposeRun();
        return;
    }
    if (scale) {
        auto s = Tweens::Scale(&obj->transform(), toScale, animationTime);
        s->SetUpdate(true);
        exitTweens_.push_back(s);
    }
    auto fade = Tweens::Fade(group, 0.0f, animationTime);
    // The popped record lives on in its exit: the tween holds it until it ends, however it ends.
    fade->SetUpdate(true).OnKill([self = shared_from_this()] { self->DoDisposeRun(); });
    exitTweens_.push_back(fade);
}

void UIPanelData::DoExitAnimation() {
    // Enter tweens still running must not complete into "OnFullScreenOpened" after the exit.
    KillTweens(enterTweens_);
    if (openedTimer_) {
        if (Timer* timer = Timer::Instance()) timer->UnRegister(openedTimer_);
        openedTimer_.reset();
    }
    HoldHighFrameRate();
    SetBlocksRaycasts(false);
    // Sent as the closing animation begins, not when it ends.
    if (NeedsFullScreenHooks()) CallHook(OnFullScreenClosed);
    // The strong pointer keeps the record alive until the clip or component is done with the
    // callback.
    if (DoPlayAnimation(false, [self = shared_from_this()] { self->DoDisposeRun(); })) return;
    switch (GetExitAnimationType()) {
        case PanelAnimationType::ScaleAndAlpha: StartExitTweens(1.1f, true); break;
        case PanelAnimationType::ScaleAndAlpha_Reverse: StartExitTweens(0.9f, true); break;
        case PanelAnimationType::Alpha: StartExitTweens(1.0f, false); break;
        // Kinds without an exit tween, ScaleAndAlphaBounce and None among them, are disposed of
        // without a wait.
        default: DoDisposeRun(); break;
    }
}

// Returns true if an authored animation took over and owns the callback, false if the caller has
// to animate or finish by itself.
bool UIPanelData::DoPlayAnimation(bool isShow, Callback callback) {
    SceneObject* obj = panel.Get();
    if (!obj) {
        platform::engine::EngineLog::Error("panel object is gone: " +
                                           (panelTypeInfo ? panelTypeInfo->assetName() : ""));
        return false;
    }
    if (!panelTypeInfo || panelTypeInfo->panelAnimationType() != PanelAnimationType::ScaleAndAlpha_Popup)
        return PlayClip(*obj, isShow, std::move(callback));
    // A UIAnimationBase already on the object is preferred; the stock popup animation is added
    // only if there is none.
    auto* anim = obj->GetComponent<UIAnimationBase>();
    if (!anim) anim = obj->AddComponent<UIAnimation_Popup>();
    if (isShow) anim->DoEnterAnimation(std::move(callback));
    else anim->DoExitAnimation(std::move(callback));
    return true;
}

// Looks clips up by object name: for "Shop" it tries "Shop", then "Shop_Enter" or "Shop_Exit". The
// end is taken from a timer as long as the clip. Returns false, with nothing started, if no clip
// fits.
bool UIPanelData::PlayClip(SceneObject& obj, bool isShow, Callback callback) {
    auto* animation = obj.GetComponent<platform::engine::Animation>();
    if (!animation) return false;
    const std::string& n = obj.name();
    platform::engine::AnimationState* state = animation->GetState(n);
    if (state) {
        // One clip for both ways: forwards to open, backwards from its end to close.
        state->speed = isShow ? 1.0f : -1.0f;
        state->time = isShow ? 0.0f : state->length;
    } else if ((state = animation->GetState(n + (isShow ? "_Enter" : "_Exit")))) {
        state->speed = 1;
        state->time = 0;
    } else {
        return false;
    }
    animation->Play(state->name);
    Timer* timer = Timer::Instance();
    if (!timer) {
        if (callback) callback();  // no clock to wait on: the end is not lost
        return true;
    }
    // An enter clip still being timed is dropped here, so its callback can't arrive during the
    // exit clip.
    if (animationTimer) timer->UnRegister(animationTimer);
    std::weak_ptr<UIPanelData> weak = weak_from_this();
    animationTimer = timer->Register(OneShot([weak, callback = std::move(callback)] {
                                         // Reset before the callback, which may dispose of the
                                         // record and would otherwise unregister a timer that has
                                         // already fired.
                                         if (auto self = weak.lock()) self->animationTimer.reset();
                                         if (callback) callback();
                                     }),
                                     state->length, 0, false);
    return true;
}

}  // namespace KDV::UI
