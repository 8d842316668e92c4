#pragma once
#include <string>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"
#include "platform/uikit/InputField.h"
#include "platform/uikit/UIEvent.h"

// Beside an input field: measures its text by display width (a character outside 7-bit
// counts 2), cuts an over-long text back to the field's character limit when autoTrim is on,
// and reports every change of the measure.
class TextInputLengthEx : public platform::engine::Component {
public:
    // Listeners take the new measured length.
    class OnChangeEvent : public platform::uikit::UIEvent<int> {};

    platform::engine::Ref<platform::uikit::InputField> m_input;
    int m_length = 0;
    bool autoTrim = false;

    // Set in the template; the field and the length are found and measured at run time.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("autoTrim", &TextInputLengthEx::autoTrim, Template);
    }

    OnChangeEvent& onLengthChanged() { return m_OnLengthChanged; }
    void SetonLengthChanged(OnChangeEvent event) { m_OnLengthChanged = std::move(event); }
    int GetLength() const { return m_length; }
    void OnValueChanged(const std::string& text);

    void Awake() override;
    void OnDestroy() override;

private:
    OnChangeEvent m_OnLengthChanged;
    int valueChangedListener_ = 0;
};
