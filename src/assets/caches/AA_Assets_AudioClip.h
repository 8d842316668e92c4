/*
 * A cache of audio clips whose loading, lookup and release are all inherited from AA_Assets_Base.
 */
#pragma once
#include "assets/caches/AA_Assets_Base.h"
#include "platform/bundles/AudioClip.h"

namespace KDV::Asset {

class AA_Assets_AudioClip
    : public AA_Assets_Base<AA_Assets_BaseData<platform::bundles::AudioClip>, platform::bundles::AudioClip> {
public:
    AA_Assets_AudioClip() = default;
};

}  // namespace KDV::Asset
