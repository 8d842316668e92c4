#pragma once
#include <string>
#include <vector>

#include "platform/engine/templates/FieldUse.h"
#include "platform/uikit/BaseMeshEffect.h"

namespace TextPro {

// Extra letter spacing for a text label, in hundredths of the font size. Left-aligned lines
// stay anchored at their first character, right-aligned ones at their last visible one, and
// centred ones grow to both sides; rich-text tags take no place.
class SpacingPro : public platform::uikit::BaseMeshEffect {
public:
    static constexpr const char* REGEX_TAGS =
        "<b>|</b>|<i>|</i>|<size=.*?>|</size>|<color=.*?>|</color>|<material=.*?>|</material>";

    // A tag found in a text: where it starts and how long it is, in characters.
    struct TagMatch {
        int index = 0;
        int length = 0;
    };

    float offset() const { return offset_; }
    void Setoffset(float v);

    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Property("offset", &SpacingPro::offset, &SpacingPro::Setoffset, Template | Copy);
    }

    void ModifyMesh(platform::uikit::VertexHelper& vh) override;
    // All matches of REGEX_TAGS in the text, in order; lengthWithoutTags = the text's length
    // minus the matches' lengths.
    static std::vector<TagMatch> GetRegexMatchedTags(const std::u32string& text, int& lengthWithoutTags);

private:
    float offset_ = 0;
};

}  // namespace TextPro
