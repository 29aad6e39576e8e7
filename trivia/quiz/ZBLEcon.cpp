/*
 * Holds the quiz economy: the constructor sets built-in values, and ReadFromKnobs then overwrites
 * those the knob config carries. The helper that reads a knob decides what a bad value does: set
 * 0, keep the setting silently, or keep it with a warning. The daily bonus tiers and default
 * unlock levels are static, so EnsureStatics fills them once and ResetStatics restores them. The
 * read runs in order, and a malformed expert odds list ends it early: settings read before stay
 * changed, those after keep their values.
 */
#include "trivia/quiz/ZBLEcon.h"

#include <algorithm>
#include <type_traits>

#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/text/Culture.h"
#include "engine/text/Decimal.h"
#include "engine/text/NumberFormat.h"
#include "framework/economy/KnobValue.h"
#include "offers/freefriday/ZBLFreeFridayEventHandler.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLMainController.h"

// Doubles as the mark that the statics are filled: EnsureStatics does nothing once this pointer is
// set.
std::shared_ptr<std::vector<GiftRewardTier>> ZBLEcon::ZBLDailyBonusCoinRewardTiersV2;
ZBLEcon::UnlockTable ZBLEcon::DefaultCategoryUnlockLevels;
bool ZBLEcon::overridenInitialValues = false;

