#pragma once
// Something drawn on a canvas: a colour, a raycast-target flag and a small
// cross-fader. The colour that reaches the screen is
//   color() * rendererColor() * (alpha of the canvas groups above).
// rendererColor() is what CrossFadeColor / CrossFadeAlpha animate (button state
// tints use it), so a fade never overwrites the graphic's own colour.
#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Camera;
class Canvas;
class Material;
struct UiDrawContext;

class Graphic : public UIBehaviour {
public:
    ~Graphic() override;

    Color color() const { return color_; }
    void SetColor(Color c);
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }

    Color rendererColor() const { return rendererColor_; }
    void SetRendererColor(Color c);
    float rendererAlpha() const { return rendererColor_.a; }
    void SetRendererAlpha(float a);

    // Tween rendererColor to `target` over `duration` seconds (scaled time unless
    // ignoreTimeScale). useAlpha / useRGB pick the channels that move; the others
    // keep their current value. A new fade replaces a running one; duration <= 0
    // sets the target at once.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    bool isFading() const { return fade_.active; }

    // The canvas that draws it: the nearest enabled Canvas on this object or
    // above. Null when there is none.
    Canvas* canvas() const;
    // Index in the last drawn frame (-1: not drawn).
    int depth() const { return depth_; }

    // True when the screen point (screen points, y up) is inside the rect and no
    // mask, raycast filter or canvas group above refuses it. raycastTarget is not
    // looked at (the caller filters on it).
    virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;

    // Size the rect to the content's natural size (images, raw images).
    virtual void SetNativeSize() {}

    // The content changed: size-dependent caches go, layout is asked again.
    void SetAllDirty();
    void SetVerticesDirty();
    void SetLayoutDirty();

    // Appends the graphic's draw commands. `ctx.alpha` holds the canvas groups'.
    virtual void Draw(UiDrawContext& ctx) const = 0;

    // Advances every running cross-fade (the frame loop does this).
    static void TickFades();

    // The material this graphic draws with, possibly shared with others (a
    // fresh one is made on first use when none was given). Changing it changes
    // every graphic that shares it.
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // The graphic's own material: the first call copies the shared one and
    // draws with the copy from then on.
    Material& material();

    void CopyStateFrom(const Component& original) override;

protected:
    Graphic() = default;
    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;
    virtual void OnVerticesDirty() {}

    // color() * rendererColor() * alpha.
    Color FinalColor(float alpha) const;

private:
    friend struct UiDrawer;
    struct Fade {
        bool active = false;
        Color from, to;
        float duration = 0, elapsed = 0;
        bool unscaled = false;
        bool useAlpha = true, useRGB = true;
    };
    bool Advance(float scaledDelta, float unscaledDelta);

    Color color_ = Color::white();
    Color rendererColor_ = Color::white();
    bool raycastTarget_ = true;
    Fade fade_;
    int depth_ = -1;
    mutable std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
};

}  // namespace engine
