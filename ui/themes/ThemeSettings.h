#pragma once
// Theme colours read by the letter-tile widgets, and the letter tile template.
#include "engine/base/Math.h"

namespace engine {
class GameObject;
}

class ThemeSettings {
public:
    engine::Color lineDragColor{1, 1, 1, 1};
    engine::Color tileHighlightColor{1, 1, 1, 1};
    engine::GameObject* LetterTile = nullptr;
};
