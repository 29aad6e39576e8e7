/*
 * Runs the whole life of one piggy bank, from the trigger in a quiz to the purchase or the expiry.
 * Init reads the economy, then either resumes the saved bank or starts an empty one;
 * OnGameSceneBegan later fixes the offer and marks the bank triggered. Earned stars first wait in
 * GoldCurrencyPending, and CountInPending moves them into GoldCurrencyGained and starts the expiry
 * clock once the target is met. The window methods set purchasePoint before opening a purchase
 * view, and TryPurchase passes it on. State changes in play are written to the preference store
 * through SaveData, so a restart resumes from the last saved step.
 */
#include "offers/piggybank/PiggyBankHandler.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <utility>

#include "core/app/App.h"
#include "core/app/Kavelin.h"
#include "core/app/Localization.h"
#include "core/app/PrefabsFromFolder.h"
#include "core/net/JsonDictionary.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/Player.h"
#include "core/persistence/PrefsSerializationManager.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "events/framework/GameEventV2.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/behaviour/SceneType.h"
#include "framework/economy/GameEcon.h"
#include "offers/piggybank/EventListItemContentPiggyBank.h"
#include "offers/piggybank/PiggyBankPopup.h"
#include "offers/piggybank/PiggyBankShared.h"
#include "services/LocalNotificationsPlugin.h"
#include "social/leagues/LeaguesManager.h"
#include "store/catalogue/PackagesManager.h"
#include "store/purchases/PurchaseModel.h"
#include "ui/windows/MXRWindow.h"

namespace {

using harbrook::plugins::LocalNotificationsPlugin;
using harbrook::plugins::NotificationType;

// Ties a spend tier key to its store package and to the first word of PackageName. The same key
// also selects the tier's entry in the gameplay knobs.
struct Tier {
    const char* key;
    const char* packageId;
    const char* nameWord;
};
constexpr Tier kTiers[] = {
    {"non", "id_piggy_bank_nonbuyer", "Non-Buyer "},
    {"l1", "id_piggy_bank_lapse1", "Lapsed1 "},
    {"l2", "id_piggy_bank_lapse2", "Lapsed2 "},
    {"l3", "id_piggy_bank_lapse3", "Lapsed3 "},
};

// Returns a reference into the static table, so it stays valid after the key string is gone. An
// unknown key falls back to the first row, "non".
const Tier& TierOf(const std::string& key) {
    for (const Tier& t : kTiers)
        if (key == t.key) return t;
    return kTiers[0];
}

const char* BandWord(const std::string& band) {
    if (band == "h") return "High";
    if (band == "m") return "Mid";
    return "Low";
}

// A whole number, or a text that is one ("integer text").
bool IntegerText(const engine::Json& value, int& out) {
    // AsInt still has to succeed here, so a whole number it rejects counts as no value.
    if (value.is_number_integer() || value.is_number_unsigned()) return engine::AsInt(value, out);
    if (value.is_number_float()) {
        // A number written with a point is not an integer's text.
        return false;
    }
    if (!value.is_string()) return false;
    const std::string text = value.get<std::string>();
    if (text.empty()) return false;
    // stoll stops at the first character that is not a digit, so comparing used with the length
    // rejects trailing text: "12a" parses 12 but uses 2 of 3 characters. The catch below covers
    // text without a number and values too large for long long.
    size_t used = 0;
    try {
        const long long parsed = std::stoll(text, &used);
        if (used != text.size() || parsed < INT32_MIN || parsed > INT32_MAX) return false;
        out = static_cast<int>(parsed);
        return true;
    } catch (...) {
        return false;
    }
}

// A decimal text (or a plain number).
bool DecimalText(const engine::Json& value, engine::Decimal& out) {
    if (value.is_string())
        return engine::Decimal::TryParse(value.get<std::string>(), out, engine::NumberStyles::Number,
                                         engine::Culture::Invariant());
    // A plain number must be whole to be taken; 3500.5 is accepted only as the text "3500.5".
    if (value.is_number_integer() || value.is_number_unsigned()) {
        int64_t whole = 0;
        if (!engine::AsLong(value, whole)) return false;
        out = engine::Decimal(whole);
        return true;
    }
    return false;
}

// A JSON whole number only (the record and form B keep plain integers).
bool WholeNumber(const engine::Json* value, int& out) {
    // Null is allowed, so the result of engine::Find can be passed in without a check of its own.
    if (!value || !(value->is_number_integer() || value->is_number_unsigned())) return false;
    return engine::AsInt(*value, out);
}

// Leaves the field untouched when the key is absent or is not a whole number, so defaults survive
// partial data. The template lets the same int go into the double fields, such as
// lapseDurationDays.
template <class T>
void ReadWhole(const engine::Json& obj, const char* key, T& field) {
    int v = 0;
    if (WholeNumber(engine::Find(obj, key), v)) field = v;
}

// Works like ReadWhole, but also takes whole numbers written as text, so "14" and 14 give the same
// result.
template <class T>
void ReadIntegerText(const engine::Json& obj, const char* key, T& field) {
    const engine::Json* value = engine::Find(obj, key);
    int v = 0;
    if (value && IntegerText(*value, v)) field = v;
}

using piggy_banks::DateText;

}  // namespace

