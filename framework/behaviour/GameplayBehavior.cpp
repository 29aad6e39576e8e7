/*
 * Answers the in-level questions for a title that does not override them: the hint clicks only log
 * an error naming the title, the rest work out a tile scale and store or level texts. For the
 * store bonus, CalculateStoreBonusPercent gets its ratio from RateOverBaseRate and returns a
 * fraction, which is the form StoreBonusAmountText takes.
 */
#include "framework/behaviour/GameplayBehavior.h"

#include "core/app/App.h"
#include "core/app/Kavelin.h"
#include "core/app/Localization.h"
#include "engine/base/Log.h"
#include "engine/text/Decimal.h"
#include "engine/text/Format.h"
#include "framework/economy/GameEcon.h"
#include "store/purchases/PurchaseModel.h"

namespace {
std::string TitleName() { return std::string(Kavelin::NameOf(App::Game())); }
}  // namespace

void GameplayBehavior::OnClick_UseHint() {
    engine::Log::Error("No behavior set for onclick Use hint in " + TitleName());
}

void GameplayBehavior::OnClick_UseMegaHint() {
    engine::Log::Error("No behavior set for onclick Use mega hint in " + TitleName());
}

void GameplayBehavior::OnClick_UsePickerHint() {
    engine::Log::Error("No behavior set for onclick Use picker hint in " + TitleName());
}

float GameplayBehavior::SetWordTileScale(int tileCount) const {
    if (tileCount == 7) return 0.75f;
    if (tileCount == 8) return 0.7f;
    return 1.0f;
}

std::string GameplayBehavior::StoreBonusAmountText(const engine::Decimal& rawPercent) const {
    // The argument is a fraction: 0.25 becomes 25 and reads "25% EXTRA". Ties go to the even
    // number, so 0.125 gives 12 and 0.135 gives 14.
    const engine::Decimal whole = engine::Decimal::Round(rawPercent * 100, 0, engine::MidpointRounding::ToEven);
    return engine::Format(Localization::Localize("#_pct_extra_upper", "{0}% EXTRA"), whole);
}

bool GameplayBehavior::RateOverBaseRate(const PurchaseModel& package, engine::Decimal& ratio) {
    // Without a 0.99 pack or a price the division has no answer; the store then
    // shows no bonus instead of failing.
    const engine::Decimal base099 = App::getGameEcon()->base099CreditPackSize();
    engine::Decimal price;
    if (!engine::Decimal::TryFromFloat(package.sale_price, price) || price.IsZero() || base099.IsZero()) return false;
    // With a base pack of 100 credits, 600 credits at 4.99 give 120.24 per unit against 101.01, a
    // ratio of about 1.19.
    const engine::Decimal rate = package.Credits() / price;
    const engine::Decimal baseRate = base099 / engine::Decimal::FromFloat(0.99f);
    return engine::Decimal::TryDivide(rate, baseRate, ratio);
}

engine::Decimal GameplayBehavior::CalculateStoreBonusPercent(const PurchaseModel& package, int decimalPlaces) const {
    engine::Decimal ratio;
    if (!RateOverBaseRate(package, ratio)) return engine::Decimal();
    if (decimalPlaces < 0) decimalPlaces = 0;
    if (decimalPlaces > 28) decimalPlaces = 28;
    // Rounding comes before the subtraction: 1.19 at two places gives 0.19, at zero places 0. A
    // pack worse than the base one gives a negative fraction.
    return engine::Decimal::Round(ratio, decimalPlaces) - 1;
}

std::string GameplayBehavior::InfinityText() const {
    return engine::Format(Localization::Localize("level_#", "Level {0}"), "<b><size=15>\xE2\x88\x9E</size></b>");
}
