#pragma once
// Where a spotlighted element came from: its parent and its place among the
// parent's children before it moved onto the overlay.
#include "engine/object/Component.h"
#include "engine/object/Transform.h"

struct OverlaidObject {
    engine::Ref<engine::Transform> transform;
    engine::Ref<engine::Transform> parent;
    int siblingIndex = 0;

    // Back under the parent at the saved index.
    void Restore() { Restore(siblingIndex); }
    // Back under the parent at `index`; an element whose parent is gone is
    // destroyed, since it has no place left to return to.
    void Restore(int index);
};
