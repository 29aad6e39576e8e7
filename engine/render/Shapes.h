#pragma once
// Shape sprites drawn in code, so screens look finished without an art pipeline.
// Names: "shape/white", "shape/rounded_panel" (9-sliced; "shape/rounded_panel/<radius>"
// picks the corner radius in pixels), "shape/pill", "shape/circle", "shape/ring",
// "shape/coin", "shape/gem", "shape/star", "shape/heart", "shape/check",
// "shape/cross", "shape/arrow" (pointing right), "shape/lock".
// Coin, gem and star are coloured; the rest are white to be tinted.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

struct Sprite;

// Null when the name is not a known shape.
std::shared_ptr<Sprite> MakeShapeSprite(std::string_view name);
const std::vector<std::string>& ShapeNames();

// The magenta/grey checker drawn in place of anything missing.
std::shared_ptr<Sprite> MakePlaceholderSprite(std::string name);

}  // namespace engine::render
