#pragma once
#include "platform/engine/scene/Component.h"
#include "platform/engine/templates/FieldUse.h"

// Destroys its own scene object once `time` seconds of scaled time have passed.
class AutoDestroy : public platform::engine::Component {
public:
    float time = 1;
    float curTime = 0;

    template <class D>
    static void DescribeFields(D& d) {
        d.Field("time", &AutoDestroy::time, platform::engine::FieldUse::Template | platform::engine::FieldUse::Copy);
    }

    void Update() override;
};
