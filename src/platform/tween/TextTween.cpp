/*
 * Cuts the end text into characters and tags once, at construction, then turns progress into a
 * number of visible characters. Apply calls the setter only when that number changes, with the
 * text Revealed puts together from the pieces.
 */
#include "platform/tween/TextTween.h"

#include <cmath>

#include "platform/engine/io/Utf8.h"
#include "platform/tween/TweenManager.h"

namespace platform::tween {

TextTween::TextTween(Setter set, std::string endValue, float duration, bool richText)
    : Tween(duration), set_(std::move(set)), end_(std::move(endValue)), richText_(richText) {
    // Needs end_ and richText_ in place. It appends to pieces_ and characters_ without clearing
    // them, so it must run once only.
    Split();
}

std::shared_ptr<TextTween> TextTween::To(Setter set, std::string endValue, float duration, bool richText) {
    auto t = std::make_shared<TextTween>(std::move(set), std::move(endValue), duration, richText);
    TweenManager::Instance().Add(t);
    return t;
}

void TextTween::Split() {
    for (size_t i = 0; i < end_.size();) {
        if (richText_ && end_[i] == '<') {
            const size_t close = end_.find('>', i + 1);
            const size_t nextOpen = end_.find('<', i + 1);
            // A '<' opens a tag only if a '>' comes before the next '<'. In "a<b<i>" the first '<'
            // is an ordinary character and "<i>" is a tag.
            if (close != std::string::npos && (nextOpen == std::string::npos || nextOpen > close)) {
                pieces_.push_back({end_.substr(i, close - i + 1), true});
                i = close + 1;
                continue;
            }
        }
        const size_t len = platform::engine::Utf8::Next(end_, i).length;
        pieces_.push_back({end_.substr(i, len), false});
        ++characters_;
        i += len;
    }
}

// Tags are written whatever the count: "<b>Hi</b>" with count 1 gives "<b>H</b>".
std::string TextTween::Revealed(size_t count) const {
    std::string out;
    size_t seen = 0;
    for (const Piece& p : pieces_) {
        if (p.isTag) {
            out += p.text;
        } else if (seen < count) {
            out += p.text;
            ++seen;
        }
    }
    return out;
}

void TextTween::Apply(float eased, float raw) {
    size_t count = characters_;
    // Rounds down, so 5 characters at eased 0.5 show 2. At raw 1 the full count is used whatever
    // the ease returns, and a negative eased value is caught before the cast to an unsigned type.
    if (raw < 1)
        count = eased <= 0
                    ? 0
                    : static_cast<size_t>(std::floor(static_cast<double>(eased) * static_cast<double>(characters_)));
    const size_t clamped = count > characters_ ? characters_ : count;
    // shown_ starts at the largest size_t, so the first step reaches the setter even with a count
    // of 0 and clears the old text.
    if (clamped == shown_) return;
    shown_ = clamped;
    if (set_) set_(Revealed(clamped));
}

}  // namespace platform::tween
