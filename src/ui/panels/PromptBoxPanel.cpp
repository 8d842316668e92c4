/*
 * Builds the message box, runs its fade in and out and hands button presses to the caller's
 * actions. Open creates the box and fills it; Start then plays the entrance and, at the end of
 * that frame, puts the blurred screen behind it. Buttons respond once the entrance fade is
 * complete. A press, Escape or Close leads to DestroyThis, which marks the box closed and fades it
 * out; Finish then destroys the object, and OnDestroy gives the blur picture back. The static
 * panel reference is what limits the boxes to one.
 */
#include "ui/panels/PromptBoxPanel.h"

#include "core/PromptBoxService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/templates/Resources.h"
#include "platform/tween/Tweens.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/CanvasGroup.h"
#include "platform/uikit/RawImage.h"
#include "platform/uikit/RectTransform.h"
#include "platform/uikit/Text.h"
#include "ui/UIGlobal.h"
#include "ui/effects/ScreenBlurEffect.h"
#include "ui/panels/UIFullScreen.h"

using platform::engine::EngineLog;
using platform::engine::SceneObject;
using platform::tween::Tweens;

namespace {
constexpr float kEnterScale = 1.1f;
const platform::engine::Color kBlurTint{0.7f, 0.7f, 0.7f, 1};

// The prompt service seen by the asset process and the downloaders.
class PromptBoxPanelService : public IPromptBoxService {
public:
    // False means the box was refused or could not be built; the actions have been moved in by
    // then and are dropped without being called.
    bool Open(PromptBoxRequest r) override {
        return PromptBoxPanel::Open(r.title, r.content, r.button1Text, std::move(r.button1Action), r.button2Text,
                                    std::move(r.button2Action), r.autoDestroy) != nullptr;
    }
    bool IsOpened() const override { return PromptBoxPanel::IsOpened(); }
    void Close() override { PromptBoxPanel::Close(); }
};

// One instance for the whole program, so that registering and unregistering pass the same pointer.
PromptBoxPanelService& Service() {
    static PromptBoxPanelService service;
    return service;
}

// Null when there is no UIGlobal or it has no blur effect; callers then do without the blur.
ScreenBlurEffect* BlurEffect() {
    UIGlobal* root = UIGlobal::Existing();
    return root ? root->blurEffect.Get() : nullptr;
}
}  // namespace

PromptBoxPanel* PromptBoxPanel::Open(const std::string& title, const std::string& content,
                                     const std::string& button1Label, Action confirmAction,
                                     const std::string& button2Label, Action cancelAction, bool destroyOnPress) {
    if (PromptBoxPanel* existing = panel.Get(); existing && !existing->IsDestroying()) return nullptr;
    auto templ = platform::engine::Resources::LoadTemplate(kTemplatePath);
    if (!templ) {
        EngineLog::Error(std::string("PromptBoxPanel: built-in template missing: ") + kTemplatePath);
        return nullptr;
    }
    UIGlobal* root = UIGlobal::Instance();
    auto* safeArea = root ? root->safeAreaRectTransform.Get() : nullptr;
    SceneObject* obj = templ->Instantiate(safeArea);
    if (!obj) return nullptr;
    auto* box = obj->GetComponent<PromptBoxPanel>();
    if (!box) {
        EngineLog::Error(std::string("PromptBoxPanel: template has no PromptBoxPanel: ") + kTemplatePath);
        // The object is already in the scene at this point, so it is removed before reporting
        // failure.
        SceneObject::DestroyImmediate(obj);
        return nullptr;
    }
    panel = box;
    box->SetParams(title, content, button1Label, std::move(confirmAction), button2Label, std::move(cancelAction),
                   destroyOnPress);
    return box;
}

// Turns false as soon as closing begins, while Open refuses until the object is being destroyed.
// With an animationTime of 0.15 there is a gap of about 0.15 seconds in which IsOpened is false
// and Open still returns null.
bool PromptBoxPanel::IsOpened() {
    PromptBoxPanel* box = panel.Get();
    return box && !box->IsDestroying() && !box->isClosed;
}

void PromptBoxPanel::Close() {
    if (PromptBoxPanel* box = panel.Get()) box->DestroyThis();
}

void PromptBoxPanel::RegisterAsPromptBoxService() { PromptBoxService::Register(&Service()); }

void PromptBoxPanel::UnregisterAsPromptBoxService() { PromptBoxService::Unregister(&Service()); }

void PromptBoxPanel::DestroyThis() {
    isClosed = true;
    ExitAnimation();
}

void PromptBoxPanel::SetParams(const std::string& title, const std::string& content, const std::string& button1Label,
                               Action confirmAction, const std::string& button2Label, Action cancelAction,
                               bool destroyOnPress) {
    if (auto* t = titleText.Get()) t->SetText(title);
    if (auto* t = contentText.Get()) t->SetText(content);
    if (auto* t = button1Text.Get()) t->SetText(button1Label);
    button1Action = std::move(confirmAction);
    // An empty second label means a one-button box: the cancel action is dropped, which leaves
    // Escape free to confirm. The second button is only ever switched on here, so the template
    // must leave it inactive.
    if (!button2Label.empty()) {
        if (auto* t = button2Text.Get()) t->SetText(button2Label);
        button2Action = std::move(cancelAction);
        if (auto* b = button2.Get()) b->sceneObject()->SetActive(true);
    }
    autoDestroy = destroyOnPress;
}

