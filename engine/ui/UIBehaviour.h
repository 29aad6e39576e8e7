#pragma once
// Base of the UI components: the callbacks the rect layout, canvas groups and
// canvases raise on the components of an object.
#include "engine/object/Component.h"

namespace engine {

class RectTransform;
class Canvas;

class UIBehaviour : public Behaviour {
public:
    // Null when the object still has a plain Transform.
    RectTransform* rectTransform() const;
    // Enabled, on an active object.
    virtual bool IsActive() const { return isActiveAndEnabled(); }

    // Dispatchers used by the UI layer (they call the hooks below).
    static void DispatchDimensionsChange(GameObject& object);
    // Every UI component of the object and its children (active ones only).
    static void DispatchCanvasGroupChanged(GameObject& root);
    static void DispatchCanvasHierarchyChanged(GameObject& root);

protected:
    UIBehaviour() = default;

    void OnEnable() override;

    // The rect of the object changed size.
    virtual void OnRectTransformDimensionsChange() {}
    // A canvas group on the object or above changed (interactable, blocking,
    // enabled), or the object moved under other groups.
    virtual void OnCanvasGroupChanged() {}
    // A canvas on the object or above was enabled, disabled, added or removed.
    virtual void OnCanvasHierarchyChanged() {}
    // Moving to another parent may change the canvas and groups above.
    void OnTransformParentChanged() override;
};

}  // namespace engine
