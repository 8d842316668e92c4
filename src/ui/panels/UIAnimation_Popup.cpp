/*
 * Plays a pop-up's entrance and exit on two children of its object, found by position: child 0 is
 * the backdrop, which only fades, and child 1 the body, which scales and fades. The end of the
 * body's scale tween alone reports completion. Both directions share running_ and callback, so
 * starting one stops the other.
 */
#include "ui/panels/UIAnimation_Popup.h"

#include "platform/engine/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/uikit/CanvasGroup.h"
#include "platform/uikit/RawImage.h"
#include "ui/panels/UIAnimationCurve.h"

namespace KDV::UI {

using platform::engine::SceneObject;
using platform::tween::Tweens;

namespace {
SceneObject* ChildAt(SceneObject& obj, int index) {
    // Only the upper bound is tested, so index must not be negative; a missing child gives null.
    const auto& children = obj.transform().children();
    return index < static_cast<int>(children.size()) ? children[index]->sceneObject() : nullptr;
}

platform::uikit::CanvasGroup* GroupOf(SceneObject* obj) {
    auto* group = obj->GetComponent<platform::uikit::CanvasGroup>();
    return group ? group : obj->AddComponent<platform::uikit::CanvasGroup>();
}
}  // namespace

void UIAnimation_Popup::KillRunning() {
    // The list is emptied before the kills, so code reached from a kill finds no old tweens in it.
    auto running = std::move(running_);
    running_.clear();
    for (auto& t : running)
        if (t && t->IsActive()) t->Kill(false);
}

void UIAnimation_Popup::OnCallback() {
    if (callback) {
        // Taken out before the call, so it runs once and may itself start an animation that sets a
        // new callback.
        auto cb = std::move(callback);
        callback = nullptr;
        cb();
    }
}

void UIAnimation_Popup::DoEnterAnimation(Callback cb) {
    KillRunning();
    callback = std::move(cb);
    SceneObject& obj = *sceneObject();
    if (SceneObject* backdrop = ChildAt(obj, 0)) {
        if (auto* image = backdrop->GetComponent<platform::uikit::RawImage>()) {
            auto c = image->color();
            c.a = 0;
            image->SetColor(c);
            running_.push_back(Tweens::Fade(image, 1.0f, blurAnimTime));
        }
    }
    SceneObject* body = ChildAt(obj, 1);
    if (!body) {
        OnCallback();
        return;
    }
    body->transform().SetLocalScale({0.8f, 0.8f, 0.8f});
    auto scale = Tweens::Scale(&body->transform(), 1.0f, animationTime);
    // With the default curve the body overshoots: at 70% of the time the curve is 1.05, so the
    // scale is 0.8 + 0.2 x 1.05 = 1.01 before it settles at 1.
    scale->SetUpdate(true).SetEase(UIAnimationCurve::Instance()->popupPanel_Enter);
    scale->OnComplete([this] { OnCallback(); });
    running_.push_back(scale);
    auto* group = GroupOf(body);
    group->SetAlpha(0);
    running_.push_back(Tweens::Fade(group, 1.0f, animationTime));
}

void UIAnimation_Popup::DoExitAnimation(Callback cb) {
    // The entering tweens stop here, so their end does not run the exit's callback.
    KillRunning();
    // Replaces a pending entrance callback, which is then never called.
    callback = std::move(cb);
    SceneObject& obj = *sceneObject();
    if (SceneObject* backdrop = ChildAt(obj, 0))
        if (auto* image = backdrop->GetComponent<platform::uikit::RawImage>())
            running_.push_back(Tweens::Fade(image, 0.0f, animCloseTime));
    SceneObject* body = ChildAt(obj, 1);
    if (!body) {
        OnCallback();
        return;
    }
    auto scale = Tweens::Scale(&body->transform(), 0.8f, animCloseTime);
    scale->SetUpdate(true).SetEase(UIAnimationCurve::Instance()->popupPanel_Exit);
    scale->OnComplete([this] { OnCallback(); });
    running_.push_back(scale);
    running_.push_back(Tweens::Fade(GroupOf(body), 0.0f, animCloseTime));
}

}  // namespace KDV::UI
