/*
 * Checks the index on access to texture-coordinate channels and sub-meshes, and can drop the
 * geometry lists on upload.
 */
#include "platform/engine/render/Mesh.h"

namespace platform::engine {

const std::vector<Vector2>& Mesh::uv(int channel) const {
    // Static, so the reference returned for a bad channel stays valid after the call.
    static const std::vector<Vector2> none;
    if (channel < 0 || channel >= kUvChannels) return none;
    return uvs_[static_cast<size_t>(channel)];
}

void Mesh::SetUVs(int channel, std::vector<Vector2> v) {
    if (channel < 0 || channel >= kUvChannels) return;
    uvs_[static_cast<size_t>(channel)] = std::move(v);
}

void Mesh::SetSubMesh(int index, const SubMeshDescriptor& descriptor) {
    if (index < 0 || index >= subMeshCount()) return;
    subMeshes_[static_cast<size_t>(index)] = descriptor;
}

SubMeshDescriptor Mesh::GetSubMesh(int index) const {
    if (index < 0 || index >= subMeshCount()) return {};
    return subMeshes_[static_cast<size_t>(index)];
}

void Mesh::UploadMeshData(bool markNoLongerReadable) {
    ++uploads_;
    if (!markNoLongerReadable) return;
    // Bounds, bind poses, bone weights and sub-meshes survive this, while vertexCount falls to 0.
    readable_ = false;
    vertices_.clear();
    normals_.clear();
    tangents_.clear();
    colors_.clear();
    for (auto& channel : uvs_) channel.clear();
    triangles_.clear();
}

}  // namespace platform::engine
