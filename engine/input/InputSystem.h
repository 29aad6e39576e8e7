#pragma once
// The input's part of the frame loop. In the Input stage of every frame it
// takes the window's events (from the event source, else from the UI's
// renderer when that is a window) and then the queued ones, in order; each
// updates Input (fingers, back key) and, when an event system is current and
// enabled, becomes pointer events for the UI. Quit and focus events go to
// Application.
//
// Installed on the running engine when an EventSystem is enabled, an event
// source is set or input is queued (a new engine gets it anew).
#include <functional>
#include <vector>

#include "engine/base/Math.h"
#include "engine/input/Input.h"

namespace engine {

namespace render {
struct InputEvent;
}

struct InputAction {
    enum class Kind { PointerDown, PointerMove, PointerUp, Back, Quit, FocusLost, FocusGained, Key };
    Kind kind = Kind::PointerMove;
    Vector2 position;  // screen points (pointer actions)
    int pointerId = 0;
    KeyCode key = KeyCode::Escape;  // key actions
};

class InputSystem {
public:
    static void Install();
    static bool installed();

    // Window events in frame pixels (UiDisplay::PollEvents is one). Replaces
    // polling the UI's renderer; an empty function goes back to it.
    using EventSource = std::function<std::vector<render::InputEvent>()>;
    static void SetEventSource(EventSource source);

    // Handled in the next Input stage, after the window's events.
    static void Queue(const InputAction& action);
    static int queuedCount();
    // A window event as an action (frame pixels to screen points).
    static InputAction FromWindowEvent(const render::InputEvent& event);

    // One Input stage: what the frame's hook runs.
    static void ProcessFrame();

    // Type names for lookups by name.
    static void RegisterTypes();

    // Drops the queue, the source and the input state.
    static void Reset();
};

}  // namespace engine
