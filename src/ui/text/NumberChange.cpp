#include "ui/text/NumberChange.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/engine/EngineState.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/uikit/Text.h"

namespace {
// `base` moved by a whole float step, kept inside the 64-bit range.
int64_t Offset(int64_t base, float step) {
    constexpr float kTwoTo63 = 0x1p63f;
    int64_t whole = std::numeric_limits<int64_t>::max();
    if (step < -kTwoTo63) whole = std::numeric_limits<int64_t>::min();
    else if (step < kTwoTo63) whole = static_cast<int64_t>(step);
    return static_cast<int64_t>(static_cast<uint64_t>(base) + static_cast<uint64_t>(whole));
}
}  // namespace

void NumberChange::Awake() {
    mText = sceneObject()->GetComponent<platform::uikit::Text>();
    InitTextNumber(mDefaultNumber);
}

void NumberChange::Show() {
    if (platform::uikit::Text* label = mText.Get()) label->SetText(std::to_string(mNumber));
}

void NumberChange::InitTextNumber(int64_t number) {
    mNumber = number;
    mTargetValue = number;
    Show();
}

void NumberChange::SetTextNumber(int64_t target) {
    mTime = 0;
    mInitValue = mNumber;
    mTargetValue = target;
    // Wraps like the 64-bit arithmetic it stands for instead of overflowing.
    mChangeValue = static_cast<int64_t>(static_cast<uint64_t>(target) - static_cast<uint64_t>(mNumber));
}

void NumberChange::Update() {
    if (mNumber == mTargetValue) return;
    mTime += platform::engine::Time::deltaTime();
    const float progress = mTime / mChangeTime;
    if (!(progress <= 1)) {  // past the end (or no change time at all)
        mNumber = mTargetValue;
    } else {
        mNumber = Offset(mInitValue, std::trunc(progress * static_cast<float>(mChangeValue)));
    }
    Show();
}
