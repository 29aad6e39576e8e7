/*
 * Runs one bank from its offer to its end. Init resumes the stored bank, ends the event or
 * prepares an untriggered bank; a game scene entered by a lapsed player then picks the tier and
 * opens the preview. Stars gather in GoldCurrencyPending and join GoldCurrencyGained when
 * CountInPending runs, just before the interstitial opens. Time is checked on demand: HasExpired,
 * called from status queries and prompts, ends a bank whose date has passed. EventEnded then stops
 * counting and prompting, while the stored next-receive date and next tier shape the following
 * bank.
 */
#include "offers/piggybank/PiggyBankV2Handler.h"

#include <algorithm>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/app/PrefabsFromFolder.h"
#include "core/net/JsonDictionary.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/Player.h"
#include "core/persistence/PrefsSerializationManager.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "events/framework/GameEventV2.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/behaviour/SceneType.h"
#include "framework/economy/GameEcon.h"
#include "offers/piggybank/EventListItemContentPiggyBankV2.h"
#include "offers/piggybank/PiggyBankV2Popup.h"
#include "store/catalogue/PackagesManager.h"
#include "store/purchases/PurchaseModel.h"
#include "ui/windows/MXRWindow.h"

using piggy_banks::DateText;

// ---- class-wide ----

void PiggyBankV2Handler::ResetStatics() {
    instance = nullptr;
    hackIgnoreLastPurchase = false;
}

void PiggyBankV2Handler::Register() {
    KVEventHandler::RegisterType<PiggyBankV2Handler>(kClassName);
    EventListItemContentPiggyBankV2::Register();
    PiggyBankV2Popup::Register();
}

PiggyBankV2Handler::PiggyBankV2Handler() = default;

// A delayed level-complete check captures the raw `this`, so the flag must turn false before the
// handler's memory goes.
PiggyBankV2Handler::~PiggyBankV2Handler() {
    *alive_ = false;
    // Another handler may have taken the slot in its own Init; only the current holder clears it.
    if (instance == this) instance = nullptr;
}

engine::DateTime PiggyBankV2Handler::Now() { return piggy_banks::Now(); }

// ---- status ----

bool PiggyBankV2Handler::IsLapsed() const { return piggy_banks::IsLapsed(lapseDurationDays, hackIgnoreLastPurchase); }

// This query changes state: the first call after the end date ends the event and clears the
// record, and EventEnded keeps later calls from doing so again. The comparison is strict, so at
// the exact end moment TimeRemaining is already zero while the bank has not yet expired.
bool PiggyBankV2Handler::HasExpired() {
    const bool expired = bundleExpireTime < Now();
    if (expired && !EventEnded) {
        // Set first: the progress post makes the buttons ask again.
        EventEnded = true;
        UpdateProgress(nullptr);
        ResetSaveData();
    }
    return expired;
}

// An untriggered bank is hidden without the time test, so asking about it cannot end it here.
bool PiggyBankV2Handler::IsEventHidden() { return !isTriggered || HasExpired(); }

bool PiggyBankV2Handler::EventCompleted() { return EventEnded || (BankFull && HasExpired()); }

engine::TimeSpan PiggyBankV2Handler::TimeRemaining() const {
    const engine::DateTime now = Now();
    if (bundleExpireTime <= now) return engine::TimeSpan::Zero;
    return bundleExpireTime - now;
}

// ---- start ----

void PiggyBankV2Handler::ReadSettings(const engine::Json& data) {
    // Values that are missing or no whole numbers leave the defaults from the class in force.
    if (!data.is_object()) return;
    piggy_banks::ReadWhole(data, "lapsed_duration_days", lapseDurationDays);
    piggy_banks::ReadWhole(data, "long_term_non_payer_days", longTermNonPayer);
    piggy_banks::ReadWhole(data, "event_duration_days", eventDurationDays);
    piggy_banks::ReadWhole(data, "prompt_cool_seconds", promptCooldownSeconds);
    piggy_banks::ReadWhole(data, "feature_cool_days", featureCooldownDays);
}

// A stored record skips both the cool-down and the lapse test. Otherwise a running bank would
// vanish at the next start if the player had bought something else in the meantime.
bool PiggyBankV2Handler::Available() {
    if (!engine::PlayerPrefs::GetString(kRecordKey, "").empty()) return true;
    return piggy_banks::FeatureCooldownPassed(kNextReceiveKey, piggyBankNextReceiveTime) && IsLapsed();
}

