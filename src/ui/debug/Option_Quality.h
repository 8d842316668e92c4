/*
 * Declares an entry with a label and two step buttons. It stores no level of its own: Refresh
 * turns the engine's current level into text through LevelText, so a change made elsewhere shows
 * at the next refresh.
 */
#pragma once
#include <string>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Text.h"

// Debug option: the engine's quality level, one step at a time.
class Option_Quality : public platform::engine::Component {
public:
    platform::engine::Ref<platform::uikit::Text> currentQuality;
    platform::engine::Ref<platform::uikit::Button> decreaseButton;
    platform::engine::Ref<platform::uikit::Button> increaseButton;

    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("currentQuality", &Option_Quality::currentQuality, Template | Copy);
        d.Field("decreaseButton", &Option_Quality::decreaseButton, Template | Copy);
        d.Field("increaseButton", &Option_Quality::increaseButton, Template | Copy);
    }

    void Start() override;
    void OnEnable() override;
    void OnDecrease();
    void OnIncrease();
    void Refresh();
    // Static, as it needs nothing but the engine's settings; the text is empty when the level has
    // no name.
    static std::string LevelText();
};
