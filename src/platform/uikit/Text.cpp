/*
 * Lays text out in character cells of equal width and builds one quad for each drawn character.
 * Setters mark the vertices dirty; OnPopulateMesh then decodes the text, lets LayOut split it into
 * lines, places those by the alignment and records the outcome in layout_. Lines hold indices into
 * the decoded text with its tags still in place, so each quad can be traced back to its character.
 * The preferred sizes use the same cells but need no mesh.
 */
#include "platform/uikit/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/engine/io/Utf8.h"
#include "platform/uikit/RectTransform.h"
#include "platform/uikit/VertexHelper.h"

namespace platform::uikit {

namespace {

// Gives one entry per code point, so later indices count characters and not bytes.
std::u32string DecodeUtf8(const std::string& s) {
    std::u32string out;
    for (const platform::engine::Utf8::CodePoint& point : platform::engine::Utf8::Decode(s)) out.push_back(point.value);
    return out;
}

// Rich-text tags the toolkit understands; other '<' text is drawn as it is.
bool IsRichTag(const std::u32string& body) {
    // Reduces the body to its bare name: "/color" and "color=red" both become "color". The
    // comparison is case-sensitive.
    std::u32string name = body;
    if (!name.empty() && name[0] == U'/') name.erase(0, 1);
    const auto cut = name.find_first_of(U"= ");
    if (cut != std::u32string::npos) name.resize(cut);
    for (const char32_t* tag : {U"b", U"i", U"color", U"size", U"material", U"quad"})
        if (name == tag) return true;
    return false;
}

// Per character: whether it belongs to a rich-text tag.
std::vector<bool> TagCharacters(const std::u32string& in) {
    std::vector<bool> tag(in.size(), false);
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] != U'<') continue;
        const size_t close = in.find(U'>', i);
        // A '<' that opens no known tag is skipped alone, and the search goes on with the next
        // character: in "<x<b>" the first is drawn and "<b>" is still found.
        if (close == std::u32string::npos || !IsRichTag(in.substr(i + 1, close - i - 1))) continue;
        std::fill(tag.begin() + static_cast<std::ptrdiff_t>(i), tag.begin() + static_cast<std::ptrdiff_t>(close) + 1,
                  true);
        i = close;
    }
    return tag;
}

}  // namespace

void Text::SetText(const std::string& t) {
    if (t == text_) return;
    text_ = t;
    SetVerticesDirty();
}
void Text::SetFont(FontPtr f) {
    font_ = std::move(f);
    SetVerticesDirty();
}
void Text::SetFontSize(int s) {
    // Negative sizes become 0, which makes the cells zero-sized and turns wrapping off in LayOut.
    fontSize_ = std::max(0, s);
    SetVerticesDirty();
}
void Text::SetAlignment(TextAnchor a) {
    alignment_ = a;
    SetVerticesDirty();
}
void Text::SetSupportRichText(bool v) {
    supportRichText_ = v;
    SetVerticesDirty();
}
void Text::SetHorizontalOverflow(HorizontalWrapMode m) {
    horizontalOverflow_ = m;
    SetVerticesDirty();
}
void Text::SetVerticalOverflow(VerticalWrapMode m) {
    verticalOverflow_ = m;
    SetVerticesDirty();
}
void Text::SetLineSpacing(float v) {
    lineSpacing_ = v;
    SetVerticesDirty();
}

float Text::CharWidth() const { return static_cast<float>(fontSize_) * (font_ ? font_ : Font::Default())->advance; }
float Text::LineHeight() const {
    return static_cast<float>(fontSize_) * (font_ ? font_ : Font::Default())->lineHeight * lineSpacing_;
}

std::u32string Text::Characters() const { return DecodeUtf8(text_); }

std::u32string Text::VisibleCharacters() const {
    const std::u32string chars = Characters();
    if (!supportRichText_) return chars;
    const auto tag = TagCharacters(chars);
    std::u32string out;
    for (size_t i = 0; i < chars.size(); ++i)
        if (!tag[i]) out.push_back(chars[i]);
    return out;
}

std::vector<Text::Line> Text::LayOut(const std::u32string& chars) const {
    const auto tag = supportRichText_ ? TagCharacters(chars) : std::vector<bool>(chars.size(), false);
    const RectTransform* rt = rectTransform();
    const float width = rt ? rt->rect().width : 0;
    const float cw = CharWidth();
    // Without a usable width or cell size there is nothing to divide, so lines break only at
    // newlines.
    const bool wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap && width > 0 && cw > 0;
    // The small addition stops rounding from losing a cell: 99.9995 / 10 still gives 10. The
    // minimum of 1 matters because LayOut breaks when a line's count equals perLine; with 0, only
    // an empty line would match and the text would not wrap.
    const size_t perLine = wrap ? std::max<size_t>(1, static_cast<size_t>(std::floor(width / cw + 1e-4f))) : SIZE_MAX;
    std::vector<Line> lines(1);
    for (size_t i = 0; i < chars.size(); ++i) {
        if (tag[i]) continue;
        if (chars[i] == U'\n') {
            // The new line starts after the newline, which belongs to no line's visible
            // characters. A newline at the end of the text therefore leaves an empty last line
            // that still counts in the height.
            lines.push_back(Line{static_cast<int>(i) + 1, {}});
            continue;
        }
        // A wrapped line starts at its first drawn character; tags before it stay behind.
        if (lines.back().visible.size() == perLine) lines.push_back(Line{static_cast<int>(i), {}});
        lines.back().visible.push_back(static_cast<int>(i));
    }
    return lines;
}

