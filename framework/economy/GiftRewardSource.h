/*
 * Identifies the origin of a gift, as the key for table lookups and as a name for log messages.
 */
#pragma once
// Where a gift comes from; the gift tables are keyed by it.
enum class GiftRewardSource {
    DailyBonusRegular = 0,
    DailyBonusPickAnother = 1,
    DailyBonusFTUX = 2,
    ChapterReward = 3,
    DailyChallenge = 4,
    ChapterReward_RewardedVideo = 5,
    Tournaments = 6,
    Other = 7,
};

// The value's own name ("DailyBonusRegular", ...).
inline const char* GiftRewardSourceName(GiftRewardSource source) {
    // There is no default case, so a new enumerator needs its own line here or it is reported as
    // "Other".
    switch (source) {
        case GiftRewardSource::DailyBonusRegular: return "DailyBonusRegular";
        case GiftRewardSource::DailyBonusPickAnother: return "DailyBonusPickAnother";
        case GiftRewardSource::DailyBonusFTUX: return "DailyBonusFTUX";
        case GiftRewardSource::ChapterReward: return "ChapterReward";
        case GiftRewardSource::DailyChallenge: return "DailyChallenge";
        case GiftRewardSource::ChapterReward_RewardedVideo: return "ChapterReward_RewardedVideo";
        case GiftRewardSource::Tournaments: return "Tournaments";
        case GiftRewardSource::Other: return "Other";
    }
    // Reached for a value outside the enumerators, such as one cast from an int.
    return "Other";
}
