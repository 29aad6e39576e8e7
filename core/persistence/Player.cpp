/*
 * Holds the player's saved state, such as balances, level, purchase history and play-frequency
 * counters, and builds what is sent to the server and to analytics. A static row table pairs
 * members with prefs keys, new-player values and load rules; LoadFromLocal and CreateNewPlayer
 * both run from it. Load picks one of those two, then builds the properties bag and saves.
 * AddCredits and AddGems change the balance first, then update the bag and trackers, then call
 * SoftSave. Questions that depend on the title go to its behaviour objects, with shared base ones
 * as the fallback.
 */
#include "core/persistence/Player.h"

#include <algorithm>
#include <cstdint>

#include "core/app/App.h"
#include "core/app/CompanyDevices.h"
#include "core/app/TrackerManager.h"
#include "core/persistence/EasySaver.h"
#include "core/persistence/PrefsSerializationManager.h"
#include "core/persistence/SavedRows.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/MXRDateTime.h"
#include "devtools/SROptions_Player.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/random/Random.h"
#include "engine/text/Culture.h"
#include "engine/text/NumberFormat.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/GameplayBehavior.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "services/AverageEventCalculator.h"
#include "services/DeviceIdPlugin.h"
#include "services/DeviceProperties.h"
#include "services/LocalNotificationsPlugin.h"
#include "social/leagues/LeaguesManager.h"

using engine::DateTime;
using engine::Decimal;
using engine::Json;
using engine::PlayerPrefs;

const std::vector<std::string> Player::NotFreeCreditSources = {"PurchasesHandler", "Not Tracked"};

