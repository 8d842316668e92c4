#pragma once
#include <random>
#include <vector>

#include "platform/engine/math/MathTypes.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"

namespace platform::engine {
class LineRenderer;
class SceneObject;
class Transform;
}  // namespace platform::engine

// A jagged line between two objects, redrawn every noiseSpeed seconds by midpoint
// displacement: each halving moves the midpoint randomly by up to half the displacement.
class ChainLightning : public platform::engine::Component {
public:
    float detail = 1;
    float displacement = 15;
    platform::engine::Ref<platform::engine::Transform> startPosition;
    platform::engine::Ref<platform::engine::Transform> endPostion;
    float noiseSpeed = 0;

    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("detail", &ChainLightning::detail, Template | Script);
        d.Field("displacement", &ChainLightning::displacement, Template | Script);
        d.Field("noiseSpeed", &ChainLightning::noiseSpeed, Template | Script);
        d.Field("startPosition", &ChainLightning::startPosition, Template | Script);
        d.Field("endPostion", &ChainLightning::endPostion, Template | Script);
    }
    float curTime = 0;
    platform::engine::Ref<platform::engine::LineRenderer> _lineRender;
    std::vector<platform::engine::Vector3> _linePosList;

    void Init(platform::engine::SceneObject* startObject, platform::engine::SceneObject* endObject, float detail,
              float displacement, float noiseSpeed);
    // Uniform numbers in [0, 1] for the displacement (tests fix the sequence).
    void SetRandomSeed(unsigned seed) { random_.seed(seed); }

    void Awake() override;
    void Update() override;

private:
    void CollectLinPos(const platform::engine::Vector3& start, const platform::engine::Vector3& end, float d);
    float Random01();

    std::mt19937 random_{std::random_device{}()};
};