void PromptBoxPanel::Start() { StartRoutine(Show()); }

platform::engine::Routine PromptBoxPanel::Show() {
    EnterAnimation();
    // Rendering is requested before the wait and the picture is fetched after it, in PrepareBlur,
    // so the effect has the rest of the frame to produce curBlurRT.
    if (ScreenBlurEffect* effect = BlurEffect()) effect->EnableBlurRender();
    co_await platform::engine::WaitForEndOfFrame{};
    PrepareBlur();
}

void PromptBoxPanel::PrepareBlur() {
    SceneObject* blurObj = blur.Get();
    if (!blurObj) return;
    blurObj->transform().SetLocalScale({1, 1, 1});
    blurObj->AddComponent<UIFullScreen>()->allowSetSizeDelta = true;
    blurObj->transform().SetAsFirstSibling();
    if (ScreenBlurEffect* effect = BlurEffect()) blurRT = effect->curBlurRT;
    if (auto* image = blurObj->GetComponent<platform::uikit::RawImage>()) {
        if (blurRT) image->SetTexture(blurRT);
        image->SetColor(kBlurTint);
    }
}

void PromptBoxPanel::EnterAnimation() {
    if (auto* group = canvasGroup.Get()) group->SetAlpha(0);
    transform().SetLocalScale({kEnterScale, kEnterScale, kEnterScale});
    enterScale_ = Tweens::Scale(&transform(), 1.0f, animationTime);
    enterScale_->SetUpdate(true);
    if (auto* group = canvasGroup.Get()) {
        enterFade_ = Tweens::Fade(group, 1.0f, animationTime);
        enterFade_->SetUpdate(true);
        // Button clicks are connected only when the fade has ended, so they do nothing during the
        // entrance. Each run of BindButtons adds listeners, so EnterAnimation must run once per
        // box.
        enterFade_->OnComplete([self = Ref<PromptBoxPanel>(this)] {
            if (PromptBoxPanel* box = self.Get()) box->BindButtons();
        });
    } else {
        BindButtons();
    }
}

void PromptBoxPanel::BindButtons() {
    Ref<PromptBoxPanel> self(this);
    if (auto* b = button1.Get())
        b->onClick.AddListener([self] {
            if (PromptBoxPanel* box = self.Get()) box->OnConfirmClick();
        });
    if (auto* b = button2.Get())
        b->onClick.AddListener([self] {
            if (PromptBoxPanel* box = self.Get()) box->OnCancelClick();
        });
}

void PromptBoxPanel::ExitAnimation() {
    // One fade-out per box: a second close must not destroy or release twice.
    if (exitStarted_) return;
    exitStarted_ = true;
    // The entrance may still be running; left alive, its tweens would pull scale and alpha against
    // the closing ones.
    if (enterScale_) enterScale_->Kill();
    if (enterFade_) enterFade_->Kill();
    auto scale = Tweens::Scale(&transform(), kEnterScale, animationTime);
    scale->SetUpdate(true);
    auto* group = canvasGroup.Get();
    if (!group) {
        // With no group there is no fade to wait for, so the box goes at once.
        Finish();
        return;
    }
    auto fade = Tweens::Fade(group, 0.0f, animationTime);
    fade->SetUpdate(true);
    fade->OnComplete([self = Ref<PromptBoxPanel>(this)] {
        if (PromptBoxPanel* box = self.Get()) box->Finish();
    });
}

void PromptBoxPanel::Finish() { SceneObject::Destroy(sceneObject()); }

void PromptBoxPanel::OnDestroy() {
    // The picture goes back however the box ends (also when destroyed from outside).
    if (ScreenBlurEffect* effect = BlurEffect(); effect && blurRT && !blurReleased_) {
        // blurRT is still null if the box ends before PrepareBlur has run; then there is nothing
        // to give back.
        effect->ReleaseBlurRT(blurRT);
        blurReleased_ = true;
    }
}

void PromptBoxPanel::Update() {
    if (isClosed) return;
    const auto& input = platform::engine::Engine::Current().input();
    // Escape goes by the actions, not the buttons: it confirms when only the first action is set
    // and does nothing when both are. It does not wait for BindButtons, so it also works during
    // the entrance.
    if (input.GetKeyDown(platform::engine::KeyCode::Escape) && button1Action && !button2Action) OnConfirmClick();
}

void PromptBoxPanel::OnConfirmClick() { Press(button1Action); }

void PromptBoxPanel::OnCancelClick() { Press(button2Action); }

void PromptBoxPanel::Press(const Action& action) {
    // Once closing, presses do nothing: an action cannot run twice during the fade-out.
    if (isClosed) return;
    if (action) {
        Action run = action;  // the action may replace the box's actions
        // The box still counts as open while its action runs, so an Open made from inside the
        // action returns null.
        run();
    }
    // With autoDestroy off the box stays after a press, and its actions can run again, until Close
    // or DestroyThis is called.
    if (autoDestroy) DestroyThis();
}
