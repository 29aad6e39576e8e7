#pragma once
// Internal to the controls: references between components when a control is
// cloned (CopyStateFrom). A reference to the original's own object or below
// it becomes the clone's counterpart; one to anything else (a toggle group
// above, a shared panel) is kept as it is.
#include "engine/object/Component.h"
#include "engine/object/Object.h"

namespace engine::detail {

Component* RemapComponent(const Component& original, Component* target, const Component& clone);

template <class T>
Ref<T> RemapRef(const Component& original, const Ref<T>& target, const Component& clone) {
    return Ref<T>(dynamic_cast<T*>(RemapComponent(original, target.get(), clone)));
}

}  // namespace engine::detail
