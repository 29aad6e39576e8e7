#pragma once
// The leagues' economy values. Least form: the club points multiplier settings
// that the economy's knob read ("gameplay"."c_m") writes; the leagues issue
// adds the rest.
#include <vector>

#include "engine/json/JsonFwd.h"
#include "engine/text/Decimal.h"

namespace MXR::Social::Leagues {

class LeaguesEconomy {
public:
    // Cost scale of the club points multiplier.
    static inline engine::Decimal MultiplierCostScale = 100;
    // Points-multiplier steps offered.
    static std::vector<engine::Decimal> MultiplierOptions;

    // Replaces the options with the list's values read as invariant decimals.
    // A value of 0 or less (or one that is no number) stops the update and the
    // earlier options stay in force.
    static void UpdateMultiplierOptions(const engine::Json& list);

    static void ResetStatics();
};

}  // namespace MXR::Social::Leagues