namespace {

// The built-in unlock levels, in table order: the general column, then sports,
// then entertainment. First match wins wherever the table is searched.
const ZBLEcon::UnlockTable& BuiltInUnlockLevels() {
    static const ZBLEcon::UnlockTable table = {
        {"Animals", 0},          {"Food", 0},           {"Brands", 2},         {"Birds", 5},
        {"World Geography", 12}, {"Capital Cities", 19}, {"Biology", 26},       {"Travel", 33},
        {"Pets", 40},            {"Landmarks", 47},     {"World History", 54}, {"Literature", 61},
        {"Poetry", 68},          {"Technology", 75},    {"Mythology", 82},     {"Science", 89},
        {"Art", 96},             {"Oceans", 103},       {"Chemistry", 110},    {"U.S. History", 117},
        {"Earth", 125},          {"U.S. Geography", 131}, {"Wine", 145},

        {"Basketball", 14},      {"Baseball", 11},      {"Football", 3},       {"Auto Racing", 9},
        {"Hockey", 18},          {"Golf", 27},          {"Tennis", 36},        {"Olympics", 42},
        {"Soccer", 45},          {"Boxing", 65},        {"Cricket", 74},       {"College Sports", 83},

        {"Animated Movies", 0},  {"Pop Culture", 0},    {"Disney", 1},         {"Celebrities", 7},
        {"Pop Music", 16},       {"Movies 90s", 25},    {"TV 10s", 34},        {"Music 10s", 43},
        {"Movies 10s", 52},      {"Reality TV", 62},    {"Plays & Musicals", 70}, {"Country Music", 79},
        {"TV 90s", 88},          {"Sitcoms", 97},       {"Awards", 106},       {"Rock Music", 115},
        {"Video Games", 124},    {"Music R&B", 133},    {"Music 00s", 142},    {"Music 90s", 151},
        {"Movies 00s", 160},     {"Hip Hop", 169},      {"Action Movies", 178}, {"TV 00s", 187},
        {"Foreign Films", 196},  {"Marvel", 10}};
    return table;
}

// Each list is as long as its key: key 5 goes with the five entries 0, 0, 0, 0, 1. A new row has
// to keep that match.
ZBLEcon::DifficultyOrders DefaultDifficultyOrders() {
    return {{3, {0, 0, 0}},
            {4, {0, 0, 0, 0}},
            {5, {0, 0, 0, 0, 1}},
            {6, {0, 0, 0, 0, 1, 1}},
            {7, {0, 0, 0, 0, 0, 1, 1}}};
}

const engine::Json* Get(const engine::Json& section, std::string_view key) { return KnobValue::Get(section, key); }

// A value of the wrong type gives null just like a missing key, so callers skip a malformed
// section and keep their settings.
const engine::Json* Object(const engine::Json& section, std::string_view key) {
    const engine::Json* v = Get(section, key);
    return v && v->is_object() ? v : nullptr;
}

// Lenient: a present value that is no whole number sets 0.
void ZeroOnFailure(const engine::Json& section, std::string_view key, int& field) {
    if (const engine::Json* v = Get(section, key)) field = KnobValue::ToInt(*v);
}

// A present value that does not parse keeps the setting.
template <class T>
void Unchanged(const engine::Json& section, std::string_view key, T& field) {
    const engine::Json* v = Get(section, key);
    if (!v) return;
    // Decided at compile time, because each branch fits only its own field type. A T other than
    // bool has to be one that TryInt can fill.
    if constexpr (std::is_same_v<T, bool>)
        KnobValue::TryBool(*v, field);
    else
        KnobValue::TryInt(*v, field);
}

// Only logs; keeping the previous value is up to the caller.
void WarnKept(std::string_view key, const engine::Json& value) {
    engine::Log::Warning("ZBLEcon.ReadFromKnobs: the value " + KnobValue::TextForm(value) + " of the knob \"" +
                         std::string(key) + "\" does not parse; keeping the previous value");
}

// Like Unchanged, and a bad value is reported with its key.
template <class T>
void Strict(const engine::Json& section, std::string_view key, T& field) {
    const engine::Json* v = Get(section, key);
    if (!v) return;
    bool ok = false;
    if constexpr (std::is_same_v<T, bool>)
        ok = KnobValue::TryBool(*v, field);
    else
        ok = KnobValue::TryInt(*v, field);
    if (!ok) WarnKept(key, *v);
}

// A whole number that may carry white space, a sign, group separators and a
// zero fraction ("1,000", " +12.00 ").
bool TryLooseWholeNumber(const engine::Json& value, int& out) {
    std::string text = KnobValue::TextForm(value);
    std::string cleaned;
    // Commas are dropped wherever they stand, so "1,000" becomes "1000" and already passes the
    // whole number parse below.
    for (char c : text)
        if (c != ',') cleaned += c;
    const engine::Json asText(cleaned);
    if (KnobValue::TryInt(asText, out)) return true;
    float f = 0;
    if (!KnobValue::TryFloat(asText, f)) return false;
    const double whole = static_cast<double>(static_cast<long long>(f));
    // Refuses a real fraction: 12.5 is cut to 12, which differs, while 12.00 compares equal and is
    // accepted as 12.
    if (whole != static_cast<double>(f) || f > 2147483647.0f || f < -2147483648.0f) return false;
    out = static_cast<int>(f);
    return true;
}

// A reward object: "c" (coins) wins over "g" (gems); an amount that does not
// parse gives 0. Neither key: nothing.
void ReadReward(const engine::Json& section, std::string_view key, ZBLReward& reward) {
    const engine::Json* r = Object(section, key);
    if (!r) return;
    // With both keys present, as in c 50 and g 5, the reward is 50 coins and the gems are not
    // read.
    if (const engine::Json* c = Get(*r, "c"))
        reward = ZBLReward(ZBLReward::RewardType::COIN, KnobValue::ToInt(*c));
    else if (const engine::Json* g = Get(*r, "g"))
        reward = ZBLReward(ZBLReward::RewardType::GEM, KnobValue::ToInt(*g));
}

}  // namespace

// Safe to repeat: later calls return at once, so constructing another econ does not undo tiers
// that a knob read has put into the shared list.
void ZBLEcon::EnsureStatics() {
    if (ZBLDailyBonusCoinRewardTiersV2) return;
    ZBLDailyBonusCoinRewardTiersV2 = std::make_shared<std::vector<GiftRewardTier>>(DefaultDailyBonusTiers());
    DefaultCategoryUnlockLevels = BuiltInUnlockLevels();
    overridenInitialValues = false;
}

void ZBLEcon::ResetStatics() {
    if (!ZBLDailyBonusCoinRewardTiersV2) {
        EnsureStatics();
        return;
    }
    *ZBLDailyBonusCoinRewardTiersV2 = DefaultDailyBonusTiers();
    DefaultCategoryUnlockLevels = BuiltInUnlockLevels();
    overridenInitialValues = false;
}

