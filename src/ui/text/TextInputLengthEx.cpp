#include "ui/text/TextInputLengthEx.h"

#include "core/StringUtils.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/scene/SceneObject.h"

void TextInputLengthEx::Awake() {
    auto* input = sceneObject()->GetComponent<platform::uikit::InputField>();
    if (!input) {
        platform::engine::EngineLog::Error("TextInputLengthEx: no input field on " + sceneObject()->name());
        return;
    }
    m_input = input;
    platform::engine::Ref<TextInputLengthEx> self(this);
    valueChangedListener_ = input->onValueChanged.AddListener([self](const std::string& text) {
        if (TextInputLengthEx* live = self.Get()) live->OnValueChanged(text);
    });
    m_length = StringUtils::GetTextLength(input->text());
}

void TextInputLengthEx::OnDestroy() {
    if (auto* input = m_input.Get(); input && valueChangedListener_ != 0)
        input->onValueChanged.RemoveListener(valueChangedListener_);
    valueChangedListener_ = 0;
}

void TextInputLengthEx::OnValueChanged(const std::string& text) {
    const int n = StringUtils::GetTextLength(text);
    if (n == m_length) return;
    m_length = n;
    auto* input = m_input.Get();
    const int limit = input ? input->characterLimit() : 0;
    if (limit > 0 && n > limit && autoTrim) {
        input->SetText(StringUtils::Trim(input->text(), limit).value_or(""));
        // The field reported the cut text, and that run reported its measure: the measure
        // before cutting is stale, so listeners last hear the length the field now holds.
        if (m_length != n) return;
    }
    m_OnLengthChanged.Invoke(n);
}
