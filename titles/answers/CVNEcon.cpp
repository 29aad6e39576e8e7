/*
 * Supplies the title's settings and gift coin tables, first from built-in values and then from the
 * downloaded configuration. The constructor fills the tables, and ReadFromKnobs lets the base read
 * first before laying the title's own keys over the result. Keys are read leniently or strictly,
 * which decides whether a malformed value becomes 0 or leaves the setting alone. The video reward
 * is chosen separately by the player's ad segment.
 */
#include "titles/answers/CVNEcon.h"

#include <algorithm>

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "core/persistence/PlayerProperties.h"
#include "engine/json/Json.h"
#include "engine/text/Culture.h"
#include "engine/text/NumberFormat.h"
#include "framework/economy/KnobValue.h"
#include "framework/economy/TitleGiftTables.h"

namespace {

using title_gifts::Tiers;

// Gives null both for an absent key and for a value that is no object, so callers skip the whole
// group and keep its settings.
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

// Strict, with every number style the invariant culture knows (sign, blanks,
// thousands separators, a decimal point, an exponent).
void IfParsesAnyStyle(const engine::Json& section, std::string_view key, int& field) {
    const engine::Json* v = KnobValue::Get(section, key);
    if (!v) return;
    // Parsed into a local first, so a failed parse cannot disturb the setting. The text "1,000" is
    // accepted as 1000.
    int parsed = 0;
    if (engine::TryParse(KnobValue::TextForm(*v), parsed, engine::NumberStyles::Any, engine::Culture::Invariant()))
        field = parsed;
}

}  // namespace

// Built on the first call and then shared. The economy's map receives copies, so changing an entry
// there leaves this table intact.
const std::vector<GiftRewardTier>& CVNEcon::RegularDailyBonusTiers() {
    static const auto tiers = Tiers({{"0", {300, 310, 320}},
                                     {"100", {200, 210, 220}},
                                     {"250", {60, 80, 100}},
                                     {"500", {40, 60, 80}},
                                     {"2500", {20, 40, 60}}});
    return tiers;
}

const std::vector<GiftRewardTier>& CVNEcon::FirstUseDailyBonusTiers() {
    static const auto tiers = Tiers({{"0", {100}}});
    return tiers;
}

const std::vector<GiftRewardTier>& CVNEcon::PickAnotherDailyBonusTiers() {
    static const auto tiers = Tiers({{"0", {40, 80, 120}}});
    return tiers;
}

const std::vector<GiftRewardTier>& CVNEcon::ChapterRewardTiers() {
    static const auto tiers = Tiers({{"0", {200, 240, 300}},
                                     {"100", {160, 200, 240}},
                                     {"250", {120, 160, 200}},
                                     {"500", {80, 120, 160}},
                                     {"2500", {40, 80, 120}}});
    return tiers;
}

// The first-use bonus starts from its built-in table of 100; dbFtuxCr takes effect when
// ReadFromKnobs rebuilds that entry.
CVNEcon::CVNEcon() {
    leaguesUnlockLevel = -1;
    dbFtuxCr = 700;
    TierMap& tiers = GiftRewardCoinRewardTiers();
    tiers[GiftRewardSource::DailyBonusRegular] = RegularDailyBonusTiers();
    tiers[GiftRewardSource::DailyBonusFTUX] = FirstUseDailyBonusTiers();
    tiers[GiftRewardSource::DailyBonusPickAnother] = PickAnotherDailyBonusTiers();
    tiers[GiftRewardSource::ChapterReward] = ChapterRewardTiers();
}