namespace {

constexpr const char* kLastLogin = "player_last_login";
constexpr const char* kSynchedGoldenCurrency = "player_synched_gc";
constexpr const char* kAverageHoursBetweenPlays = "avg_hours_btween_played";

// The title's strategy objects; the shared base ones while the title has none.
MetaGameBehavior& Meta() {
    GameBehavior* behavior = App::getBehavior();
    if (behavior && behavior->metaGameBehavior) return *behavior->metaGameBehavior;
    static MetaGameBehavior base;
    return base;
}

GameplayBehavior& Gameplay() {
    GameBehavior* behavior = App::getBehavior();
    if (behavior && behavior->gameplayBehavior) return *behavior->gameplayBehavior;
    static GameplayBehavior base;
    return base;
}

const engine::Culture& Inv() { return engine::Culture::Invariant(); }

// A decimal as a JSON number of the same text.
Json DecimalJson(const Decimal& d) { return engine::ParseJson(d.ToInvariantString()); }

Decimal ClampedAtZero(const Decimal& balance, const Decimal& amount) {
    Decimal sum;
    if (!Decimal::TryAdd(balance, amount, sum)) {
        engine::Log::Error("Player: coin balance out of range, kept at the limit");
        // A sum can leave the range only when both operands have the same sign, so the sign of the
        // amount tells which limit was passed.
        return amount.IsNegative() ? Decimal() : Decimal::MaxValue;
    }
    return sum.IsNegative() ? Decimal() : sum;
}

int ClampedAtZero(int balance, int amount) {
    // Adding in 64 bits keeps the sum from overflowing before it is clamped: 2000000000 plus
    // 500000000 gives 2147483647, and 30 plus -50 gives 0.
    const int64_t sum = static_cast<int64_t>(balance) + amount;
    return static_cast<int>(std::clamp<int64_t>(sum, 0, INT32_MAX));
}

// Coins and experience: decimal text, or the int that older records stored.
Decimal ReadDecimalOrOldInt(const std::string& key) {
    // The stored type is tested first because the key may hold either kind; text that does not
    // parse also goes on to the int read below.
    if (PlayerPrefs::TypeOf(key) == engine::PrefType::String) {
        Decimal out;
        if (Decimal::TryParse(PlayerPrefs::GetString(key), out, engine::NumberStyles::Number, Inv())) return out;
    }
    return Decimal(PlayerPrefs::GetInt(key, 0));
}

// Reads a JSON dictionary kept as prefs text. A missing key, malformed text or a value that is not
// an object gives an empty map.
template <class V>
std::map<std::string, V> ReadMap(const std::string& key) {
    std::map<std::string, V> out;
    bool ok = false;
    Json doc = engine::ParseJson(PlayerPrefs::GetString(key, "{}"), &ok);
    if (!ok || !doc.is_object()) return out;
    for (const auto& [k, v] : doc.items()) {
        // Strings and bare numbers both become text first, so "12.5" and 12.5 load the same. In a
        // decimal map a value that does not parse is left out while the other entries stay.
        const std::string text = v.is_string() ? v.template get<std::string>() : engine::Dump(v);
        if constexpr (std::is_same_v<V, Decimal>) {
            Decimal d;
            if (Decimal::TryParse(text, d, engine::NumberStyles::Any, Inv())) out[k] = d;
        } else {
            out[k] = text;
        }
    }
    return out;
}

// Adds the extra parameters whose keys are not present yet.
void AddMissing(Json& properties, const Json* extra) {
    if (!extra || !extra->is_object()) return;
    for (const auto& [k, v] : extra->items())
        if (!properties.contains(k)) properties[k] = v;
}

void Track(const std::string& eventName, const Json& properties) {
    TrackerManager* tracker = App::Tracker() ? App::Tracker() : TrackerManager::Instance();
    tracker->track(eventName, properties);
}

using Rows = SavedRows<Player>;
using P = Player;

// Stored and NotRead deduce V from their argument, so text defaults are wrapped in std::string; a
// bare literal would deduce a const char pointer, which does not fit the member.
template <class V>
LoadRule<P, V> Stored(V def) {
    return LoadRule<P, V>::Stored(def);
}
template <class V>
LoadRule<P, V> NotRead(V value) {
    return LoadRule<P, V>::NotRead(value);
}

// A row joins a member with its prefs key, the value CreateNewPlayer gives it and the rule
// LoadFromLocal reads it by. The two values can differ: last_daily_credits starts at the earliest
// date for a new player but falls back to one day ago when an existing record lacks the key.
// Existing saves are found by these keys, so renaming one loses its stored value.
Rows BuildRows() {
    const DateTime earliest = DateTime::MinValue;
    Rows rows;
    rows.Field("id", &P::id, {"player_id"}, std::string(" "), Stored(std::string()))
        .Field("uuid", &P::uuid, {"player_uuid"}, NewValue<P, std::string>([](P&) { return DeviceIdPlugin::GetDeviceId(); }),
               Stored(std::string()))
        .Field("support", &P::support, {"player_support"}, std::string("00-00-00"), Stored(std::string("00-00-00")))
        .Field("_credits", &P::credits, {"player_credits", true, "credits"},
               NewValue<P, Decimal>([](P&) { return Meta().PlayerInitialCoins(); }),
               LoadRule<P, Decimal>::Custom([](P&, const std::string& key) { return ReadDecimalOrOldInt(key); }))
        .Field("_stars", &P::_stars, {"player_stars", true, "stars"}, 0, Stored(0))
        .Field("_monthlyStars", &P::_monthlyStars, {"monthly_stars", true, "monthly_stars"}, 0, NotRead(0))
        .Field("_bonusRewardPoints", &P::_bonusRewardPoints, {"bonusRewardPoints", true, "bonus_reward_points"}, 0,
               Stored(0))
        .Field("_gems", &P::gems, {"player_gems", true, "gems"},
               NewValue<P, int>([](P&) { return Meta().PlayerInitialGems(); }),
               LoadRule<P, int>::Custom([](P&, const std::string& key) {
                   // This default is evaluated on every load, even when the key is stored, so the
                   // economy object must exist before a player is loaded.
                   return PlayerPrefs::GetInt(key, App::getGameEcon()->InitialPlayerGems);
               }))
        .Field("_experience", &P::_experience, {"player_experience", true}, Decimal(),
               LoadRule<P, Decimal>::Custom([](P&, const std::string& key) { return ReadDecimalOrOldInt(key); }))
        .Field("created_at", &P::created_at, {"player_created_at"},
               NewValue<P, DateTime>([](P&) { return DateTime::UtcNow(); }),
               LoadRule<P, DateTime>::Custom(
                   [](P&, const std::string& key) { return saved_rows::Read(key, DateTime::UtcNow()); }))
        .Field("playerBucket", &P::playerBucket, {"player_bucket", false, "bucket"},
               NewValue<P, std::string>([](P&) { return Player::AssignNewBucket(); }),
               LoadRule<P, std::string>::Custom([](P&, const std::string& key) {
                   return PlayerPrefs::HasKey(key) ? PlayerPrefs::GetString(key) : Player::AssignNewBucket();
               }))
        .Field("clientCreated", &P::clientCreated, {"player_client_created", true}, 1, Stored(0))
        .FieldWith("_level", &P::_level, {"player_level", true, "level"}, [](P& p) { p._level = 1; },
                   [](P& p) { p.SetLevel(PlayerPrefs::GetInt("player_level", 1)); })
        .FieldWith("_leve_progl", &P::_leve_progl, {"level_progress", true, "level_progress"},
                   [](P& p) { p._leve_progl = 0; },
                   [](P& p) { p.SetLevelProgress(PlayerPrefs::GetInt("level_progress", 0)); })
        .Field("dcStars", &P::dcStars, {"dc_stars", false, "dc_stars"}, 0, Stored(0))
        .Field("last_daily_credits", &P::last_daily_credits, {"player_last_daily_credits", false, "last_daily_credits"},
               earliest, LoadRule<P, DateTime>::Custom([](P&, const std::string& key) {
                   return saved_rows::Read(key, DateTime::UtcNow().AddDays(-1));
               }))
        .Field("last_daily_amount", &P::last_daily_amount, {"player_last_daily_amount"}, 0, Stored(0))
        .Field("no_ads", &P::no_ads, {"player_no_ads", false, "no_ads"}, 1, Stored(1))
        .Field("restoredTransactions", &P::restoredTransactions, {"player_restored_transactions"}, 0, Stored(0))
        .Field("lifetimePlays", &P::lifetimePlays, {"player_lifetime_plays", false, "lifetime_plays"}, 0,
               LoadRule<P, int>::Custom([](P&, const std::string& key) {
                   // Loading counts as a play: a stored 4 becomes 5. Widening before the addition
                   // avoids overflow at the int maximum, and the clamp then keeps the count
                   // between 1 and MaxLifetimePlays.
                   const int64_t next = static_cast<int64_t>(PlayerPrefs::GetInt(key, 0)) + 1;
                   return static_cast<int>(std::clamp<int64_t>(next, 1, Player::MaxLifetimePlays));
               }))
        .Field("email", &P::email, {"player_email"}, std::string(), Stored(std::string()))
        .Field("last_purchase", &P::last_purchase, {"player_last_purchase"}, earliest, Stored(earliest))
        .Field("max_item_purchased", &P::max_item_purchased, {"player_max_item_purchased"}, std::string(" "),
               Stored(std::string()))
        .Field("last_item_purchased", &P::last_item_purchased, {"player_last_item_purchased"}, std::string(" "),
               Stored(std::string()))
        .Field("lastItemPrice", &P::lastItemPrice, {"player_last_item_price"}, 0.0f, Stored(0.0f))
        .Field("levelsRemoved", &P::levelsRemoved, {"player_levels_removed"}, 0, Stored(0))
        .Field("network_purchaser", &P::network_purchaser, {"network_purchaser"}, std::string("false"),
               Stored(std::string("false")))
        .Field("total_purchased", &P::total_purchased, {"player_total_purchased", false, "total_purchase"}, 0.0f,
               Stored(0.0f))
        .Field("num_purchase", &P::num_purchase, {"player_num_purchase"}, 0, Stored(0))
        .Field("num_ad_clicks", &P::num_ad_clicks, {"player_num_ad_clicks"}, 0, Stored(0))
        .Field("transactionsAverageAmount", &P::transactionsAverageAmount, {"player_transactions_average_amount"},
               0.0f, Stored(0.0f))
        .Field("totalFreeCreditsCollected", &P::totalFreeCreditsCollected, {"player_total_free_credits_collected"},
               Decimal(), NotRead(Decimal()))
        // Computed by the play-frequency step of the load, not read here.
        .FieldWith("_avg_hours_played", &P::_avg_hours_played, {"", false, "avg_hrs_played"},
                   [](P& p) { p._avg_hours_played = 0; }, {})
        .Field("_continue_played_days", &P::_continue_played_days, {"continuePlayedDays", false, "continue_played_days"},
               0.0f, Stored(0.0f))
        .Field("_before_yesterday_played_days", &P::_before_yesterday_played_days,
               {"beforeYesterdayPlayedDays", false, "before_yesterday_played_days"}, 0.0f, Stored(0.0f))
        .Field("_challengeData", &P::_challengeData, {"ChallengeData", false, "challenge_data"}, std::string(),
               Stored(std::string()))
        .Field("lastPurchasePrice", &P::lastPurchasePrice, {"player_last_purchase_price"}, 0.0f, Stored(0.0f))
        .Field("samePurchases", &P::samePurchases, {"player_same_purchases"}, true, Stored(true))
        .Field("isTroll", &P::isTroll, {"player_is_troll"}, false, Stored(false))
        .Field("IsLapsingPurchaser", &P::IsLapsingPurchaser, {"player_is_lapsing_purchaser"}, false, Stored(false))
        .Field("IsLapsingNonPurchaser", &P::IsLapsingNonPurchaser, {"player_is_lapsing_non_purchaser"}, false,
               Stored(false))
        .Field("rvp_progress", &P::rvp_progress, {"rvp_progress", false, "rvp_progress"}, -1, Stored(-1))
        .Field("rvp_unlock_time", &P::rvp_unlock_time, {"rvp_unlock_time", false, "rvp_unlock_time"}, std::string(),
               Stored(std::string()))
        .Field("lft_banner_rev", &P::lft_banner_rev, {"lft_banner_rev"}, 0.0, Stored(0.0))
        .Field("lft_rv_rev", &P::lft_rv_rev, {"lft_rv_rev"}, 0.0, Stored(0.0))
        .Field("lft_int_rev", &P::lft_int_rev, {"lft_int_rev"}, 0.0, Stored(0.0))
        .Field("total_revenue_sub", &P::total_revenue_sub, {"pp_tt_rev_sub"}, 0, Stored(0))
        .Property("playerStats", [](const P& p) -> const auto& { return p.playerStats; }, {"player_stats"},
                  [](P& p) { p.playerStats.clear(); },
                  [](P& p) { p.playerStats = ReadMap<Decimal>("player_stats"); })
        .Property("promotedGames", [](const P& p) -> const auto& { return p.promotedGames; },
                  {"player_promoted_games"}, [](P& p) { p.promotedGames.clear(); },
                  [](P& p) { p.promotedGames = ReadMap<std::string>("player_promoted_games"); });
    return rows;
}

}  // namespace

