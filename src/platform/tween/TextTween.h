#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/tween/Tween.h"

namespace platform::tween {

// Reveals a text from empty to its end value, character by character (code points). With
// richText, tags ("<...>") are not characters: a tag is written whole as soon as the text
// reaches it, and the tags after the revealed part are kept, so closing tags stay paired.
class TextTween : public Tween {
public:
    using Setter = std::function<void(const std::string&)>;
    TextTween(Setter set, std::string endValue, float duration, bool richText);

    // Made and added to the current engine's manager; starts next frame.
    static std::shared_ptr<TextTween> To(Setter set, std::string endValue, float duration, bool richText);

    const std::string& endValue() const { return end_; }
    // The text shown with `count` characters revealed.
    std::string Revealed(size_t count) const;
    size_t characterCount() const { return characters_; }

protected:
    void Apply(float eased, float raw) override;

private:
    struct Piece {
        std::string text;
        bool isTag;
    };
    void Split();

    Setter set_;
    std::string end_;
    bool richText_;
    std::vector<Piece> pieces_;  // one per character or tag, in order
    size_t characters_ = 0;
    size_t shown_ = static_cast<size_t>(-1);
};

}  // namespace platform::tween
