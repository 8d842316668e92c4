#include "ui/objects/ObjectHelperComponentTypes.h"

#include <nlohmann/json.hpp>

#include "core/events/AnimatorEvent.h"
#include "core/AutoDestroy.h"
#include "core/events/GameEventTrigger.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/templates/ComponentRegistry.h"
#include "platform/engine/scene/ObjectCopy.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/SortingGroup.h"
#include "platform/engine/templates/TemplateContext.h"
#include "platform/engine/templates/TemplateFields.h"
#include "platform/engine/animation/VideoPlayer.h"
#include "ui/effects/CameraShakeComponent.h"

using nlohmann::json;
using platform::engine::ComponentRegistry;
using platform::engine::ObjectCopy;
using platform::engine::TemplateContext;

namespace {

using platform::engine::ReadValue;

// Clips as [{"name": ..., "length": seconds}, ...].
std::vector<platform::engine::AnimationClip> ReadClips(const json& fields) {
    std::vector<platform::engine::AnimationClip> clips;
    if (!fields.contains("clips")) return clips;
    for (const auto& c : fields.at("clips")) clips.push_back({c.at("name").get<std::string>(), c.value("length", 0.0f)});
    return clips;
}

void RegisterTemplates() {
    auto& registry = ComponentRegistry::Instance();
    registry.Register<CameraShakeComponent>("CameraShakeComponent", [](CameraShakeComponent& c, const json& f, TemplateContext&) {
        ReadValue(f, "time", c.time);
        ReadValue(f, "shakeRange", c.shakeRange);
        ReadValue(f, "vibrato", c.vibrato);
    });
    registry.Register<AutoDestroy>("AutoDestroy", [](AutoDestroy& c, const json& f, TemplateContext&) { ReadValue(f, "time", c.time); });
    registry.Register<GameEventTrigger>("GameEventTrigger");
    registry.Register<AnimatorEvent>("AnimatorEvent");
    registry.Register<platform::engine::Animation>(
        "Animation", [](platform::engine::Animation& a, const json& f, TemplateContext&) {
            for (const auto& clip : ReadClips(f)) a.AddClip(clip);
            if (f.contains("clip")) a.SetClip(f["clip"].get<std::string>());
        });
    registry.Register<platform::engine::Animator>(
        "Animator", [](platform::engine::Animator& a, const json& f, TemplateContext&) {
            if (f.contains("updateMode"))
                a.SetUpdateMode(static_cast<platform::engine::AnimatorUpdateMode>(f["updateMode"].get<int>()));
            if (f.contains("clips")) {
                auto controller = std::make_shared<platform::engine::RuntimeAnimatorController>();
                controller->animationClips = ReadClips(f);
                a.SetRuntimeAnimatorController(controller);
            }
        });
    registry.Register<platform::engine::VideoPlayer>(
        "VideoPlayer", [](platform::engine::VideoPlayer& v, const json& f, TemplateContext&) {
            ReadValue(f, "url", v.url);
            ReadValue(f, "length", v.length);
            ReadValue(f, "isLooping", v.isLooping);
        });
    registry.Register<platform::engine::Renderer>(
        "Renderer", [](platform::engine::Renderer& r, const json& f, TemplateContext&) {
            ReadValue(f, "sortingLayerID", r.sortingLayerID);
            ReadValue(f, "sortingOrder", r.sortingOrder);
        });
    registry.Register<platform::engine::SortingGroup>(
        "SortingGroup", [](platform::engine::SortingGroup& g, const json& f, TemplateContext&) {
            ReadValue(f, "sortingLayerID", g.sortingLayerID);
            ReadValue(f, "sortingOrder", g.sortingOrder);
        });
}

// Copies carry the settings; script callbacks stay with the original.
void RegisterCopies() {
    ObjectCopy::Register<CameraShakeComponent>([](const CameraShakeComponent& a, CameraShakeComponent& b) {
        b.time = a.time;
        b.shakeRange = a.shakeRange;
        b.vibrato = a.vibrato;
    });
    ObjectCopy::Register<AutoDestroy>([](const AutoDestroy& a, AutoDestroy& b) { b.time = a.time; });
    ObjectCopy::Register<GameEventTrigger>();
    ObjectCopy::Register<AnimatorEvent>();
}

}  // namespace

void ObjectHelperComponentTypes::Register() {
    RegisterTemplates();
    RegisterCopies();
}
