/*
 * Draws sprites and textures as a single quad each, and reports sprite sizes to the layout.
 * Setters store state and mark either everything or only the vertices, depending on whether the
 * reported sizes can change. Draw turns that state into a render::Quad, maps it into the frame and
 * hands it with the object's effects to EmitQuad. A sprite set by name is looked up on first need
 * by sprite(), which the size getters and Draw go through; RawImage may replace its quad with a
 * mesh from OnPopulateMesh.
 */
#include "engine/ui/Image.h"

#include "engine/object/GameObject.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDraw.h"
#include "engine/ui/detail/DrawHelpers.h"
#include "engine/ui/detail/MeshDraw.h"

namespace engine {

Image::Image() = default;
Image::~Image() = default;

void Image::SetSprite(const std::string& name) {
    if (name == spriteName_ && (sprite_ || name.empty())) return;
    spriteName_ = name;
    // Dropping the old sprite makes sprite() look up the new name.
    sprite_.reset();
    SetAllDirty();
}

void Image::SetSprite(std::shared_ptr<const render::Sprite> sprite) {
    // The name must be empty too, so passing the very sprite a name resolved to still turns the
    // image into one set directly.
    if (sprite == sprite_ && spriteName_.empty()) return;
    // A name left behind would be resolved again by sprite() when the new sprite is null.
    spriteName_.clear();
    sprite_ = std::move(sprite);
    SetAllDirty();
}

std::shared_ptr<const render::Sprite> Image::sprite() const {
    // Resolved late so that a sprite added to the cache after the image was
    // made is still found; a missing name resolves to the placeholder.
    if (!sprite_ && !spriteName_.empty()) sprite_ = render::SpriteCache::Default().Get(spriteName_);
    return sprite_;
}

void Image::SetType(Type t) {
    if (type_ == t) return;
    type_ = t;
    SetAllDirty();
}

void Image::SetFillAmount(float v) {
    // Clamped before the comparison, so 1.5 on a full image counts as no change.
    v = Mathf::Clamp01(v);
    if (fillAmount_ == v) return;
    fillAmount_ = v;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod m) {
    fillMethod_ = m;
    SetVerticesDirty();
}

void Image::SetFillOrigin(int origin) {
    fillOrigin_ = origin;
    SetVerticesDirty();
}

void Image::SetFillClockwise(bool v) {
    fillClockwise_ = v;
    SetVerticesDirty();
}

void Image::SetPreserveAspect(bool v) {
    preserveAspect_ = v;
    SetVerticesDirty();
}

void Image::SetPixelsPerUnitMultiplier(float v) {
    // The value is a divisor in the size getters and in Draw, hence the floor above zero.
    pixelsPerUnitMultiplier_ = v > 0.01f ? v : 0.01f;
    SetAllDirty();
}

void Image::SetNativeSize() {
    auto s = sprite();
    RectTransform* rt = rectTransform();
    if (!s || !rt) return;
    // With both anchors at one point the size delta is the size itself; with stretched anchors it
    // would be added to the parent's span.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(s->nativeSize());
    SetAllDirty();
}

float Image::minWidth() const {
    auto s = sprite();
    if (!s || type_ != Type::Sliced) return 0;
    // A sliced image must hold both borders: 10 + 10 pixels with a multiplier of 2 give 10 units.
    return (s->border.left + s->border.right) / pixelsPerUnitMultiplier_;
}

float Image::minHeight() const {
    auto s = sprite();
    if (!s || type_ != Type::Sliced) return 0;
    return (s->border.top + s->border.bottom) / pixelsPerUnitMultiplier_;
}

float Image::preferredWidth() const {
    auto s = sprite();
    if (!s) return 0;
    return type_ == Type::Sliced ? s->nativeSize().x / pixelsPerUnitMultiplier_ : s->nativeSize().x;
}

float Image::preferredHeight() const {
    auto s = sprite();
    if (!s) return 0;
    return type_ == Type::Sliced ? s->nativeSize().y / pixelsPerUnitMultiplier_ : s->nativeSize().y;
}

void Image::Draw(UiDrawContext& ctx) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    Color c = FinalColor(ctx.alpha);
    if (c.a <= 0) return;
    Rect local = rt->rect();
    if (local.width <= 0 || local.height <= 0) return;
    render::Quad q;
    ctx.toFrame.MapRect(local, q.rect, q.rotation, q.pivot);
    q.sprite = sprite();
    q.color = c;
    q.type = q.sprite ? type_ : Type::Simple;
    // A sliced sprite without borders stretches like a simple one.
    if (q.type == Type::Sliced && q.sprite && !q.sprite->border.any()) q.type = Type::Simple;
    // A frame scale of 2 with a multiplier of 4 draws borders at half their sprite pixels.
    q.borderScale = ctx.toFrame.scaleY() / pixelsPerUnitMultiplier_;
    q.fillMethod = fillMethod_;
    q.fillOrigin = fillOrigin_;
    q.fillAmount = fillAmount_;
    q.fillClockwise = fillClockwise_;
    // Reads type_, not q.type, so a sliced image turned simple above still stretches over the
    // whole rect.
    q.preserveAspect = preserveAspect_ && q.sprite && (type_ == Type::Simple || type_ == Type::Filled);
    // Tests q.type, so an image without a sprite, made simple above, is drawn in full whatever its
    // fill amount.
    if (q.type == Type::Filled && fillAmount_ <= 0) return;
    auto fx = detail::GatherEffects(gameObject());
    detail::EmitQuad(ctx, q, local, fx, rendererAlpha() * ctx.alpha);
}

