#pragma once
#include "platform/engine/render/Texture.h"
#include "platform/engine/scene/Component.h"

namespace platform::engine {

enum class ReflectionProbeMode { Baked = 0, Realtime = 1, Custom = 2 };

// Reflections captured around a point; a baked probe shows the cubemap it was baked with.
class ReflectionProbe : public Component {
public:
    ReflectionProbeMode mode = ReflectionProbeMode::Baked;
    TexturePtr bakedTexture;
};

}  // namespace platform::engine