// Builds a new vector at each call, so the caller may keep or change it without touching the
// defaults.
std::vector<GiftRewardTier> ZBLEcon::DefaultDailyBonusTiers() {
    return {GiftRewardTier("0", {100, 120, 150}), GiftRewardTier("100", {80, 100, 120}),
            GiftRewardTier("250", {60, 80, 100}), GiftRewardTier("500", {40, 60, 80}),
            GiftRewardTier("1000", {20, 40, 60})};
}

// Sets the built-in values that hold for each knob that is absent. The statics come first, since
// ReadTrailingKnobs later writes through the tier pointer without testing it.
ZBLEcon::ZBLEcon() {
    EnsureStatics();
    zblBonusRewardDefaultData = {{0, 0, 0, 0, 0},       {1, 200, 10, 5, 5},     {2, 500, 20, 10, 5},
                                 {3, 700, 30, 10, 10},  {4, 1200, 40, 15, 10},  {5, 1900, 50, 15, 20},
                                 {6, 3100, 60, 25, 25}, {7, 5000, 70, 30, 30},  {8, 8100, 80, 35, 35},
                                 {9, 13100, 90, 40, 40}, {10, 21200, 100, 50, 50}};
    // The four odds add up to 100. A knob read may replace them one by one, so the sum is not kept
    // as a rule.
    expertOdds = {{ZBLExpertRarites::Common, 40},
                  {ZBLExpertRarites::Uncommon, 30},
                  {ZBLExpertRarites::Rare, 20},
                  {ZBLExpertRarites::Epic, 10}};
    // Relative weights, not percentages. RollSelectedCateogries uses the first four ids and
    // divides by the total of those with names left: with all four, 20 + 40 + 40 + 40 = 140, so
    // Sports gets 20 in 140.
    primaryCategoryOdds = {{ZBLCategoryID::Sports, 20},       {ZBLCategoryID::Entertainment, 40},
                           {ZBLCategoryID::General, 40},      {ZBLCategoryID::HalvestaQs, 40},
                           {ZBLCategoryID::BaseballQS, 40},   {ZBLCategoryID::BasketballQS, 40},
                           {ZBLCategoryID::FootballQS, 40},   {ZBLCategoryID::SoccerQS, 40}};
    zblChestRewardMultis = {{ChestType::Wooden, {1, 1, 2}}, {ChestType::Silver, {1, 1, 2}}, {ChestType::Golden, {1, 1, 2}}};
    chestWeights = {{ChestType::Wooden, 60}, {ChestType::Silver, 30}, {ChestType::Golden, 10}};
    quizDifficultyOrders = DefaultDifficultyOrders();
    FTUX2quizDifficultyOrders = DefaultDifficultyOrders();
    zblQuizLengthBucketA = {{-1, 3}, {0, 4}, {51, 5}, {201, 6}, {501, 7}};
    zblQuizLengthBucketB = {{-1, 3}, {0, 4}, {21, 5}, {100, 6}, {501, 7}};
    quizLengthUpdate = {{-1, 3}, {0, 3}, {21, 4}, {51, 5}, {201, 6}, {501, 7}};
    PowerupData = {{ZBLPowerupType::REMOVE_WRONG_ANSWERS, PowerupEcon(-1, 3, 5, 12, 30)},
                   {ZBLPowerupType::REROLL_QUESTION, PowerupEcon(-1, 7, 10, 13, 30)},
                   {ZBLPowerupType::ASK_EXPERT, PowerupEcon(5, 5, 7, 19, 30)}};
    ZBLCategoryRankEcon = {{1, {7, 10}},   {2, {15, 15}}, {3, {20, 20}}, {4, {25, 25}},  {5, {30, 30}},
                           {6, {40, 40}},  {7, {50, 50}}, {8, {75, 75}}, {9, {100, 100}}};
    StarChampionshipEventEcon = {{0, 0, 0, false},
                                 {1, 2000, 10, false},
                                 {2, 6000, 30, false},
                                 {3, 13000, 50, false},
                                 {4, 25000, 75, true}};
}