// Has three outcomes: the event ends, a triggered bank is resumed, or a fresh untriggered bank is
// stored. A record that cannot be parsed still passes Available, but on a new handler isTriggered
// stays false, so it ends in the fresh setup.
void PiggyBankV2Handler::Init(const Record& record) {
    myEvent = record;
    instance = this;
    // A second Init (the developer tools' re-init) starts from a live handler.
    EventEnded = false;
    if (record && record->eventData) ReadSettings(*record->eventData);
    if (!Available()) {
        EventEnded = true;
        return;
    }
    LoadSaveData();
    promptCooldownTime = Now();
    // The old count starts level with the loaded one, so a resumed bank shows no gain that was
    // already there.
    GoldCurrencyGainedOld = GoldCurrencyGained;
    const bool hasRecord = !engine::PlayerPrefs::GetString(kRecordKey, "").empty();
    // HasExpired may clear the record and set EventEnded here. A record that was never triggered
    // falls through and gets a new end date.
    if (hasRecord && !HasExpired() && isTriggered) return;
    // An expired record ended the event above: it stays ended for this run.
    const bool serverEventOver = record && record->lastTimestamp > record->timeEnd;
    // A triggered bank that is still running has returned above, so the server's end time stops
    // only new banks and never cuts a running one short.
    if (serverEventOver || HasExpired()) {
        EventEnded = true;
        return;
    }
    ResetSaveData();
    GoldCurrencyGained = GoldCurrencyPending = GoldCurrencyGainedOld = 0;
    BankFull = false;
    isTriggered = false;
    // This end date is provisional; DetermineBundle sets it again when the bank really starts.
    bundleExpireTime = Now().AddDays(eventDurationDays);
    SaveData();
    // When Init runs inside a quiz, the scene has already begun, so its start is handled here.
    if (MetaGameBehavior::Current().getActiveSceneType() == SceneType::Game) OnGameSceneBegan();
}

// ---- the trigger and the tier ----

bool PiggyBankV2Handler::OnGameSceneBegan() {
    // The lapse test is repeated because a purchase may have been made between Init and this
    // scene, and a stored record lets Init pass without it.
    if (isTriggered || EventEnded || !IsLapsed()) return false;
    if (!DetermineBundle()) return false;
    PiggyBankV2Popup* popup = OpenWindow(Way::Monolith);
    if (popup) popup->SetupPreview();
    // DetermineBundle saved the bank as untriggered, so the flag needs a second save; without it
    // the next start would throw the bank away and prepare a new one.
    isTriggered = true;
    SaveData();
    return true;
}

// A saved next tier wins over the purchase history. Otherwise the average is tested from the
// highest threshold down, so the first match is the best tier: 29.97 spent over 3 purchases
// averages 999 cents, which misses 1499, passes 899 and gives tier 4. The result lies between 0
// and 5, so it can index the tables directly.
int PiggyBankV2Handler::ChooseTier(std::string& logic) const {
    const int saved = engine::PlayerPrefs::GetInt(kNextTierKey, -1);
    if (saved >= 0) {
        // DetermineBundle stores the tier minus one. Tier 5 leaves 4; tier 1 leaves 0, which is
        // raised to 1 again; tier 0 leaves -1, which reads as nothing saved and lets the history
        // decide.
        const int tier = std::clamp(saved, PiggyBankV2Econ::kLowestSavedTier, PiggyBankV2Econ::kHighestTier);
        logic = engine::Format("loaded saved = {0}", tier);
        return tier;
    }
    const ::Player* player = App::Player();
    // No purchase, no average: none of the average tests passes.
    const bool paid = player && player->num_purchase > 0;
    // The factor 100 brings the average to cents, the unit of the thresholds.
    const float average = paid ? player->total_purchased / static_cast<float>(player->num_purchase) * 100.0f : 0.0f;
    if (paid && average >= PiggyBankV2Econ::kHighAverage) {
        logic = engine::Format("high avg = {0}", 5);
        return 5;
    }
    if (paid && average >= PiggyBankV2Econ::kMidAverage) {
        logic = engine::Format("mid avg = {0}", 4);
        return 4;
    }
    if (paid && average >= PiggyBankV2Econ::kLowAverage) {
        logic = engine::Format("low avg = {0}", 3);
        return 3;
    }
    if (paid && average > 0) {
        logic = engine::Format("non-zero avg = {0}", 2);
        return 2;
    }
    // Reached without a purchase or with an average that is not above zero. An account younger
    // than longTermNonPayer days gets tier 1, an older one or a missing player tier 0.
    const engine::DateTime longAgo = HackLongTimePurchaseDate();
    if (player && player->created_at > longAgo) {
        logic = engine::Format("created after {1} {0}", 1, longAgo.ToString());
        return 1;
    }
    logic = engine::Format("long term = {0}", 0);
    return 0;
}

