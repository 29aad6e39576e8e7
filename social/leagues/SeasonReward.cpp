/*
 * Finds the season reward for a finishing place by turning the place into one of four brackets and
 * parsing that bracket's text when asked.
 */
#include "social/leagues/SeasonReward.h"

namespace MXR::Social::Leagues {

namespace {
// Empty or malformed text yields zero, so a missing reward and a reward of 0 look the same to
// callers.
engine::Decimal Read(const std::string& text) {
    engine::Decimal value;
    if (!engine::Decimal::TryParse(text, value, engine::NumberStyles::Number, engine::Culture::Invariant()))
        return engine::Decimal();
    return value;
}
}  // namespace

const EncodableFields& SeasonReward::EncodedFields() const {
    // The keys count places from one, while the lookups below count from zero: "6_11" covers 5 to
    // 10.
    static const auto table = EncodableFields::Of<SeasonReward>()
                                  .Field(&SeasonReward::cat1, EncodeToSource{"1_2", ""})
                                  .Field(&SeasonReward::cat2, EncodeToSource{"3_5", ""})
                                  .Field(&SeasonReward::cat3, EncodeToSource{"6_11", ""})
                                  .Field(&SeasonReward::cat4, EncodeToSource{"12", ""});
    return table;
}

engine::Decimal SeasonReward::GetCategory1Reward() const { return Read(cat1); }
engine::Decimal SeasonReward::GetCategory2Reward() const { return Read(cat2); }
engine::Decimal SeasonReward::GetCategory3Reward() const { return Read(cat3); }
engine::Decimal SeasonReward::GetCategory4Reward() const { return Read(cat4); }

// Place 4, the fifth, is in bracket 2, and place 5 starts bracket 3. A negative place falls
// through to bracket 4.
int SeasonReward::CategoryOfPlace(int zeroBasedPlace) {
    if (zeroBasedPlace == 0 || zeroBasedPlace == 1) return 1;
    if (zeroBasedPlace >= 2 && zeroBasedPlace <= 4) return 2;
    if (zeroBasedPlace >= 5 && zeroBasedPlace <= 10) return 3;
    return 4;
}

engine::Decimal SeasonReward::GetRewardForPlace(int zeroBasedPlace) const {
    switch (CategoryOfPlace(zeroBasedPlace)) {
        case 1: return GetCategory1Reward();
        case 2: return GetCategory2Reward();
        case 3: return GetCategory3Reward();
        default: return GetCategory4Reward();
    }
}

}  // namespace MXR::Social::Leagues
