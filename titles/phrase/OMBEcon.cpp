/*
 * Holds the phrase title's economy in two stages. The constructor puts the built-in coin tables
 * into the gift tier map obtained from the base, and ReadFromKnobs later lets the base read its
 * keys and then overlays the title's own. A setting whose key is absent keeps the value it had,
 * while two gift sources are rewritten from this class whenever the section is an object. The
 * chest lookups read the weights and multiplier lists at call time, so knob changes and the
 * player's current level and bucket count at once.
 */
#include "titles/phrase/OMBEcon.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "core/util/RandomSet.h"
#include "engine/json/Json.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/KnobValue.h"
#include "framework/economy/TitleGiftTables.h"

namespace {

using title_gifts::Tiers;

// An absent key and a key holding something other than an object both give null, so a caller skips
// the whole group and its settings stay as they are.
const engine::Json* Nested(const engine::Json& section, std::string_view key) {
    const engine::Json* v = KnobValue::Get(section, key);
    return v && v->is_object() ? v : nullptr;
}

// Lenient: a present value that does not parse writes 0 (false).
template <class T>
void Write(const engine::Json& section, std::string_view key, T& field) {
    KnobValue::Read(section, key, field);
}

// Strict: only a value that parses changes the setting.
void IfParses(const engine::Json& section, std::string_view key, int& field) {
    if (const engine::Json* v = KnobValue::Get(section, key)) KnobValue::TryInt(*v, field);
}

}  // namespace

// Both multiplier maps start from these same lists. The controller pays the multiplier times the
// unused tokens, so a 5 with 120 tokens left is worth 600 coins.
OMBEcon::ChestLists OMBEcon::DefaultChestLists() {
    return {{OMBChestType::Wooden, {1, 2, 3}},
            {OMBChestType::Silver, {2, 3, 4}},
            {OMBChestType::Golden, {3, 5, 7}},
            {OMBChestType::Diamond, {4, 7, 10}}};
}

const std::vector<GiftRewardTier>& OMBEcon::RegularDailyBonusTiers() {
    // Each step of 500 in the tier key lowers all three amounts by 100, from 500, 600 and 700 at
    // "0" to 100, 200 and 300 at "2000".
    static const auto tiers = Tiers({{"0", {500, 600, 700}},
                                     {"500", {400, 500, 600}},
                                     {"1000", {300, 400, 500}},
                                     {"1500", {200, 300, 400}},
                                     {"2000", {100, 200, 300}}});
    return tiers;
}

const std::vector<GiftRewardTier>& OMBEcon::FirstUseDailyBonusTiers() {
    static const auto tiers = Tiers({{"0", {700}}});
    return tiers;
}

const std::vector<GiftRewardTier>& OMBEcon::PickAnotherDailyBonusTiers() {
    static const auto tiers = Tiers({{"0", {10, 15, 20}}});
    return tiers;
}

const std::vector<GiftRewardTier>& OMBEcon::ChapterRewardTiers() {
    static const auto tiers = Tiers({{"0", {500, 600, 700}},
                                     {"500", {400, 500, 600}},
                                     {"1000", {300, 400, 500}},
                                     {"1500", {200, 300, 400}},
                                     {"2000", {100, 200, 300}}});
    return tiers;
}

const GameEcon::TypeChanceMap& OMBEcon::TitleGiftRewardTypeChances() {
    static const TypeChanceMap chances = [] {
        TypeChanceMap map;
        for (GiftRewardSource source : {GiftRewardSource::DailyBonusRegular, GiftRewardSource::DailyBonusFTUX,
                                        GiftRewardSource::DailyBonusPickAnother, GiftRewardSource::ChapterReward})
            map[source] = {GiftRewardTypeChance(GiftRewardType::COINS, 100)};
        return map;
    }();
    return chances;
}

OMBEcon::OMBEcon() {
    leaguesUnlockLevel = -1;
    dbFtuxCr = 700;
    // This is a reference to the base's map, not a copy, so the assignments below replace those
    // four entries in place.
    TierMap& tiers = GiftRewardCoinRewardTiers();
    tiers[GiftRewardSource::DailyBonusRegular] = RegularDailyBonusTiers();
    tiers[GiftRewardSource::DailyBonusFTUX] = FirstUseDailyBonusTiers();
    tiers[GiftRewardSource::DailyBonusPickAnother] = PickAnotherDailyBonusTiers();
    tiers[GiftRewardSource::ChapterReward] = ChapterRewardTiers();
}

