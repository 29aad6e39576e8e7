/*
 * Turns a package's rate over the base rate into a store bonus in steps of 5 percent, or a default
 * Decimal when no ratio can be formed.
 */
#include "framework/behaviour/ZBLGameplayBehavior.h"

#include <cmath>

#include "store/purchases/PurchaseModel.h"

namespace {
// Halves go to the even neighbour.
float RoundHalfToEven(float v) {
    const float lower = std::floor(v);
    const float diff = v - lower;
    if (diff > 0.5f) return lower + 1.0f;
    if (diff < 0.5f) return lower;
    return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
}
}  // namespace

engine::Decimal ZBLGameplayBehavior::CalculateStoreBonusPercent(const PurchaseModel& package, int) const {
    engine::Decimal ratio;
    if (!RateOverBaseRate(package, ratio)) return engine::Decimal();
    // A ratio of 1.13 gives 13 / 5 = 2.6 steps, rounded to 3, so 15 percent, returned as 0.15.
    const float r = engine::Decimal::Round(ratio, 2).ToFloat();
    const float steps = RoundHalfToEven((r - 1.0f) * 100.0f / 5.0f);
    const int percent = static_cast<int>(std::ceil(steps * 5.0f));
    return engine::Decimal(percent) / 100;
}
