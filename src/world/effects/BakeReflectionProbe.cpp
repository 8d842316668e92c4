/*
 * Moves a baked cubemap between bakeTex and the reflection probe on the same object:
 * BindingBakeTex takes it from the probe, and OnEnable puts it back. Both leave a probe alone
 * unless its mode is Baked.
 */
#include "world/effects/BakeReflectionProbe.h"

#include "platform/engine/scene/SceneObject.h"

namespace Core::Utils::Lightmap {

using platform::engine::ReflectionProbeMode;

void BakeReflectionProbe::OnEnable() {
    probe = sceneObject()->GetComponent<platform::engine::ReflectionProbe>();
    auto* p = probe.Get();
    if (p && p->mode == ReflectionProbeMode::Baked && bakeTex) p->bakedTexture = bakeTex;
}

// Uses the probe that OnEnable looked up; while that is unset, or the probe has no baked texture,
// bakeTex keeps its old value.
void BakeReflectionProbe::BindingBakeTex() {
    auto* p = probe.Get();
    if (p && p->mode == ReflectionProbeMode::Baked && p->bakedTexture) bakeTex = p->bakedTexture;
}

}  // namespace Core::Utils::Lightmap