// ---- class-wide ----

void PiggyBankHandler::ResetStatics() {
    instance = nullptr;
    hackIgnoreLastPurchase = false;
}

void PiggyBankHandler::Register() {
    KVEventHandler::RegisterType<PiggyBankHandler>(kClassName);
    EventListItemContentPiggyBank::Register();
    PiggyBankPopup::Register();
}

PiggyBankHandler::PiggyBankHandler() = default;

// Clears the shared flag first, so a delayed level-complete check that outlives this handler can
// tell that its captured pointer is no longer usable.
PiggyBankHandler::~PiggyBankHandler() {
    *alive_ = false;
    // A newer handler may have taken the slot in its own Init; only the current owner may clear
    // it.
    if (instance == this) instance = nullptr;
}

engine::DateTime PiggyBankHandler::Now() { return piggy_banks::Now(); }

bool PiggyBankHandler::UsesGems() const { return MetaGameBehavior::Current().PiggyBankUsesGems(); }

// ---- status ----

bool PiggyBankHandler::IsEventValid() {
    // Without a player the event is not valid. The default unlockLevel of -1 lets in any level
    // from zero up.
    const ::Player* player = App::Player();
    return player && player->level() >= unlockLevel;
}

bool PiggyBankHandler::IsLapsed() const { return piggy_banks::IsLapsed(lapseDurationDays, hackIgnoreLastPurchase); }

// Decides whether the player is short of currency and still active. Someone who never bought
// passes at once. Others need a balance strictly below the criterion and a spend within
// lastCoinSpentDuration: with the defaults, 3499 coins and a spend 20 hours ago pass, while 3500
// coins do not.
bool PiggyBankHandler::HasPassedCoinCriteria() const {
    const ::Player* player = App::Player();
    if (!player) return false;
    if (player->num_purchase <= 0) return true;
    const engine::DateTime now = Now();
    if (UsesGems()) {
        if (engine::Decimal(player->gems) >= coinBalanceCriterion) return false;
        return player->Properties().LastGemSpent + lastCoinSpentDuration >= now;
    }
    if (!(player->credits < coinBalanceCriterion)) return false;
    return player->Properties().LastCoinSpent + lastCoinSpentDuration >= now;
}

// This query has a side effect: an expired bank also loses its saved record. Callers therefore
// test BundleReady or the presence of a record first. A bank that is still filling has an expiry
// of MaxValue and does not expire.
bool PiggyBankHandler::HasExpired() {
    const bool expired = bundleExpireTime < Now();
    if (expired) ResetSaveData();
    return expired;
}

bool PiggyBankHandler::CanShowReadyPopup() {
    return IsEventValid() && BundleReady && !HasExpired() && Now() >= promptCooldownTime && !EventEnded;
}

bool PiggyBankHandler::EventCompleted() { return EventEnded || (BundleReady && HasExpired()); }

// Until the bank is full there is no deadline, which MaxValue stands for.
engine::DateTime PiggyBankHandler::GetTimeEnd() { return BundleReady ? bundleExpireTime : engine::DateTime::MaxValue; }

// ---- start ----

bool PiggyBankHandler::Available() {
    if (!IsEventValid()) return false;
    // A saved record skips the cooldown and lapse checks, so a bank already begun can be resumed
    // even if the player has bought something since.
    if (!engine::PlayerPrefs::GetString(kRecordKey, "").empty()) return true;
    return piggy_banks::FeatureCooldownPassed(kNextReceiveKey, piggyBankNextReceiveTime) && IsLapsed();
}