void PiggyBankV2Handler::TakeTier(int tier) {
    // The tier may come from a stored record, so it is limited before it indexes the tables. In
    // each row start plus target equals the ceiling, as in tier 0: 190 + 285 = 475.
    packageTier = std::clamp(tier, 0, PiggyBankV2Econ::kHighestTier);
    PackageID = econ.PackageTierIDs[packageTier];
    goldCurrencyTarget = econ.GoldCurrencyNeeded[packageTier];
    initialBankAmount = engine::Decimal(econ.MinBankFund[packageTier]);
    BankAmountMax = engine::Decimal(econ.MaxBankFund[packageTier]);
}

// Nothing is changed or stored except the logic text until the package is found, so a later scene
// can try again after a failure. On success the bank is complete but untriggered; the caller sets
// that flag.
bool PiggyBankV2Handler::DetermineBundle() {
    std::string logic;
    const int tier = ChooseTier(logic);
    lastPackageLogic = logic;
    const std::string id = econ.PackageTierIDs[tier];
    // A bank that cannot be bought never starts.
    if (!PackagesManager::GetPackageById(id)) {
        engine::Log::Info("PiggyBankV2Handler: no package " + id);
        return false;
    }
    TakeTier(tier);
    // An unbought bank is followed by one a tier lower.
    engine::PlayerPrefs::SetInt(kNextTierKey, tier - 1);
    GoldCurrencyGained = GoldCurrencyPending = GoldCurrencyGainedOld = 0;
    BankFull = false;
    bundleExpireTime = Now().AddDays(eventDurationDays);
    // Counted from the bank's end, not its start: with 14 days each, a bank begun on day 0 ends on
    // day 14 and the next may come from day 28.
    piggyBankNextReceiveTime = bundleExpireTime.AddDays(featureCooldownDays);
    isTriggered = false;
    // Must follow TakeTier, which sets the PackageID that the model is built from.
    SetPurchaseModel();
    SaveData();
    return true;
}

void PiggyBankV2Handler::SetPurchaseModel() {
    std::shared_ptr<engine::Json> package = PackageID.empty() ? nullptr : PackagesManager::GetPackageById(PackageID);
    if (!package) {
        if (!PackageID.empty()) engine::Log::Error("PiggyBankV2Handler: no package " + PackageID);
        // Dropping the old model keeps the price text from showing another tier's price.
        purchaseModel.reset();
        return;
    }
    purchaseModel = std::make_shared<PurchaseModel>(harbrook::storage::JsonDictionary(package));
}

std::string PiggyBankV2Handler::PricePurchaseString() const {
    return purchaseModel ? purchaseModel->LocalPrice() : "";
}

// ---- counting ----

void PiggyBankV2Handler::OnAppleAwarded(int amount) {
    if (BankFull || !isTriggered || EventEnded) return;
    // Stars wait here until a window counts them in. Each award is saved at once, so closing the
    // game before that does not lose them.
    piggy_banks::AddPending(GoldCurrencyPending, amount);
    SaveData();
}

// Needs a tier's target in place, since the initial target of -1 would count as reached at once.
// GoldCurrencyGainedOld is left alone, so BankAmountOld still gives the amount from before the
// count.
void PiggyBankV2Handler::CountInPending() {
    if (piggy_banks::CountIn(GoldCurrencyGained, GoldCurrencyPending, goldCurrencyTarget)) BankFull = true;
    UpdateProgress(nullptr);
    SaveData();
}

// ---- windows ----

