#pragma once
#include "platform/engine/render/Texture.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/templates/FieldUse.h"

namespace platform::engine {

enum class ReflectionProbeMode { Baked = 0, Realtime = 1, Custom = 2 };

// Reflections captured around a point; a baked probe shows the cubemap it was baked with.
class ReflectionProbe : public Component {
public:
    ReflectionProbeMode mode = ReflectionProbeMode::Baked;
    TexturePtr bakedTexture;

    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("mode", &ReflectionProbe::mode, Template | Copy);
        d.Field("bakedTexture", &ReflectionProbe::bakedTexture, Template | Copy);
    }
};

}  // namespace platform::engine