// ---------------------------------------------------------------------------

Player::Player() : properties_(std::make_unique<PlayerProperties>()) {}
Player::~Player() = default;

const SavedRows<Player>& Player::SavedMemberRows() {
    // Built on first use and kept for the life of the program, so the references returned here and
    // by SavedMembers stay valid.
    static const Rows rows = BuildRows();
    return rows;
}

const SavedMemberTable<Player>& Player::SavedMembers() { return SavedMemberRows().table(); }

std::shared_ptr<Player> Player::CreateOfSameClass() const { return std::make_shared<Player>(); }

// The level row loads through this setter, so loading a record also sends the change notice; the
// new-player value is written to _level directly and sends none.
void Player::SetLevel(int value) {
    _level = value;
    SROptions_Player::NotifyPropertyChanged("Level");
}

// The base record has no writer for these three operations and only logs the call, after which
// callers such as Load and Encode carry on. Storing anything takes a subclass that overrides them.
void Player::SoftSave() { engine::Log::Error("Virtual SoftSave() called on base Player class"); }
void Player::Save() { engine::Log::Error("Virtual Save() called on base Player class"); }
void Player::AddHardSaves(Json&) { engine::Log::Error("Virtual AddHardSaves(ref dictionary) called on base Player class"); }

bool Player::TryParseSerializedObject(const std::string&) { return false; }

