#include "world/frames/FrameAnimationComponentTypes.h"

#include <nlohmann/json.hpp>

#include "platform/engine/templates/ComponentRegistry.h"
#include "platform/engine/templates/TemplateContext.h"
#include "platform/engine/templates/TemplateFields.h"
#include "world/frames/FrameAnimation.h"
#include "world/frames/UIFrameAnimation.h"

namespace Game {

namespace {

using nlohmann::json;
using platform::engine::ReadValue;

void ReadSettings(FrameAnimationPlayback& a, const json& f) {
    ReadValue(f, "autoPlay", a.autoPlay);
    ReadValue(f, "spriteAtlasAssetName", a.spriteAtlasAssetName);
    ReadValue(f, "textureHeadName", a.textureHeadName);
    ReadValue(f, "frameCount", a.frameCount);
    ReadValue(f, "framesPerSecond", a.framesPerSecond);
    ReadValue(f, "startFrame", a.startFrame);
}

}  // namespace

void FrameAnimationComponentTypes::Register() {
    auto& registry = platform::engine::ComponentRegistry::Instance();
    registry.Register<FrameAnimation>("FrameAnimation", [](FrameAnimation& a, const json& f, platform::engine::TemplateContext& ctx) {
        if (f.contains("spriteRenderer")) a.spriteRenderer = ctx.Resolve<platform::engine::SpriteRenderer>(f["spriteRenderer"]);
        ReadSettings(a, f);
    });
    registry.Register<UIFrameAnimation>("UIFrameAnimation", [](UIFrameAnimation& a, const json& f, platform::engine::TemplateContext& ctx) {
        if (f.contains("image")) a.image = ctx.Resolve<platform::uikit::Image>(f["image"]);
        ReadSettings(a, f);
    });
}

}  // namespace Game
