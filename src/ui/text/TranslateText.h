#pragma once
#include <string>

#include "core/events/Delegate.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"

namespace platform::uikit {
class Text;
}

// Shows a translated text on the rich-text label of its object; with hotChange it follows
// language changes.
class TranslateText : public platform::engine::Component {
public:
    std::string translateKey;
    bool hotChange = false;
    platform::engine::Ref<platform::uikit::Text> textComponent;

    // The key is authored and set by the scripts; the label is found when the component wakes.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("translateKey", &TranslateText::translateKey, Template | Script);
        d.Field("hotChange", &TranslateText::hotChange, Template);
    }

    // An empty key shows the stored translateKey again; nothing happens before the language
    // manager has a language.
    void SetText(const std::string& key = {});

    void Awake() override;
    void OnDestroy() override;

private:
    void OnLanguageChanged();
    platform::uikit::Text* Label();
    bool listening_ = false;
};
