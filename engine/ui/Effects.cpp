/*
 * Stores the settings of the shadow and gradient effects and computes gradient colours. Each
 * setter that accepts a change marks the vertices of the Graphic on the same object dirty; without
 * a Graphic only the value is stored. Evaluate turns a point in a rect into a position from 0 to
 * 1, and At blends the colour there.
 */
#include "engine/ui/Effects.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {
void DirtyGraphic(const Component& c) {
    if (Graphic* g = c.GetComponent<Graphic>()) g->SetVerticesDirty();
}
}  // namespace

void Shadow::SetEffectColor(Color c) {
    effectColor_ = c;
    DirtyGraphic(*this);
}

void Shadow::SetEffectDistance(Vector2 d) {
    effectDistance_ = d;
    DirtyGraphic(*this);
}

void Shadow::SetUseGraphicAlpha(bool v) {
    useGraphicAlpha_ = v;
    DirtyGraphic(*this);
}

void Shadow::CopyStateFrom(const Component& original) {
    if (auto* s = dynamic_cast<const Shadow*>(&original)) {
        effectColor_ = s->effectColor_;
        effectDistance_ = s->effectDistance_;
        useGraphicAlpha_ = s->useGraphicAlpha_;
    }
}

Gradient::Gradient() : colors_{Color::white(), Color::white()} {}

void Gradient::SetColors(std::vector<Color> colors) {
    // At least two colours must remain, since At interpolates between neighbours and SetColor1 and
    // SetColor2 write the two ends.
    if (colors.size() < 2) {
        Log::Warning("Gradient needs two or more colours; keeping the current ones");
        return;
    }
    colors_ = std::move(colors);
    Dirty();
}

void Gradient::SetColor1(Color c) {
    colors_.front() = c;
    Dirty();
}

void Gradient::SetColor2(Color c) {
    colors_.back() = c;
    Dirty();
}

void Gradient::SetAngle(float degrees) {
    angle_ = degrees;
    Dirty();
}

void Gradient::SetIgnoreRatio(bool v) {
    ignoreRatio_ = v;
    Dirty();
}

Color Gradient::At(float t) const {
    t = Mathf::Clamp01(t);
    float pos = t * static_cast<float>(colors_.size() - 1);
    size_t i = static_cast<size_t>(std::floor(pos));
    // At t = 1 the index is the last colour, which has no neighbour to blend with. With three
    // colours, t = 0.75 gives position 1.5, halfway between the second and third.
    if (i >= colors_.size() - 1) return colors_.back();
    return Color::Lerp(colors_[i], colors_[i + 1], pos - static_cast<float>(i));
}

Color Gradient::Evaluate(Vector2 point, const Rect& rect) const {
    if (rect.width <= 0 || rect.height <= 0) return At(0);
    // Centre-relative position, in a unit square or in the rect's own proportions.
    Vector2 half{rect.width * 0.5f, rect.height * 0.5f};
    Vector2 p = point - rect.center();
    if (ignoreRatio_) {
        p = {p.x / half.x, p.y / half.y};
        half = {1, 1};
    }
    float a = angle_ * Mathf::Deg2Rad;
    Vector2 dir{std::cos(a), std::sin(a)};
    // The rect's extent along the direction: the corner that projects furthest.
    float extent = std::fabs(dir.x) * half.x + std::fabs(dir.y) * half.y;
    if (extent <= 0) return At(0);
    // Maps -extent..extent to 0..1, with the centre at 0.5. In a 200x100 rect at 45 degrees, the
    // corner at (-100, 50) from the centre gives about 0.33; with ignoreRatio it becomes (-1, 1)
    // and gives 0.5.
    float t = (Vector2::Dot(p, dir) / extent + 1) * 0.5f;
    return At(t);
}

void Gradient::CopyStateFrom(const Component& original) {
    if (auto* g = dynamic_cast<const Gradient*>(&original)) {
        colors_ = g->colors_;
        angle_ = g->angle_;
        ignoreRatio_ = g->ignoreRatio_;
    }
}

void Gradient::Dirty() { DirtyGraphic(*this); }

}  // namespace engine