OMBChestType OMBEcon::GetChestType() const {
    // Only levels 1 to 3 have a fixed chest; any other level falls through to the weighted draw.
    switch (MetaGameBehavior::Current().PlayerLevel()) {
        case 1: return OMBChestType::Wooden;
        case 2: return OMBChestType::Silver;
        case 3: return OMBChestType::Golden;
        default: break;
    }
    // With the default weights of 60, 30 and 10 the total is 100, so Golden comes up about once in
    // ten draws. A type missing from chestWeights simply does not take part.
    RandomSet set;
    for (OMBChestType type : {OMBChestType::Wooden, OMBChestType::Silver, OMBChestType::Golden})
        if (auto it = chestWeights.find(type); it != chestWeights.end())
            set.add(static_cast<std::int32_t>(type), static_cast<float>(it->second));
    // With no entry for any of the three types there is nothing to roll, so Wooden is the
    // fallback.
    if (set.items.empty()) return OMBChestType::Wooden;
    return static_cast<OMBChestType>(set.roll());
}

std::vector<int> OMBEcon::GetChestRewardMultiplier(OMBChestType type) const {
    std::string bucket;
    // Without a player the bucket stays empty, matches neither "a" nor "c", and selects the
    // standard lists.
    if (Player* player = App::Player()) bucket = player->playerBucket;
    // The cast to unsigned char is required because std::tolower is undefined for negative values
    // other than EOF.
    for (char& c : bucket) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const ChestLists& lists = bucket == "a" || bucket == "c" ? chestRewardBucketA : chestRewardMultis;
    const auto it = lists.find(type);
    return it != lists.end() ? it->second : std::vector<int>{};
}

void OMBEcon::ReadFromKnobs() {
    // The base must read first: the title's keys below then have the last word on any setting both
    // of them write.
    GameEcon::ReadFromKnobs();
    // The title's keys are read even from a section the base found too small.
    const engine::Json& z = *knobsConfigjs.dataSource;
    if (!z.is_object()) return;

    if (const engine::Json* d = Nested(z, "dly_bn_v2")) title_gifts::ReadDailyBonusTables(*this, *d);

    if (const engine::Json* gp = Nested(z, "omb_gp")) {
        Write(*gp, "itb", defaultTokens);
        Write(*gp, "lef", levelEntryFee);
        Write(*gp, "v_c", vowelCost);
        Write(*gp, "c_c", consonantCost);
        Write(*gp, "b_lcr", baseLevelCompletionReward);
    }
    if (const engine::Json* ups = Nested(z, "omb_p_ups")) {
        if (const engine::Json* hint = Nested(*ups, "hint")) {
            Write(*hint, "c", powerupHintCost);
            Write(*hint, "ul", powerupHintUnlockLevel);
            Write(*hint, "ftux", powerupHintFtuxLevel);
        }
        if (const engine::Json* remove = Nested(*ups, "r_lett")) {
            Write(*remove, "c", powerupRemoveCost);
            Write(*remove, "ul", powerupRemoveUnlockLevel);
            Write(*remove, "ftux", powerupRemoveFtuxLevel);
        }
    }
    Write(z, "va_rew_gems", rewardedVideoGemReward);

    // These two entries are replaced after the base and the daily bonus tables have been read, so
    // whatever those put here does not survive. The first-use bonus becomes one tier paying
    // dbFtuxCr, 700 unless it was changed, and the chapter reward returns to the built-in table.
    TierMap& tiers = GiftRewardCoinRewardTiers();
    tiers[GiftRewardSource::DailyBonusFTUX] = {GiftRewardTier("0", {dbFtuxCr})};
    tiers[GiftRewardSource::ChapterReward] = ChapterRewardTiers();

    Write(z, "omb_lul", leaguesUnlockLevel);

    if (const engine::Json* daily = Nested(z, "da_ph")) {
        // The "ul" key gates the three reward groups: without it ph1, ph2 and ph3 are ignored even
        // when present. Its presence is enough, whether or not the value parses. The two switches
        // after this block are read either way.
        if (KnobValue::Get(*daily, "ul")) {
            IfParses(*daily, "ul", qotdUnlockLevel);
            if (const engine::Json* ph1 = Nested(*daily, "ph1")) {
                IfParses(*ph1, "rew_c", QotdNormalReward.rewardAmount);
                IfParses(*ph1, "tok", QotdNormalReward.tokensAmount);
            }
            if (const engine::Json* ph2 = Nested(*daily, "ph2")) {
                IfParses(*ph2, "rew_g", QotdBonusReward.rewardAmount);
                IfParses(*ph2, "tok", QotdBonusReward.tokensAmount);
            }
            if (const engine::Json* ph3 = Nested(*daily, "ph3")) {
                IfParses(*ph3, "tok", QotdPh3Reward.tokensAmount);
                IfParses(*ph3, "rew_g", QotdPh3Reward.rewardAmount);
            }
        }
        Write(*daily, "2x_r", QotdDoubleReward);
        Write(*daily, "i_ads", QotdInterstitialAds);
    }

    if (const engine::Json* p = Nested(z, "po_col")) IfParses(*p, "ul", portriatCollectionUnlockLevel);
    if (const engine::Json* m = Nested(z, "omb_cm")) IfParses(*m, "ul", multiplierChestUnlockLevel);
    Write(z, "sr_ul", solveReminderUnlockLevel);
}
