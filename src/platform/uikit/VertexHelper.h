#pragma once
#include <array>
#include <vector>

#include "platform/uikit/UIVertex.h"

namespace platform::uikit {

// Vertices and triangles of a graphic being built; the stream form has three vertices
// per triangle, six per quad.
class VertexHelper {
public:
    void Clear();
    int currentVertCount() const { return static_cast<int>(verts_.size()); }
    int currentIndexCount() const { return static_cast<int>(indices_.size()); }
    void AddVert(const UIVertex& v) { verts_.push_back(v); }
    void AddTriangle(int a, int b, int c);
    // Four corners in order lower-left, upper-left, upper-right, lower-right.
    void AddUIVertexQuad(const std::array<UIVertex, 4>& quad);
    // Replaces the content by a triangle stream (three vertices per triangle).
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);
    // The same without a copy: the content becomes `stream`, and `stream` gets the old
    // vertex list (emptied), whose room a caller can use again.
    void SwapUIVertexTriangleStream(std::vector<UIVertex>& stream);
    UIVertex GetVertex(int i) const { return verts_.at(static_cast<size_t>(i)); }
    void SetVertex(int i, const UIVertex& v) { verts_.at(static_cast<size_t>(i)) = v; }
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;

private:
    void SetIdentityIndices();

    std::vector<UIVertex> verts_;
    std::vector<int> indices_;
    bool streamForm_ = true;  // indices are 0, 1, 2...: the vertices are already a stream
};

}  // namespace platform::uikit
