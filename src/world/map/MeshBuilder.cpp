/*
 * Collects vertex attributes, triangle indices and sub-mesh descriptors in growing lists, then
 * copies them into a new mesh. The attribute lists run in parallel: entry i of each describes
 * vertex i, and triangles refer to vertices by that index. Callers add geometry singly, in bulk or
 * as a convex outline, supply bounds and skinning data through AddOtherSettings, and finish with
 * ToMesh; Clear empties the geometry for another round.
 */
#include "world/map/MeshBuilder.h"

namespace WorldBending {

namespace {
template <class T>
void Append(std::vector<T>& to, const std::vector<T>& from) {
    to.insert(to.end(), from.begin(), from.end());
}
}  // namespace

// Bounds, index format, bind poses and bone weights are kept; AddOtherSettings replaces them.
void MeshBuilder::Clear() {
    m_vertices.clear();
    m_normals.clear();
    m_tangents.clear();
    m_colors.clear();
    for (auto* uvs : UvLists()) uvs->clear();
    m_triangles.clear();
    m_subMeshDescriptors.clear();
    m_convexBegin = 0;
}

int MeshBuilder::AddVertex(const Vector3& position, const Vector3& normal, const Vector4& tangent, const Color& colour,
                           const Vector2& uv, const Vector2& uv2, const Vector2& uv3, const Vector2& uv4,
                           const Vector2& uv5, const Vector2& uv6, const Vector2& uv7, const Vector2& uv8) {
    m_vertices.push_back(position);
    m_normals.push_back(normal);
    m_tangents.push_back(tangent);
    m_colors.push_back(colour);
    // Must follow the order of UvLists(), since the loop pairs the two by position.
    const Vector2* values[8] = {&uv, &uv2, &uv3, &uv4, &uv5, &uv6, &uv7, &uv8};
    auto lists = UvLists();
    for (size_t i = 0; i < lists.size(); ++i) lists[i]->push_back(*values[i]);
    // The new vertex's index, ready to pass to AddTriangle.
    return VertexCount() - 1;
}

void MeshBuilder::AddVertexs(const std::vector<Vector3>& positions, const std::vector<Vector3>& normals,
                             const std::vector<Vector4>& tangents, const std::vector<Color>& colours,
                             const std::vector<Vector2>& uvs, const std::vector<Vector2>& uv2s,
                             const std::vector<Vector2>& uv3s, const std::vector<Vector2>& uv4s,
                             const std::vector<Vector2>& uv5s, const std::vector<Vector2>& uv6s,
                             const std::vector<Vector2>& uv7s, const std::vector<Vector2>& uv8s) {
    // Each list is appended at its own length with no comparison, so the caller keeps them matched
    // for later vertices to line up.
    Append(m_vertices, positions);
    Append(m_normals, normals);
    Append(m_tangents, tangents);
    Append(m_colors, colours);
    const std::vector<Vector2>* values[8] = {&uvs, &uv2s, &uv3s, &uv4s, &uv5s, &uv6s, &uv7s, &uv8s};
    auto lists = UvLists();
    for (size_t i = 0; i < lists.size(); ++i) Append(*lists[i], *values[i]);
}

void MeshBuilder::AddOtherSettings(const platform::engine::Bounds& bounds, platform::engine::IndexFormat indexFormat,
                                   std::vector<platform::engine::Matrix4x4> bindposes,
                                   std::vector<platform::engine::BoneWeight> boneWeights) {
    m_bounds = bounds;
    m_indexFormat = indexFormat;
    m_bindposes = std::move(bindposes);
    m_boneWeights = std::move(boneWeights);
}

void MeshBuilder::AddTriangle(int a, int b, int c) {
    m_triangles.push_back(a);
    m_triangles.push_back(b);
    m_triangles.push_back(c);
}

// Indices are stored as given, with no offset: a part added after 4 existing vertices has to start
// counting at 4.
void MeshBuilder::AddTriangles(const std::vector<int>& indices) { Append(m_triangles, indices); }

void MeshBuilder::AddSubMesh(int index, const platform::engine::SubMeshDescriptor& descriptor) {
    m_subMeshDescriptors.emplace_back(index, descriptor);
}

void MeshBuilder::EndConvex() {
    const int b = m_convexBegin, n = VertexCount();
    // Fewer than three vertices enclose no area, so nothing is added.
    if (n - b < 3) return;
    // A fan around the first vertex: with b = 4 and n = 9 it adds (4, 5, 6), (4, 6, 7) and (4, 7,
    // 8). This fills the outline correctly when it is convex and its vertices were added in order
    // around the edge.
    for (int i = b + 1; i + 1 < n; ++i) AddTriangle(b, i, i + 1);
}

platform::engine::MeshPtr MeshBuilder::ToMesh(const std::string& name) const {
    auto mesh = std::make_shared<platform::engine::Mesh>(name);
    mesh->SetVertices(m_vertices);
    mesh->SetNormals(m_normals);
    mesh->SetTangents(m_tangents);
    mesh->SetColors(m_colors);
    const auto lists = UvLists();
    for (size_t i = 0; i < lists.size(); ++i) mesh->SetUVs(static_cast<int>(i), *lists[i]);
    mesh->bounds = m_bounds;
    mesh->indexFormat = m_indexFormat;
    mesh->bindposes = m_bindposes;
    mesh->boneWeights = m_boneWeights;
    mesh->SetTriangles(m_triangles);
    // The count is the number of descriptors added, so with two of them the valid indexes are 0
    // and 1.
    mesh->SetSubMeshCount(static_cast<int>(m_subMeshDescriptors.size()));
    for (const auto& [index, descriptor] : m_subMeshDescriptors) mesh->SetSubMesh(index, descriptor);
    mesh->UploadMeshData(false);
    return mesh;
}

}  // namespace WorldBending
