#pragma once
// Internal to engine_ui: the UI roles of an object's components, found once
// (dynamic casts are the layout and draw passes' main cost otherwise) and kept
// on its RectTransform until the component list changes.
//
// A cached list is checked against the object's current components on every
// use (pointer by pointer, no casts), and UI components drop it when they wake,
// are enabled or disabled, or die, so it never outlives what it points at.
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace engine {

class Behaviour;
class Canvas;
class CanvasGroup;
class Component;
class GameObject;
class Gradient;
class Graphic;
class ICanvasRaycastFilter;
class ILayoutController;
class ILayoutElement;
class ILayoutGroup;
class ILayoutIgnorer;
class Mask;
class RectMask2D;
class Shadow;
class UIBehaviour;

namespace detail {

template <class T>
struct Part {
    T* ptr;
    const Behaviour* behaviour;  // null: not a Behaviour, always counts
    bool active() const;
};

struct UiParts {
    std::vector<Component*> snapshot;
    uint64_t checkedAt = 0;  // hierarchy version the snapshot was last found current at
    std::vector<Part<ILayoutElement>> layoutElements;
    std::vector<Part<ILayoutController>> controllers;  // self controllers first
    int selfControllers = 0;
    std::vector<Part<ILayoutGroup>> groups;
    std::vector<Part<ILayoutIgnorer>> ignorers;
    std::vector<Part<ICanvasRaycastFilter>> filters;
    std::vector<UIBehaviour*> uiBehaviours;
    std::vector<Graphic*> graphics;
    std::vector<CanvasGroup*> canvasGroups;
    std::vector<const Shadow*> shadows;
    const Gradient* gradient = nullptr;
    Canvas* canvas = nullptr;
    Mask* mask = nullptr;
    RectMask2D* rectMask = nullptr;

    bool HasActiveLayoutElement() const;
    bool HasActiveController() const;
    bool HasActiveGroup() const;
    bool IgnoresLayout() const;
};

// The transform as a RectTransform (null when it is a plain one). The exact type
// is checked first: a pointer compare instead of a cast walk.
inline RectTransform* AsRect(Transform* t) {
    if (!t) return nullptr;
    if (typeid(*t) == typeid(RectTransform)) return static_cast<RectTransform*>(t);
    return dynamic_cast<RectTransform*>(t);
}
inline const RectTransform* AsRect(const Transform* t) { return AsRect(const_cast<Transform*>(t)); }

// The parts of an object. Valid until its components change; do not keep.
const UiParts& PartsOf(const GameObject& object);
// Drops the cached parts of the object (a component came, went or changed state).
void InvalidateParts(const GameObject& object);

}  // namespace detail
}  // namespace engine
