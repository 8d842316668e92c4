#pragma once
#include <vector>

#include "platform/engine/EngineState.h"
#include "platform/engine/math/MathTypes.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"

namespace platform::uikit {
class RectTransform;
}

namespace KDV::UI {

// Shifts edge elements away from the notch in landscape. No operation sets a non-zero
// offset, so with the initial (0, 0) nothing ever moves.
class NotchFit : public platform::engine::Component {
public:
    using ElementRef = platform::engine::Ref<platform::uikit::RectTransform>;

    static inline platform::engine::Vector2 notchFitOffset{0, 0};
    static inline bool isInitialized = false;
    static platform::engine::Vector2 NotchFitOffset() { return notchFitOffset; }

    std::vector<ElementRef> leftElements;
    std::vector<ElementRef> rightElements;
    platform::engine::ScreenOrientation curScreenOrientation = platform::engine::ScreenOrientation::Portrait;

    // The edge elements are authored (added without duplicates); the orientation is runtime state.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("leftElements", &NotchFit::leftElements, Template);
        d.Field("rightElements", &NotchFit::rightElements, Template);
    }

    void AddLeftElement(platform::uikit::RectTransform* element);
    void RemoveLeftElement(platform::uikit::RectTransform* element);
    void AddRightElement(platform::uikit::RectTransform* element);
    void RemoveRightElement(platform::uikit::RectTransform* element);

    void Update() override;
    void SetNotchFit();
    void InitNotchFitHeight();
    void DoNotchFit();

    static void ResetForTests();

private:
    static void Add(std::vector<ElementRef>& list, platform::uikit::RectTransform* element);
    static void Remove(std::vector<ElementRef>& list, platform::uikit::RectTransform* element);
    static void Shift(const std::vector<ElementRef>& list, platform::engine::Vector2 delta);
};

}  // namespace KDV::UI
