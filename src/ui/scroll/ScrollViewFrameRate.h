#pragma once

namespace CircularScrollView {

// The frame-rate reports of scrolling views. Each is skipped when no frame-rate governor
// exists yet: a list never creates one.
class ScrollViewFrameRate {
public:
    static void SetForceHigh(float duration);
    static void SetForce_Scrolling(bool scrolling);
    // Drag ended: scrolling off, then the high rate held for two seconds.
    static void DragEnded();
};

}  // namespace CircularScrollView
