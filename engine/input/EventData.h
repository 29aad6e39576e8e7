#pragma once
// What UI event handlers are told: the raycast that found an object, and the
// state of the pointer (or the typed text) that caused the event.
//
// Positions are screen points (pixels, origin bottom-left, y up).
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/object/Object.h"

namespace engine {

class Camera;
class Canvas;
class EventSystem;
class GameObject;
class Graphic;

// One graphic under a screen point. Results are ordered topmost first.
struct RaycastResult {
    Ref<GameObject> gameObject;  // the graphic's object
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;          // the canvas that draws the graphic
    Ref<Camera> eventCamera;     // null for screen-space overlay canvases
    int depth = -1;              // draw index of the graphic (higher is on top)
    int sortingLayer = 0;        // of the canvas that sorts the graphic
    int sortingOrder = 0;
    int index = 0;               // rank among the results of one raycast
    Vector2 screenPosition;
    bool isValid() const { return gameObject.get() != nullptr; }
};

class BaseEventData {
public:
    explicit BaseEventData(EventSystem* system = nullptr) : eventSystem_(system) {}
    virtual ~BaseEventData() = default;

    EventSystem* eventSystem() const { return eventSystem_; }
    // A handler marks the event as handled; nothing in the engine reads it
    // except the handlers that come after.
    void Use() { used_ = true; }
    bool used() const { return used_; }
    void Reset() { used_ = false; }

private:
    EventSystem* eventSystem_;
    bool used_ = false;
};

class PointerEventData : public BaseEventData {
public:
    enum class InputButton { Left, Right, Middle };

    using BaseEventData::BaseEventData;

    int pointerId = 0;
    InputButton button = InputButton::Left;
    Vector2 position;       // now
    Vector2 delta;          // since the last event of this pointer
    Vector2 pressPosition;  // where it went down
    Vector2 scrollDelta;

    // The object under the pointer (hover), the one that took the press (the
    // nearest down or click handler above the hit), the object that was hit at
    // press time, and the one that takes drag events.
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
    Ref<GameObject> lastPress;  // pointerPress of the previous press (click counting)
    std::vector<Ref<GameObject>> hovered;  // pointerEnter and its ancestors that got enter events

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    bool eligibleForClick = false;
    int clickCount = 0;
    float clickTime = 0;  // unscaled time of the last press
    bool dragging = false;
    // Set false by a potential-drag handler that wants drags from the first
    // movement (sliders).
    bool useDragThreshold = true;

    // The cameras handlers convert screen points with (null for overlays).
    Camera* enterEventCamera() const;
    Camera* pressEventCamera() const;
    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
};

// Text typed while an object is selected (input fields take it). Code points
// arrive as UTF-8; "\b" deletes the character before the caret, "\n" is the
// return key.
class TextInputEventData : public BaseEventData {
public:
    using BaseEventData::BaseEventData;
    std::string text;
};

}  // namespace engine