std::vector<std::u32string> Text::Lines() const {
    const std::u32string chars = Characters();
    std::vector<std::u32string> out;
    for (const auto& line : LayOut(chars)) {
        std::u32string& s = out.emplace_back();
        for (int i : line.visible) s.push_back(chars[static_cast<size_t>(i)]);
    }
    return out;
}

// Takes the longest run between newlines and ignores wrapping, so the result does not depend on
// the current rect.
float Text::preferredWidth() const {
    size_t longest = 0, current = 0;
    for (char32_t c : VisibleCharacters()) {
        current = c == U'\n' ? 0 : current + 1;
        longest = std::max(longest, current);
    }
    return static_cast<float>(longest) * CharWidth();
}

// Unlike the preferred width, this counts wrapped lines and so depends on the rect's current
// width.
float Text::preferredHeight() const { return static_cast<float>(Lines().size()) * LineHeight(); }

void Text::OnPopulateMesh(VertexHelper& vh) {
    // Reset before the early return, so empty text leaves no layout from an earlier mesh.
    layout_ = Layout{};
    const RectTransform* rt = rectTransform();
    if (!rt || text_.empty()) return;
    const Rect r = rt->rect();
    const std::u32string chars = Characters();
    const auto lines = LayOut(chars);
    // -1 stays for characters without a quad: tags, newlines, spaces and those in lines cut off
    // below.
    layout_.characterQuads.assign(chars.size(), -1);
    for (const auto& line : lines) layout_.lineStarts.push_back(line.start);
    const float cw = CharWidth(), lh = LineHeight();
    // Relies on the anchors being numbered row by row, three to a row: 5 gives column 2 and row 1,
    // right-aligned in the middle.
    const int column = static_cast<int>(alignment_) % 3, row = static_cast<int>(alignment_) / 3;
    size_t lineCount = lines.size();
    // Only whole lines are kept: a height of 50 with lines of 20 leaves 2.
    if (verticalOverflow_ == VerticalWrapMode::Truncate && lh > 0)
        lineCount = std::min(lineCount, static_cast<size_t>(std::floor(r.height / lh + 1e-4f)));
    // The first dropped line's start is the count of characters before it, tags and newlines
    // included.
    layout_.characterCountVisible = lineCount < lines.size() ? lines[lineCount].start : static_cast<int>(chars.size());
    const float blockHeight = static_cast<float>(lineCount) * lh;
    // Only the kept lines are aligned. For the middle row, a block of 40 in a rect from -50 to 50
    // starts at -50 + 140 * 0.5 = 20 and ends at -20.
    const float top = row == 0   ? r.yMax()
                      : row == 1 ? r.yMin() + (r.height + blockHeight) * 0.5f
                                 : r.yMin() + blockHeight;
    const auto c = engine::Color32::From(color());
    int quad = 0;
    for (size_t li = 0; li < lineCount; ++li) {
        const auto& visible = lines[li].visible;
        const float lineWidth = static_cast<float>(visible.size()) * cw;
        const float left = column == 0   ? r.xMin()
                           : column == 1 ? r.xMin() + (r.width - lineWidth) * 0.5f
                                         : r.xMax() - lineWidth;
        const float y1 = top - static_cast<float>(li) * lh, y0 = y1 - lh;
        for (size_t ci = 0; ci < visible.size(); ++ci) {
            const auto index = static_cast<size_t>(visible[ci]);
            // A space gets no quad but keeps its cell, since x comes from ci and not from the
            // number of quads.
            if (chars[index] == U' ') continue;
            const float x0 = left + static_cast<float>(ci) * cw, x1 = x0 + cw;
            // Corners from the top-left clockwise, so the stream reads TL, TR, BR, BR, BL, TL.
            vh.AddUIVertexQuad({UIVertex{.position = {x0, y1, 0}, .color = c, .uv0 = {0, 1}},
                                UIVertex{.position = {x1, y1, 0}, .color = c, .uv0 = {1, 1}},
                                UIVertex{.position = {x1, y0, 0}, .color = c, .uv0 = {1, 0}},
                                UIVertex{.position = {x0, y0, 0}, .color = c, .uv0 = {0, 0}}});
            // Quads are numbered in the order they are added, so the number is the quad's place
            // among those this call adds.
            layout_.characterQuads[index] = quad++;
        }
    }
}

}  // namespace platform::uikit
