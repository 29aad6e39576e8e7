#pragma once
// Turns pointer input into UI events and keeps the selected object.
//
// Raycasts take every drawn graphic under the point that is a raycast target,
// active and enabled, inside its rect, not clipped by a mask and under canvas
// groups that all block raycasts; the topmost (last drawn: canvases by camera
// depth, sorting layer and order, then hierarchy) comes first. An event goes
// to the nearest object from the hit graphic up that handles it.
//
// A press sends enter and down events (pressing anything but the selected
// object clears the selection; a selectable selects itself on its down event);
// moving past the drag threshold starts a drag, which cancels the
// press (up, no click); a release sends up, then a click when the pointer is
// over the object that took the press, then the end of a drag, then exit
// events (touch has no hover). Every enabled canvas takes raycasts.
//
// Disabling the component is the global input switch: no pointer events until
// it is enabled again. A press or drag under way is cancelled (up and end-drag
// events without a click) so nothing stays pressed.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/input/EventData.h"
#include "engine/object/Component.h"

namespace engine {

struct InputAction;

class EventSystem : public Behaviour {
public:
    EventSystem();
    ~EventSystem() override;

    // The one that handles input: the last made current while enabled, else the
    // first enabled one. Null when none is enabled.
    static EventSystem* current();
    static void SetCurrent(EventSystem* system);

    // Movement in pixels before a press becomes a drag.
    int pixelDragThreshold() const { return pixelDragThreshold_; }
    void SetPixelDragThreshold(int pixels);  // negative values are clamped to 0
    // Kept for the code that switches navigation off; the device has no
    // navigation keys.
    bool sendNavigationEvents() const { return sendNavigationEvents_; }
    void SetSendNavigationEvents(bool value) { sendNavigationEvents_ = value; }

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    // Deselects the old object (IDeselectHandler) and selects the new one
    // (ISelectHandler). Refused (error line) while a selection change runs.
    void SetSelectedGameObject(GameObject* object);
    void SetSelectedGameObject(GameObject* object, BaseEventData& eventData);
    bool alreadySelecting() const { return selecting_; }

    // Whether a pointer (any, or the given one) is over a UI object: while it
    // touches, and in the frame it was released.
    bool IsPointerOverGameObject() const;
    bool IsPointerOverGameObject(int pointerId) const;

    // Graphics under a screen point, topmost first, from the last drawn frame
    // (UiSystem::UpdateLayoutAndOrder brings it up to date between frames).
    static void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results);
    static RaycastResult RaycastTop(Vector2 screenPoint);

    // A pointer action, as the frame's input stage hands it over. Ignored
    // while disabled.
    void ProcessPointer(const InputAction& action);
    // A scroll (mouse wheel) at a point, to the nearest scroll handler.
    void ProcessScroll(Vector2 screenPoint, Vector2 scrollDelta);
    // Submit to the object (ISubmitHandler); true when something took it.
    bool SendSubmit(GameObject* object);
    // Typed text to the selected object (ITextInputHandler); true when taken.
    bool SendText(const std::string& text);

    // State of a pointer this system tracks (null when it is not down and was
    // not released this frame).
    const PointerEventData* pointerData(int pointerId) const;
    // The object that got the last click, and how many clicks went out so far
    // (the test driver reports who received a tap).
    GameObject* lastClicked() const { return lastClicked_.get(); }
    long clicksSent() const { return clicksSent_; }

    // Drops pointers released in an earlier frame (the input stage calls it).
    void BeginFrame();

    void CopyStateFrom(const Component& original) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool Accepting() const;
    bool AnyPointerDown() const;
    void Press(PointerEventData& data);
    void Move(PointerEventData& data);
    void Release(PointerEventData& data);
    // Ends a press or drag without a click (input switched off, object gone).
    void Cancel(PointerEventData& data);
    void CancelAll();
    void HandleEnterExit(PointerEventData& data, GameObject* newEnter);
    void Hit(PointerEventData& data);

    struct Pointer;
    Pointer* FindSlot(int pointerId) const;
    std::vector<std::unique_ptr<Pointer>> pointers_;
    std::vector<RaycastResult> hits_;
    Ref<GameObject> selected_;
    Ref<GameObject> lastClicked_;
    long clicksSent_ = 0;
    bool selecting_ = false;
    int pixelDragThreshold_ = 10;
    bool sendNavigationEvents_ = true;
};

}  // namespace engine
