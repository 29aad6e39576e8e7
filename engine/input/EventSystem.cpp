/*
 * Drives UI pointer events from a touch or click: ProcessPointer finds or creates the slot for a
 * pointer id, then Press, Move or Release raycasts at its position and sends events through
 * ExecuteEvents. The slot's PointerEventData carries hover, press and drag state from one action
 * to the next. Handlers run synchronously and may destroy objects, disable this component or
 * destroy the system itself, so state is held in Refs and tested again after handlers return. When
 * the system stops accepting input, Cancel closes what is open. Enabled systems share one list,
 * and its front entry is the current one.
 */
#include "engine/input/EventSystem.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/input/EventHandlers.h"
#include "engine/input/Input.h"
#include "engine/input/ExecuteEvents.h"
#include "engine/input/InputSystem.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// ---- ExecuteEvents ----

bool ExecuteEvents::CanReceive(const Component* component) {
    // A null component gives a null cast and is refused. Execute asks twice, when it gathers
    // handlers and just before it calls each one, so a behaviour disabled by an earlier handler of
    // the same event is skipped.
    auto* b = dynamic_cast<const Behaviour*>(component);
    return b && b->alive() && b->isActiveAndEnabled();
}

void ExecuteEvents::LogHandlerFailure(const char* what) { Log::Exception(std::string("UI event handler: ") + what); }

// ---- event data ----

Camera* PointerEventData::enterEventCamera() const { return pointerCurrentRaycast.eventCamera.get(); }
// Comes from the raycast stored at press time, so it stays the same through a drag that crosses
// other canvases, while enterEventCamera follows the latest hit.
Camera* PointerEventData::pressEventCamera() const { return pointerPressRaycast.eventCamera.get(); }

// ---- the list of systems ----

namespace {

// Enabled systems; the front one is current.
std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> systems;
    return systems;
}

// Two presses on the same object this close together count as one multi-click.
constexpr float kMultiClickTime = 0.3f;

// The canvas that decides where the graphic's canvas sorts: the nearest enabled
// root or override-sorting canvas from it up.
const Canvas* SortingCanvas(const Canvas* canvas) {
    // The starting canvas is the fallback when no enabled one is met. An enabled nested canvas
    // that neither overrides sorting nor is a root is only provisional, and the walk goes on to
    // the one it inherits its sorting from.
    const Canvas* found = canvas;
    for (const GameObject* g = &canvas->gameObject(); g; g = g->parent()) {
        auto* c = g->GetComponent<Canvas>();
        if (!c || !c->enabled()) continue;
        found = c;
        if (c->overrideSorting() || c->isRootCanvas()) break;
    }
    return found;
}

// Nearest object that is an ancestor of both, where an object counts as its own ancestor. Null
// when either is null or they share no hierarchy; HandleEnterExit then walks all the way up on
// both sides.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (GameObject* x = a; x; x = x->parent())
        for (GameObject* y = b; y; y = y->parent())
            if (x == y) return x;
    return nullptr;
}

}  // namespace

// Slots are added on the first press of an id and kept for later presses. Each lives behind a
// unique_ptr, so when a handler causes another pointer to be added, the vector may grow without
// moving the PointerEventData that Press or Move is working on.
struct EventSystem::Pointer {
    explicit Pointer(EventSystem* system) : data(system) {}
    PointerEventData data;
    bool down = false;
    bool releasedThisFrame = false;
    bool busy = false;  // its events are being sent
};

EventSystem::EventSystem() = default;

