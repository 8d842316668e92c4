/*
 * Collects the vertices and indices of a mesh and gives them back as a flat stream. streamForm_
 * records that the indices merely count up from zero, which lets a stream pass in and out without
 * being expanded; a triangle added by index drops it.
 */
#include "platform/uikit/VertexHelper.h"

#include <numeric>

namespace platform::uikit {

void VertexHelper::Clear() {
    verts_.clear();
    indices_.clear();
    streamForm_ = true;
}

void VertexHelper::AddTriangle(int a, int b, int c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
    streamForm_ = false;
}

void VertexHelper::AddUIVertexQuad(const std::array<UIVertex, 4>& quad) {
    // Taken before the corners are added: with 4 vertices present, the triangles become 4, 5, 6
    // and 6, 7, 4.
    const int start = currentVertCount();
    for (const auto& v : quad) AddVert(v);
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
    verts_.assign(stream.begin(), stream.end());
    SetIdentityIndices();
}

void VertexHelper::SwapUIVertexTriangleStream(std::vector<UIVertex>& stream) {
    verts_.swap(stream);
    stream.clear();
    SetIdentityIndices();
}

void VertexHelper::SetIdentityIndices() {
    indices_.resize(verts_.size());
    std::iota(indices_.begin(), indices_.end(), 0);
    streamForm_ = true;
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    // The sizes differ when AddVert has added vertices that no triangle uses: 3 indices with 4
    // vertices take the loop below and give 3.
    if (streamForm_ && indices_.size() == verts_.size()) {
        stream.assign(verts_.begin(), verts_.end());
        return;
    }
    stream.clear();
    stream.reserve(indices_.size());
    for (int i : indices_)
        if (i >= 0 && i < currentVertCount()) stream.push_back(verts_[static_cast<size_t>(i)]);
}

}  // namespace platform::uikit
