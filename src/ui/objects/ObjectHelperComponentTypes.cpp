/*
 * Registers component types under the names that templates use. The library's own components are
 * registered directly, while engine classes go through one helper that leaves copying to the
 * engine. Animation and animator also get a hook that turns a JSON clip list into clips.
 */
#include "ui/objects/ObjectHelperComponentTypes.h"

#include <nlohmann/json.hpp>

#include "core/AutoDestroy.h"
#include "core/events/AnimatorEvent.h"
#include "core/events/GameEventTrigger.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/VideoPlayer.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/SortingGroup.h"
#include "platform/engine/templates/FieldList.h"
#include "platform/engine/templates/TemplateContext.h"
#include "ui/effects/CameraShakeComponent.h"

using nlohmann::json;
using platform::engine::FieldList;
using platform::engine::TemplateContext;

namespace {

// Clips as [{"name": ..., "length": seconds}, ...].
std::vector<platform::engine::AnimationClip> ReadClips(const json& clips) {
    // A clip without a name throws, but a missing length counts as 0: `{"name": "open"}` gives a
    // clip "open" of 0 seconds. Input order is kept, and duplicate names are not filtered.
    std::vector<platform::engine::AnimationClip> out;
    for (const auto& c : clips) out.push_back({c.at("name").get<std::string>(), c.value("length", 0.0f)});
    return out;
}

// The engine's own kinds: their copiers come with the engine.
template <class T>
void RegisterEngineKind(const char* name, typename FieldList<T>::Hooks hooks = {}) {
    // `copierElsewhere` tells the registry that no copier is supplied here. The hooks are moved
    // in, so the caller's object is spent afterwards.
    FieldList<T>::Register(name, {.hooks = std::move(hooks), .options = {}, .copierElsewhere = true});
}

void RegisterEngineKinds() {
    using platform::engine::Animation;
    // The legacy component takes its clips one at a time, on top of those it already holds.
    FieldList<Animation>::Hooks animation;
    animation.Read("clips", [](Animation& a, const json& clips, TemplateContext&) {
        for (const auto& clip : ReadClips(clips)) a.AddClip(clip);
    });
    RegisterEngineKind<Animation>("Animation", std::move(animation));
    using platform::engine::Animator;
    // An animator keeps its clips in a controller, so each template read creates a fresh one.
    // Components built from the same template therefore do not share a clip list.
    FieldList<Animator>::Hooks animator;
    animator.Read("clips", [](Animator& a, const json& clips, TemplateContext&) {
        auto controller = std::make_shared<platform::engine::RuntimeAnimatorController>();
        controller->animationClips = ReadClips(clips);
        a.SetRuntimeAnimatorController(controller);
    });
    RegisterEngineKind<Animator>("Animator", std::move(animator));
    RegisterEngineKind<platform::engine::VideoPlayer>("VideoPlayer");
    RegisterEngineKind<platform::engine::Renderer>("Renderer");
    RegisterEngineKind<platform::engine::SortingGroup>("SortingGroup");
}

}  // namespace

// Copies carry the settings; script callbacks stay with the original.
void ObjectHelperComponentTypes::Register() {
    FieldList<CameraShakeComponent>::Register("CameraShakeComponent");
    FieldList<AutoDestroy>::Register("AutoDestroy");
    // `copiedBare` is set for the two components that hold script callbacks, unlike the two above.
    FieldList<GameEventTrigger>::Register("GameEventTrigger", {.hooks = {}, .options = {.copiedBare = true}});
    FieldList<AnimatorEvent>::Register("AnimatorEvent", {.hooks = {}, .options = {.copiedBare = true}});
    RegisterEngineKinds();
}
