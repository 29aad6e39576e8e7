/*
 * Drives the UI with made-up taps, drags, keys and text. TapAt hands its press and release
 * straight to the current EventSystem, past InputSystem's queue, so it needs no frame. Drag,
 * PressBack and PressKey queue actions that take effect when a frame runs its Input stage; Drag
 * steps those frames itself.
 */
#include "engine/input/TestInput.h"

#include "engine/base/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::testing {

namespace {
// Taps and drags share this id, so the press of a Drag is ignored while a finger with the same id
// is still down.
constexpr int kTapPointer = 0;

std::string PathOf(const GameObject* object) { return object ? object->transform().GetPath() : std::string(); }
}  // namespace

// Judged by what lay under the point, not by what was clicked. False after a bare TapAt, which
// sets no target.
bool TapResult::reachedTarget() const {
    GameObject* t = target.get();
    GameObject* h = hit.get();
    return t && h && h->transform().IsChildOf(&t->transform());
}

// Writes `out` only on success.
bool ScreenCenter(const GameObject& object, Vector2& out) {
    auto* rect = dynamic_cast<RectTransform*>(&object.transform());
    if (!rect) return false;
    Canvas* canvas = rect->GetCanvas();
    if (!canvas) return false;
    Canvas* root = canvas->rootCanvas();
    out = RectTransformUtility::ScreenRect(*rect, root ? root->eventCamera() : nullptr).center();
    return true;
}

TapResult TapAt(Vector2 screenPoint) {
    TapResult r;
    r.found = true;
    r.point = screenPoint;
    UiSystem::UpdateLayoutAndOrder();
    // Done before the event system is checked, so hit and hitPath are filled in even when input is
    // off.
    RaycastResult top = EventSystem::RaycastTop(screenPoint);
    r.hit = top.gameObject;
    r.hitPath = PathOf(r.hit.get());

    EventSystem* es = EventSystem::current();
    if (!es || !es->isActiveAndEnabled()) {
        r.error = "input is off: no enabled event system";
        return r;
    }
    // A handler may destroy the event system during the press or the release. The Ref is tested
    // after each call, before `es` is used again.
    Ref<EventSystem> system(es);
    long clicksBefore = es->clicksSent();
    InputAction down{InputAction::Kind::PointerDown, screenPoint, kTapPointer};
    InputAction up{InputAction::Kind::PointerUp, screenPoint, kTapPointer};
    es->ProcessPointer(down);
    if (!system) return r;
    r.delivered = true;
    es->ProcessPointer(up);
    if (!system) return r;
    if (const PointerEventData* d = es->pointerData(kTapPointer)) r.pressed = d->lastPress;
    // lastClicked may stem from an earlier tap, so only a changed count proves a click: if it was
    // 4 and is still 4, clicked stays null.
    if (es->clicksSent() != clicksBefore) {
        r.clicked = Ref<GameObject>(es->lastClicked());
        r.clickedPath = PathOf(r.clicked.get());
    }
    return r;
}

TapResult Tap(std::string_view path) {
    TapResult r;
    GameObject* go = GameObject::Find(path);
    if (!go) {
        r.error = "no active object at " + std::string(path);
        Log::Warning("Tap: " + r.error);
        return r;
    }
    UiSystem::UpdateLayoutAndOrder();
    Vector2 point;
    if (!ScreenCenter(*go, point)) {
        r.found = true;
        r.target = Ref<GameObject>(go);
        r.error = std::string(path) + " is not a UI object under a canvas";
        Log::Warning("Tap: " + r.error);
        return r;
    }
    // TapAt's result replaces `r` whole, so the target is held apart and put back afterwards. The
    // Ref is used from here on because a handler may destroy the object.
    Ref<GameObject> target(go);
    r = TapAt(point);
    r.target = target;
    if (r.delivered && !r.reachedTarget())
        Log::Info("Tap on " + std::string(path) + " landed on " + (r.hitPath.empty() ? "nothing" : r.hitPath));
    return r;
}

bool Drag(Vector2 from, Vector2 to, int frames) {
    Engine* engine = Engine::TryInstance();
    if (!engine) return false;
    // Keeps the division below away from zero.
    if (frames < 1) frames = 1;
    InputSystem::Queue({InputAction::Kind::PointerDown, from, kTapPointer});
    engine->Step();
    for (int i = 1; i <= frames; ++i) {
        // From x 0 to 100 over 4 frames the moves land on 25, 50, 75 and 100. The release shares
        // the last move's frame, so with the press that makes 5 steps.
        Vector2 p = Vector2::LerpUnclamped(from, to, static_cast<float>(i) / static_cast<float>(frames));
        InputSystem::Queue({InputAction::Kind::PointerMove, p, kTapPointer});
        if (i == frames) InputSystem::Queue({InputAction::Kind::PointerUp, to, kTapPointer});
        engine->Step();
    }
    return true;
}

void PressBack() { InputSystem::Queue({InputAction::Kind::Back, {}, 0}); }

void PressKey(KeyCode key) {
    InputAction a;
    a.kind = InputAction::Kind::Key;
    a.key = key;
    InputSystem::Queue(a);
}

bool TypeText(std::string_view text) {
    EventSystem* es = EventSystem::current();
    return es && es->SendText(std::string(text));
}

}  // namespace engine::testing