// The order matters. The economy comes first because Available needs unlockLevel and
// lapseDurationDays from it, and LoadSaveData comes next so that the saved target replaces the one
// from the event data. Only then can HasExpired judge the restored expiry time.
void PiggyBankHandler::Init(const Record& record) {
    myEvent = record;
    instance = this;
    // A second Init (the developer tools' re-init) starts from a live handler.
    EventEnded = false;
    if (record && record->eventData) ReadEconomy(*record->eventData);
    if (!Available()) {
        EventEnded = true;
        return;
    }
    LoadSaveData();
    // The prompt cooldown is not part of the record, so after each successful start a full bank
    // may prompt at once.
    promptCooldownTime = Now();
    GoldCurrencyGainedOld = GoldCurrencyGained;
    // Read before HasExpired runs, because that call may clear the record.
    const bool hasRecord = !engine::PlayerPrefs::GetString(kRecordKey, "").empty();
    const SceneType scene = MetaGameBehavior::Current().getActiveSceneType();
    // A record saved before the trigger does not count as a running bank; it is dropped below and
    // a new empty bank is started.
    if (hasRecord && !HasExpired() && isTriggered) {
        if (scene == SceneType::Lobby) OnMenuLoaded();
        return;
    }
    ResetSaveData();
    // Once the server's event is over no new bank starts.
    if (record && record->lastTimestamp > record->timeEnd) {
        EventEnded = true;
        return;
    }
    ResetBank();
    SaveData();
    // If the quiz is already on screen when the handler starts, the trigger is tried here
    // directly.
    if (scene == SceneType::Game) OnGameSceneBegan();
}

void PiggyBankHandler::ResetBank() {
    GoldCurrencyGained = 0;
    GoldCurrencyPending = 0;
    GoldCurrencyGainedOld = 0;
    BundleReady = false;
    isTriggered = false;
    bundleExpireTime = engine::DateTime::MaxValue;
}

// Form A wins: when "econ" is an object, "economy" is not looked at. Values that are missing or
// malformed keep what the field already holds. Form A does not touch the level bands or
// featureCooldownDays.
void PiggyBankHandler::ReadEconomy(const engine::Json& data) {
    if (const engine::Json* econ = engine::Find(data, "econ"); econ && econ->is_object()) {
        ReadIntegerText(*econ, "ul", unlockLevel);
        if (const engine::Json* spend = engine::Find(*econ, "s_c"); spend && spend->is_array() && spend->size() >= 2) {
            int low = 0, high = 0;
            if (IntegerText((*spend)[0], low)) playerSpendLow = low;
            if (IntegerText((*spend)[1], high)) playerSpendHigh = high;
        }
        if (const engine::Json* target = engine::Find(*econ, "st_ob")) {
            int v = 0;
            if (IntegerText(*target, v)) {
                goldCurrencyTarget = v;
                // Form A has a single target, so all three bands get it and the choice made later
                // in DetermineBundle gives the same number for any level.
                goldCurrencyTargetLow = goldCurrencyTargetMid = goldCurrencyTargetHigh = v;
            }
        }
        if (const engine::Json* criteria = engine::Find(*econ, "cta"); criteria && criteria->is_object()) {
            engine::Decimal v;
            if (const engine::Json* c = engine::Find(*criteria, "c_bal"); c && DecimalText(*c, v)) coinBalanceCriterion = v;
            // Both keys fill the same field; if both are present, "g_bal" is read last and wins.
            if (const engine::Json* g = engine::Find(*criteria, "g_bal"); g && DecimalText(*g, v)) coinBalanceCriterion = v;
        }
        ReadIntegerText(*econ, "lp_d", lapseDurationDays);
        ReadIntegerText(*econ, "b_e_m", bundleDurationMinutes);
        ReadIntegerText(*econ, "p_c_s", promptCooldownSeconds);
        return;
    }
    const engine::Json* economy = engine::Find(data, "economy");
    if (!economy || !economy->is_object()) return;
    if (const engine::Json* spend = engine::Find(*economy, "spend_cents"); spend && spend->is_object()) {
        ReadWhole(*spend, "low", playerSpendLow);
        ReadWhole(*spend, "high", playerSpendHigh);
    }
    if (const engine::Json* levels = engine::Find(*economy, "levels"); levels && levels->is_object()) {
        ReadWhole(*levels, "low", playerLevelLow);
        ReadWhole(*levels, "high", playerLevelHigh);
    }
    if (const engine::Json* targets = engine::Find(*economy, "objective_golden"); targets && targets->is_object()) {
        ReadWhole(*targets, "low", goldCurrencyTargetLow);
        ReadWhole(*targets, "mid", goldCurrencyTargetMid);
        ReadWhole(*targets, "high", goldCurrencyTargetHigh);
    }
    if (const engine::Json* criteria = engine::Find(*economy, "criteria"); criteria && criteria->is_object()) {
        int balance = 0;
        if (WholeNumber(engine::Find(*criteria, "coins_balance"), balance)) coinBalanceCriterion = engine::Decimal(balance);
        ReadWhole(*criteria, "coins_spent", coinsSpentCriterion);
    }
    ReadWhole(*economy, "lapse_purchase_days", lapseDurationDays);
    ReadWhole(*economy, "bundle_expire_minutes", bundleDurationMinutes);
    ReadWhole(*economy, "prompt_cool_seconds", promptCooldownSeconds);
    ReadWhole(*economy, "feature_cool_days", featureCooldownDays);
}

