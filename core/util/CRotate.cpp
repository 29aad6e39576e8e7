#include "core/util/CRotate.h"

#include "engine/base/Math.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"

void CRotate::Update() {
    engine::Transform& t = transform();
    engine::Vector3 angles = t.localEulerAngles();
    // The UI's z rotation turns counter-clockwise for positive angles.
    const float step = speed * engine::Time::deltaTime();
    angles.z += counterClockwise ? step : -step;
    t.SetLocalEulerAngles(angles);
}
