/*
 * Declares a two-state material switch whose settings come from templates and whose running state
 * is kept beside them.
 */
#pragma once
#include "platform/engine/physics/Collider.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"

// Switches a sprite between its normal and its switched material; while switched its click
// collider is off unless clicks stay allowed.
class SpriteMaterialSwitch : public platform::engine::Component {
public:
    // True leaves the collider alone while switched.
    bool isEnableClick = false;
    // May be empty; then only the material changes.
    platform::engine::Ref<platform::engine::BoxCollider> boxCollider;
    platform::engine::MaterialPtr normalMaterial;
    platform::engine::MaterialPtr switchMaterial;

    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("isEnableClick", &SpriteMaterialSwitch::isEnableClick, Authored);
        d.Field("boxCollider", &SpriteMaterialSwitch::boxCollider, Authored);
        d.Field("normalMaterial", &SpriteMaterialSwitch::normalMaterial, Authored);
        d.Field("switchMaterial", &SpriteMaterialSwitch::switchMaterial, Authored);
    }
    // Looked up on the same object in Awake when still empty; without it neither switch method
    // does anything.
    platform::engine::Ref<platform::engine::SpriteRenderer> mSprite;
    bool mIsSwitch = false;
    // The collider's state as Awake found it, so it must run before the first reset.
    bool initColliderEnable = false;

    void SwitchMaterial();
    void ResetMaterial();

    void Awake() override;
};
