#pragma once
#include "minigames/runner/CREnum.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/templates/FieldUse.h"

namespace CR {

// Marks a level object with the tag and the event kind the scripts act on when the crowd
// touches it. No behaviour of its own.
class CRObjectTriggerEvent : public platform::engine::Component {
public:
    CREnum::ETriggerTag triggerTag = CREnum::ETriggerTag::None;
    CREnum::ETriggerEventType triggerEventType = CREnum::ETriggerEventType::Death;

    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("triggerTag", &CRObjectTriggerEvent::triggerTag, Authored);
        d.Field("triggerEventType", &CRObjectTriggerEvent::triggerEventType, Authored);
    }
};

}  // namespace CR
