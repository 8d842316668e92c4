#pragma once
#include <string>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/templates/FieldUse.h"

// An exposed bone as a scene object below a baked-animation player: the player moves it with
// the bone on every drawn frame, so effects and weapons can hang from it.
class GPUSkinningPlayerJoint : public platform::engine::Component {
public:
    int boneIndex = -1;
    std::string boneGUID;
    // Its own transform, taken when it is created.
    platform::engine::Ref<platform::engine::Transform> bone;

    // Exposed-bone objects travel with the model: a copy's player takes them by bone guid.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("boneIndex", &GPUSkinningPlayerJoint::boneIndex, Template | Copy);
        d.Field("boneGUID", &GPUSkinningPlayerJoint::boneGUID, Template | Copy);
    }

    void Init(int boneIndex, const std::string& boneGUID);
    void Awake() override;
};