// ---- the trigger ----

bool PiggyBankHandler::OnGameSceneBegan() {
    // The isTriggered test makes the trigger fire once per bank; entering later quizzes changes
    // nothing.
    if (isTriggered || EventEnded || !IsLapsed() || !HasPassedCoinCriteria() || !IsEventValid()) return false;
    DetermineBundle();
    if (PiggyBankPopup* popup = OpenWindow(Way::Monolith)) popup->SetupPreview();
    // Must follow DetermineBundle, whose ResetBank clears this flag. The second SaveData is needed
    // because the one inside DetermineBundle stored it as false.
    isTriggered = true;
    SaveData();
    return true;
}

// The upper bound is exclusive for "l2": with the defaults 399 and 899, a price of 398 gives "l1",
// 399 and 899 give "l2", and 900 gives "l3". Zero or less means no purchase, "non".
std::string PiggyBankHandler::SpendTier(float priceCents) const {
    if (priceCents > static_cast<float>(playerSpendHigh)) return "l3";
    if (priceCents >= static_cast<float>(playerSpendLow)) return "l2";
    if (priceCents > 0) return "l1";
    return "non";
}

// Both bounds belong to the higher band: by default 1124 is "l", 1125 is "m" and 2000 is "h".
std::string PiggyBankHandler::LevelBand(int level) const {
    if (level >= playerLevelHigh) return "h";
    if (level >= playerLevelLow) return "m";
    return "l";
}

// With default limits, a last price of 4.99 is 499 cents and so tier "l2"; level 1500 is band "m".
// That gives the package of "l2", a target of 230 and the name "Lapsed2 Mid". Without knobs the
// package, target and name are still set, while the rewards keep their earlier values.
void PiggyBankHandler::DetermineBundle() {
    GameEcon* econ = App::getGameEcon();
    std::shared_ptr<engine::Json> knobs = econ ? econ->GetGameplayKnobs() : nullptr;
    engine::Json tuning = engine::Json::object();
    if (knobs)
        if (const engine::Json* found = engine::Find(*knobs, kKnob); found && found->is_object()) tuning = *found;

    const ::Player* player = App::Player();
    const float price = (player ? player->lastItemPrice : 0.0f) * 100.0f;
    const Tier& tier = TierOf(SpendTier(price));
    PackageID = tier.packageId;
    engine::Json entry = engine::Json::object();
    if (const engine::Json* found = engine::Find(tuning, tier.key); found && found->is_object()) entry = *found;

    int coins = 0;
    if (WholeNumber(engine::Find(entry, "c"), coins)) CoinReward = engine::Decimal(coins);
    ReadIntegerText(entry, "d_pc", Discount);

    const std::string band = LevelBand(player ? player->level() : 1);
    goldCurrencyTarget = band == "h" ? goldCurrencyTargetHigh : band == "m" ? goldCurrencyTargetMid : goldCurrencyTargetLow;
    PackageName = std::string(tier.nameWord) + BandWord(band);

    // The amount per band is read first and the flat "s" second, so "s" overrides it when both are
    // given.
    if (const engine::Json* gold = engine::Find(entry, "g"); gold && gold->is_object()) ReadWhole(*gold, band.c_str(), GoldReward);
    ReadWhole(entry, "s", GoldReward);

    ResetBank();
    SetPurchaseModel();
    SaveData();
}

