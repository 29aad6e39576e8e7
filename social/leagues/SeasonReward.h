#pragma once
// The season-end reward of one tier, in four brackets of places. Each field is
// decimal text as the server sends it.
#include <string>

#include "core/persistence/EncodableModel.h"
#include "engine/text/Decimal.h"

namespace MXR::Social::Leagues {

class SeasonReward : public EncodableModel {
public:
    std::string cat1;  // places 1 and 2
    std::string cat2;  // places 3 to 5
    std::string cat3;  // places 6 to 11
    std::string cat4;  // place 12 and later

    // The fields read as invariant decimals; 0 when one is no number.
    engine::Decimal GetCategory1Reward() const;
    engine::Decimal GetCategory2Reward() const;
    engine::Decimal GetCategory3Reward() const;
    engine::Decimal GetCategory4Reward() const;

    // The bracket (1 to 4) of a zero-based place: 0-1, 2-4, 5-10, the rest.
    static int CategoryOfPlace(int zeroBasedPlace);
    // The reward of that bracket.
    engine::Decimal GetRewardForPlace(int zeroBasedPlace) const;

protected:
    const EncodableFields& EncodedFields() const override;
};

}  // namespace MXR::Social::Leagues
