#pragma once
#include <memory>
#include <string>

#include "core/events/Delegate.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"

namespace platform::tween {
class TextTween;
}
namespace platform::uikit {
class Text;
}

// A label that reveals a text character by character; rich-text tags appear whole.
class TypewriterEffect : public platform::engine::Component {
public:
    std::string content;
    Delegate<> endCallback;
    std::shared_ptr<platform::tween::TextTween> tweener;
    platform::engine::Ref<platform::uikit::Text> textComponent;

    // All run-time state: Play sets the text and the callback.
    template <class D>
    static void DescribeFields(D&) {}

    // Reveals `content` at `textPerSecond` UTF-16 units a second; a reveal still running is
    // dropped without its end callback. 0 characters a second never advances.
    void Play(const std::string& content, float textPerSecond, Delegate<> endCallback);
    // Finishes a running reveal at once: the whole text shows and the end callback runs.
    void Stop();

    void OnDestroy() override;

private:
    platform::uikit::Text* Label();
    void SetLabel(const std::string& text);
    bool IsPlaying() const;
    void OnRevealed();
};