// A comparison price of 8 and an offer of 7 give 12.5 percent, which becomes 12 under the default
// rounding mode. A comparison price of zero or less gives 0 and avoids the division.
int PiggyBankHandler::ComputedDiscount(float comparisonPrice, float offerPrice) {
    if (comparisonPrice <= 0) return 0;
    const float percent = (comparisonPrice - offerPrice) / comparisonPrice * 100.0f;
    return static_cast<int>(std::nearbyint(percent));
}

// Rebuilds the model from PackageID, both for a new offer and after loading, since the model
// itself is not saved. An unknown package clears the model, and PricePurchaseString then returns
// an empty text.
void PiggyBankHandler::SetPurchaseModel() {
    if (PackageID.empty()) return;
    std::shared_ptr<engine::Json> package = PackagesManager::GetPackageById(PackageID);
    if (!package) {
        engine::Log::Error("PiggyBankHandler.SetPurchaseModel(). PiggyPackage is null for PackageId " + PackageID);
        purchaseModel.reset();
        return;
    }
    purchaseModel = std::make_shared<PurchaseModel>(harbrook::storage::JsonDictionary(package));
    const std::string comparisonId = engine::GetString(*package, "credit_package");
    std::shared_ptr<engine::Json> comparison = comparisonId.empty() ? nullptr : PackagesManager::GetPackageById(comparisonId);
    if (!comparison) return;
    PriceUsual = PackagesManager::GetPackagePrice(comparison);
    // A discount given by the knobs takes precedence; the price comparison only fills in when
    // there is none.
    if (Discount <= 0)
        Discount = ComputedDiscount(engine::GetFloat(*comparison, PackagesManager::PRICE),
                                    engine::GetFloat(*package, PackagesManager::PRICE));
}

std::string PiggyBankHandler::PricePurchaseString() const { return purchaseModel ? purchaseModel->LocalPrice() : ""; }

// ---- counting ----

void PiggyBankHandler::OnAppleAwarded(int amount) {
    // Stars count only between the trigger and the full bank. They are saved while still pending,
    // so stars earned before the next interstitial survive a restart.
    if (BundleReady || !isTriggered || EventEnded) return;
    piggy_banks::AddPending(GoldCurrencyPending, amount);
    SaveData();
}

// The purchase period starts when the bank fills, not at the trigger. With the defaults, a bank
// filled at 12:00 expires at 16:00, the reminder is set for 15:00, and the next bank may come
// seven days after 16:00. The old reminder is removed before the new one is posted. SaveData comes
// last so that the record holds the new counts and times.
void PiggyBankHandler::CountInPending() {
    if (piggy_banks::CountIn(GoldCurrencyGained, GoldCurrencyPending, goldCurrencyTarget)) {
        BundleReady = true;
        bundleExpireTime = Now().AddMinutes(bundleDurationMinutes);
        piggyBankNextReceiveTime = bundleExpireTime.AddDays(featureCooldownDays);
        LocalNotificationsPlugin::KillNotification(NotificationType::PB_REMINDER);
        LocalNotificationsPlugin::PostNotification(NotificationType::PB_REMINDER, bundleExpireTime.AddHours(-1),
                                                   std::string(kReminderText), engine::Json());
    }
    UpdateProgress(nullptr);
    SaveData();
}

// ---- windows ----

PiggyBankPopup* PiggyBankHandler::OpenWindow(Way way) {
    MXRWindow* window = piggy_banks::OpenWindow(kWindowType, way);
    return window ? window->GetComponent<PiggyBankPopup>() : nullptr;
}

bool PiggyBankHandler::ShowReadyWindow(Way way) {
    PiggyBankPopup* popup = OpenWindow(way);
    if (popup) popup->SetupReady(false);
    // The cooldown restarts even when no window opened, so a failed attempt also holds back the
    // next automatic prompt.
    promptCooldownTime = piggy_banks::PromptCooldownEnd(promptCooldownSeconds);
    return popup != nullptr;
}

void PiggyBankHandler::ShowInterstitial(Way way) {
    // Counting comes before the window opens, so the popup is set up with the new totals and with
    // BundleReady already decided.
    CountInPending();
    if (PiggyBankPopup* popup = OpenWindow(way)) popup->SetupInterstitial();
}

