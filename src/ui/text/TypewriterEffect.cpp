/*
 * Reveals a text on a label by means of a linear tween that feeds it growing pieces. Play replaces
 * a running tween and keeps the text and callback; completion leads to OnRevealed, and Stop forces
 * that completion. The label is looked up on first use and then kept.
 */
#include "ui/text/TypewriterEffect.h"

#include <limits>

#include "platform/engine/io/Utf8.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/tween/TextTween.h"
#include "platform/uikit/Text.h"

using platform::tween::TextTween;

namespace {
// 30 units at 10 a second take 3 seconds. Empty text is tested first, so it takes no time even at
// speed 0.
float RevealSeconds(const std::string& text, float textPerSecond) {
    const size_t units = platform::engine::Utf8::Utf16Length(text);
    if (units == 0) return 0;
    if (textPerSecond == 0) return std::numeric_limits<float>::infinity();
    return static_cast<float>(units) / textPerSecond;
}
}  // namespace

platform::uikit::Text* TypewriterEffect::Label() {
    if (!textComponent) textComponent = sceneObject()->GetComponent<platform::uikit::Text>();
    return textComponent.Get();
}

void TypewriterEffect::SetLabel(const std::string& text) {
    if (platform::uikit::Text* label = Label()) label->SetText(text);
}

bool TypewriterEffect::IsPlaying() const { return tweener && tweener->IsActive(); }

void TypewriterEffect::Play(const std::string& text, float textPerSecond, Delegate<> callback) {
    content = text;
    endCallback = std::move(callback);
    SetLabel("");
    if (IsPlaying()) {
        // Moved out before Kill, so the member no longer holds the old tween while it ends.
        auto previous = std::move(tweener);
        previous->Kill(false);
        SetLabel("");
    }
    // The tween's callbacks hold a Ref and test it, as the component may be gone when they run.
    platform::engine::Ref<TypewriterEffect> self(this);
    tweener = TextTween::To(
        [self](const std::string& shown) {
            if (self) self->SetLabel(shown);
        },
        content, RevealSeconds(content, textPerSecond), true);
    tweener->SetEase(platform::tween::Ease::Linear);
    tweener->SetTarget(this);
    tweener->OnComplete([self] {
        if (self) self->OnRevealed();
    });
}

void TypewriterEffect::OnRevealed() {
    // Taken out and cleared before the call, so it runs once and may itself call Play without its
    // new callback being wiped.
    Delegate<> callback = std::move(endCallback);
    endCallback = nullptr;
    if (callback) callback();
}

void TypewriterEffect::Stop() {
    if (!IsPlaying()) return;
    auto running = std::move(tweener);
    running->Kill(true);
    SetLabel(content);
}

void TypewriterEffect::OnDestroy() {
    if (auto running = std::move(tweener)) running->Kill(false);
}
