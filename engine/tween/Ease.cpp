/*
 * Computes eased progress from closed formulas and converts curves to and from names and JSON.
 * Both Evaluate overloads pass through EvaluateImpl, which settles the two ends itself, so the
 * formulas in Curve see only t strictly between 0 and 1. Names are compared after Fold has been
 * applied to both sides. The order of kNames must match the Ease enum, because index and enum
 * value are cast into each other.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi / 2;
constexpr float kTwoPi = kPi * 2;

// Four parabolas of equal curvature, the later ones moved right and up. The first reaches 1 at t =
// 1/2.75, the first impact; the second dips to 0.75 at 1.5/2.75 and climbs back to 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Elastic with amplitude a (>= 1) and period p.
float InElastic(float t, float a, float p) {
    // The phase shift s makes the curve arrive at its end: at t = 1 the sine is -1/a, which a and
    // the leading minus turn into 1. An amplitude below 1 would put asin outside its domain, so
    // Curve raises it first.
    float s = p / kTwoPi * std::asin(1 / a);
    t -= 1;
    return -(a * std::pow(2.0f, 10 * t) * std::sin((t - s) * kTwoPi / p));
}
// The same shift makes this curve start at 0: a * (-1/a) + 1.
float OutElastic(float t, float a, float p) {
    float s = p / kTwoPi * std::asin(1 / a);
    return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * kTwoPi / p) + 1;
}

float FlashShape(Ease ease, float f) {
    switch (ease) {
        case Ease::InFlash: return f * f;
        case Ease::OutFlash: return 1 - (1 - f) * (1 - f);
        case Ease::InOutFlash: return f < 0.5f ? 2 * f * f : 1 - 2 * (1 - f) * (1 - f);
        default: return f;
    }
}

// Splits t into n runs, the odd ones played backwards. With count 3 and t = 0.4, f is 1.2, so run
// 1 is 0.2 through and a plain Flash gives 0.8.
float FlashCurve(Ease ease, float t, float count) {
    int n = std::max(1, static_cast<int>(std::lround(count)));
    float f = t * n;
    // At t = 1 the floor equals n; the limit keeps that moment in the last run with part = 1, so
    // two runs end at 0 and three at 1.
    int k = std::min(n - 1, static_cast<int>(std::floor(f)));
    float part = f - k;
    float v = FlashShape(ease, part);
    return k % 2 == 0 ? v : 1 - v;
}

// Many in-out curves join two halves at 0.5. There t = 2 * t - 2 maps the second half to -1..0, so
// the power is taken of the distance left to the end.
float Curve(Ease ease, float t, float o, float period, bool paramsGiven) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1);
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return -t * (t - 2);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -2 * t * t + 4 * t - 1;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: t -= 1; return t * t * t + 1;
        case Ease::InOutCubic:
            if (t < 0.5f) return 4 * t * t * t;
            t = 2 * t - 2;
            return 0.5f * t * t * t + 1;
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: t -= 1; return 1 - t * t * t * t;
        case Ease::InOutQuart:
            if (t < 0.5f) return 8 * t * t * t * t;
            t = 2 * t - 2;
            return 1 - 0.5f * t * t * t * t;
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: t -= 1; return t * t * t * t * t + 1;
        case Ease::InOutQuint:
            if (t < 0.5f) return 16 * t * t * t * t * t;
            t = 2 * t - 2;
            return 0.5f * t * t * t * t * t + 1;
        case Ease::InExpo: return std::pow(2.0f, 10 * (t - 1));
        case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t < 0.5f) return 0.5f * std::pow(2.0f, 20 * t - 10);
            return 1 - 0.5f * std::pow(2.0f, -20 * t + 10);
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: t -= 1; return std::sqrt(1 - t * t);
        case Ease::InOutCirc:
            if (t < 0.5f) return 0.5f * (1 - std::sqrt(1 - 4 * t * t));
            t = 2 * t - 2;
            return 0.5f * (std::sqrt(1 - t * t) + 1);
        case Ease::InElastic:
        case Ease::OutElastic:
        case Ease::InOutElastic: {
            float a = paramsGiven ? std::max(1.0f, o) : 1.0f;
            float p = period > 0 ? period : (ease == Ease::InOutElastic ? 0.45f : 0.3f);
            if (ease == Ease::InElastic) return InElastic(t, a, p);
            if (ease == Ease::OutElastic) return OutElastic(t, a, p);
            if (t < 0.5f) return 0.5f * InElastic(2 * t, a, p);
            return 0.5f * OutElastic(2 * t - 1, a, p) + 0.5f;
        }
        case Ease::InBack: {
            // With the default overshoot, t = 0.5 gives about -0.088: the curve first backs away
            // from its target.
            float s = paramsGiven ? o : kBackOvershoot;
            return t * t * ((s + 1) * t - s);
        }
        case Ease::OutBack: {
            float s = paramsGiven ? o : kBackOvershoot;
            t -= 1;
            return t * t * ((s + 1) * t + s) + 1;
        }
        case Ease::InOutBack: {
            float s = (paramsGiven ? o : kBackOvershoot) * 1.525f;
            if (t < 0.5f) {
                t *= 2;
                return 0.5f * t * t * ((s + 1) * t - s);
            }
            t = 2 * t - 2;
            return 0.5f * (t * t * ((s + 1) * t + s) + 2);
        }
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return 0.5f * (1 - OutBounce(1 - 2 * t));
            return 0.5f * OutBounce(2 * t - 1) + 0.5f;
        case Ease::Flash:
        case Ease::InFlash:
        case Ease::OutFlash:
        case Ease::InOutFlash: return FlashCurve(ease, t, paramsGiven ? o : 1.0f);
    }
    // Reached only by a value outside the enum, which then runs linearly.
    return t;
}

float EvaluateImpl(Ease ease, float t, float o, float period, bool paramsGiven) {
    if (!(t > 0)) return 0;  // NaN counts as the start
    if (t >= 1) {
        // The comparison relies on the Flash curves being the last in the enum. They still need
        // evaluating here because their end value depends on the run count.
        if (ease >= Ease::Flash) return FlashCurve(ease, 1, paramsGiven ? o : 1.0f);
        return 1;
    }
    return Curve(ease, t, o, period, paramsGiven);
}

// The array has kEaseCount entries: a surplus name does not compile, while a missing one leaves an
// empty entry at the end.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InElastic", "OutElastic", "InOutElastic",
    "InBack", "OutBack", "InOutBack",
    "InBounce", "OutBounce", "InOutBounce",
    "Flash", "InFlash", "OutFlash", "InOutFlash",
};

// Lower case letters only: "Out-Back", "out back" and "OUT_BACK" all become "outback".
std::string Fold(std::string_view text) {
    std::string out;
    for (char c : text) {
        // The character functions need an unsigned value; a negative char would be undefined
        // behaviour.
        auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u)) out.push_back(static_cast<char>(std::tolower(u)));
    }
    return out;
}

}  // namespace

float Evaluate(Ease ease, float t) { return EvaluateImpl(ease, t, 0, 0, false); }

float Evaluate(Ease ease, float t, float overshootOrAmplitude, float period) {
    return EvaluateImpl(ease, t, overshootOrAmplitude, period, true);
}

std::string_view EaseName(Ease ease) {
    auto i = static_cast<size_t>(ease);
    return i < kNames.size() ? kNames[i] : std::string_view("Linear");
}

// "easeOutBack" folds to "easeoutback" and loses its prefix to match "outback". The length test
// leaves a bare "ease" whole, and that matches nothing. out is written only on a match.
bool TryParseEase(std::string_view text, Ease& out) {
    std::string folded = Fold(text);
    if (folded.size() > 4 && folded.compare(0, 4, "ease") == 0) folded.erase(0, 4);
    if (folded.empty()) return false;
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (Fold(kNames[i]) == folded) {
            out = static_cast<Ease>(i);
            return true;
        }
    }
    return false;
}

Ease ParseEase(std::string_view text, Ease fallback) {
    // Left uninitialised because it is read only after a successful parse.
    Ease e;
    return TryParseEase(text, e) ? e : fallback;
}

// A string is tried as a name only. Any other value must read as an integer within the enum's
// range before it is cast.
bool AsEase(const Json& value, Ease& out) {
    if (value.is_string()) return TryParseEase(value.get_ref<const std::string&>(), out);
    int n = 0;
    if (AsInt(value, n) && n >= 0 && n < kEaseCount) {
        out = static_cast<Ease>(n);
        return true;
    }
    return false;
}

Ease GetEase(const Json& obj, std::string_view key, Ease def) {
    const Json* v = Find(obj, key);
    Ease e;
    return v && AsEase(*v, e) ? e : def;
}

// Writes the name that AsEase reads back; a value outside the enum is stored as "Linear".
Json EaseToJson(Ease ease) { return Json(std::string(EaseName(ease))); }

}  // namespace engine
