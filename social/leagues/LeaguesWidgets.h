#pragma once
// Layout pieces the leagues screens and windows share.
namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace MXR::Social::Leagues {

// Makes `view` a clipped vertical scroll view over a new "Content" child that
// stacks its rows top down; returns the scroll view, `content` the rows' parent.
engine::ScrollRect& ScrollColumn(engine::GameObject& view, float spacing, engine::RectTransform*& content);

}  // namespace MXR::Social::Leagues