void Player::LoadFromLocal() {
    SavedMemberRows().Load(*this);
    isHacker = saved_rows::Read("player_is_hacker", false);
    hackerType = PlayerPrefs::GetString("player_hacker_type", "Unknown");
    synchedGoldenCurrency = PlayerPrefs::HasKey(kSynchedGoldenCurrency);
    // Runs after the rows are loaded, because it adds to the day counters they read from prefs.
    UpdatePlayFrequency();
    isNew = false;
    playerLoaded = true;
}

void Player::UpdatePlayFrequency() {
    const DateTime now = DateTime::UtcNow();
    // With no stored login the default is now, giving a gap of zero hours and zero days, so the
    // day counters do not move.
    const DateTime lastLogin = saved_rows::Read(kLastLogin, now);
    // A clock set back would give a negative gap; it counts as zero hours, and a negative day
    // count below matches no branch.
    const double hoursSince = std::max(0.0, (now - lastLogin).TotalHours());
    _avg_hours_played = static_cast<float>(AverageEventCalculator(kAverageHoursBetweenPlays).CalculateCurrent(static_cast<float>(hoursSince)));

    // Calendar dates are compared, not hours: 23:50 to 00:10 is one day although only twenty
    // minutes passed, and a second login on the same date leaves the counters alone.
    const int daysSince = (now.Date() - lastLogin.Date()).Days();
    if (daysSince == 1) {
        // Starting from zero, the second and third of three logins on consecutive days take both
        // counters to 1, then 2. After one skipped day _continue_played_days is 0 while
        // _before_yesterday_played_days still holds 2; the next consecutive login starts it again
        // at 1.
        if (_continue_played_days == 0)
            _before_yesterday_played_days = 1;
        else
            _before_yesterday_played_days += 1;
        _continue_played_days += 1;
    } else if (daysSince == 2) {
        _continue_played_days = 0;
    } else if (daysSince > 2) {
        _continue_played_days = 0;
        _before_yesterday_played_days = 0;
    }
    PlayerPrefs::SetString(kLastLogin, MXRDateTime::SerializeInvariant(now));
}

