#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/render/MaterialPropertyBlock.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"

namespace CR {

// Switches the attack rim glow on the meshes below its object while it is enabled.
class GlowEffect : public platform::engine::Component {
public:
    // Nothing set in templates: the glow is set up at run time.
    template <class D>
    static void DescribeFields(D&) {}

    std::unique_ptr<platform::engine::MaterialPropertyBlock> block;
    std::optional<std::vector<platform::engine::Ref<platform::engine::MeshRenderer>>> renders;

    void SetColor(float value);

    void OnEnable() override;
    void OnDisable() override;

private:
    void SetOnEach(const char* name, float value, bool asInt);
};

}  // namespace CR
