#include "ui/text/SpacingPro.h"

#include <algorithm>
#include <regex>

#include "platform/engine/io/Utf8.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/uikit/Text.h"
#include "platform/uikit/VertexHelper.h"

namespace TextPro {

using platform::uikit::Text;
using platform::uikit::TextAnchor;
using platform::uikit::UIVertex;

namespace {

float AlignmentFactor(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter: return 0.5f;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight: return 1.0f;
        default: return 0.0f;
    }
}

// The label's quads, addressed by character index of its text.
class CharacterQuads {
public:
    CharacterQuads(const Text::Layout& layout, std::vector<UIVertex>& verts) : layout_(layout), verts_(verts) {}
    // Moves the quad of character c right by dx; false when c has no quad left in the mesh
    // (cut by the box, or past the end), which ends the effect.
    bool Move(int c, float dx) {
        if (c < 0 || c >= layout_.characterCountVisible || c >= static_cast<int>(layout_.characterQuads.size()))
            return false;
        const int quad = layout_.characterQuads[static_cast<size_t>(c)];
        if (quad < 0) return true;  // a space, tag or line feed: nothing drawn to move
        if (6 * static_cast<size_t>(quad) + 5 >= verts_.size()) return false;
        for (size_t i = 6 * static_cast<size_t>(quad); i < 6 * static_cast<size_t>(quad) + 6; ++i)
            verts_[i].position.x += dx;
        return true;
    }

private:
    const Text::Layout& layout_;
    std::vector<UIVertex>& verts_;
};

}  // namespace

void SpacingPro::Setoffset(float v) {
    if (v == offset_) return;
    offset_ = v;
    SetGraphicDirty();
}

std::vector<SpacingPro::TagMatch> SpacingPro::GetRegexMatchedTags(const std::u32string& text, int& lengthWithoutTags) {
    static const std::regex tags(REGEX_TAGS);
    // The pattern is ASCII; match over UTF-8 and count characters back from byte offsets.
    std::string utf8;
    std::vector<int> charAt;  // byte offset -> character index
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t before = utf8.size();
        platform::engine::Utf8::Append(utf8, text[i]);
        charAt.insert(charAt.end(), utf8.size() - before, static_cast<int>(i));
    }
    charAt.push_back(static_cast<int>(text.size()));
    std::vector<TagMatch> matches;
    int tagLength = 0;
    for (auto it = std::sregex_iterator(utf8.begin(), utf8.end(), tags); it != std::sregex_iterator(); ++it) {
        const auto from = static_cast<size_t>(it->position(0));
        const int start = charAt[from], end = charAt[from + static_cast<size_t>(it->length(0))];
        matches.push_back(TagMatch{start, end - start});
        tagLength += end - start;
    }
    lengthWithoutTags = static_cast<int>(text.size()) - tagLength;
    return matches;
}

void SpacingPro::ModifyMesh(platform::uikit::VertexHelper& vh) {
    if (!IsActive()) return;
    const Text* label = sceneObject()->GetComponent<Text>();
    if (!label) return;
    auto& verts = TakeStream(vh);
    const Text::Layout& layout = label->layout();
    const std::u32string chars = label->Characters();
    const bool rich = label->supportRichText();
    const float s = offset_ * static_cast<float>(label->fontSize()) / 100.0f;
    const float a = AlignmentFactor(label->alignment());
    CharacterQuads quads(layout, verts);
    int c = 0;  // character index over the whole text
    // Shifts the characters of one line; false once the mesh has no more quads to move.
    auto shiftLine = [&](const std::u32string& laidOut) {
        std::u32string line = laidOut;
        int L = static_cast<int>(line.size());
        const int remaining = std::max(0, layout.characterCountVisible - c);
        if (remaining < L) {
            line = line.substr(0, static_cast<size_t>(remaining)) + U" ";
            L = remaining + 1;
        }
        std::vector<TagMatch> matches;
        if (rich) matches = GetRegexMatchedTags(line, L);
        const int f = !laidOut.empty() && (laidOut.back() == U' ' || laidOut.back() == U'\n') ? 1 : 0;
        const float lineShift = a * s * static_cast<float>(L - 1 - f);
        size_t nextMatch = 0;
        for (int p = 0, g = 0; p < static_cast<int>(line.size()); ++p, ++c, ++g) {
            if (nextMatch < matches.size() && matches[nextMatch].index == p) {
                const int skip = matches[nextMatch++].length - 1;  // a tag takes no visible place
                p += skip;
                c += skip;
                g -= 1;
            }
            if (!quads.Move(c, s * static_cast<float>(g) - lineShift)) return false;
        }
        return true;
    };
    const auto& starts = layout.lineStarts;
    const int total = static_cast<int>(chars.size());
    for (size_t k = 0; k < starts.size(); ++k) {
        const int from = std::clamp(starts[k], 0, total);
        const int to = k + 1 < starts.size() ? std::clamp(starts[k + 1], from, total) : total;
        if (!shiftLine(chars.substr(static_cast<size_t>(from), static_cast<size_t>(to - from)))) break;
    }
    GiveBack(vh);
}

}  // namespace TextPro
