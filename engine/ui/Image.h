#pragma once
// Pictures: Image draws a sprite (by name through the sprite cache, or given)
// simple, 9-sliced or filled; RawImage draws a texture or a part of it.
// A missing sprite draws the placeholder checker (the cache logs it once);
// an Image without a sprite is a flat rectangle of its colour.
#include <memory>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

namespace render {
struct Sprite;
class Texture;
}  // namespace render

class Image : public Graphic, public ILayoutElement {
public:
    using Type = render::ImageType;            // Simple, Sliced, Filled
    using FillMethod = render::FillMethod;     // Horizontal, Vertical, Radial360
    // fillOrigin values.
    enum OriginHorizontal { Left = 0, Right = 1 };
    enum OriginVertical { Bottom = 0, Top = 1 };
    enum Origin360 { Origin360Bottom = 0, Origin360Right = 1, Origin360Top = 2, Origin360Left = 3 };

    Image();
    ~Image() override;

    // The name the sprite was set by (empty for none or a sprite set directly).
    const std::string& spriteName() const { return spriteName_; }
    // Looked up in the sprite cache; an empty name clears the sprite.
    void SetSprite(const std::string& name);
    void SetSprite(std::shared_ptr<const render::Sprite> sprite);
    // Null when none is set; resolved from the name on first use.
    std::shared_ptr<const render::Sprite> sprite() const;
    bool hasSprite() const { return sprite_ || !spriteName_.empty(); }

    Type type() const { return type_; }
    void SetType(Type t);
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v);  // clamped to 0..1
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m);
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool v);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v);
    // More pixels per unit draws sliced borders smaller: border units = sprite pixels / this.
    float pixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
    void SetPixelsPerUnitMultiplier(float v);

    // The rect takes the sprite's pixel size.
    void SetNativeSize() override;

    float minWidth() const override;
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1; }
    float minHeight() const override;
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1; }

    void Draw(UiDrawContext& ctx) const override;
    void CopyStateFrom(const Component& original) override;

private:
    std::string spriteName_;
    mutable std::shared_ptr<const render::Sprite> sprite_;
    Type type_ = Type::Simple;
    float fillAmount_ = 1;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
    float pixelsPerUnitMultiplier_ = 1;
};

class RawImage : public Graphic {
public:
    std::shared_ptr<const render::Texture> texture() const { return texture_; }
    void SetTexture(std::shared_ptr<const render::Texture> texture);
    // Normalised part of the texture, origin bottom-left.
    Rect uvRect() const { return uvRect_; }
    void SetUvRect(Rect uv) { uvRect_ = uv; }
    // The rect takes the texture's size times the uv rect's.
    void SetNativeSize() override;

    // The quads drawn: those of the mesh hook, else one quad over the rect
    // with the uv rect, in the image's colour.
    VertexHelper mesh() const;

    void Draw(UiDrawContext& ctx) const override;
    void CopyStateFrom(const Component& original) override;

protected:
    // The mesh hook: a subclass that fills `vh` and returns true has its quads
    // drawn (as MeshGraphic draws them) instead of the textured rect, on which
    // shadows and outlines apply.
    virtual bool OnPopulateMesh(VertexHelper& vh) const;

private:
    std::shared_ptr<const render::Texture> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