// OnDisable and OnDestroy remove the entry too. Removing an absent entry does nothing, so the
// three can run in any combination, and the raw pointer does not outlive the object.
EventSystem::~EventSystem() {
    auto& v = Systems();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

EventSystem* EventSystem::current() {
    auto& v = Systems();
    return v.empty() ? nullptr : v.front();
}

// Moves an enabled system to the front and keeps the order of the rest: with [A, B, C], choosing C
// gives [C, A, B], and disabling C later makes A current again. Null is ignored without a warning.
void EventSystem::SetCurrent(EventSystem* system) {
    auto& v = Systems();
    auto it = std::find(v.begin(), v.end(), system);
    if (it == v.end()) {
        if (system) Log::Warning("EventSystem::SetCurrent: the event system is not enabled");
        return;
    }
    v.erase(it);
    v.insert(v.begin(), system);
}

void EventSystem::SetPixelDragThreshold(int pixels) { pixelDragThreshold_ = std::max(0, pixels); }

void EventSystem::OnEnable() {
    auto& v = Systems();
    if (std::find(v.begin(), v.end(), this) == v.end()) v.push_back(this);
    InputSystem::Install();
}

void EventSystem::OnDisable() {
    // Presses are cancelled and the selection cleared while this system is still in the list, so
    // the up, end-drag and deselect handlers can still find it through current().
    CancelAll();
    if (alive() && selected_) {
        BaseEventData data(this);
        SetSelectedGameObject(nullptr, data);
    }
    auto& v = Systems();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void EventSystem::OnDestroy() {
    auto& v = Systems();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

bool EventSystem::Accepting() const { return isActiveAndEnabled(); }

// ---- selection ----

void EventSystem::SetSelectedGameObject(GameObject* object) {
    BaseEventData data(this);
    SetSelectedGameObject(object, data);
}

void EventSystem::SetSelectedGameObject(GameObject* object, BaseEventData& eventData) {
    // Refusing nested changes keeps deselect and select events paired: a handler that selects
    // something else from inside OnDeselect would otherwise interleave two changes.
    if (selecting_) {
        Log::Error("EventSystem: attempt to change the selection while a selection change runs");
        return;
    }
    if (selected_.get() == object) return;
    Ref<EventSystem> self(this);
    selecting_ = true;
    Ref<GameObject> old = selected_;
    // Stored before any handler runs, so OnDeselect already sees the new object as the current
    // selection.
    selected_ = Ref<GameObject>(object);
    if (old) ExecuteEvents::Execute(old.get(), eventData, &IDeselectHandler::OnDeselect);
    if (!self) return;
    // If OnDeselect destroyed the new object, selected_ now reads null and differs from the raw
    // pointer, which is therefore compared but not used.
    if (object && selected_.get() == object) ExecuteEvents::Execute(object, eventData, &ISelectHandler::OnSelect);
    if (self) selecting_ = false;
}

// ---- raycasts ----

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) {
    results.clear();
    const std::vector<Graphic*>& graphics = UiSystem::graphicsInDrawOrder();
    // Draw order runs bottom to top, so walking it backwards yields the topmost graphic first, and
    // index 0 is the front hit.
    for (size_t i = graphics.size(); i-- > 0;) {
        Graphic* g = graphics[i];
        if (!g || !g->raycastTarget() || !g->IsActive()) continue;
        Canvas* canvas = g->canvas();
        if (!canvas) continue;
        Canvas* root = canvas->rootCanvas();
        Camera* camera = root ? root->eventCamera() : nullptr;
        // A camera draws only inside its pixel rect, so points outside it cannot hit its canvases.
        // Without a camera this test is skipped.
        if (camera && !camera->pixelRect().Contains(screenPoint)) continue;
        if (!g->Raycast(screenPoint, camera)) continue;
        const Canvas* sorting = SortingCanvas(canvas);
        RaycastResult r;
        r.gameObject = Ref<GameObject>(&g->gameObject());
        r.graphic = Ref<Graphic>(g);
        r.canvas = Ref<Canvas>(canvas);
        r.eventCamera = Ref<Camera>(camera);
        r.depth = g->depth();
        r.sortingLayer = sorting->sortingLayerValue();
        r.sortingOrder = sorting->sortingOrder();
        r.index = static_cast<int>(results.size());
        r.screenPosition = screenPoint;
        results.push_back(std::move(r));
    }
}

RaycastResult EventSystem::RaycastTop(Vector2 screenPoint) {
    std::vector<RaycastResult> results;
    RaycastAll(screenPoint, results);
    return results.empty() ? RaycastResult{} : results.front();
}

void EventSystem::Hit(PointerEventData& data) {
    // hits_ is a reused buffer. The front result is copied out before the clear, which also drops
    // the Refs to objects under the pointer.
    RaycastAll(data.position, hits_);
    data.pointerCurrentRaycast = hits_.empty() ? RaycastResult{} : hits_.front();
    hits_.clear();
}

// ---- pointers ----

EventSystem::Pointer* EventSystem::FindSlot(int pointerId) const {
    for (const auto& p : pointers_)
        if (p->data.pointerId == pointerId) return p.get();
    return nullptr;
}

const PointerEventData* EventSystem::pointerData(int pointerId) const {
    Pointer* p = FindSlot(pointerId);
    // A released pointer stays visible until BeginFrame, so code that runs later in the same frame
    // can still ask whether the touch was over the UI.
    return p && (p->down || p->releasedThisFrame) ? &p->data : nullptr;
}

bool EventSystem::AnyPointerDown() const {
    return std::any_of(pointers_.begin(), pointers_.end(), [](const auto& p) { return p->down; });
}

bool EventSystem::IsPointerOverGameObject() const {
    return std::any_of(pointers_.begin(), pointers_.end(), [this](const auto& p) {
        return IsPointerOverGameObject(p->data.pointerId);
    });
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* d = pointerData(pointerId);
    return d && d->pointerCurrentRaycast.isValid();
}

void EventSystem::BeginFrame() {
    // Only the flag is reset. The slot keeps lastPress, clickTime and clickCount, which the next
    // press of the same id needs for counting multi-clicks.
    for (auto& p : pointers_) p->releasedThisFrame = false;
}

namespace {
// Marks a pointer busy while its events go out; a handler that destroys the
// event system must not find the flag written into freed memory.
class BusyGuard {
public:
    BusyGuard(EventSystem* system, bool& flag) : self_(system), flag_(flag) { flag_ = true; }
    ~BusyGuard() {
        if (self_) flag_ = false;
    }

private:
    Ref<EventSystem> self_;
    bool& flag_;
};
}  // namespace

void EventSystem::ProcessPointer(const InputAction& action) {
    if (!Accepting()) return;
    using K = InputAction::Kind;
    Pointer* p = FindSlot(action.pointerId);
    switch (action.kind) {
        case K::PointerDown: {
            // A second down for a pointer already held is dropped, since starting over would lose
            // the open press without its up event.
            if (p && p->down) return;
            // With multi-touch off, the first finger owns the input until it is released or
            // cancelled.
            if (!Input::multiTouchEnabled() && AnyPointerDown()) return;
            if (!p) {
                pointers_.push_back(std::make_unique<Pointer>(this));
                p = pointers_.back().get();
                p->data.pointerId = action.pointerId;
            }
            p->down = true;
            p->releasedThisFrame = false;
            p->data.delta = Vector2::zero();
            p->data.position = action.position;
            BusyGuard busy(this, p->busy);
            Press(p->data);
            return;
        }
        case K::PointerMove: {
            if (!p || !p->down) return;
            Vector2 delta = action.position - p->data.position;
            // A move to the same position sends nothing, not even a drag event.
            if (delta == Vector2::zero()) return;
            p->data.delta = delta;
            p->data.position = action.position;
            BusyGuard busy(this, p->busy);
            Move(p->data);
            return;
        }
        case K::PointerUp: {
            if (!p || !p->down) return;
            Ref<EventSystem> self(this);
            BusyGuard busy(this, p->busy);
            Vector2 delta = action.position - p->data.position;
            // For a pointer last seen at (10, 10) and released at (10, 25), a move with delta (0,
            // 15) goes out first, which may itself start a drag and so rule out the click.
            if (delta != Vector2::zero()) {
                // The last stretch still drags before the release.
                p->data.delta = delta;
                p->data.position = action.position;
                Move(p->data);
                // A handler in Move may have disabled the system; Cancel has then cleared down and
                // sent the up event, so Release must not send another.
                if (!self || !p->down) return;
            }
            p->down = false;
            p->releasedThisFrame = true;
            Release(p->data);
            return;
        }
        default:
            return;
    }
}

void EventSystem::Press(PointerEventData& data) {
    Ref<EventSystem> self(this);
    // True when the press must not go on: the system is gone, or it no longer accepts input and
    // the press has just been cancelled. The system is tested first because Cancel and data belong
    // to it.
    auto stopped = [&] {
        if (!self) return true;
        if (Accepting()) return false;
        Cancel(data);
        return true;
    };

    data.Reset();
    data.eligibleForClick = true;
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    Hit(data);
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    GameObject* target = data.pointerCurrentRaycast.gameObject.get();
    Ref<GameObject> targetRef(target);

    HandleEnterExit(data, target);
    if (stopped()) return;

    // Pressing anything but the selected object's selectable deselects it; a
    // selectable selects itself on its down event.
    target = targetRef.get();
    // Pressing a child of the selected object resolves to that same object and keeps the
    // selection. Pressing empty space resolves to null and clears it.
    GameObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(target);
    if (selectHandler != selected_.get()) SetSelectedGameObject(nullptr, data);
    if (stopped()) return;

    target = targetRef.get();
    GameObject* pressed = ExecuteEvents::ExecuteHierarchy(target, data, &IPointerDownHandler::OnPointerDown);
    // Only destruction is checked here. If the down handler disabled the system, pointerPress must
    // be stored first, so that the Cancel in the later check can send the matching up event.
    if (!self) return;
    target = targetRef.get();
    // An object with a click handler but no down handler still has to own the press, or Release
    // could not match it for a click.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(target);

    float now = Time::unscaledTime();
    // Time is measured from press to press. Presses of one object at 1.0, 1.2 and 1.6 s, each
    // released in between, count 1, 2, 1, because the last gap of 0.4 s is too long. The null test
    // keeps two presses on nothing from matching.
    if (pressed && pressed == data.lastPress.get() && now - data.clickTime < kMultiClickTime)
        ++data.clickCount;
    else
        data.clickCount = 1;
    data.clickTime = now;
    data.pointerPress = Ref<GameObject>(pressed);
    data.rawPointerPress = targetRef;
    if (stopped()) return;

    // May differ from the pressed object, as with a button inside a scrolling list: the button
    // takes the press and the list the drag.
    data.pointerDrag = Ref<GameObject>(ExecuteEvents::GetEventHandler<IDragHandler>(targetRef.get()));
    if (data.pointerDrag)
        ExecuteEvents::Execute(data.pointerDrag.get(), data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    // Called for its effect: it cancels the press if the last handler switched input off.
    stopped();
}

void EventSystem::Move(PointerEventData& data) {
    Ref<EventSystem> self(this);
    auto stopped = [&] {
        if (!self) return true;
        if (Accepting()) return false;
        Cancel(data);
        return true;
    };

    Hit(data);
    HandleEnterExit(data, data.pointerCurrentRaycast.gameObject.get());
    if (stopped()) return;

    // With nothing to drag, movement only updates hover, and the press stays eligible for a click
    // however far the pointer goes.
    if (!data.pointerDrag) return;
    if (!data.dragging) {
        float threshold = static_cast<float>(pixelDragThreshold_);
        // Squared lengths avoid a square root. With a threshold of 10, an offset of (6, 8) gives
        // 36 + 64 = 100, which just starts the drag. Distance is taken from the press position, so
        // slow movement adds up.
        bool far = (data.position - data.pressPosition).sqrMagnitude() >= threshold * threshold;
        if (!data.useDragThreshold || far) {
            // Set before OnBeginDrag, so a cancel caused by that handler still sends the matching
            // end-drag event.
            data.dragging = true;
            ExecuteEvents::Execute(data.pointerDrag.get(), data, &IBeginDragHandler::OnBeginDrag);
            if (stopped()) return;
        }
    }
    if (!data.dragging) return;
    // A drag takes the pointer over: the press ends without a click.
    data.eligibleForClick = false;
    // A separate pressed object gets its up now and is forgotten, so Release will not send it
    // again. When one object takes both, as a slider can, it stays pressed until the release.
    if (data.pointerPress != data.pointerDrag) {
        Ref<GameObject> press = data.pointerPress;
        data.pointerPress.reset();
        data.rawPointerPress.reset();
        if (press) ExecuteEvents::Execute(press.get(), data, &IPointerUpHandler::OnPointerUp);
        if (stopped()) return;
    }
    if (data.pointerDrag) ExecuteEvents::Execute(data.pointerDrag.get(), data, &IDragHandler::OnDrag);
    stopped();
}

void EventSystem::Release(PointerEventData& data) {
    Ref<EventSystem> self(this);
    // The raycast is repeated because a click depends on what is under the pointer now, not at
    // press time.
    Hit(data);
    GameObject* target = data.pointerCurrentRaycast.gameObject.get();
    Ref<GameObject> targetRef(target);

    // Taken off the pointer first: whatever the handlers do (switch input off,
    // destroy objects), the release is not sent twice.
    Ref<GameObject> press = data.pointerPress;
    Ref<GameObject> drag = data.pointerDrag;
    bool dragging = data.dragging;
    bool eligible = data.eligibleForClick;
    data.eligibleForClick = false;
    data.dragging = false;
    data.pointerDrag.reset();
    data.rawPointerPress.reset();

    if (press) ExecuteEvents::Execute(press.get(), data, &IPointerUpHandler::OnPointerUp);
    if (!self) return;

    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(targetRef.get());
    // The click handler found from the release point must be the very object that took the press.
    // An up handler that disables the system suppresses the click, but the end-drag and exit
    // events below still go out.
    if (eligible && press && press.get() == clickHandler && Accepting()) {
        lastClicked_ = press;
        ++clicksSent_;
        ExecuteEvents::Execute(press.get(), data, &IPointerClickHandler::OnPointerClick);
        if (!self) return;
    }
    // Cleared only now, so up and click handlers can still read pointerPress. After a drag that
    // took the press away, lastPress becomes null and the next press counts from 1.
    data.pointerPress.reset();
    data.lastPress = press;

    if (drag && dragging) {
        ExecuteEvents::Execute(drag.get(), data, &IEndDragHandler::OnEndDrag);
        if (!self) return;
    }
    // Touch has no hover: the finger leaves with the release.
    HandleEnterExit(data, nullptr);
}

void EventSystem::Cancel(PointerEventData& data) {
    Ref<EventSystem> self(this);
    Ref<GameObject> press = data.pointerPress;
    Ref<GameObject> drag = data.pointerDrag;
    bool dragging = data.dragging;
    // All state is taken off the pointer before handlers run, so a nested CancelAll finds nothing
    // left to cancel. With down cleared, further moves and the up of this pointer are ignored
    // until it goes down again.
    data.eligibleForClick = false;
    data.dragging = false;
    data.pointerPress.reset();
    data.rawPointerPress.reset();
    data.pointerDrag.reset();
    if (Pointer* p = FindSlot(data.pointerId)) p->down = false;
    if (press) ExecuteEvents::Execute(press.get(), data, &IPointerUpHandler::OnPointerUp);
    if (!self) return;
    if (drag && dragging) ExecuteEvents::Execute(drag.get(), data, &IEndDragHandler::OnEndDrag);
    if (!self) return;
    HandleEnterExit(data, nullptr);
}

void EventSystem::CancelAll() {
    Ref<EventSystem> self(this);
    // Ids are collected first because handlers may add slots while the loop runs. Busy pointers
    // are left out: the Press or Move that is sending their events notices the disabled system and
    // cancels them itself.
    std::vector<int> ids;
    for (const auto& p : pointers_)
        if (p->down && !p->busy) ids.push_back(p->data.pointerId);
    for (int id : ids) {
        if (!self) return;
        if (Pointer* p = FindSlot(id); p && p->down && !p->busy) {
            BusyGuard busy(this, p->busy);
            Cancel(p->data);
        }
    }
}

void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* newEnter) {
    Ref<EventSystem> self(this);
    Ref<GameObject> enterRef(newEnter);
    // Leaving the UI, or entering it from nothing, first sends exit to everything still recorded
    // as hovered, deepest object first. The list is swapped out beforehand, so a nested call
    // cannot send those exits twice.
    if (!newEnter || !data.pointerEnter) {
        std::vector<Ref<GameObject>> hovered;
        hovered.swap(data.hovered);
        data.pointerEnter.reset();
        for (const Ref<GameObject>& h : hovered) {
            if (h) ExecuteEvents::Execute(h.get(), data, &IPointerExitHandler::OnPointerExit);
            if (!self) return;
        }
        if (!enterRef) return;
    }
    if (data.pointerEnter.get() == enterRef.get()) return;

    GameObject* oldEnter = data.pointerEnter.get();
    // Objects at or above the common root stay hovered and get no events. Moving from A to its
    // sibling B under P sends exit to A and enter to B, and hovered goes from [A, P] to [P, B].
    Ref<GameObject> commonRoot(FindCommonRoot(oldEnter, enterRef.get()));
    if (oldEnter) {
        std::vector<Ref<GameObject>> leaving;
        // The chain is copied into Refs before any handler runs, because a handler may reparent or
        // destroy objects and break a live walk up the parents.
        for (GameObject* t = oldEnter; t && t != commonRoot.get(); t = t->parent()) leaving.emplace_back(t);
        for (const Ref<GameObject>& t : leaving) {
            auto& h = data.hovered;
            h.erase(std::remove_if(h.begin(), h.end(), [&](const Ref<GameObject>& x) { return x == t; }), h.end());
        }
        for (const Ref<GameObject>& t : leaving) {
            if (t) ExecuteEvents::Execute(t.get(), data, &IPointerExitHandler::OnPointerExit);
            if (!self) return;
        }
    }
    data.pointerEnter = enterRef;
    if (!enterRef) return;
    std::vector<Ref<GameObject>> entering;
    for (GameObject* t = enterRef.get(); t && t != commonRoot.get(); t = t->parent()) entering.emplace_back(t);
    for (const Ref<GameObject>& t : entering) {
        if (!t) continue;
        // Recorded before the call, so an object whose enter handler disables the system is
        // already listed for its exit event.
        data.hovered.push_back(t);
        ExecuteEvents::Execute(t.get(), data, &IPointerEnterHandler::OnPointerEnter);
        if (!self) return;
    }
}

// ---- other events ----

void EventSystem::ProcessScroll(Vector2 screenPoint, Vector2 scrollDelta) {
    if (!Accepting()) return;
    // A scroll uses temporary event data and leaves the tracked pointers, their hover and their
    // press untouched.
    PointerEventData data(this);
    data.position = screenPoint;
    data.scrollDelta = scrollDelta;
    data.pointerCurrentRaycast = RaycastTop(screenPoint);
    ExecuteEvents::ExecuteHierarchy(data.pointerCurrentRaycast.gameObject.get(), data, &IScrollHandler::OnScroll);
}

bool EventSystem::SendSubmit(GameObject* object) {
    if (!object) return false;
    BaseEventData data(this);
    // Accepting() is not asked, so a submit goes out even while this component is disabled. The
    // result tells that a handler was present, even if it threw.
    return ExecuteEvents::Execute(object, data, &ISubmitHandler::OnSubmit);
}

bool EventSystem::SendText(const std::string& text) {
    if (!Accepting() || !selected_) return false;
    TextInputEventData data(this);
    data.text = text;
    return ExecuteEvents::Execute(selected_.get(), data, &ITextInputHandler::OnTextInput);
}

void EventSystem::CopyStateFrom(const Component& original) {
    // Only settings are copied. Selection, pointers and click records belong to the running
    // instance, and an original of another type changes nothing.
    if (auto* o = dynamic_cast<const EventSystem*>(&original)) {
        pixelDragThreshold_ = o->pixelDragThreshold_;
        sendNavigationEvents_ = o->sendNavigationEvents_;
    }
}

}  // namespace engine
