/*
 * Turns window events and queued actions into the frame's input state and UI pointer events.
 * Install hooks ProcessFrame into the engine's Input stage; each run begins a new frame in
 * InputState, gathers window events and then the queue, refreshes the layout if a press or release
 * needs it, and applies the actions in order. The queue and the event source share one static
 * Pending, which is emptied when the engine's hook goes.
 */
#include "engine/input/InputSystem.h"

#include <memory>
#include <utility>

#include "engine/input/EventSystem.h"
#include "engine/input/detail/InputState.h"
#include "engine/object/TypeRegistry.h"
#include "engine/render/WindowRenderer.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

using detail::InputState;

struct Pending {
    std::vector<InputAction> queue;
    InputSystem::EventSource source;
};

Pending& P() {
    static Pending p;
    return p;
}

// Weak, so this static does not keep the token alive: expired() tells whether a hook still holds
// it. An empty weak_ptr counts as expired too, which lets the first Install through.
std::weak_ptr<int>& InstallToken() {
    static std::weak_ptr<int> token;
    return token;
}

void Forward(const InputAction& action) {
    if (EventSystem* es = EventSystem::current()) es->ProcessPointer(action);
}

// InputState is written before Forward, so code that the event system calls already reads this
// action's effect through Input.
void Apply(const InputAction& a) {
    InputState& st = InputState::Get();
    using K = InputAction::Kind;
    switch (a.kind) {
        case K::PointerDown: {
            InputState::Finger* f = st.Find(a.pointerId);
            // An ended finger stays listed until the next BeginFrame. A new press with its id
            // reuses that entry, which keeps one entry per id for Find. Down, up, down in one
            // frame leaves a single finger in Began, with primaryDown and primaryUp both set.
            bool ended = f && (f->phase == TouchPhase::Ended || f->phase == TouchPhase::Canceled);
            if (f && !ended) return;  // already down
            int touching = st.touchingCount();
            // The ignored finger is not listed, so its later moves and release are not forwarded
            // either.
            if (!st.multiTouch && touching > 0) return;  // a second finger is ignored
            if (f)
                *f = InputState::Finger{a.pointerId, a.position, a.position, TouchPhase::Began};
            else
                st.fingers.push_back({a.pointerId, a.position, a.position, TouchPhase::Began});
            // Only a press that finds no other finger touching picks the primary. With 0 and 1
            // down, releasing 0 does not hand the role to 1.
            if (touching == 0) {
                st.primaryId = a.pointerId;
                st.primaryDown = true;
                st.pointer = a.position;
            }
            Forward(a);
            return;
        }
        case K::PointerMove: {
            InputState::Finger* f = st.Find(a.pointerId);
            if (f && f->phase != TouchPhase::Ended && f->phase != TouchPhase::Canceled) {
                f->position = a.position;
                // Began outlasts moves in the same frame, so code that polls once per frame still
                // sees the press. A press at x 10 moved to 14 reads as Began with a delta of 4.
                if (f->phase != TouchPhase::Began) f->phase = TouchPhase::Moved;
                if (a.pointerId == st.primaryId) st.pointer = a.position;
                Forward(a);
            } else if (st.touchingCount() == 0) {
                st.pointer = a.position;  // hovering: touch screens have no hover events
            }
            return;
        }
        case K::PointerUp: {
            InputState::Finger* f = st.Find(a.pointerId);
            // A release whose press was ignored or has already ended stops here and is not
            // forwarded.
            if (!f || f->phase == TouchPhase::Ended || f->phase == TouchPhase::Canceled) return;
            f->position = a.position;
            f->phase = TouchPhase::Ended;
            if (a.pointerId == st.primaryId) {
                st.primaryUp = true;
                st.pointer = a.position;
            }
            Forward(a);
            return;
        }
        case K::Back:
            st.backDown = true;
            return;
        case K::Key:
            // Escape shares the flag with Back because GetKeyDown answers Escape from backDown and
            // does not look in keysDown for it.
            if (a.key == KeyCode::Escape) st.backDown = true;
            else st.keysDown.push_back(a.key);
            return;
        case K::Quit:
            Application::Quit();
            return;
        case K::FocusLost:
            Application::SetFocused(false);
            return;
        case K::FocusGained:
            Application::SetFocused(true);
            return;
    }
}

}  // namespace

