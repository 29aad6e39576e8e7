/*
 * Returns a spotlighted element to its parent, or disposes of it.
 */
#include "ui/widgets/ftux/OverlaidObject.h"

#include "engine/object/GameObject.h"

void OverlaidObject::Restore(int index) {
    engine::Transform* element = transform.get();
    if (!element) return;
    if (engine::Transform* home = parent.get()) {
        element->SetParent(home, false);
        element->SetSiblingIndex(index);
    } else {
        engine::Destroy(&element->gameObject());
    }
}
