#pragma once
// The size of the frame the UI is drawn into. Tests set it; the window sets it
// from its drawable size.
//
// Screen points are pixels with the origin at the bottom-left, y up (the UI's
// space). Frame pixels, as the renderer and the window's events use them, have
// the origin at the top-left, y down; the two conversions below are the only
// place that flips.
#include "engine/base/Math.h"

namespace engine {

class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    static int width();
    static int height();
    // Non-positive sizes are ignored (and logged).
    static void SetSize(int width, int height);
    static float dpi();
    static void SetDpi(float dpi);
    // Counts size changes, so canvases can tell cheaply that they must refit.
    static int sizeVersion();
    // The part of the screen clear of notches and rounded corners, in screen
    // pixels (origin bottom-left); the whole screen unless set.
    static Rect safeArea();
    static void SetSafeArea(Rect area);
    static void ClearSafeArea();

    static Vector2 FromFramePixel(Vector2 framePixel);
    static Vector2 ToFramePixel(Vector2 screenPoint);

    // Back to the defaults (tests).
    static void Reset();
};

}  // namespace engine