void PiggyBankHandler::ShowInterstitialFromReward() {
    // With nothing pending there would be no gain to show, so the reward callbacks do nothing.
    if (!IsEventValid() || GoldCurrencyPending <= 0 || EventEnded) return;
    purchasePoint = TrackerPurchasePoints::PiggyBank_LevelComplete;
    ShowInterstitial(Way::MonolithNext);
}

void PiggyBankHandler::OnLevelComplete(int /*levelsProgressed*/) {
    const Kavelin::GameNames game = App::Game();
    // For these two titles no delayed check is queued. LevelCompleteCheck is then reached through
    // OnLevelCompleteRewardAnimFinished, which asks for flyouts instead of main windows.
    if (game == Kavelin::GameNames::Zorbalee || game == Kavelin::GameNames::Wendmark) return;
    // The lambda holds a raw pointer to this handler; alive_ goes along so that the delay can
    // check it before calling.
    piggy_banks::AfterLevelCompleteDelay(alive_, [this] { LevelCompleteCheck(true); });
}

// Pending stars take priority over the ready prompt. After the interstitial the prompt cooldown is
// restarted, so the ready window does not follow right behind it.
void PiggyBankHandler::LevelCompleteCheck(bool asMonolith) {
    if (!isTriggered || EventEnded || !IsEventValid()) return;
    if (GoldCurrencyPending > 0) {
        purchasePoint = TrackerPurchasePoints::PiggyBank_LevelComplete;
        ShowInterstitial(asMonolith ? Way::MonolithNext : Way::FlyOut);
        promptCooldownTime = piggy_banks::PromptCooldownEnd(promptCooldownSeconds);
        return;
    }
    if (CanShowReadyPopup()) {
        purchasePoint = TrackerPurchasePoints::PiggyBank_LevelComplete;
        ShowReadyWindow(asMonolith ? Way::Monolith : Way::FlyOut);
    }
}

bool PiggyBankHandler::OnMenuLoaded() {
    // Shown once per handler: the flag is not saved, so a new handler may show it again.
    // BundleReady is tested before HasExpired, which keeps the record of a bank still filling out
    // of reach of its reset.
    if (!BundleReady || HasExpired() || EventEnded || !IsEventValid() || shownApplicationLoadedAdvert) return false;
    purchasePoint = TrackerPurchasePoints::PiggyBank_Lobby;
    ShowReadyWindow(Way::Monolith);
    shownApplicationLoadedAdvert = true;
    return true;
}

// A press by the player ignores the prompt cooldown, unlike the automatic prompt, but
// ShowReadyWindow still restarts it.
void PiggyBankHandler::OnMainMenuButtonPressed(bool /*connected*/) {
    if (EventEnded) return;
    if (!BundleReady) {
        if (PiggyBankPopup* popup = OpenWindow(Way::Monolith)) popup->SetupNotReady();
        return;
    }
    purchasePoint = TrackerPurchasePoints::PiggyBank_Lobby;
    ShowReadyWindow(Way::Monolith);
}

// Same flow as the menu button; only the purchase point differs, so purchases from the quiz can be
// told apart.
void PiggyBankHandler::OnGameButtonPressed(bool /*connected*/) {
    if (EventEnded) return;
    if (!BundleReady) {
        if (PiggyBankPopup* popup = OpenWindow(Way::Monolith)) popup->SetupNotReady();
        return;
    }
    purchasePoint = TrackerPurchasePoints::PiggyBank_GameScene_Event_Button;
    ShowReadyWindow(Way::Monolith);
}

// ---- texts and rows ----

std::string PiggyBankHandler::GetMainMenuButtonText() {
    if (BundleReady) return Localization::Localize("piggy_bank_ready_upper", "PIGGY BANK READY!");
    return engine::Format("{0} {1}/{2}", Localization::Localize("piggy_bank_upper", "PIGGY BANK"), GoldCurrencyGained,
                          goldCurrencyTarget);
}

std::string PiggyBankHandler::GetGameButtonText() {
    return engine::Format("{0}/{1}", GoldCurrencyGained, goldCurrencyTarget);
}

std::string PiggyBankHandler::GetEventDisplayName() { return Localization::Localize("piggy_bank_upper", "PIGGY BANK"); }

