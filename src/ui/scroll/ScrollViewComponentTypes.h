#pragma once

namespace CircularScrollView {

// Template entries of the recycling views and the scroll rect extensions, with the fields a
// panel template sets: "UICircularScrollView", "FlipPageCircularScrollView",
// "ExpandCircularScrollView", "ScrollRectExtend", "ScrollRectDynamicFPS".
class ScrollViewComponentTypes {
public:
    static void Register();
};

}  // namespace CircularScrollView
