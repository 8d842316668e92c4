/*
 * Registers how the skinning player and its bone joints are read from template JSON and how they
 * are copied. A player's clips are gathered into a new animation, which is attached once it is
 * complete; copies then share that animation. Joints carry just an index and a guid.
 */
#include "arena/GPUSkinningComponentTypes.h"

#include <nlohmann/json.hpp>

#include "arena/GPUSkinningPlayerJoint.h"
#include "arena/GPUSkinningPlayerMono.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/ObjectCopy.h"
#include "platform/engine/TemplateContext.h"
#include "platform/engine/TemplateFields.h"

void GPUSkinningComponentTypes::Register() {
    using nlohmann::json;
    platform::engine::ComponentRegistry::Instance().Register<GPUSkinningPlayerMono>(
        "GPUSkinningPlayerMono", [](GPUSkinningPlayerMono& m, const json& f, platform::engine::TemplateContext&) {
            // Without "clips" the player's anim is left untouched instead of being replaced by an
            // empty animation.
            if (f.contains("clips")) {
                auto anim = std::make_shared<GPUSkinningAnimation>();
                anim->name = f.value("anim", std::string());
                for (const auto& c : f.at("clips")) {
                    GPUSkinningClip clip;
                    // The name is the one required key: at() throws when it is missing. An entry
                    // with only a name becomes a clip of length 0 at 30 frames per second that
                    // loops.
                    clip.name = c.at("name").get<std::string>();
                    clip.length = c.value("length", 0.0f);
                    clip.fps = c.value("fps", 30);
                    // Only 0 gives Once. A missing value reads as 1 and loops, and so does any
                    // other number, such as 2.
                    clip.wrapMode = c.value("wrapMode", 1) == 0 ? GPUSkinningWrapMode::Once : GPUSkinningWrapMode::Loop;
                    anim->clips.push_back(clip);
                }
                m.anim = anim;
            }
            // Absent keys keep the player's own defaults.
            if (f.contains("defaultPlayingClipIndex")) m.defaultPlayingClipIndex = f["defaultPlayingClipIndex"].get<int>();
            if (f.contains("m_isUnscaleTime")) m.m_isUnscaleTime = f["m_isUnscaleTime"].get<bool>();
        });
    platform::engine::ObjectCopy::Register<GPUSkinningPlayerMono>([](const GPUSkinningPlayerMono& a, GPUSkinningPlayerMono& b) {
        // Copies the shared pointer, not the clips, so both players point at one animation.
        b.anim = a.anim;
        b.defaultPlayingClipIndex = a.defaultPlayingClipIndex;
        b.m_isUnscaleTime = a.m_isUnscaleTime;
    });
    // Exposed-bone objects travel with the model: a copy's player takes them by bone guid.
    platform::engine::ComponentRegistry::Instance().Register<GPUSkinningPlayerJoint>(
        "GPUSkinningPlayerJoint", [](GPUSkinningPlayerJoint& j, const json& f, platform::engine::TemplateContext&) {
            platform::engine::ReadValue(f, "boneIndex", j.boneIndex);
            platform::engine::ReadValue(f, "boneGUID", j.boneGUID);
        });
    platform::engine::ObjectCopy::Register<GPUSkinningPlayerJoint>([](const GPUSkinningPlayerJoint& a, GPUSkinningPlayerJoint& b) {
        // Copying goes through Init, while the reader above sets the two fields directly.
        b.Init(a.boneIndex, a.boneGUID);
    });
}