void InputSystem::Install() {
    Engine* e = Engine::TryInstance();
    // Without an engine nothing is hooked, but a queue or source already stored in Pending stays
    // there; a later Install with an engine running picks it up.
    if (!e || !InstallToken().expired()) return;
    // The token lives in the hook: when the engine goes, so does the input of
    // its run, and the next engine installs afresh.
    auto token = std::shared_ptr<int>(new int(0), [](int* p) {
        delete p;
        P() = Pending();
        Input::Reset();
    });
    // Once the local token goes out of scope, only the hook's lambda owns it, so the deleter runs
    // when the hook is destroyed and installed() turns false.
    InstallToken() = token;
    e->AddStageHook(FrameStage::Input, [token] { ProcessFrame(); });
}

bool InputSystem::installed() { return !InstallToken().expired(); }

void InputSystem::SetEventSource(EventSource source) {
    P().source = std::move(source);
    Install();
}

void InputSystem::Queue(const InputAction& action) {
    P().queue.push_back(action);
    Install();
}

int InputSystem::queuedCount() { return static_cast<int>(P().queue.size()); }

InputAction InputSystem::FromWindowEvent(const render::InputEvent& e) {
    using T = render::InputEventType;
    using K = InputAction::Kind;
    InputAction a;
    switch (e.type) {
        case T::PointerDown: a.kind = K::PointerDown; break;
        case T::PointerMove: a.kind = K::PointerMove; break;
        case T::PointerUp: a.kind = K::PointerUp; break;
        case T::Back: a.kind = K::Back; break;
        case T::KeyF12:
            a.kind = K::Key;
            a.key = KeyCode::F12;
            break;
        case T::Quit: a.kind = K::Quit; break;
        case T::FocusLost: a.kind = K::FocusLost; break;
        case T::FocusGained: a.kind = K::FocusGained; break;
    }
    // Converted for every event type, though Apply reads the position of pointer actions only.
    a.position = Screen::FromFramePixel(e.position);
    a.pointerId = e.pointerId;
    return a;
}

void InputSystem::ProcessFrame() {
    // Has to come before Apply: clearing the one-frame flags afterwards would wipe them before the
    // game could read them.
    InputState::Get().BeginFrame();
    if (EventSystem* es = EventSystem::current()) es->BeginFrame();

    std::vector<InputAction> actions;
    if (P().source) {
        for (const render::InputEvent& e : P().source()) actions.push_back(FromWindowEvent(e));
    } else if (auto* window = dynamic_cast<render::WindowRenderer*>(UiSystem::renderer())) {
        for (const render::InputEvent& e : window->PollEvents()) actions.push_back(FromWindowEvent(e));
    }
    // Handlers may queue more input; it waits for the next frame.
    std::vector<InputAction> queued;
    // The swap leaves an empty queue behind, so a handler's push during the loop below cannot
    // invalidate the vector being walked.
    queued.swap(P().queue);
    actions.insert(actions.end(), queued.begin(), queued.end());

    // Presses and releases are hit-tested against the tree as it is now, so
    // something built since the last frame can be tapped.
    bool hitTests = false;
    for (const InputAction& a : actions)
        if (a.kind == InputAction::Kind::PointerDown || a.kind == InputAction::Kind::PointerUp) hitTests = true;
    // Frames with only moves or keys skip this work. It runs once, ahead of the first action, so
    // changes a handler makes midway are not laid out again by this function.
    if (hitTests && EventSystem::current()) UiSystem::UpdateLayoutAndOrder();

    for (const InputAction& a : actions) Apply(a);
}

void InputSystem::RegisterTypes() { TypeRegistry::Register<EventSystem>("EventSystem"); }

// The hook stays in place: installed() does not change, and later frames run on with an empty
// queue and no source.
void InputSystem::Reset() {
    P() = Pending();
    Input::Reset();
}

}  // namespace engine