// Shows only the units needed: 26 hours give "01:02:00:00", 90 minutes "01:30:00" and 45 seconds
// "00:45". Time already past is clamped to "00:00".
std::string PiggyBankHandler::DealTimeText(engine::TimeSpan left) {
    if (left < engine::TimeSpan::Zero) left = engine::TimeSpan::Zero;
    if (left.Days() > 0)
        return engine::Format("{0:00}:{1:00}:{2:00}:{3:00}", left.Days(), left.Hours(), left.Minutes(), left.Seconds());
    if (left.Hours() > 0) return engine::Format("{0:00}:{1:00}:{2:00}", left.Hours(), left.Minutes(), left.Seconds());
    return engine::Format("{0:00}:{1:00}", left.Minutes(), left.Seconds());
}

void PiggyBankHandler::AppendLevelCompleteData(engine::Json& table) {
    if (!table.is_object()) return;
    table["PiggyBank"] = PackageName;
    table["PiggyBank Full"] = BundleReady;
}

void PiggyBankHandler::LoadEventListItemContent(PrefabsFromFolder& loader) {
    auto* content = loader.LoadStrictlyTypeNamedPrefab<EventListItemContentPiggyBank>();
    if (!content) return;
    content->Setup(this);
    // The target is -1 until it is set, so the guard gives an empty bar instead of a negative
    // fraction or a division by zero. 115 of 230 stars give 0.5.
    const float value = goldCurrencyTarget > 0 ? static_cast<float>(GoldCurrencyGained) / goldCurrencyTarget : 0.0f;
    content->SetupSlider(engine::Format("{0}/{1}", GoldCurrencyGained, goldCurrencyTarget), value);
}

int PiggyBankHandler::LastProgressTimestamp() { return engine::PlayerPrefs::GetInt(kLastProgressKey, 0); }

// Stores the server time as the last progress and passes null to the base class; the data argument
// is not used.
void PiggyBankHandler::UpdateProgress(const std::shared_ptr<engine::Json>& /*data*/) {
    engine::PlayerPrefs::SetInt(kLastProgressKey, ServerHandler::UnixServerTime());
    KVEventHandler::UpdateProgress(nullptr);
}

// ---- the record ----

void PiggyBankHandler::SaveData() {
    engine::Json record = engine::Json::object();
    record["pbCurrencyGained"] = GoldCurrencyGained;
    record["pbCurrencyPending"] = GoldCurrencyPending;
    record["pbCurrencyTarget"] = goldCurrencyTarget;
    record["pbExpireTime"] = DateText(bundleExpireTime);
    record["pbPackageID"] = PackageID;
    long long wholeCoins = 0;
    // LoadSaveData accepts only whole JSON numbers for the coins, so a whole amount must be
    // written as 3500 and not as 3500.0.
    if (CoinReward.TryToLong(wholeCoins) && engine::Decimal(wholeCoins) == CoinReward)
        record["pbCoinReward"] = wholeCoins;
    else
        record["pbCoinReward"] = CoinReward.ToDouble();
    record["pbGoldReward"] = GoldReward;
    record["pbPackageName"] = PackageName;
    record["pbIsTriggered"] = isTriggered;
    engine::PlayerPrefs::SetString(kRecordKey, engine::Dump(record));
    engine::PlayerPrefs::SetString(kNextReceiveKey, DateText(piggyBankNextReceiveTime));
    PrefsSerializationManager::SavePlayerPrefs();
}

void PiggyBankHandler::ResetSaveData() {
    piggy_banks::ClearRecord(kRecordKey, kNextReceiveKey, piggyBankNextReceiveTime);
}

void PiggyBankHandler::LoadSaveData() {
    engine::Json record;
    // If the record cannot be loaded, all fields keep their current values.
    if (!piggy_banks::LoadRecord(kRecordKey, kClassName, record)) return;
    piggy_banks::ReadWhole(record, "pbCurrencyGained", GoldCurrencyGained);
    piggy_banks::ReadWhole(record, "pbCurrencyPending", GoldCurrencyPending);
    // The saved target keeps a running bank at the goal it started with, even if the event data
    // has changed since.
    piggy_banks::ReadWhole(record, "pbCurrencyTarget", goldCurrencyTarget);
    piggy_banks::ReadDate(record, "pbExpireTime", bundleExpireTime);
    piggy_banks::ReadText(record, "pbPackageID", PackageID);
    int coins = 0;
    if (WholeNumber(engine::Find(record, "pbCoinReward"), coins)) CoinReward = engine::Decimal(coins);
    piggy_banks::ReadWhole(record, "pbGoldReward", GoldReward);
    piggy_banks::ReadText(record, "pbPackageName", PackageName);
    piggy_banks::ReadFlag(record, "pbIsTriggered", isTriggered);
    // Needs both the counts and the target, so it must come after they are read.
    BundleReady = GoldCurrencyGained >= goldCurrencyTarget;
    SetPurchaseModel();
}

