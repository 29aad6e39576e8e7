#pragma once
// The raw input of the current frame: fingers on the screen (the window's
// mouse is one finger), the pointer position and the back key. Filled in the
// frame's Input stage by InputSystem; "down" and "up" flags hold for the one
// frame in which they happened.
#include "engine/base/Math.h"

namespace engine {

// Keys the device has. The back key arrives as Escape; F12 is the desktop
// build's screenshot key.
enum class KeyCode { Escape, F12 };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // screen points
    Vector2 deltaPosition;  // since the last frame
    TouchPhase phase = TouchPhase::Stationary;
};

class Input {
public:
    // Fingers touching the screen now (with multi-touch off, at most one).
    static int touchCount();
    // Null-safe: an index out of range gives a default touch.
    static Touch GetTouch(int index);

    // Button 0 is the primary pointer (the first finger). Other buttons never
    // go down.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // The last known pointer position (screen points).
    static Vector2 mousePosition();

    // The key went down in this frame.
    static bool GetKeyDown(KeyCode key);

    // With multi-touch off only the first finger down counts; others are
    // ignored until every finger is up. Off by default, as the game wants it.
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    // Back to no fingers and no keys (a new engine, tests).
    static void Reset();
};

}  // namespace engine
