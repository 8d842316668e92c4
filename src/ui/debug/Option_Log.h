/*
 * Declares an entry whose two buttons map to the two fixed levels below; the component stores no
 * current level and has no label to refresh.
 */
#pragma once
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"
#include "platform/uikit/Button.h"

// Debug option: all log levels, or errors only, for host and scripts.
class Option_Log : public platform::engine::Component {
public:
    platform::engine::Ref<platform::uikit::Button> openButton;
    platform::engine::Ref<platform::uikit::Button> closeButton;

    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("openButton", &Option_Log::openButton, Template | Copy);
        d.Field("closeButton", &Option_Log::closeButton, Template | Copy);
    }

    // Both constants go unchanged to Debuger::SetLogLevel: OnOpen passes this one, OnClose the one
    // below.
    static constexpr int kAllLevels = 7;
    static constexpr int kErrorsOnly = 4;

    void Start() override;
    void OnOpen();
    void OnClose();
};
