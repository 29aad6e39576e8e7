#pragma once
// The input driver tests use: taps that go through the real raycast and event
// system (so whatever covers a widget gets the tap instead), drags over
// frames, the back key and typed text.
#include <string>
#include <string_view>

#include "engine/base/Math.h"
#include "engine/input/Input.h"
#include "engine/object/Object.h"

namespace engine {
class GameObject;
}

namespace engine::testing {

struct TapResult {
    bool found = false;      // Tap(path): an active object has the path (TapAt: always true)
    bool delivered = false;  // an enabled event system took the tap
    Vector2 point;           // screen points
    Ref<GameObject> target;  // the object named by the path
    Ref<GameObject> hit;     // the topmost raycast target under the point
    Ref<GameObject> pressed; // the object that took the press
    Ref<GameObject> clicked; // the object that got the click (null: no click)
    std::string hitPath, clickedPath;
    std::string error;       // why nothing was tapped

    // The tap landed on the target or something inside it.
    bool reachedTarget() const;
};

// Taps the centre of the object's rect (path as GameObject::Find takes it,
// across loaded scenes). Runs at once, between frames: layout and draw order
// are brought up to date first; no frame is stepped.
TapResult Tap(std::string_view path);
TapResult TapAt(Vector2 screenPoint);

// The centre of an object's rect in screen points; false without a rect or a
// canvas above it.
bool ScreenCenter(const GameObject& object, Vector2& out);

// Presses at `from`, moves in even steps to `to` over `frames` frames and
// releases there; runs frames + 1 frames of the engine. False without an
// engine.
bool Drag(Vector2 from, Vector2 to, int frames);

// The back key goes down in the next frame (Input::GetKeyDown(KeyCode::Escape)).
void PressBack();
// The key goes down in the next frame.
void PressKey(KeyCode key);

// Text to the selected object (an active input field takes it); "\b" is
// backspace, "\n" the return key. False when nothing took it.
bool TypeText(std::string_view text);

}  // namespace engine::testing
