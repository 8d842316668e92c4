#pragma once
#include "platform/engine/scene/Component.h"
#include "platform/engine/templates/FieldUse.h"

// Placeholder fitter: on its first frame it waits one frame and ends.
class WXMenuFitter : public platform::engine::Component {
public:
    void Start() override;

    template <class D>
    static void DescribeFields(D&) {}

private:
    platform::engine::Routine WaitOneFrame();
};
