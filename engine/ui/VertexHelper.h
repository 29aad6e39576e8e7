#pragma once
// The quads a graphic builds for itself (MeshGraphic, a raw image's mesh hook).
// Vertices are in local space (units, y up, around the pivot).
#include <array>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

struct UIVertex {
    Vector2 position;
    Color color = Color::white();
    Vector2 uv;  // origin bottom-left
};

class VertexHelper {
public:
    using QuadVerts = std::array<UIVertex, 4>;
    void AddQuad(const UIVertex& v0, const UIVertex& v1, const UIVertex& v2, const UIVertex& v3) {
        quads_.push_back({v0, v1, v2, v3});
    }
    void AddQuad(const QuadVerts& q) { quads_.push_back(q); }
    int quadCount() const { return static_cast<int>(quads_.size()); }
    const std::vector<QuadVerts>& quads() const { return quads_; }
    std::vector<QuadVerts>& quads() { return quads_; }
    void Clear() { quads_.clear(); }

private:
    std::vector<QuadVerts> quads_;
};

}  // namespace engine