void Player::CreateNewPlayer(const std::string& newId) {
    std::string keep = newId;  // may be this record's own id
    // SetNew resets the id row too, which would overwrite newId when HardReset passes the record's
    // own id by reference; the copy above survives it.
    SavedMemberRows().SetNew(*this);
    id = std::move(keep);
    country.clear();
    isNew = true;
    playerCreated = true;
}

// Loads the stored record if one was created before, otherwise starts a new one, and saves in both
// cases. Either path sets isNew, which CreateCustomProperties needs, so the bag is built after the
// branch and before SaveState writes it.
void Player::Load() {
    if (PlayerPrefs::GetInt(key_created, 0) >= 1) {
        LoadFromLocal();
    } else {
        CreateNewPlayer(" ");
        // The install date of the spending milestones, read back in the invariant form.
        PlayerPrefs::SetString(PP_P_DateCreated, MXRDateTime::SerializeInvariant(DateTime::Now()));
    }
    BuildReflectedLists();
    CreateCustomProperties(isNew);
    SaveState();
    SoftSave();
}

void Player::CreateCustomProperties(bool isPlayerNew) { properties_ = std::make_unique<PlayerProperties>(isPlayerNew); }

void Player::SaveState() {
    Save();
    properties_->Save(false);
    // Comes last so that it takes in what the two saves above have put into prefs.
    PrefsSerializationManager::SavePlayerPrefs();
}

// Returns the table's members to their new-player values but keeps the id. It does not call
// SaveState, so the caller decides when to save the reset.
void Player::HardReset() {
    CreateNewPlayer(id);
    properties_ = std::make_unique<PlayerProperties>(true);
}

void Player::WriteMembers() {
    if (!baseSaver_) baseSaver_ = std::make_unique<EasySaver<Player>>(this);
    baseSaver_->SoftSaveFull();
}

// ---- wallet ----

void Player::SetCredits(const Decimal& amount) {
    credits = amount.IsNegative() ? Decimal() : amount;
    SROptions_Player::NotifyPropertyChanged("Credits");
}

// The sign of amount picks the path: negative is a spend, positive a gain, and zero is reported as
// a reward without coins. doTrack switches off only the analytics; the balance, bag, event and
// save do not depend on it.
void Player::AddCredits(const Decimal& amount, const std::string& source, const std::string& subSource,
                        const Json* externalParams, bool doTrack) {
    // Taken before the change, because the tracking calls report the old balance.
    prevBalance = credits;
    credits = ClampedAtZero(credits, amount);
    if (amount.IsNegative()) {
        PlayerProperties& bag = Properties();
        // A spend also draws down the purchased coins, stopping at zero: 20 purchased and a spend
        // of 50 leave 0.
        bag.SetCreditsPurchased(ClampedAtZero(bag.CreditsPurchased(), amount));
        bag.LastCoinSpent = DateTimeCheat::UtcNow();
        bag.Save(true);
        if (doTrack) TrackCreditsSpent(amount, source, prevBalance, externalParams);
    } else if (!amount.IsZero()) {
        int whole = 0;
        // The event carries an int, so 12.9 is passed as 12 and an amount beyond the int range as
        // INT32_MAX.
        if (!Decimal::Truncate(amount).TryToInt(whole)) whole = INT32_MAX;
        OnCreditsGained.Invoke(whole);
        if (doTrack) TrackCreditsGained(amount, source, prevBalance, subSource, externalParams);
    } else if (doTrack) {
        TrackNonCoinReward(source, subSource, "", "", externalParams);
    }
    SoftSave();
}

