#pragma once
#include <string>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/Transform.h"

// An exposed bone as a scene object below a baked-animation player: the player moves it with
// the bone on every drawn frame, so effects and weapons can hang from it.
class GPUSkinningPlayerJoint : public platform::engine::Component {
public:
    int boneIndex = -1;
    std::string boneGUID;
    // Its own transform, taken when it is created.
    platform::engine::Ref<platform::engine::Transform> bone;

    void Init(int boneIndex, const std::string& boneGUID);
    void Awake() override;
};
