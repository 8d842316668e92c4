/*
 * Checks the screen orientation every frame and shifts the listed edge elements when it turns to a
 * landscape side not yet applied. curScreenOrientation remembers the side last applied, so a shift
 * happens once per turn and the next turn can undo it. The offset is static and shared by all
 * instances, while the lists and the remembered side belong to each one.
 */
#include "ui/layout/NotchFit.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/uikit/RectTransform.h"

namespace KDV::UI {

using platform::engine::ScreenOrientation;
using platform::uikit::RectTransform;

void NotchFit::Add(std::vector<ElementRef>& list, RectTransform* element) {
    if (std::find(list.begin(), list.end(), ElementRef(element)) == list.end()) list.emplace_back(element);
}

void NotchFit::Remove(std::vector<ElementRef>& list, RectTransform* element) {
    auto it = std::find(list.begin(), list.end(), ElementRef(element));
    if (it != list.end()) list.erase(it);
}

void NotchFit::AddLeftElement(RectTransform* element) { Add(leftElements, element); }
void NotchFit::RemoveLeftElement(RectTransform* element) { Remove(leftElements, element); }
void NotchFit::AddRightElement(RectTransform* element) { Add(rightElements, element); }
void NotchFit::RemoveRightElement(RectTransform* element) { Remove(rightElements, element); }

void NotchFit::Update() { SetNotchFit(); }

void NotchFit::SetNotchFit() {
    InitNotchFitHeight();
    DoNotchFit();
}

// Only raises the flag; the offset is not worked out here.
void NotchFit::InitNotchFitHeight() { isInitialized = true; }

void NotchFit::Shift(const std::vector<ElementRef>& list, platform::engine::Vector2 delta) {
    for (const auto& element : list)
        if (RectTransform* rt = element.Get()) rt->SetAnchoredPosition(rt->anchoredPosition() + delta);
}

void NotchFit::DoNotchFit() {
    // Returns before the side is remembered, so an offset set later still takes effect on the next
    // update.
    if (notchFitOffset == platform::engine::Vector2{0, 0}) return;
    const ScreenOrientation screen = platform::engine::Engine::Current().screen().orientation;
    // With an offset of (80, 0), going from portrait to landscape left moves the left elements by
    // +80. Turning to landscape right then moves the right ones by -80 and the left ones back by
    // -80. A return to portrait matches neither branch, so the shifts stay.
    if (screen == ScreenOrientation::LandscapeLeft && curScreenOrientation != ScreenOrientation::LandscapeLeft) {
        Shift(leftElements, notchFitOffset);
        if (curScreenOrientation == ScreenOrientation::LandscapeRight) Shift(rightElements, notchFitOffset);
        curScreenOrientation = ScreenOrientation::LandscapeLeft;
    } else if (screen == ScreenOrientation::LandscapeRight &&
               curScreenOrientation != ScreenOrientation::LandscapeRight) {
        Shift(rightElements, -notchFitOffset);
        if (curScreenOrientation == ScreenOrientation::LandscapeLeft) Shift(leftElements, -notchFitOffset);
        curScreenOrientation = ScreenOrientation::LandscapeRight;
    }
}

// Clears the static state only; existing instances keep their lists and remembered side.
void NotchFit::ResetForTests() {
    notchFitOffset = {0, 0};
    isInitialized = false;
}

}  // namespace KDV::UI