void Player::ResetPlayerCredits() { credits = Meta().PlayerInitialCoins(); }

// A zero amount changes no balance and sends no event, but still saves. Tracking cannot be turned
// off here as it can in AddCredits.
void Player::AddGems(int amount, const std::string& source, const std::string& subsource) {
    const int previous = gems;
    gems = ClampedAtZero(gems, amount);
    if (amount > 0) {
        TrackNonCoinReward(source, subsource, "Gems", std::to_string(amount), nullptr);
    } else if (amount < 0) {
        PlayerProperties& bag = Properties();
        bag.SetGemsSpent(ClampedAtZero(bag.GemsSpent(), amount));
        bag.LastGemSpent = DateTimeCheat::UtcNow();
        bag.Save(true);
        TrackGemsSpent(amount, source, previous);
    }
    // Gems are in the lite set: write them now, as coins are, so a crash
    // before the next checkpoint does not lose them.
    SoftSave();
}

// ---- derived properties ----

void Player::SetStars(int value) {
    _stars = value;
    using MXR::Social::Leagues::LeaguesManager;
    // Keeps the league profile in step with the star count when the leagues manager and its data
    // object exist; without them only the record changes.
    if (LeaguesManager* leagues = LeaguesManager::Instance())
        if (auto* dao = leagues->DAO())
            dao->MyProfile().goldenCurrency = value;
    SoftSave();
}

void Player::SetMonthlyStars(int value) {
    _monthlyStars = value;
    SoftSave();
}

// Asks the device only while no country is known. An empty answer is not kept as final, so the
// next call asks again.
const std::string& Player::Country() {
    if (country.empty()) {
        std::string fromDevice = DeviceIdPlugin::GetCountry();
        if (!fromDevice.empty()) country = std::move(fromDevice);
    }
    return country;
}

std::string Player::playerStats_json() const { return engine::Dump(saved_detail::ToJson(playerStats)); }

std::string Player::network_promo_json() const { return engine::Dump(saved_detail::ToJson(promotedGames)); }

void Player::SetSynchedGoldenCurrency(bool value) {
    synchedGoldenCurrency = value;
    // LoadFromLocal looks only for the presence of this key, so any number stored here would read
    // back as true.
    if (value) PlayerPrefs::SetInt(kSynchedGoldenCurrency, 10);
}

std::string Player::AssignNewBucket() {
    // Steps of five decide the bucket: a draw of 5 gives A, 6 gives B, 15 gives C and 16 gives D.
    const int draw = engine::Random::Shared().Range(1, 21);
    if (draw <= 5) return "A";
    if (draw <= 10) return "B";
    if (draw <= 15) return "C";
    return "D";
}

// ---- server record ----

Json Player::Encode(DateTime& lastEncodeDate) {
    Json record = Json::object();
    AddHardSaves(record);
    // Formatted in the invariant culture with no fraction, so the text does not vary with the
    // device's language settings.
    record["experience_bind"] = _experience.ToString("0", Inv());
    record["google_ad_id"] = DeviceIdPlugin::GetGoogleAdId();
    record["client_version"] = DeviceIdPlugin::GetClientVersion();
    // Country() fills the member it returns, which is why the member can be read right after the
    // test.
    if (!Country().empty()) record["country"] = country;
    record["email"] = email;
    if (PlayerPrefs::HasKey(Player::key_got_free_item)) record["free_item"] = 1;
    properties_->getSaver().AddHardSavesToDictionary(record);
    Meta().AppendGameSpecificProperties(record);

    const DateTime now = DateTime::UtcNow();
    // Banner revenue gathers in the record and is added only when more than BannerFlushThreshold
    // minutes have passed since lastEncodeDate. Adding it resets the sum and moves the caller's
    // date forward; until then the entry is left out and the sum is kept.
    if ((now - lastEncodeDate).TotalMinutes() > BannerFlushThreshold) {
        record["banner_ad_rev"] = engine::ToString(banner_ad_revenue, {}, Inv());
        lastEncodeDate = now;
        banner_ad_revenue = 0;
    }
    return record;
}

