/*
 * Measures and cuts UTF-8 text by display width, and hands out text builders, reusing one for
 * small requests.
 */
#include "core/StringUtils.h"

#include "platform/engine/io/Utf8.h"

using platform::engine::Utf8;

namespace {
int Width(const Utf8::CodePoint& cp) { return cp.value < 0x80 ? 1 : 2 * cp.utf16Units; }
}  // namespace

int StringUtils::GetTextLength(const std::optional<std::string>& text) {
    if (!text) return 0;
    int width = 0;
    for (const auto& cp : Utf8::Decode(*text)) width += Width(cp);
    return width;
}

// A text that already fits still loses its last character, as the loop stops before it: "abc" with
// length 10 gives "ab". Missing or empty text comes back as it is.
std::optional<std::string> StringUtils::Trim(const std::optional<std::string>& text, int length) {
    if (!text || text->empty()) return text;
    const auto points = Utf8::Decode(*text);
    // Only whole characters may end a prefix, and the result is always shorter than the text.
    size_t keptBytes = 0;
    int width = 0;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        width += Width(points[i]);
        if (width > length) break;
        keptBytes = points[i].offset + points[i].length;
    }
    return text->substr(0, keptBytes);
}

std::shared_ptr<TextBuilder> StringUtils::GetStringBuilder(size_t capacity) {
    if (capacity > kSBMaxSize) return std::make_shared<TextBuilder>(capacity, capacity);
    // Every small request returns this same object, so a caller must take its text out before the
    // next request empties it.
    static const auto s_StringBuilderCache = std::make_shared<TextBuilder>(kSBMaxSize, kSBMaxSize);
    s_StringBuilderCache->Clear();
    return s_StringBuilderCache;
}
