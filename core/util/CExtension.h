#pragma once
// Text helpers for scene objects.
#include <string>

namespace engine {
class GameObject;
}

class CExtension {
public:
    // Sets `value` on every text label the object carries (the UI text renders
    // rich text too, so one label type covers both).
    static void SetText(engine::GameObject& obj, const std::string& value);
};
