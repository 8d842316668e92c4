#pragma once

// The template entries of the guide masks and their show item: GuideMaskItem, EventPermeate,
// GuideShowItem, MaskController, CircleMask, RectMask.
struct GuideComponentTypes {
    static void Register();
};
