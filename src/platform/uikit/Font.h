#pragma once
#include <memory>
#include <string>

namespace platform::uikit {

// A font whose every character advances by the same fraction of the font size.
class Font {
public:
    Font() = default;
    explicit Font(std::string fontName, float glyphAdvance = 0.5f, float lineSpacing = 1.2f)
        : name(std::move(fontName)), advance(glyphAdvance), lineHeight(lineSpacing) {}
    std::string name = "Default";
    float advance = 0.5f;     // character width ÷ font size
    float lineHeight = 1.2f;  // line height ÷ font size
    static std::shared_ptr<Font> Default();
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace platform::uikit
