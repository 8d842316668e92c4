#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/math/Bounds.h"
#include "platform/engine/math/MathTypes.h"
#include "platform/engine/render/Mesh.h"

namespace WorldBending {

// A list-based mesh assembler: per-vertex lists in parallel (vertex i has entry i in each),
// triangle indices, sub-meshes, and fan triangulation of a convex polygon between BeginConvex
// and EndConvex. Main thread only.
class MeshBuilder {
public:
    using Vector2 = platform::engine::Vector2;
    using Vector3 = platform::engine::Vector3;
    using Vector4 = platform::engine::Vector4;
    using Color = platform::engine::Color;

    int TriangleCount() const { return static_cast<int>(m_triangles.size()); }  // indices, not triangles
    int VertexCount() const { return static_cast<int>(m_vertices.size()); }

    // Empties the lists; bounds, index format, bind poses and bone weights stay.
    void Clear();
    int AddVertex(const Vector3& position, const Vector3& normal, const Vector4& tangent, const Color& colour,
                  const Vector2& uv, const Vector2& uv2, const Vector2& uv3, const Vector2& uv4, const Vector2& uv5,
                  const Vector2& uv6, const Vector2& uv7, const Vector2& uv8);
    void AddVertexs(const std::vector<Vector3>& positions, const std::vector<Vector3>& normals,
                    const std::vector<Vector4>& tangents, const std::vector<Color>& colours,
                    const std::vector<Vector2>& uvs, const std::vector<Vector2>& uv2s, const std::vector<Vector2>& uv3s,
                    const std::vector<Vector2>& uv4s, const std::vector<Vector2>& uv5s,
                    const std::vector<Vector2>& uv6s, const std::vector<Vector2>& uv7s,
                    const std::vector<Vector2>& uv8s);
    void AddOtherSettings(const platform::engine::Bounds& bounds, platform::engine::IndexFormat indexFormat,
                          std::vector<platform::engine::Matrix4x4> bindposes,
                          std::vector<platform::engine::BoneWeight> boneWeights);
    void AddTriangle(int a, int b, int c);
    void AddTriangles(const std::vector<int>& indices);
    void AddSubMesh(int index, const platform::engine::SubMeshDescriptor& descriptor);
    void BeginConvex() { m_convexBegin = VertexCount(); }
    // Fans the vertices added since BeginConvex from the first one; fewer than three add nothing.
    void EndConvex();
    platform::engine::MeshPtr ToMesh(const std::string& name) const;

    std::vector<Vector3> m_vertices;
    std::vector<Vector3> m_normals;
    std::vector<Vector4> m_tangents;
    std::vector<Color> m_colors;
    std::vector<Vector2> m_uvs, m_uv2s, m_uv3s, m_uv4s, m_uv5s, m_uv6s, m_uv7s, m_uv8s;
    platform::engine::Bounds m_bounds;
    platform::engine::IndexFormat m_indexFormat = platform::engine::IndexFormat::UInt16;
    std::vector<platform::engine::Matrix4x4> m_bindposes;
    std::vector<platform::engine::BoneWeight> m_boneWeights;
    std::vector<int> m_triangles;
    std::vector<std::pair<int, platform::engine::SubMeshDescriptor>> m_subMeshDescriptors;
    int m_convexBegin = 0;

private:
    std::array<std::vector<Vector2>*, 8> UvLists() {
        return {&m_uvs, &m_uv2s, &m_uv3s, &m_uv4s, &m_uv5s, &m_uv6s, &m_uv7s, &m_uv8s};
    }
    std::array<const std::vector<Vector2>*, 8> UvLists() const {
        return {&m_uvs, &m_uv2s, &m_uv3s, &m_uv4s, &m_uv5s, &m_uv6s, &m_uv7s, &m_uv8s};
    }
};

}  // namespace WorldBending