ZBLEcon::~ZBLEcon() = default;

// Exact, case-sensitive search in table order. A pointer is returned so that a missing name (null)
// differs from a level of 0, as Animals has. It points into the table and is valid only while that
// stays unchanged.
const int* ZBLEcon::FindUnlockLevel(const UnlockTable& table, const std::string& name) {
    for (const auto& [n, level] : table)
        if (n == name) return &level;
    return nullptr;
}

// Checks in order: free entry, then the price for the current multiplier, then the base cost. With
// costs 200, 400, 600, 800, tier 2 pays 600, while tier 4 lies past the end and pays the base
// cost.
int ZBLEcon::dynamicQuizEntryCost() {
    ZBLFreeFridayEventHandler* freeEntry = ZBLFreeFridayEventHandler::Instance;
    if (freeEntry && freeEntry->AllowFreeCost()) return 0;
    int cost = _quizEntryCost;
    const int tier = ZBLMainController::currentMultiplier();
    if (IsEnabledAndLevelMet(ZBLDataParser::PlayerLevel(), variableEntryUnlock) && tier >= 0)
        cost = tier < static_cast<int>(variableEntryCost.size()) ? variableEntryCost[tier] : _quizEntryCost;
    // The floor applies to both prices, so a cost of 60 becomes 100. Free entry has returned
    // before this and stays 0.
    return std::max(cost, 100);
}

// The reference normally leads into the shared static list, so a change through it reaches the
// other holders. If that list is empty, this econ gets its own copy of the defaults and the shared
// one stays empty.
std::vector<GiftRewardTier>& ZBLEcon::DailyBonusTiersV2() {
    EnsureStatics();
    if (!returnList) returnList = ZBLDailyBonusCoinRewardTiersV2;
    if (returnList->empty()) returnList = std::make_shared<std::vector<GiftRewardTier>>(DefaultDailyBonusTiers());
    return *returnList;
}

// ---- knob read ----

void ZBLEcon::ReadFromKnobs() {
    GameEcon::ReadFromKnobs();
    const engine::Json& z = *knobsConfigjs.dataSource;
    // The base read has already warned about a section this small.
    if (z.size() < 2) return;

    ZeroOnFailure(z, "vell", veryEasyLevelLimit);
    ZeroOnFailure(z, "elrt", extraLifeCoolDown);
    if (const engine::Json* q = Object(z, "qotd")) {
        ZeroOnFailure(*q, "lvl", qotdEcon.unlockLevel);
        ReadReward(*q, "rew", qotdEcon.normalReward);
        ReadReward(*q, "b_rew", qotdEcon.bonusReward);
    }
    if (const engine::Json* v = Get(z, "qcpc")) {
        // The point is the decimal separator; a comma is no separator here.
        float constant = 0;
        if (!engine::TryParse(KnobValue::TextForm(*v), constant, engine::NumberStyles::Float,
                              engine::Culture::Invariant())) {
            WarnKept("qcpc", *v);
            // The kept value passes through the same minimum check below as a parsed one.
            constant = quizRewardConstant;
        }
        // 0.05 or a negative constant becomes 0.5, not 0.1; 0.1 itself is accepted.
        if (constant < 0.1f) {
            engine::Log::Error("getting quiz prize reward constant less than 0.1, defaulting to 0.5 as a failsafe");
            constant = 0.5f;
        }
        quizRewardConstant = constant;
    }
    if (const engine::Json* t = Object(z, "tcw")) {
        // Only these three ids have a knob; the other weights keep their built-in values. A
        // negative weight is stored as given and counted as 0 when the offer is rolled.
        for (auto& [id, weight] : primaryCategoryOdds) {
            if (id == ZBLCategoryID::General) Unchanged(*t, "gk", weight);
            if (id == ZBLCategoryID::Sports) Unchanged(*t, "s", weight);
            if (id == ZBLCategoryID::Entertainment) Unchanged(*t, "e", weight);
        }
    }
    ZeroOnFailure(z, "lc_c", playLastCategoryCost);
    // False means the odds list was malformed, and the remaining knobs are then not read at all.
    if (!ReadExpertKnobs(z)) return;
    ReadTrailingKnobs(z);
}

