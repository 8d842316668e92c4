#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math/Bounds.h"
#include "platform/engine/math/MathTypes.h"

namespace platform::engine {

enum class IndexFormat { UInt16, UInt32 };
enum class MeshTopology { Triangles, Quads, Lines, LineStrip, Points };

// Skinning weights of one vertex: up to four bones.
struct BoneWeight {
    float weight0 = 0, weight1 = 0, weight2 = 0, weight3 = 0;
    int boneIndex0 = 0, boneIndex1 = 0, boneIndex2 = 0, boneIndex3 = 0;
    friend bool operator==(const BoneWeight&, const BoneWeight&) = default;
};

// One range of the index list drawn with one material.
struct SubMeshDescriptor {
    int indexStart = 0;
    int indexCount = 0;
    MeshTopology topology = MeshTopology::Triangles;
    int baseVertex = 0;
    friend bool operator==(const SubMeshDescriptor&, const SubMeshDescriptor&) = default;
};

// Geometry held as data: per-vertex lists (positions, normals, tangents, colours and eight
// texture-coordinate channels), the index list, bounds, skinning data and sub-meshes.
class Mesh {
public:
    static constexpr int kUvChannels = 8;

    explicit Mesh(std::string meshName = {}) : name(std::move(meshName)) {}
    std::string name;

    const std::vector<Vector3>& vertices() const { return vertices_; }
    void SetVertices(std::vector<Vector3> v) { vertices_ = std::move(v); }
    const std::vector<Vector3>& normals() const { return normals_; }
    void SetNormals(std::vector<Vector3> v) { normals_ = std::move(v); }
    const std::vector<Vector4>& tangents() const { return tangents_; }
    void SetTangents(std::vector<Vector4> v) { tangents_ = std::move(v); }
    const std::vector<Color>& colors() const { return colors_; }
    void SetColors(std::vector<Color> v) { colors_ = std::move(v); }
    // Channel 0..7; an empty list for a channel outside that range.
    const std::vector<Vector2>& uv(int channel) const;
    void SetUVs(int channel, std::vector<Vector2> v);

    const std::vector<int>& triangles() const { return triangles_; }
    void SetTriangles(std::vector<int> t) { triangles_ = std::move(t); }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    Bounds bounds;
    IndexFormat indexFormat = IndexFormat::UInt16;
    std::vector<Matrix4x4> bindposes;
    std::vector<BoneWeight> boneWeights;

    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    void SetSubMeshCount(int count) { subMeshes_.resize(count > 0 ? static_cast<size_t>(count) : 0); }
    // Ignored for an index outside 0..subMeshCount − 1.
    void SetSubMesh(int index, const SubMeshDescriptor& descriptor);
    SubMeshDescriptor GetSubMesh(int index) const;

    // Marks the data as sent to the graphics side; with `markNoLongerReadable` the lists are dropped.
    void UploadMeshData(bool markNoLongerReadable);
    bool isReadable() const { return readable_; }
    int uploadCount() const { return uploads_; }

private:
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector4> tangents_;
    std::vector<Color> colors_;
    std::array<std::vector<Vector2>, kUvChannels> uvs_;
    std::vector<int> triangles_;
    std::vector<SubMeshDescriptor> subMeshes_;
    bool readable_ = true;
    int uploads_ = 0;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace platform::engine
