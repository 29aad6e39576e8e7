#pragma once
// Easing curves: map the linear progress t in [0, 1] of a tween to the eased
// progress. Every curve gives exactly 0 at t <= 0 and exactly 1 at t >= 1 (Flash
// with an even blink count ends at 0), so a finished tween lands on its end value
// without rounding drift. Back and Elastic overshoot the 0..1 range in between.
//
// Configuration records store a curve by name ("OutBack"); parsing also accepts
// the spellings people write in data files: "out-back", "out back", "easeOutBack",
// "OUT_BACK", and the enum's number.
#include <cstdint>
#include <string_view>

#include "engine/json/JsonFwd.h"

namespace engine {

enum class Ease : uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    // Blinks: the progress runs up and down `count` times (the overshoot
    // parameter, default 1: a plain ramp); the In/Out variants ease each run.
    Flash, InFlash, OutFlash, InOutFlash,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutFlash) + 1;

// Default parameters: Back overshoot 1.70158 (InOutBack scales it by 1.525);
// Elastic amplitude 1 and period 0.3 (0.45 for InOutElastic); Flash count 1.
inline constexpr float kBackOvershoot = 1.70158f;

float Evaluate(Ease ease, float t);
// `overshootOrAmplitude` is Back's overshoot, Elastic's amplitude (values below 1
// count as 1) or Flash's blink count; `period` is Elastic's period (<= 0: default).
float Evaluate(Ease ease, float t, float overshootOrAmplitude, float period = 0);

// "Linear", "InSine", ... "InOutFlash".
std::string_view EaseName(Ease ease);
bool TryParseEase(std::string_view text, Ease& out);
Ease ParseEase(std::string_view text, Ease fallback);

// A curve in a configuration record: its name, or its number. Anything else
// (missing key, unknown name, number out of range) gives `def`. Never throws.
Ease GetEase(const Json& obj, std::string_view key, Ease def);
bool AsEase(const Json& value, Ease& out);
Json EaseToJson(Ease ease);

}  // namespace engine
