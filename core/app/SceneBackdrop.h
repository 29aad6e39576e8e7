#pragma once
// The shared look of the plain scenes: a canvas with a full-screen gradient
// background tagged "background_image" (the screen fader copies it) and an
// optional heading near the top.
#include <string>

#include "engine/base/Math.h"

namespace engine {
class GameObject;
}

namespace SceneBackdrop {

constexpr const char* kBackgroundTag = "background_image";

struct Style {
    engine::Color bottom;
    engine::Color top;
    engine::Color headingShadow;
};

Style Lobby();
Style Game();
Style Minigame();

// Builds the canvas in the scene being built; returns its root. An empty
// heading makes none.
engine::GameObject* Build(const Style& style, const std::string& heading);

}  // namespace SceneBackdrop
