#pragma once
// Internal to engine_input: the raw input of the current frame, which
// InputSystem writes and Input reads.
#include <vector>

#include "engine/input/Input.h"

namespace engine::detail {

struct InputState {
    static InputState& Get();

    struct Finger {
        int id = 0;
        Vector2 position;
        Vector2 frameStart;  // position when the frame began
        TouchPhase phase = TouchPhase::Began;
    };
    std::vector<Finger> fingers;  // touching, plus those that ended this frame
    int primaryId = -1;           // the finger that is mouse button 0
    bool primaryDown = false, primaryUp = false;
    Vector2 pointer;
    bool backDown = false;
    std::vector<KeyCode> keysDown;  // this frame
    bool multiTouch = false;

    Finger* Find(int id);
    int touchingCount() const;  // fingers that have not ended
    void BeginFrame();
    void Clear();
};

}  // namespace engine::detail