// ---- the purchase ----

void PiggyBankHandler::TryPurchase() {
    // The currency is decided now and captured by value, so the reward callback uses the choice
    // made when the purchase began.
    const bool gems = UsesGems();
    piggy_banks::Buy(
        purchasePoint, PackageID,
        [this, gems](PurchaseModel& model) {
            model.AddReward(gems ? PackagesManager::GEMS : PackagesManager::CREDITS, CoinReward);
            model.AddReward(PackagesManager::GOLDEN_CURRENCY, engine::Decimal(GoldReward));
        },
        OnPurchaseAttemptResult, kClassName);
}

void PiggyBankHandler::OnProcessPurchase(std::shared_ptr<PurchaseModel>& purchase) {
    piggy_banks::TakeCoinListPrice(purchase);
}

void PiggyBankHandler::OnPurchaseCompleted(const PurchaseModel& purchase) {
    // Purchases of other packages arrive here too and must not end the bank.
    if (!piggy_banks::IsBankPurchase(purchase)) return;
    MXR::Social::Leagues::LeaguesManager::OnAppleAwarded(GoldReward);
    piggy_banks::TrackBankPurchase(PackageID);
    // The cooldown now runs from the purchase and replaces the one set when the bank filled. It
    // must be set before ResetSaveData, which hands this date on together with its key.
    piggyBankNextReceiveTime = Now().AddDays(featureCooldownDays);
    LocalNotificationsPlugin::KillNotification(NotificationType::PB_REMINDER);
    // Set before the listeners are invoked, so a window that reacts to the result already sees the
    // event as ended.
    EventEnded = true;
    ResetSaveData();
    OnPurchaseAttemptResult.Invoke(true);
    UpdateProgress(nullptr);
}

void PiggyBankHandler::OnPurchaseFailure(const PurchaseModel& purchase) {
    if (!piggy_banks::IsBankPurchase(purchase)) return;
    OnPurchaseAttemptResult.Invoke(false);
}

// ---- developer tools ----

void PiggyBankHandler::HackReInit() {
    ResetSaveData();
    Init(myEvent);
}

void PiggyBankHandler::HackResetProgress() {
    BundleReady = false;
    GoldCurrencyGained = GoldCurrencyPending = GoldCurrencyGainedOld = 0;
    SaveData();
}

// Leaves the bank one star short, so the next counted star fills it. The change stays in memory
// until something calls SaveData.
void PiggyBankHandler::HackSetBundleAlmostReady() {
    BundleReady = false;
    GoldCurrencyPending = 0;
    GoldCurrencyGained = GoldCurrencyGainedOld = goldCurrencyTarget - 1;
}

// Supplies the missing stars through the normal counting path, so the expiry, cooldown and
// reminder are set as in play. OnAppleAwarded still requires a triggered bank.
void PiggyBankHandler::HackSetBundleReady() {
    OnAppleAwarded(goldCurrencyTarget - GoldCurrencyGained);
    CountInPending();
    GoldCurrencyGainedOld = GoldCurrencyGained;
}

void PiggyBankHandler::HackResetPromptCooldown() { promptCooldownTime = Now(); }

// Moves the cooldown along with the expiry to keep the two consistent; neither is saved here.
void PiggyBankHandler::HackSetExpire1Minute() {
    bundleExpireTime = Now().AddMinutes(1);
    piggyBankNextReceiveTime = bundleExpireTime.AddDays(featureCooldownDays);
}

// Being static, it changes only the stored date. A live handler keeps its own
// piggyBankNextReceiveTime and writes that back on its next SaveData.
void PiggyBankHandler::HackResetFeatureCooldown() {
    engine::PlayerPrefs::SetString(kNextReceiveKey, DateText(engine::DateTime::MinValue));
    engine::PlayerPrefs::Save();
}

void PiggyBankHandler::HackIgnoreLastPurchaseDate() { hackIgnoreLastPurchase = !hackIgnoreLastPurchase; }

std::string PiggyBankHandler::HackNextAvailableDate() {
    const std::string text = engine::PlayerPrefs::GetString(kNextReceiveKey, "");
    return text.empty() ? "null" : text;
}
