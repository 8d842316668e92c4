/*
 * Teaches the template system to build the skinning player and its joint from JSON. Register
 * installs a reader per component type; the helpers above it turn single fields into a mesh, a
 * material, an animation or raw texture bytes, and throw TemplateError when a value does not fit.
 * For the player, the animation is filled in before the described fields, because the texture
 * check looks at it.
 */
#include "arena/skinning/GPUSkinningComponentTypes.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "arena/skinning/GPUSkinningAssetReader.h"
#include "arena/skinning/GPUSkinningPlayerJoint.h"
#include "arena/skinning/GPUSkinningPlayerMono.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/templates/ComponentRegistry.h"
#include "platform/engine/templates/FieldList.h"
#include "platform/engine/templates/Resources.h"
#include "platform/engine/templates/TemplateContext.h"

namespace {

using nlohmann::json;
using platform::engine::TemplateError;

// The baked record a template names, read with the baking tool's file reader from the
// built-in resources; a missing or refused file fails the template with the reader's reason.
std::shared_ptr<GPUSkinningAnimation> BakedAnimation(const std::string& path) {
    const auto file = platform::engine::Resources::Locate(path);
    if (!file) throw TemplateError("baked animation " + path + " not found");
    std::string error;
    auto anim = GPUSkinningAssetReader::ReadFile(*file, &error);
    if (!anim) throw TemplateError("baked animation " + path + ": " + error);
    return anim;
}

// The raw matrix texture: half floats, four per pixel, exactly the animation's texture size.
std::shared_ptr<const std::vector<std::uint8_t>> RawMatrixTexture(const std::string& path,
                                                                  const GPUSkinningAnimation* anim) {
    const auto file = platform::engine::Resources::Locate(path);
    if (!file) throw TemplateError("matrix texture " + path + " not found");
    std::error_code ec;
    // The size is looked at before Load, so an oversized file is not pulled into memory first.
    const auto size = std::filesystem::file_size(*file, ec);
    if (ec || size > GPUSkinningAssetReader::kMaxFileBytes)
        throw TemplateError("matrix texture " + path + " too large");
    auto text = platform::engine::Resources::Load(path);
    if (!text) throw TemplateError("matrix texture " + path + " not readable");
    const std::string& bytes = text->bytes();
    // Without an animation there is nothing to compare with, and the bytes are taken as they are.
    if (anim) {
        // Four components of two bytes per pixel: 1024 x 512 pixels need 4,194,304 bytes. The cast
        // comes first so that the product is not formed in int.
        const auto expected = static_cast<std::uintmax_t>(anim->textureWidth) * anim->textureHeight * 4 * 2;
        if (bytes.size() != expected)
            throw TemplateError("matrix texture " + path + " has " + std::to_string(bytes.size()) +
                                " bytes, its animation needs " + std::to_string(expected));
    }
    return std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
}

// A JSON null gives no material; an object may leave out shader or name, but any other kind of
// value is refused.
std::shared_ptr<platform::engine::Material> MaterialOf(const json& v) {
    if (v.is_null()) return nullptr;
    if (!v.is_object()) throw TemplateError("mtrl is not an object");
    return std::make_shared<platform::engine::Material>(v.value("shader", std::string()),
                                                        v.value("name", std::string()));
}

// Inline clips (an authoring shortcut with no frames) or a baked record file.
void ReadAnimation(GPUSkinningPlayerMono& m, const json& f) {
    // A baked file wins over inline clips when both are given. With neither, m.anim stays as it
    // was.
    if (f.contains("animFile")) {
        m.anim = BakedAnimation(f.at("animFile").get<std::string>());
        return;
    }
    if (!f.contains("clips")) return;
    auto anim = std::make_shared<GPUSkinningAnimation>();
    anim->name = f.value("anim", std::string());
    // Clips made here get no baked frames, so FrameAt answers nullptr for them and they move
    // neither joints nor the object; frame numbers still follow from length and fps. A name is
    // required, the other fields have defaults.
    for (const auto& c : f.at("clips")) {
        GPUSkinningClip clip;
        clip.name = c.at("name").get<std::string>();
        clip.length = c.value("length", 0.0f);
        clip.fps = c.value("fps", 30);
        // 0 plays once; a missing value or any other number loops.
        clip.wrapMode = c.value("wrapMode", 1) == 0 ? GPUSkinningWrapMode::Once : GPUSkinningWrapMode::Loop;
        anim->clips.push_back(clip);
    }
    m.anim = anim;
}

// Null means no mesh, and a string becomes a new Mesh made from that name.
platform::engine::MeshPtr MeshOf(const json& v) {
    if (!v.is_null() && !v.is_string()) throw TemplateError("mesh is not a mesh name");
    return v.is_null() ? nullptr : std::make_shared<platform::engine::Mesh>(v.get<std::string>());
}

}  // namespace

void GPUSkinningComponentTypes::Register() {
    using platform::engine::FieldList;
    using platform::engine::TemplateContext;
    using M = GPUSkinningPlayerMono;
    // Fields that need more than a plain copy from JSON get their own reader.
    FieldList<M>::Hooks hooks;
    hooks.Read("mesh", [](M& m, const json& v, TemplateContext&) { m.mesh = MeshOf(v); })
        .Read("mtrl", [](M& m, const json& v, TemplateContext&) { m.mtrl = MaterialOf(v); })
        // Checked against the animation's texture size, so the animation is read first.
        .Read("textureRawData", [](M& m, const json& v, TemplateContext&) {
            m.textureRawData = RawMatrixTexture(v.get<std::string>(), m.anim.get());
        });
    auto described = FieldList<M>::Register("GPUSkinningPlayerMono", {.hooks = hooks});
    // This reader wraps the described one to fix the order: animation first, then the remaining
    // fields. The lambda holds its own copy of described, since it runs long after Register has
    // returned.
    platform::engine::ComponentRegistry::Instance().Register<M>("GPUSkinningPlayerMono",
                                                                [described](M& m, const json& f, TemplateContext& ctx) {
                                                                    ReadAnimation(m, f);
                                                                    described->Read(m, f, ctx);
                                                                });
    FieldList<GPUSkinningPlayerJoint>::Register("GPUSkinningPlayerJoint");
}
