#pragma once
// Tiny baked animations as the baking tool leaves them: clips with their frames (one matrix
// per bone), consecutive pixel ranges in a matrix texture 8 pixels wide, the texture's raw
// half-float bytes with every frame's matrix rows at their pixels, and the mesh and material
// a player needs besides. Also writes them as the record and texture files templates name.
// Header only: the programs that include it link the arena library.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BakedAnimationFile.h"
#include "TestSupport.h"
#include "arena/skinning/GPUSkinningAnimation.h"
#include "arena/skinning/GPUSkinningPlayerMono.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/RawTexture.h"
#include "platform/engine/templates/Resources.h"

namespace kdvtest::baked {

struct ClipSpec {
    std::string name;
    float length;
    bool loop;
};

constexpr int kTextureWidth = 8;

// Lays out an animation that has no texture size yet: one bone when it has none, each
// clip's missing frames and matrices as identities, consecutive pixel ranges, and a texture
// just tall enough. An animation with a texture size is taken as baked already.
inline void Bake(GPUSkinningAnimation& anim) {
    if (anim.textureWidth > 0) return;
    if (anim.bones.empty()) {
        anim.bones.resize(1);
        anim.bones[0].name = "Root";
        anim.bones[0].guid = anim.guid + "-root";
    }
    const std::size_t bones = anim.bones.size();
    const int pixelsPerFrame = static_cast<int>(bones) * 3;
    int pixels = 0;
    for (GPUSkinningClip& clip : anim.clips) {
        const auto frames = static_cast<std::size_t>(clip.length * static_cast<float>(clip.fps));
        if (clip.frames.size() < frames) clip.frames.resize(frames);
        for (GPUSkinningFrame& frame : clip.frames) frame.matrices.resize(bones, glm::mat4(1));
        clip.pixelSegmentation = pixels;
        pixels += static_cast<int>(clip.frames.size()) * pixelsPerFrame;
    }
    anim.textureWidth = kTextureWidth;
    anim.textureHeight = std::max(1, (pixels + kTextureWidth - 1) / kTextureWidth);
}

inline std::shared_ptr<GPUSkinningAnimation> Animation(const std::string& guid, const std::vector<ClipSpec>& specs,
                                                       int fps = 4) {
    auto anim = std::make_shared<GPUSkinningAnimation>();
    anim->guid = guid;
    anim->name = guid;
    for (const ClipSpec& spec : specs)
        anim->clips.emplace_back(spec.name, spec.length, fps,
                                 spec.loop ? GPUSkinningWrapMode::Loop : GPUSkinningWrapMode::Once);
    Bake(*anim);
    return anim;
}

// The raw texture: four halves a pixel; bone b of frame f holds its matrix's first three
// rows from pixel pixelSegmentation + f x bones x 3 + b x 3 on, every other pixel zero.
inline std::vector<std::uint8_t> MatrixTextureBytes(const GPUSkinningAnimation& anim) {
    const auto pixelCount = static_cast<std::size_t>(anim.textureWidth) * static_cast<std::size_t>(anim.textureHeight);
    std::vector<float> values(pixelCount * 4, 0.0f);
    const std::size_t pixelsPerFrame = anim.bones.size() * 3;
    for (const GPUSkinningClip& clip : anim.clips) {
        for (std::size_t f = 0; f < clip.frames.size(); ++f) {
            const std::vector<glm::mat4>& matrices = clip.frames[f].matrices;
            for (std::size_t b = 0; b < matrices.size() && b < anim.bones.size(); ++b) {
                const std::size_t first = static_cast<std::size_t>(clip.pixelSegmentation) + f * pixelsPerFrame + b * 3;
                for (std::size_t row = 0; row < 3 && first + row < pixelCount; ++row)
                    for (std::size_t column = 0; column < 4; ++column)
                        values[(first + row) * 4 + column] =
                            matrices[b][static_cast<glm::length_t>(column)][static_cast<glm::length_t>(row)];
            }
        }
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(values.size() * 2);
    for (float v : values) {
        const std::uint16_t h = platform::engine::RawTexture::FloatToHalf(v);
        bytes.push_back(static_cast<std::uint8_t>(h & 0xff));
        bytes.push_back(static_cast<std::uint8_t>(h >> 8));
    }
    return bytes;
}

inline std::shared_ptr<const std::vector<std::uint8_t>> MatrixTexture(const GPUSkinningAnimation& anim) {
    return std::make_shared<const std::vector<std::uint8_t>>(MatrixTextureBytes(anim));
}

// Stores the four pieces a player needs (the animation laid out first when it is not); the
// component sets itself up as usual, on its first frame or at Init().
inline void Equip(GPUSkinningPlayerMono& mono, const std::shared_ptr<GPUSkinningAnimation>& anim) {
    Bake(*anim);
    mono.anim = anim;
    mono.mesh = std::make_shared<platform::engine::Mesh>(anim->name + "_mesh");
    mono.mtrl = std::make_shared<platform::engine::Material>("GPUSkinning/Unlit", anim->name + "_mat");
    mono.textureRawData = MatrixTexture(*anim);
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The record "<stem>.gpuskin" and the texture "<stem>_matrix.bytes" in the folder.
inline void WriteFiles(const std::filesystem::path& folder, const std::string& stem, const GPUSkinningAnimation& anim) {
    WriteBytes(folder / (stem + ".gpuskin"), bakedfile::Write(anim));
    WriteBytes(folder / (stem + "_matrix.bytes"), MatrixTextureBytes(anim));
}

// A temp folder that is the built-in resources' root for its life, where templates find
// their baked files.
class ResourceFolder {
public:
    ResourceFolder() { platform::engine::Resources::SetRoot(dir_.path()); }
    ~ResourceFolder() { platform::engine::Resources::SetRoot({}); }
    ResourceFolder(const ResourceFolder&) = delete;
    ResourceFolder& operator=(const ResourceFolder&) = delete;
    const std::filesystem::path& path() const { return dir_.path(); }

private:
    kdvtest::TempDir dir_;
};

}  // namespace kdvtest::baked