void Image::CopyStateFrom(const Component& original) {
    Graphic::CopyStateFrom(original);
    if (auto* i = dynamic_cast<const Image*>(&original)) {
        spriteName_ = i->spriteName_;
        sprite_ = i->sprite_;
        type_ = i->type_;
        fillAmount_ = i->fillAmount_;
        fillMethod_ = i->fillMethod_;
        fillOrigin_ = i->fillOrigin_;
        fillClockwise_ = i->fillClockwise_;
        preserveAspect_ = i->preserveAspect_;
        pixelsPerUnitMultiplier_ = i->pixelsPerUnitMultiplier_;
    }
}

// ---- RawImage ----

void RawImage::SetTexture(std::shared_ptr<const render::Texture> texture) {
    if (texture == texture_) return;
    texture_ = std::move(texture);
    // Vertices only: RawImage reports no sizes to the layout.
    SetVerticesDirty();
}

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!texture_ || !rt) return;
    rt->SetAnchorMax(rt->anchorMin());
    // A 256 x 128 texture showing half its width gives a rect of 128 x 128.
    rt->SetSizeDelta({texture_->width() * uvRect_.width, texture_->height() * uvRect_.height});
}

bool RawImage::OnPopulateMesh(VertexHelper&) const { return false; }

VertexHelper RawImage::mesh() const {
    VertexHelper vh;
    if (OnPopulateMesh(vh)) return vh;
    // The hook may have added quads before it returned false.
    vh.Clear();
    if (const RectTransform* rt = rectTransform()) {
        const Rect r = rt->rect();
        const Rect uv = uvRect_;
        const Color c = color();
        // Corners run counter-clockwise from the bottom left. The colour is the plain color(),
        // without fades or group alpha.
        vh.AddQuad({{r.xMin(), r.yMin()}, c, {uv.xMin(), uv.yMin()}}, {{r.xMax(), r.yMin()}, c, {uv.xMax(), uv.yMin()}},
                   {{r.xMax(), r.yMax()}, c, {uv.xMax(), uv.yMax()}}, {{r.xMin(), r.yMax()}, c, {uv.xMin(), uv.yMax()}});
    }
    return vh;
}

void RawImage::Draw(UiDrawContext& ctx) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    // Asked before the alpha and size checks below, which therefore do not apply to a hooked mesh.
    if (VertexHelper hooked; OnPopulateMesh(hooked)) {
        detail::DrawMesh(ctx, *this, hooked, texture_);
        return;
    }
    Color c = FinalColor(ctx.alpha);
    if (c.a <= 0) return;
    Rect local = rt->rect();
    if (local.width <= 0 || local.height <= 0) return;
    render::Quad q;
    ctx.toFrame.MapRect(local, q.rect, q.rotation, q.pivot);
    q.texture = texture_;  // none: a flat rect of the colour
    q.uv = render::UiUvToScreen(uvRect_);
    q.color = c;
    auto fx = detail::GatherEffects(gameObject());
    detail::EmitQuad(ctx, q, local, fx, rendererAlpha() * ctx.alpha);
}

void RawImage::CopyStateFrom(const Component& original) {
    Graphic::CopyStateFrom(original);
    if (auto* r = dynamic_cast<const RawImage*>(&original)) {
        texture_ = r->texture_;
        uvRect_ = r->uvRect_;
    }
}

}  // namespace engine
