/*
 * Describes an audio clip by its length and format; it holds no sound data.
 */
#pragma once
#include "platform/engine/templates/AssetObject.h"

namespace platform::bundles {

class AudioClip : public engine::AssetObject {
public:
    using AssetObject::AssetObject;
    float length = 0;  // seconds
    int frequency = 44100;
    int channels = 2;
};

}  // namespace platform::bundles
