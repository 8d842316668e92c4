/*
 * Swaps a sprite's shared material and back, with mIsSwitch making repeated calls harmless to the
 * saved state.
 */
#include "world/effects/SpriteMaterialSwitch.h"

#include "platform/engine/scene/SceneObject.h"

void SpriteMaterialSwitch::Awake() {
    if (!mSprite) mSprite = sceneObject()->GetComponent<platform::engine::SpriteRenderer>();
    // Remembered so that a reset restores the collider's starting state instead of just turning it
    // on.
    if (auto* collider = boxCollider.Get()) initColliderEnable = collider->enabled();
}

void SpriteMaterialSwitch::SwitchMaterial() {
    auto* sprite = mSprite.Get();
    if (!sprite || mIsSwitch) return;
    mIsSwitch = true;
    sprite->SetSharedMaterial(switchMaterial);
    if (auto* collider = boxCollider.Get(); collider && !isEnableClick) collider->SetEnabled(false);
}

void SpriteMaterialSwitch::ResetMaterial() {
    auto* sprite = mSprite.Get();
    if (!sprite || !mIsSwitch) return;
    mIsSwitch = false;
    sprite->SetSharedMaterial(normalMaterial);
    // Runs even when clicks stayed allowed, so it also overrides a change made elsewhere
    // meanwhile.
    if (auto* collider = boxCollider.Get()) collider->SetEnabled(initColliderEnable);
}
