#pragma once

// The measured area of one element a dock avoids: whether it was active, its position on
// the screen through the interface camera (pixels) and its rectangle's size.
struct DockEvadeData {
    bool active = false;
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    // Whether (x, y) falls in the area grown by `offset`; never for an inactive element.
    bool IsIn(float px, float py, float offset) const {
        if (!active) return false;
        return x - width * 0.5f - offset <= px && px <= x + width * 0.5f + offset && y - height - offset * 0.5f <= py &&
               py <= y + height * 0.5f + offset;
    }
};
