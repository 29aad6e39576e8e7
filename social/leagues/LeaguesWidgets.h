#pragma once
// Layout pieces the leagues screens and windows share.
namespace engine {
class GameObject;
class Slider;
}  // namespace engine

namespace MXR::Social::Leagues {

// A progress bar the player cannot drag: a dark pill with a green fill, made
// on `go` (already placed), from 0 to 1.
engine::Slider& ProgressBar(engine::GameObject& go, float height);

}  // namespace MXR::Social::Leagues
