#pragma once
// A graphic that builds its own quads (rays, bursts, custom shapes). Vertices
// are in local space (units, y up, around the pivot); their colours are used as
// given (the builder applies the graphic's colour where it wants it), times
// rendererColor() and the canvas groups' alpha; uvs address the texture (flat
// colour when none). A Gradient on the object multiplies the vertex colours.
//
// A quad is drawn as strips running from its first edge (v0-v1) to its
// opposite edge (v3-v2): one strip for a rectangle of one colour (exact), one
// every few pixels of the run for trapezoids and colour ramps, which renders
// them closely.
#include <memory>

#include "engine/base/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

namespace render {
class Texture;
}

class MeshGraphic : public Graphic {
public:
    std::shared_ptr<const render::Texture> texture() const { return texture_; }
    void SetTexture(std::shared_ptr<const render::Texture> texture);

    // The quads as last built (rebuilt when the vertices are dirty).
    const VertexHelper& mesh() const;

    void Draw(UiDrawContext& ctx) const override;

protected:
    // Fills the quads; the default is one quad over the rect in the graphic's colour.
    virtual void OnPopulateMesh(VertexHelper& vh) const;
    void OnVerticesDirty() override { meshDirty_ = true; }

private:
    std::shared_ptr<const render::Texture> texture_;
    mutable VertexHelper mesh_;
    mutable bool meshDirty_ = true;
};

}  // namespace engine
