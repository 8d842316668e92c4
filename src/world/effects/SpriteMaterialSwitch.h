#pragma once
#include "platform/engine/physics/Collider.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/render/SpriteRenderer.h"

// Switches a sprite between its normal and its switched material; while switched its click
// collider is off unless clicks stay allowed.
class SpriteMaterialSwitch : public platform::engine::Component {
public:
    bool isEnableClick = false;
    platform::engine::Ref<platform::engine::BoxCollider> boxCollider;
    platform::engine::MaterialPtr normalMaterial;
    platform::engine::MaterialPtr switchMaterial;
    platform::engine::Ref<platform::engine::SpriteRenderer> mSprite;
    bool mIsSwitch = false;
    bool initColliderEnable = false;

    void SwitchMaterial();
    void ResetMaterial();

    void Awake() override;
};