Json Player::GetDeviceProperties() {
    Json device = Json::object();
    device["mac"] = DeviceProperties::MacAddress();
    device["model"] = DeviceProperties::DeviceModel();
    device["os"] = DeviceProperties::OSVersion();
    device["language"] = DeviceProperties::LanguageCode();
    device["platform"] = DeviceProperties::Platform();
    device["idfa"] = DeviceProperties::Idfa();
    device["timetraveler"] = DeviceProperties::timeTraveler();
    device["client_version"] = DeviceIdPlugin::GetClientVersion();
    device["timezone"] = DeviceIdPlugin::GetTimeZone();
    const std::string token = DeviceProperties::notificationToken();
    // With notifications off a dash is sent in place of the token; with no token, or without the
    // plugin, the entry is missing.
    if (!token.empty() && LocalNotificationsPlugin::Available())
        device["notification_token"] = LocalNotificationsPlugin::IsNotificationEnabled() ? token : std::string("-");
    return device;
}

// ---- analytics ----

void Player::AddToTrace(std::vector<std::string>& trace, const std::string& a, const std::string& b,
                        const std::string& c, const std::string& d) {
    if (!CompanyDevices::Instance()->CompanyDevice()) return;
    trace.push_back(c + " " + d + " :\n\t " + a + " + " + b);
}

void Player::TrackCreditsGained(const Decimal& amount, const std::string& source, const Decimal& previousBalance,
                                const std::string& subSource, const Json* externalParams) {
    if (std::find(NotFreeCreditSources.begin(), NotFreeCreditSources.end(), source) != NotFreeCreditSources.end())
        return;
    Json properties = Json::object();
    properties["Source"] = source;
    if (!subSource.empty()) properties["Sub Source"] = subSource;
    properties["Amount Collected"] = DecimalJson(amount);
    // Reads the balance as it is now, so the caller must have added the amount already: 100 plus
    // 25 reports 125 here and 100 as the previous balance.
    properties["Current Coins"] = DecimalJson(credits);
    properties["Previous Balance"] = DecimalJson(previousBalance);
    // Added after the method's own values so that a caller's extra cannot replace Source or the
    // amounts.
    AddMissing(properties, externalParams);
    engine::Log::Info("Attempting to track free coins!\n" + engine::DumpIndented(properties));
    Track("Free Coins", properties);
    AddToTrace(QAHACK_FreeCoinsTrace, previousBalance.ToInvariantString(), amount.ToInvariantString(), source,
               subSource);
}

void Player::TrackCreditsSpent(const Decimal& amount, const std::string& source, const Decimal& previousBalance,
                               const Json* externalParams) {
    Meta().TrackCreditsSpent(amount, source, previousBalance, externalParams);
}

void Player::TrackGemsSpent(int amount, const std::string& source, int previousBalance) {
    Meta().TrackGemsSpent(amount, source, previousBalance);
}

void Player::TrackGoldenCurrencySpent(int amount, const std::string& source, const Json* externalParams) {
    Meta().TrackGoldenCurrencySpent(amount, source, externalParams);
}

void Player::TrackNonCoinReward(const std::string& source, const std::string& subSource, const std::string& rewardType,
                                const std::string& rewardAmount, const Json* additionalParams) {
    Json properties = Json::object();
    properties["Source"] = source;
    if (!subSource.empty()) properties["Sub Source"] = subSource;
    // Empty texts leave their entries out, which is how AddCredits reports a zero amount with
    // neither Type nor Amount.
    if (!rewardAmount.empty()) properties["Amount"] = rewardAmount;
    if (!rewardType.empty()) properties["Type"] = rewardType;
    AddMissing(properties, additionalParams);
    // The title's object gets the dictionary after the caller's extras are in and before the event
    // is sent.
    Meta().TrackAdditionalNonCoinAwardParams(properties);
    Track("NonCoin Award", properties);
    AddToTrace(QAHACK_NonCoinsAwardTrace, rewardType, rewardAmount, source, subSource);
}

// Level data comes from the meta-game object, difficulty and progress from the gameplay one; both
// have a base fallback, so these can be called before the title has set its own.
std::string Player::GetLevelForTracking() const { return Meta().GetLevelForTracking(); }
std::string Player::GetLevelNameForTracking() const { return Meta().GetLevelNameForTracking(); }
std::string Player::GetDifficultyForTracking() const { return Gameplay().GetDifficultyForTracking(); }
std::string Player::GetProgressForTracking() const { return Gameplay().GetProgressForTracking(); }
std::string Player::GetProgressTypeForTracking() const { return Gameplay().GetProgressTypeForTracking(); }
