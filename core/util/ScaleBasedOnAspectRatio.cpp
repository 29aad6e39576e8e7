/*
 * Sets one uniform x and y scale on the object from the screen's width over height on every
 * update, and can end after the first one. The last result stays readable in scale and
 * currentAspectRatio.
 */
#include "core/util/ScaleBasedOnAspectRatio.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/Screen.h"

void ScaleBasedOnAspectRatio::Update() {
    const float a = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    currentAspectRatio = a;
    std::string how;
    if (a <= aspectRatioMin) {
        scale = scaleToAtMin;
        how = "at or below min";
    } else if (a >= aspectRatioMax) {
        scale = scaleToAtMax;
        how = "at or above max";
    } else {
        // A ratio strictly between the limits means the divisor is positive. With the default
        // fields, a ratio of 1.2 gives t = 0.2 / 0.33, about 0.61, and a scale of about 1.12.
        const float t = std::clamp((a - aspectRatioMin) / (aspectRatioMax - aspectRatioMin), 0.0f, 1.0f);
        scale = scaleToAtMin + t * (scaleToAtMax - scaleToAtMin);
        how = "t " + std::to_string(t);
    }
    if (debugLog)
        engine::Log::Error("Aspect ratio " + std::to_string(a) + ", " + how + ", scale " + std::to_string(scale));
    transform().SetLocalScale({scale, scale, alsoScaleZAxis ? scale : 1.0f});
    if (onlyUpdateOnce) engine::Destroy(this);
}
