/*
 * Sets rim properties on the mesh renderers collected at enable time, through one shared property
 * block. Both exist only from OnEnable to OnDisable, so SetColor does nothing outside that span.
 */
#include "minigames/runner/CRGlowEffect.h"

#include "platform/engine/scene/SceneObject.h"

namespace CR {

void GlowEffect::OnEnable() {
    if (!block) block = std::make_unique<platform::engine::MaterialPropertyBlock>();
    if (renders) return;
    renders.emplace();
    for (auto* r : sceneObject()->GetComponentsInChildren<platform::engine::MeshRenderer>(false))
        renders->emplace_back(r);
    SetOnEach("_EnableAttackRim", 1, true);
}

void GlowEffect::SetColor(float value) { SetOnEach("_RimMin", value, false); }

void GlowEffect::OnDisable() {
    // Must come before the resets, since SetOnEach returns at once without the block and the list.
    SetOnEach("_EnableAttackRim", 0, true);
    block.reset();
    renders.reset();
}

void GlowEffect::SetOnEach(const char* name, float value, bool asInt) {
    if (!renders || !block) return;
    for (auto& r : *renders) {
        if (!r) continue;
        // Loading the renderer's current values first keeps its other properties and stops the
        // previous renderer's values from carrying over.
        r->GetPropertyBlock(*block);
        if (asInt) block->SetInt(name, static_cast<int>(value));
        else block->SetFloat(name, value);
        r->SetPropertyBlock(*block);
    }
}

}  // namespace CR
