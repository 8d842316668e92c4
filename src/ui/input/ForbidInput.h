#pragma once
#include "platform/engine/scene/Component.h"
#include "platform/engine/templates/FieldUse.h"

// A marker component: nothing at creation or per frame.
class ForbidInput : public platform::engine::Component {
public:
    template <class D>
    static void DescribeFields(D&) {}
};
