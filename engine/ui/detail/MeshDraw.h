#pragma once
// Internal to engine_ui: draws quads a graphic built itself (MeshGraphic, a raw
// image's mesh hook).
#include <memory>

namespace engine {

class Graphic;
class VertexHelper;
struct UiDrawContext;
namespace render {
class Texture;
}

namespace detail {

// Vertex colours times the graphic's renderer colour and the canvas groups'
// alpha, times a Gradient on the object; uvs address `texture` (flat colour
// without one). A quad runs as strips from its first edge (v0-v1) to its
// opposite edge (v3-v2): one strip for a rectangle of one colour, one every
// few pixels of the run (at least a dozen) for other shapes and colour ramps.
void DrawMesh(UiDrawContext& ctx, const Graphic& graphic, const VertexHelper& vh,
              const std::shared_ptr<const render::Texture>& texture);

}  // namespace detail
}  // namespace engine
