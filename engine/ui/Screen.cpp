/*
 * Keeps one process-wide record of the frame size, density and safe area, which the static
 * functions read and write. Size changes go through SetSize and Reset, and both raise the version,
 * so a canvas can compare one integer to see that it must refit. Density and safe area changes
 * leave the version alone.
 */
#include "engine/ui/Screen.h"

#include <string>

#include "engine/base/Log.h"

namespace engine {

namespace {
struct ScreenState {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    float dpi = 160;
    int version = 0;
    bool hasSafeArea = false;
    Rect safeArea{};
};
ScreenState& State() {
    static ScreenState s;
    return s;
}
}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }

void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Warning("Screen size " + std::to_string(width) + "x" + std::to_string(height) + " ignored");
        return;
    }
    ScreenState& s = State();
    if (s.width == width && s.height == height) return;
    s.width = width;
    s.height = height;
    ++s.version;
}

float Screen::dpi() { return State().dpi; }
void Screen::SetDpi(float dpi) {
    if (dpi > 0) State().dpi = dpi;
}
int Screen::sizeVersion() { return State().version; }

Rect Screen::safeArea() {
    const ScreenState& s = State();
    if (s.hasSafeArea) return s.safeArea;
    return {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
}
void Screen::SetSafeArea(Rect area) {
    // Negated comparisons also turn away NaN, which "<= 0" would let through.
    if (!(area.width > 0) || !(area.height > 0)) {
        Log::Warning("Screen safe area without size ignored");
        return;
    }
    State().hasSafeArea = true;
    State().safeArea = area;
}
void Screen::ClearSafeArea() { State().hasSafeArea = false; }

// The flip is its own inverse: at height 1920, y 100 becomes 1820 and 1820 becomes 100.
Vector2 Screen::FromFramePixel(Vector2 p) { return {p.x, static_cast<float>(State().height) - p.y}; }
Vector2 Screen::ToFramePixel(Vector2 p) { return {p.x, static_cast<float>(State().height) - p.y}; }

void Screen::Reset() {
    // The count carries on across a reset; starting again at 0 could match a version a canvas
    // remembers and hide the change.
    int version = State().version + 1;
    State() = ScreenState{};
    State().version = version;
}

}  // namespace engine
