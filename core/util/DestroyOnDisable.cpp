/*
 * Turns disabling into destruction, leaving alone an object already marked for it.
 */
#include "core/util/DestroyOnDisable.h"

#include "engine/object/GameObject.h"

void DestroyOnDisable::OnDisable() {
    if (!gameObject().markedForDestroy()) engine::Destroy(&gameObject());
}
