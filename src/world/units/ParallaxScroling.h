#pragma once
#include "platform/engine/math/MathTypes.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/templates/FieldUse.h"

// A background layer that follows each camera move by a fraction of it, along its own axes.
class ParallaxScroling : public platform::engine::Component {
public:
    using Vector3 = platform::engine::Vector3;

    void Start() override;
    void OnDestroy() override;
    void OnCameraMoveDistance(Vector3 distance);

    Vector3 Speed{-0.07f, 0.09f, 0.0f};

    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("Speed", &ParallaxScroling::Speed, Template | Copy);
    }

private:
    bool listening_ = false;
};