void CVNEcon::ReadFromKnobs() {
    // The base must run first, because the title's values and tables are meant to replace what it
    // sets. The data source has to exist by now, as it is dereferenced below.
    GameEcon::ReadFromKnobs();
    // The title's keys are read even from a section the base found too small.
    const engine::Json& z = *knobsConfigjs.dataSource;
    // Without an object the built-in settings and tables stay, including the first-use table from
    // the constructor.
    if (!z.is_object()) return;

    if (const engine::Json* d = Nested(z, "dly_bn_v2")) title_gifts::ReadDailyBonusTables(*this, *d);

    Write(z, "hint_cost", powerupHintCost);
    Write(z, "hint_tutorial_level", powerupHintFtuxLevel);

    if (const engine::Json* h = Nested(z, "h_r")) {
        IfParses(*h, "lvl", hintReminderUnlockLevel);
        IfParses(*h, "nh_lvls", hintReminderLevelInterval);
        IfParses(*h, "mv", hintReminderMaxViews);
    }

    // An absent entry keeps the current reward, 10 by default, while a present one of any form
    // raises it to at least 15.
    if (const engine::Json* v = KnobValue::Get(z, "va_rew_gems")) ReadVideoGems(*v);

    TierMap& tiers = GiftRewardCoinRewardTiers();
    // Written after the daily bonus tables are read, so this single tier replaces any first-use
    // entry they set. The chapter table returns to its built-in values on every read.
    tiers[GiftRewardSource::DailyBonusFTUX] = {GiftRewardTier("0", {dbFtuxCr})};
    tiers[GiftRewardSource::ChapterReward] = ChapterRewardTiers();

    if (const engine::Json* p = Nested(z, "po_col")) IfParses(*p, "ul", portriatCollectionUnlockLevel);

    // A malformed value in this lenient group becomes 0 or false: an unreadable "qec_c" makes the
    // entry cost 0.
    Write(z, "qec_c", questionEntryCost);
    Write(z, "raxc_g", RemoveAllXsCost);
    Write(z, "sat", shouldTrackPlayerAnswers);
    Write(z, "ez_sug_an", usesEasySuggestion);
    Write(z, "wrd_pr_thr", suggestCorrectAnswerThreshold);
    Write(z, "dsp_def_ans", displayDefaultAnswer);

    if (const engine::Json* f = Nested(z, "ffb")) {
        Write(*f, "ul", fastFinishBoosterUnlockLevel);
        Write(*f, "gc", fastFinishBoosterGemCost);
    }

    if (const engine::Json* x = Nested(z, "3xnp")) {
        if (const engine::Json* en = KnobValue::Get(*x, "en")) KnobValue::TryBool(*en, threeXsNoPointsEnabled);
        if (const engine::Json* r = Nested(*x, "r_r")) {
            // These two prices also choose the retry popup's payment kind, so setting both to 0
            // turns the offer into a video.
            IfParses(*r, "r_c", roundRetryCoinCost);
            IfParses(*r, "r_g", roundRetryGemCost);
        }
    }

    if (const engine::Json* lc = Nested(z, "lc_rv")) {
        IfParsesAnyStyle(*lc, "ul", levelCompleteRewardedVideoUnlockLevel);
        IfParsesAnyStyle(*lc, "ec", levelCompleteRewardedVideoExtraCoins);
        IfParsesAnyStyle(*lc, "lf", levelCompleteRewardedVideoFrequency);
    }
}

// Picks the amount for the player's ad segment and never goes below 15. For "highval", an "h" of
// 25 gives 25 and an "h" of 8 gives 15; an unlisted segment, a missing player or an entry that is
// no object also gives 15.
void CVNEcon::ReadVideoGems(const engine::Json& entry) {
    int value = kMinimumVideoGems;
    if (entry.is_object()) {
        Player* player = App::Player();
        const std::string segment = player ? player->Properties().ads_segment : std::string();
        const char* key = segment == "organic"     ? "o"
                          : segment == "highval"   ? "h"
                          : segment == "mediumval" ? "m"
                          : segment == "lowval"    ? "l"
                                                   : nullptr;
        if (key) IfParses(entry, key, value);
    }
    rewardedVideoGemReward = std::max(value, kMinimumVideoGems);
}
