/*
 * Saves the object's own scale before zeroing it, because the delayed tween needs that value as
 * its end point.
 */
#include "ui/widgets/KVButtonDelayShow.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/tween/Shortcuts.h"

void KVButtonDelayShow::Start() {
    engine::Transform& t = transform();
    rememberedScale = t.localScale();
    t.SetLocalScale({0, 0, 0});
    engine::tween::Scale(t, rememberedScale, kGrowSeconds).SetDelay(delay).SetEase(scaleEase);
}
