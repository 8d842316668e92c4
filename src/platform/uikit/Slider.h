#pragma once
#include "platform/engine/scene/Component.h"
#include "platform/engine/templates/FieldUse.h"
#include "platform/uikit/UIEvent.h"

namespace platform::uikit {

// A value between a minimum and a maximum; listeners hear each change of it.
class Slider : public engine::Component {
public:
    UIEvent<float> onValueChanged;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;

    float value() const { return value_; }
    // Clamped to the range (rounded with wholeNumbers); listeners run when it changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // The value as a fraction of the range, 0..1.
    float normalizedValue() const;

    // The range comes before the value, which is clamped to it. Copied by the toolkit's own copier.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("minValue", &Slider::minValue, Template | Copy);
        d.Field("maxValue", &Slider::maxValue, Template | Copy);
        d.Field("wholeNumbers", &Slider::wholeNumbers, Template | Copy);
        d.Property("value", &Slider::value, &Slider::SetValueWithoutNotify, Template | Copy);
    }

private:
    float Clamp(float v) const;
    float value_ = 0;
};

}  // namespace platform::uikit
