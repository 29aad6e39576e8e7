/*
 * Builds its quads on demand: changes only raise a dirty flag, and the next call to mesh(), from
 * Draw or elsewhere, rebuilds once however many changes came before.
 */
#include "engine/ui/MeshGraphic.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/MeshDraw.h"

namespace engine {

void MeshGraphic::SetTexture(std::shared_ptr<const render::Texture> texture) {
    if (texture == texture_) return;
    texture_ = std::move(texture);
    SetVerticesDirty();
}

const VertexHelper& MeshGraphic::mesh() const {
    if (meshDirty_) {
        // Cleared here so that an OnPopulateMesh override only has to add its quads.
        mesh_.Clear();
        OnPopulateMesh(mesh_);
        meshDirty_ = false;
    }
    return mesh_;
}

void MeshGraphic::OnPopulateMesh(VertexHelper& vh) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    Color c = color();
    vh.AddQuad({{r.xMin(), r.yMin()}, c, {0, 0}}, {{r.xMax(), r.yMin()}, c, {1, 0}}, {{r.xMax(), r.yMax()}, c, {1, 1}},
               {{r.xMin(), r.yMax()}, c, {0, 1}});
}

void MeshGraphic::Draw(UiDrawContext& ctx) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const VertexHelper& vh = mesh();
    // An override may add nothing, as a line of zero length does.
    if (vh.quadCount() == 0) return;
    detail::DrawMesh(ctx, *this, vh, texture_);
}

}  // namespace engine