PiggyBankV2Popup* PiggyBankV2Handler::OpenWindow(Way way) {
    MXRWindow* window = piggy_banks::OpenWindow(kWindowType, way);
    // Null when no window came back or it lacks the component; callers test for it and carry on.
    return window ? window->GetComponent<PiggyBankV2Popup>() : nullptr;
}

void PiggyBankV2Handler::ShowMain() {
    if (PiggyBankV2Popup* popup = OpenWindow(Way::Monolith)) popup->SetupMain();
    // The cool-down starts even when no popup was returned.
    promptCooldownTime = piggy_banks::PromptCooldownEnd(promptCooldownSeconds);
}

void PiggyBankV2Handler::ShowInterstitial() {
    purchasePoint = TrackerPurchasePoints::PiggyBank_LevelComplete;
    // Counting comes before the window, so its setup already finds the new amount. It also empties
    // the pending stars, so the level-complete and bonus-game paths cannot present the same stars
    // twice.
    CountInPending();
    if (PiggyBankV2Popup* popup = OpenWindow(Way::MonolithNext)) popup->SetupInterstitial();
    promptCooldownTime = piggy_banks::PromptCooldownEnd(promptCooldownSeconds);
}

void PiggyBankV2Handler::OnLevelComplete(int /*levelsProgressed*/) {
    piggy_banks::AfterLevelCompleteDelay(alive_, [this] { LevelCompleteCheck(); });
}

void PiggyBankV2Handler::LevelCompleteCheck() {
    if (!isTriggered || EventEnded) return;
    // New stars are shown regardless of the prompt cool-down, which holds back only the reminder
    // for a full bank below.
    if (GoldCurrencyPending > 0) {
        ShowInterstitial();
        return;
    }
    // EventEnded is read again after HasExpired because that call can set it.
    if (BankFull && !HasExpired() && Now() >= promptCooldownTime && !EventEnded) {
        purchasePoint = TrackerPurchasePoints::PiggyBank_LevelComplete;
        ShowMain();
    }
}

// Unlike the level-complete path, this one opens the window without a delay.
void PiggyBankV2Handler::OnBonusGameGoldCurrencyRewardGranted() {
    if (GoldCurrencyPending <= 0 || EventEnded) return;
    ShowInterstitial();
}

// Advertises a full bank at most once per handler, since nothing in this class clears
// shownApplicationLoadedAdvert.
bool PiggyBankV2Handler::OnMenuLoaded() {
    if (!BankFull || HasExpired() || EventEnded || shownApplicationLoadedAdvert) return false;
    purchasePoint = TrackerPurchasePoints::PiggyBank_Lobby;
    ShowMain();
    shownApplicationLoadedAdvert = true;
    return true;
}

void PiggyBankV2Handler::OnMainMenuButtonPressed(bool /*connected*/) {
    if (EventEnded) return;
    if (BankFull) purchasePoint = TrackerPurchasePoints::PiggyBank_Lobby;
    ShowMain();
}

void PiggyBankV2Handler::OnGameButtonPressed(bool /*connected*/) {
    if (EventEnded) return;
    if (BankFull) purchasePoint = TrackerPurchasePoints::PiggyBank_GameScene_Event_Button;
    ShowMain();
}

// ---- texts and rows ----

std::string PiggyBankV2Handler::FormatCoins(const engine::Decimal& amount) {
    const GameEcon* econ = App::getGameEcon();
    // Without the economy object the fallback format still groups thousands, so 1918 reads
    // "1,918".
    return amount.ToString(econ ? econ->numberFormatInt : std::string("#,##0"));
}

std::string PiggyBankV2Handler::BankAmountText() const { return FormatCoins(BankAmountCurrent()); }

std::string PiggyBankV2Handler::GetMainMenuButtonText() {
    // Called for its effect, with the answer unused: redrawing the button is enough to end a bank
    // whose time is up.
    HasExpired();
    return engine::Format("{0}\n{1} {2}", Localization::Localize("piggy_bank_upper", "PIGGY BANK"), BankAmountText(),
                          Localization::Localize("coins_upper", "COINS"));
}

std::string PiggyBankV2Handler::GetGameButtonText() { return Localization::Localize("piggy_bank_upper", "PIGGY BANK"); }

std::string PiggyBankV2Handler::GetEventDisplayName() {
    return Localization::Localize("piggy_bank_upper", "PIGGY BANK");
}

