#pragma once
// Effects a graphic on the same object honours when it draws: Shadow (one
// offset copy beneath), Outline (four copies at ±x, ±y) and Gradient (colours
// along an angle, multiplied into the graphic's colour). Texts and images
// honour all three; mesh graphics honour Gradient through their vertex colours.
#include <vector>

#include "engine/base/Math.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Shadow : public UIBehaviour {
public:
    Color effectColor() const { return effectColor_; }
    void SetEffectColor(Color c);
    // Units, y up: the default (1, -1) puts the copy right and below.
    Vector2 effectDistance() const { return effectDistance_; }
    void SetEffectDistance(Vector2 d);
    bool useGraphicAlpha() const { return useGraphicAlpha_; }
    void SetUseGraphicAlpha(bool v);
    void CopyStateFrom(const Component& original) override;

private:
    Color effectColor_{0, 0, 0, 0.5f};
    Vector2 effectDistance_{1, -1};
    bool useGraphicAlpha_ = true;
};

class Outline : public Shadow {};

class Gradient : public UIBehaviour {
public:
    Gradient();
    // Two or more colours spread evenly from start to end.
    const std::vector<Color>& colors() const { return colors_; }
    void SetColors(std::vector<Color> colors);  // fewer than two: ignored (logged)
    Color color1() const { return colors_.front(); }
    Color color2() const { return colors_.back(); }
    void SetColor1(Color c);
    void SetColor2(Color c);
    // Degrees, counter-clockwise: 0 runs left to right, 90 bottom to top.
    float angle() const { return angle_; }
    void SetAngle(float degrees);
    // True: the rect is treated as a square, so the angle is the same on any
    // aspect; false: the angle is measured on the rect as it is.
    bool ignoreRatio() const { return ignoreRatio_; }
    void SetIgnoreRatio(bool v);

    // The colour at a local point of a rect (both in the same units).
    Color Evaluate(Vector2 point, const Rect& rect) const;
    // The colour at position t (0 start, 1 end) along the gradient.
    Color At(float t) const;

    void CopyStateFrom(const Component& original) override;

private:
    void Dirty();
    std::vector<Color> colors_;
    float angle_ = 0;
    bool ignoreRatio_ = true;
};

}  // namespace engine
