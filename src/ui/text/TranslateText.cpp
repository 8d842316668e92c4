/*
 * Looks up a stored key in the current language and writes the result to the label. Awake shows it
 * once and, with hotChange on, a language event runs the same path again with the stored key.
 */
#include "ui/text/TranslateText.h"

#include "core/events/CSEventManager.h"
#include "core/language/LanguageManager.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/uikit/Text.h"

void TranslateText::Awake() {
    SetText();
    if (hotChange) {
        CSEventManager::AddListener(CSEventType::OnLanguageChanged,
                                    Delegate<>::Bind(this, &TranslateText::OnLanguageChanged));
        listening_ = true;
    }
}

void TranslateText::OnDestroy() {
    // Tests what Awake registered, not hotChange, which may have been changed since.
    if (!listening_) return;
    CSEventManager::RemoveListener(CSEventType::OnLanguageChanged,
                                   Delegate<>::Bind(this, &TranslateText::OnLanguageChanged));
    listening_ = false;
}

void TranslateText::OnLanguageChanged() { SetText(); }

platform::uikit::Text* TranslateText::Label() {
    if (!textComponent) textComponent = sceneObject()->GetComponent<platform::uikit::Text>();
    return textComponent.Get();
}

void TranslateText::SetText(const std::string& key) {
    LanguageManager& languages = LanguageManager::Instance();
    if (!languages.currentLanguageData) return;
    // Kept so that a later language change can translate the same key again.
    if (!key.empty()) translateKey = key;
    if (translateKey.empty()) return;
    if (platform::uikit::Text* label = Label()) label->SetText(languages.GetText(translateKey));
}
