#pragma once
#include <string>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"
#include "platform/uikit/Slider.h"
#include "platform/uikit/Text.h"

// Debug option: the target frame rate, from a slider.
class Option_TargetFrameRate : public platform::engine::Component {
public:
    platform::engine::Ref<platform::uikit::Text> currentRate;
    platform::engine::Ref<platform::uikit::Slider> slider;

    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("currentRate", &Option_TargetFrameRate::currentRate, Template | Copy);
        d.Field("slider", &Option_TargetFrameRate::slider, Template | Copy);
    }

    void Start() override;
    void OnEnable() override;
    void OnValueChanged(float value);
    // The value with no decimals, halves away from zero.
    static std::string FormatF0(float value);
};
