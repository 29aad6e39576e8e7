#include "social/leagues/LeaguesEconomy.h"

#include "engine/json/Json.h"
#include "framework/economy/KnobValue.h"

namespace MXR::Social::Leagues {

namespace {
std::vector<engine::Decimal> DefaultOptions() {
    return {engine::Decimal::Parse("0.1", engine::NumberStyles::Number, engine::Culture::Invariant()),
            engine::Decimal::Parse("0.2", engine::NumberStyles::Number, engine::Culture::Invariant()),
            engine::Decimal::Parse("0.5", engine::NumberStyles::Number, engine::Culture::Invariant()),
            engine::Decimal::Parse("1.0", engine::NumberStyles::Number, engine::Culture::Invariant())};
}
}  // namespace

std::vector<engine::Decimal> LeaguesEconomy::MultiplierOptions = DefaultOptions();

void LeaguesEconomy::UpdateMultiplierOptions(const engine::Json& list) {
    if (!list.is_array()) return;
    std::vector<engine::Decimal> options;
    for (const engine::Json& element : list) {
        engine::Decimal value;
        if (!KnobValue::TryDecimal(element, value) || value <= engine::Decimal()) return;
        options.push_back(value);
    }
    MultiplierOptions = std::move(options);
}

void LeaguesEconomy::ResetStatics() {
    MultiplierCostScale = 100;
    MultiplierOptions = DefaultOptions();
}

}  // namespace MXR::Social::Leagues
