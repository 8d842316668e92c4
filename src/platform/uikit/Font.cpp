/*
 * Builds the default font on first use and shares that one instance between callers.
 */
#include "platform/uikit/Font.h"

namespace platform::uikit {

std::shared_ptr<Font> Font::Default() {
    static const auto font = std::make_shared<Font>("Default");
    return font;
}

}  // namespace platform::uikit
