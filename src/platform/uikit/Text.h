#pragma once
#include <string>
#include <vector>

#include "platform/engine/templates/FieldUse.h"
#include "platform/uikit/Font.h"
#include "platform/uikit/MaskableGraphic.h"

namespace platform::uikit {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// A text label: one quad per visible character, laid out with a fixed-advance font.
// Rich-text tags (<color=..>, <b>, ...) are not drawn when supportRichText is on; spaces
// and line feeds take their place but draw nothing. A glyph's six stream vertices are its
// top-left, top-right, bottom-right, bottom-right, bottom-left and top-left corners.
class Text : public MaskableGraphic {
public:
    // The layout of the last mesh build, indexed by character of the text (code points;
    // tags and line feeds included).
    struct Layout {
        // Where each laid-out line starts; a line runs to the start of the next one.
        std::vector<int> lineStarts;
        // The characters of the lines that fit in the rect.
        int characterCountVisible = 0;
        // Per character: its quad in the mesh, or -1 when it draws none.
        std::vector<int> characterQuads;
    };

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
    // The font is set by code; copies share it.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        MaskableGraphic::DescribeFields(d);
        d.Property("text", &Text::text, &Text::SetText, Template | Copy);
        d.Property("font", &Text::font, &Text::SetFont, Copy);
        d.Property("fontSize", &Text::fontSize, &Text::SetFontSize, Template | Copy);
        d.Property("alignment", &Text::alignment, &Text::SetAlignment, Template | Copy);
        d.Property("supportRichText", &Text::supportRichText, &Text::SetSupportRichText, Template | Copy);
        d.Property("lineSpacing", &Text::lineSpacing, &Text::SetLineSpacing, Template | Copy);
        d.Property("horizontalOverflow", &Text::horizontalOverflow, &Text::SetHorizontalOverflow, Template | Copy);
        d.Property("verticalOverflow", &Text::verticalOverflow, &Text::SetVerticalOverflow, Template | Copy);
    }

    std::u32string VisibleCharacters() const;
    // Lines after wrapping to the rect width (HorizontalWrapMode::Wrap).
    std::vector<std::u32string> Lines() const;
    // The text decoded to code points, tags included.
    std::u32string Characters() const;
    // The layout of the last mesh build (what the current vertices were built from once
    // they are not dirty; mesh modifiers see the one of the build they take part in).
    const Layout& layout() const { return layout_; }
    float preferredWidth() const override;
    float preferredHeight() const override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    struct Line {
        int start = 0;             // first character of the text in this line
        std::vector<int> visible;  // its drawn characters (tags and line feeds left out)
    };
    std::vector<Line> LayOut(const std::u32string& chars) const;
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
    Layout layout_;
};

}  // namespace platform::uikit
