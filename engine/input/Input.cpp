/*
 * Answers per-frame questions about touches, the pointer and keys from one process-wide
 * InputState. BeginFrame drops the fingers that ended and clears the one-frame flags; actions
 * applied after it fill them again, and the Input getters read the result until the next
 * BeginFrame. Nothing here locks, so reads and writes belong on one thread.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/input/detail/InputState.h"

namespace engine {

namespace detail {

InputState& InputState::Get() {
    static InputState state;
    return state;
}

InputState::Finger* InputState::Find(int id) {
    for (Finger& f : fingers)
        if (f.id == id) return &f;
    return nullptr;
}

int InputState::touchingCount() const {
    return static_cast<int>(std::count_if(fingers.begin(), fingers.end(), [](const Finger& f) {
        return f.phase != TouchPhase::Ended && f.phase != TouchPhase::Canceled;
    }));
}

void InputState::BeginFrame() {
    fingers.erase(std::remove_if(fingers.begin(), fingers.end(),
                                 [](const Finger& f) {
                                     return f.phase == TouchPhase::Ended || f.phase == TouchPhase::Canceled;
                                 }),
                  fingers.end());
    // GetTouch reports position minus frameStart, so moving frameStart up limits the delta to one
    // frame: x going from 10 to 14 gives 4, then 0 in a frame without a move.
    for (Finger& f : fingers) {
        f.phase = TouchPhase::Stationary;
        f.frameStart = f.position;
    }
    // primaryId and pointer are kept, since a held button and the last position outlive the frame.
    primaryDown = primaryUp = false;
    backDown = false;
    keysDown.clear();
}

void InputState::Clear() {
    bool keepMultiTouch = multiTouch;
    *this = InputState();
    multiTouch = keepMultiTouch;
}

}  // namespace detail

using detail::InputState;

// Fingers that ended this frame still count, as on a device: the frame that
// sees a release also sees the touch.
int Input::touchCount() {
    int n = static_cast<int>(InputState::Get().fingers.size());
    // A finger released and another pressed in one frame make two entries even with multi-touch
    // off; the cap then shows only the first.
    return InputState::Get().multiTouch ? n : std::min(n, 1);
}

Touch Input::GetTouch(int index) {
    const auto& fingers = InputState::Get().fingers;
    if (index < 0 || index >= touchCount()) return Touch{};
    const auto& f = fingers[static_cast<size_t>(index)];
    return Touch{f.id, f.position, f.position - f.frameStart, f.phase};
}

bool Input::GetMouseButton(int button) {
    auto& s = InputState::Get();
    if (button != 0 || s.primaryId < 0) return false;
    const auto* f = s.Find(s.primaryId);
    return f && f->phase != TouchPhase::Ended && f->phase != TouchPhase::Canceled;
}

bool Input::GetMouseButtonDown(int button) { return button == 0 && InputState::Get().primaryDown; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && InputState::Get().primaryUp; }
Vector2 Input::mousePosition() { return InputState::Get().pointer; }

bool Input::GetKeyDown(KeyCode key) {
    const InputState& s = InputState::Get();
    if (key == KeyCode::Escape) return s.backDown;
    return std::find(s.keysDown.begin(), s.keysDown.end(), key) != s.keysDown.end();
}

bool Input::multiTouchEnabled() { return InputState::Get().multiTouch; }
void Input::SetMultiTouchEnabled(bool enabled) { InputState::Get().multiTouch = enabled; }

// Unlike InputState::Clear, this also turns multi-touch back off.
void Input::Reset() { InputState::Get() = InputState(); }

}  // namespace engine
