#pragma once
#include <string>
#include <vector>

#include "platform/uikit/Font.h"
#include "platform/uikit/Graphic.h"

namespace platform::uikit {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// A text label: one quad per visible character, laid out with a fixed-advance font.
// Rich-text tags (<color=..>, <b>, ...) are not drawn when supportRichText is on.
class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void SetText(const std::string& t);
    FontPtr font() const { return font_; }
    void SetFont(FontPtr f);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int s);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    bool supportRichText() const { return supportRichText_; }
    void SetSupportRichText(bool v);
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode m);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float v);

    // The characters drawn (tags removed), in UTF-32.
    std::u32string VisibleCharacters() const;
    // Lines after wrapping to the rect width (HorizontalWrapMode::Wrap).
    std::vector<std::u32string> Lines() const;
    float preferredWidth() const override;
    float preferredHeight() const override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    float CharWidth() const;
    float LineHeight() const;

    std::string text_;
    FontPtr font_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool supportRichText_ = true;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    float lineSpacing_ = 1;
};

}  // namespace platform::uikit
