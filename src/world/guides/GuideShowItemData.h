#pragma once
#include "platform/engine/math/MathTypes.h"
#include "world/guides/CursorDirection.h"
#include "world/guides/GuideArrowType.h"

// What a guide mask wants its show item to display; the mask re-applies it every frame.
struct GuideShowItemData {
    static constexpr float RINGTIP_INTERVAL = 5.0f;
    static constexpr float RINGTIP_SCALE = 70.0f;

    bool showRing = false;
    bool playAnim = false;
    bool showFingerClick = false;
    bool moveFinger = false;
    // A one-frame request: the mask clears it once the tip is shown.
    bool showRingTip = false;
    platform::engine::Vector2 arrowOffset{0, 0};
    CursorDirection direction = CursorDirection::BOTTOM_LEFT;
    GuideArrowType arrowType = GuideArrowType::ELIMINATE;
};