// Returns false only for an odds list that is no array or has fewer than four items; a missing
// section or list is fine. The gem cost and cooldown are read first, so they stay changed even
// when the list is refused.
bool ZBLEcon::ReadExpertKnobs(const engine::Json& z) {
    const engine::Json* e = Object(z, "e_c");
    if (!e) return true;
    Unchanged(*e, "gc", askExpertGemCost);
    Unchanged(*e, "cd_h", expertCooldownHours);
    const engine::Json* crw = Get(*e, "crw");
    if (!crw) return true;
    if (!crw->is_array() || crw->size() < 4) {
        engine::Log::Error("not getting prob data correctly");
        return false;
    }
    const ZBLExpertRarites order[] = {ZBLExpertRarites::Common, ZBLExpertRarites::Uncommon, ZBLExpertRarites::Rare,
                                      ZBLExpertRarites::Epic};
    // Matched by position: common, uncommon, rare, epic. An item that does not parse leaves its
    // own odds alone while the others still change; items after the fourth are ignored.
    for (int i = 0; i < 4; ++i) KnobValue::TryInt((*crw)[i], expertOdds[order[i]]);
    return true;
}

void ZBLEcon::ReadTrailingKnobs(const engine::Json& z) {
    ZeroOnFailure(z, "gem_lbt", lowGemThreshold);
    if (const engine::Json* d = Object(z, "dly_bn_v2")) {
        if (const engine::Json* cbt = Get(*d, "cbt"); cbt && cbt->is_array()) {
            // Collected apart, so an empty array leaves the current tiers in place.
            std::vector<GiftRewardTier> tiers;
            for (const engine::Json& element : *cbt) {
                GiftRewardTier tier;
                tier.Decode(element, EncodableModel::TemplateModel::Server);
                tiers.push_back(std::move(tier));
            }
            // Written into the shared list, not to a new pointer, so each econ whose returnList
            // points there sees the new tiers.
            if (!tiers.empty()) *ZBLDailyBonusCoinRewardTiersV2 = std::move(tiers);
        }
    }
    if (const engine::Json* c = Object(z, "cat_eu")) {
        ZeroOnFailure(*c, "lvl", earlyCategoryUnlockLevel);
        ZeroOnFailure(*c, "cost", earlyCategoryUnlockCost);
    }
    if (const engine::Json* v = Object(z, "vpc")) {
        Unchanged(*v, "lvl", variableEntryUnlock);
        if (const engine::Json* qsc = Get(*v, "qsc"); qsc && qsc->is_array() && qsc->size() == 4) {
            // All or nothing: the first bad item ends the loop, the count stays below 4 and the
            // old costs remain. For 100, 200, 0, 400 it stops at the 0 with two costs collected.
            std::vector<int> costs;
            for (const engine::Json& item : *qsc) {
                // Only real JSON numbers count here; a number written as a string is refused,
                // unlike in the knobs read through TryInt.
                if (!item.is_number_integer() && !item.is_number_unsigned()) break;
                // Read as 64 bits so that a value too large for int is still seen as such by the
                // range check.
                const long long n = item.get<long long>();
                if (n <= 0 || n > 2147483647LL) break;
                costs.push_back(static_cast<int>(n));
            }
            if (costs.size() == 4) variableEntryCost = std::move(costs);
        }
        Unchanged(*v, "vpl_cr", variableLevelCompleteRewardEnabled);
    }
    Unchanged(z, "strk_max", maxStreak);
    if (const engine::Json* h = Object(z, "h_r")) {
        Unchanged(*h, "lvl", hintReminderUnlockLevel);
        Unchanged(*h, "nh_lvls", hintReminderLevelInterval);
        Unchanged(*h, "mv", hintReminderMaxViews);
    }
    if (const engine::Json* r = Object(z, "rv_el")) Unchanged(*r, "en", bonusRewardedLivesEnabled);
    Unchanged(z, "mc_pu", moreCategoriesShowLevel);
    Unchanged(z, "elc", extraLifeCost);
    if (const engine::Json* p = Object(z, "po_col")) Unchanged(*p, "ul", portriatCollectionUnlockLevel);
    // No minimum is applied here; dynamicQuizEntryCost raises the result to at least 100 when the
    // cost is asked for.
    Unchanged(z, "qec_c", _quizEntryCost);
    if (const engine::Json* v = Get(z, "m_u"); v && !TryLooseWholeNumber(*v, missionUnlockLevel))
        WarnKept("m_u", *v);
    Strict(z, "fla_sal_u_l", flashSaleStartLevel);
    Strict(z, "credit_enabled", entryCreditsEnabled);
    // Once true, FilterForAvailableCats no longer removes empty or omitted names from the lists.
    Strict(z, "category_early_unlock", unlockAllCategories);
    Unchanged(z, "fla_sal_p_u_l", flashSalesPurchaserUnlockLevel);
    Strict(z, "nf_b", notificationButtonUnlock);
    if (const engine::Json* v = Get(z, "qpr")) {
        if (!KnobValue::TryInt(*v, levelCompleteV2QuizReward)) {
            // Unlike the neighbouring knobs, a bad value here does not keep the old reward but
            // sets it to 0.
            levelCompleteV2QuizReward = 0;
            engine::Log::Error("couldn't parse knob qpr");
        }
    }
    if (const engine::Json* m = Object(z, "m_c")) {
        // Starts from empty lists and replaces the whole map at the end, so a chest that m_c does
        // not name ends up with an empty list.
        std::map<ChestType, std::vector<int>> multis = {
            {ChestType::Wooden, {}}, {ChestType::Silver, {}}, {ChestType::Golden, {}}};
        for (const auto& [key, list] : m->items()) {
            // Only w and s are compared; any other key counts as golden, and a later one replaces
            // an earlier one.
            const ChestType chest = key == "w" ? ChestType::Wooden : key == "s" ? ChestType::Silver : ChestType::Golden;
            // A list with an item that is no whole number keeps the chest's
            // previous list: a shortened list would change the card count.
            std::vector<int> values;
            bool ok = list.is_array();
            if (ok) {
                for (const engine::Json& item : list) {
                    int n = 0;
                    if (!KnobValue::TryInt(item, n)) {
                        WarnKept("m_c", item);
                        ok = false;
                        break;
                    }
                    values.push_back(n);
                }
            } else {
                WarnKept("m_c", list);
            }
            if (!ok) {
                // The member still holds the old lists here, because the new map is moved in only
                // after the loop.
                auto previous = zblChestRewardMultis.find(chest);
                values = previous != zblChestRewardMultis.end() ? previous->second : std::vector<int>{};
            }
            multis[chest] = std::move(values);
        }
        zblChestRewardMultis = std::move(multis);
    }
}

// Writes only to the hint and flag passed in, not to this econ's own fields. A missing knob leaves
// its target alone, while a present one that does not parse resets it to false or 0.
void ZBLEcon::ReadEditionHintKnobs(const engine::Json& z, PowerupEcon& hint, bool& trackAnswers) {
    if (const engine::Json* v = KnobValue::Get(z, "sat")) {
        bool track = false;
        trackAnswers = KnobValue::TryBool(*v, track) && track;
    }
    if (const engine::Json* v = KnobValue::Get(z, "hint_cost")) {
        // A decimal cost is cut to whole gems: 25.9 costs 25.
        engine::Decimal cost;
        int whole = 0;
        // Both steps must succeed: text that is no decimal and an amount too large for int each
        // give a cost of 0.
        const bool ok = KnobValue::TryDecimal(*v, cost) && engine::Decimal::Truncate(cost).TryToInt(whole);
        hint.cost = ok ? whole : 0;
    }
    if (const engine::Json* v = KnobValue::Get(z, "hint_tutorial_level")) {
        int level = 0;
        hint.ftuxLevel = KnobValue::TryInt(*v, level) ? level : 0;
    }
}