// Seconds are dropped, so the last 59 seconds read "0d 0h 0m".
std::string PiggyBankV2Handler::ListTimerText(engine::TimeSpan left) {
    if (left < engine::TimeSpan::Zero) left = engine::TimeSpan::Zero;
    return engine::Format("{0}d {1}h {2}m", left.Days(), left.Hours(), left.Minutes());
}

std::string PiggyBankV2Handler::GetCustomizedEventListItemTimerText() { return ListTimerText(TimeRemaining()); }

void PiggyBankV2Handler::AppendLevelCompleteData(engine::Json& table) {
    if (!table.is_object()) return;
    table["Piggy Bank Tier"] = packageTier;
    table["Piggy Bank Max Fund"] = BankFull;
}

void PiggyBankV2Handler::LoadEventListItemContent(PrefabsFromFolder& loader) {
    auto* content = loader.LoadStrictlyTypeNamedPrefab<EventListItemContentPiggyBankV2>();
    if (!content) return;
    content->Setup(this);
    // The slider measures counted stars only, while the text includes the starting coins: in tier
    // 0, 57 of 285 stars give 0.2 beside 190 + 57 = 247 coins. The test avoids dividing by a
    // target that is not set.
    const float value = goldCurrencyTarget > 0 ? static_cast<float>(GoldCurrencyGained) / goldCurrencyTarget : 0.0f;
    content->SetupSlider(BankAmountText(), value);
}

int PiggyBankV2Handler::LastProgressTimestamp() { return engine::PlayerPrefs::GetInt(kLastProgressKey, 0); }

// The time is stored before the base class posts the progress, so a listener that asks for the
// timestamp gets the new one. The data passed in is ignored.
void PiggyBankV2Handler::UpdateProgress(const std::shared_ptr<engine::Json>& /*data*/) {
    engine::PlayerPrefs::SetInt(kLastProgressKey, ServerHandler::UnixServerTime());
    KVEventHandler::UpdateProgress(nullptr);
}

// ---- the record ----

void PiggyBankV2Handler::SaveData() {
    // Only what cannot be worked out again is stored. BankFull, the target, the amounts and the
    // package follow from the tier and the count in LoadSaveData, so a new derived field belongs
    // there and not here.
    engine::Json record = engine::Json::object();
    record["pbv2CurrencyGained"] = GoldCurrencyGained;
    record["pbv2CurrencyPending"] = GoldCurrencyPending;
    record["pbv2ExpireTime"] = DateText(bundleExpireTime);
    record["pbv2PackageTier"] = packageTier;
    record["pbv2IsTriggered"] = isTriggered;
    engine::PlayerPrefs::SetString(kRecordKey, engine::Dump(record));
    engine::PlayerPrefs::SetString(kNextReceiveKey, DateText(piggyBankNextReceiveTime));
    PrefsSerializationManager::SavePlayerPrefs();
}

// Clears the stored text only; the fields in memory keep their values, and a later SaveData would
// write the bank back. HasExpired and OnPurchaseCompleted therefore set EventEnded first.
void PiggyBankV2Handler::ResetSaveData() {
    piggy_banks::ClearRecord(kRecordKey, kNextReceiveKey, piggyBankNextReceiveTime);
    UpdateProgress(nullptr);
}

void PiggyBankV2Handler::LoadSaveData() {
    engine::Json record;
    if (!piggy_banks::LoadRecord(kRecordKey, kClassName, record)) return;
    piggy_banks::ReadWhole(record, "pbv2CurrencyGained", GoldCurrencyGained);
    piggy_banks::ReadWhole(record, "pbv2CurrencyPending", GoldCurrencyPending);
    piggy_banks::ReadDate(record, "pbv2ExpireTime", bundleExpireTime);
    int tier = 0;
    piggy_banks::ReadWhole(record, "pbv2PackageTier", tier);
    piggy_banks::ReadFlag(record, "pbv2IsTriggered", isTriggered);
    // The order matters: TakeTier supplies the target that BankFull is compared with and the
    // PackageID that SetPurchaseModel looks up. A record without a tier loads as tier 0.
    TakeTier(tier);
    BankFull = GoldCurrencyGained >= goldCurrencyTarget;
    SetPurchaseModel();
}

// ---- the purchase ----

