#pragma once
#include <cstdint>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"

namespace platform::uikit {
class Text;
}

// A label showing a 64-bit number that counts to a new value over a fixed time.
class NumberChange : public platform::engine::Component {
public:
    int64_t mDefaultNumber = 0;
    float mChangeTime = 1;
    platform::engine::Ref<platform::uikit::Text> mText;

    // Editor-set; the label and the counting state are run-time.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("mDefaultNumber", &NumberChange::mDefaultNumber, Template);
        d.Field("mChangeTime", &NumberChange::mChangeTime, Template);
    }

    int64_t mNumber = 0;
    int64_t mInitValue = 0;
    int64_t mTargetValue = 0;
    int64_t mChangeValue = 0;
    float mTime = 0;

    // Shows `number` at once.
    void InitTextNumber(int64_t number);
    // Counts from the shown value to `target`.
    void SetTextNumber(int64_t target);

    void Awake() override;
    void Update() override;

private:
    void Show();
};
