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
#include "platform/engine/templates/ComponentRegistry.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/templates/Resources.h"
#include "platform/engine/scene/ObjectCopy.h"
#include "platform/engine/templates/TemplateContext.h"
#include "platform/engine/templates/TemplateFields.h"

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
    const auto size = std::filesystem::file_size(*file, ec);
    if (ec || size > GPUSkinningAssetReader::kMaxFileBytes) throw TemplateError("matrix texture " + path + " too large");
    auto text = platform::engine::Resources::Load(path);
    if (!text) throw TemplateError("matrix texture " + path + " not readable");
    const std::string& bytes = text->bytes();
    if (anim) {
        const auto expected = static_cast<std::uintmax_t>(anim->textureWidth) * anim->textureHeight * 4 * 2;
        if (bytes.size() != expected)
            throw TemplateError("matrix texture " + path + " has " + std::to_string(bytes.size()) + " bytes, its animation needs " +
                                std::to_string(expected));
    }
    return std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
}

std::shared_ptr<platform::engine::Material> MaterialOf(const json& v) {
    if (v.is_null()) return nullptr;
    if (!v.is_object()) throw TemplateError("mtrl is not an object");
    return std::make_shared<platform::engine::Material>(v.value("shader", std::string()), v.value("name", std::string()));
}

// Inline clips (an authoring shortcut with no frames) or a baked record file.
void ReadAnimation(GPUSkinningPlayerMono& m, const json& f) {
    if (f.contains("animFile")) {
        m.anim = BakedAnimation(f.at("animFile").get<std::string>());
        return;
    }
    if (!f.contains("clips")) return;
    auto anim = std::make_shared<GPUSkinningAnimation>();
    anim->name = f.value("anim", std::string());
    for (const auto& c : f.at("clips")) {
        GPUSkinningClip clip;
        clip.name = c.at("name").get<std::string>();
        clip.length = c.value("length", 0.0f);
        clip.fps = c.value("fps", 30);
        clip.wrapMode = c.value("wrapMode", 1) == 0 ? GPUSkinningWrapMode::Once : GPUSkinningWrapMode::Loop;
        anim->clips.push_back(clip);
    }
    m.anim = anim;
}

void ReadPlayerMono(GPUSkinningPlayerMono& m, const json& f, platform::engine::TemplateContext&) {
    ReadAnimation(m, f);
    if (f.contains("mesh")) {
        const json& v = f["mesh"];
        if (!v.is_null() && !v.is_string()) throw TemplateError("mesh is not a mesh name");
        m.mesh = v.is_null() ? nullptr : std::make_shared<platform::engine::Mesh>(v.get<std::string>());
    }
    if (f.contains("mtrl")) m.mtrl = MaterialOf(f["mtrl"]);
    if (f.contains("textureRawData")) m.textureRawData = RawMatrixTexture(f["textureRawData"].get<std::string>(), m.anim.get());
    platform::engine::ReadValue(f, "defaultPlayingClipIndex", m.defaultPlayingClipIndex);
    platform::engine::ReadValue(f, "m_isUnscaleTime", m.m_isUnscaleTime);
    platform::engine::ReadValue(f, "rootMotionEnabled", m.rootMotionEnabled);
    platform::engine::ReadValue(f, "lodEnabled", m.lodEnabled);
    platform::engine::ReadEnum(f, "cullingMode", m.cullingMode);
}

}  // namespace

void GPUSkinningComponentTypes::Register() {
    using nlohmann::json;
    platform::engine::ComponentRegistry::Instance().Register<GPUSkinningPlayerMono>("GPUSkinningPlayerMono",
                                                                                    ReadPlayerMono);
    platform::engine::ObjectCopy::Register<GPUSkinningPlayerMono>([](const GPUSkinningPlayerMono& a, GPUSkinningPlayerMono& b) {
        b.anim = a.anim;
        b.mesh = a.mesh;
        b.mtrl = a.mtrl;
        b.textureRawData = a.textureRawData;
        b.defaultPlayingClipIndex = a.defaultPlayingClipIndex;
        b.m_isUnscaleTime = a.m_isUnscaleTime;
        b.rootMotionEnabled = a.rootMotionEnabled;
        b.lodEnabled = a.lodEnabled;
        b.cullingMode = a.cullingMode;
    });
    // Exposed-bone objects travel with the model: a copy's player takes them by bone guid.
    platform::engine::ComponentRegistry::Instance().Register<GPUSkinningPlayerJoint>(
        "GPUSkinningPlayerJoint", [](GPUSkinningPlayerJoint& j, const json& f, platform::engine::TemplateContext&) {
            platform::engine::ReadValue(f, "boneIndex", j.boneIndex);
            platform::engine::ReadValue(f, "boneGUID", j.boneGUID);
        });
    platform::engine::ObjectCopy::Register<GPUSkinningPlayerJoint>([](const GPUSkinningPlayerJoint& a, GPUSkinningPlayerJoint& b) {
        b.Init(a.boneIndex, a.boneGUID);
    });
}