void PiggyBankV2Handler::TryPurchase() {
    // Always coins, whatever the first generation banks in this title.
    const engine::Decimal coins = BankAmountCurrent();
    // The amount is copied when the purchase starts, so stars counted in later do not change the
    // reward. A tier 2 bank with 100 counted stars pays 958 + 100 = 1058 coins; pending stars are
    // not part of it.
    piggy_banks::Buy(
        purchasePoint, PackageID, [coins](PurchaseModel& model) { model.AddReward(PackagesManager::CREDITS, coins); },
        OnPurchaseAttemptResult, kClassName);
}

void PiggyBankV2Handler::OnProcessPurchase(std::shared_ptr<PurchaseModel>& purchase) {
    piggy_banks::TakeCoinListPrice(purchase);
}

void PiggyBankV2Handler::OnPurchaseCompleted(const PurchaseModel& purchase) {
    if (!piggy_banks::IsBankPurchase(purchase)) return;
    piggy_banks::TrackBankPurchase(PackageID);
    // The next bank chooses afresh from the purchase history.
    engine::PlayerPrefs::DeleteKey(kNextTierKey);
    // The wait runs from the purchase, not from the bank's planned end: bought on day 3 with 14
    // days of cool-down, the next bank may come from day 17. It must be set before ResetSaveData,
    // which writes it to the preferences.
    piggyBankNextReceiveTime = Now().AddDays(featureCooldownDays);
    EventEnded = true;
    ResetSaveData();
    // Listeners hear of the success only after the event is closed and the record cleared, so what
    // they read is final.
    OnPurchaseAttemptResult.Invoke(true);
    UpdateProgress(nullptr);
}

// The bank itself is untouched, so the player can try again while it runs.
void PiggyBankV2Handler::OnPurchaseFailure(const PurchaseModel& purchase) {
    if (!piggy_banks::IsBankPurchase(purchase)) return;
    OnPurchaseAttemptResult.Invoke(false);
}

// ---- developer tools ----

void PiggyBankV2Handler::HackReInit() {
    // The record has to go first, or Init would take up the old bank again. Without it the
    // cool-down and lapse tests apply as they would for a new bank.
    ResetSaveData();
    Init(myEvent);
}

void PiggyBankV2Handler::HackResetProgress() {
    BankFull = false;
    GoldCurrencyGained = GoldCurrencyPending = GoldCurrencyGainedOld = 0;
    SaveData();
}

// Leaves the bank one star short in memory; nothing is stored until the next SaveData.
void PiggyBankV2Handler::HackSetBankAlmostFull() {
    BankFull = false;
    GoldCurrencyPending = 0;
    GoldCurrencyGained = GoldCurrencyGainedOld = goldCurrencyTarget - 1;
}

void PiggyBankV2Handler::HackSetBundleReady() {
    // Awards exactly the missing stars through the normal path, which ignores them when the bank
    // is full, untriggered or ended.
    OnAppleAwarded(goldCurrencyTarget - GoldCurrencyGained);
    CountInPending();
    GoldCurrencyGainedOld = GoldCurrencyGained;
}

void PiggyBankV2Handler::HackResetPromptCooldown() { promptCooldownTime = Now(); }

void PiggyBankV2Handler::HackSetExpire1Minute() {
    bundleExpireTime = Now().AddMinutes(1);
    piggyBankNextReceiveTime = bundleExpireTime.AddDays(featureCooldownDays);
}

// Changes only the stored date. A live handler keeps its own piggyBankNextReceiveTime, and its
// next SaveData writes that over this one.
void PiggyBankV2Handler::HackResetFeatureCooldown() {
    engine::PlayerPrefs::SetString(kNextReceiveKey, DateText(engine::DateTime::MinValue));
    engine::PlayerPrefs::Save();
}

void PiggyBankV2Handler::HackIgnoreLastPurchaseDate() { hackIgnoreLastPurchase = !hackIgnoreLastPurchase; }

std::string PiggyBankV2Handler::HackNextAvailableDate() {
    const std::string text = engine::PlayerPrefs::GetString(kNextReceiveKey, "");
    return text.empty() ? "null" : text;
}

// Not only a developer aid: ChooseTier uses this date to tell new accounts from long-term
// non-payers.
engine::DateTime PiggyBankV2Handler::HackLongTimePurchaseDate() const { return Now().AddDays(-longTermNonPayer); }
