#pragma once
#include <string>

#include "core/events/Delegate.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"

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
