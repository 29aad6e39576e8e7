/*
 * Keeps the sale's progress, turns it into a tier and a package, and sees a purchase through. Init
 * loads the saved document, or first writes a new one for a new event record, and makes the
 * handler the shared Instance that the offer window and the spawner look at. Quiz and level
 * callbacks change playerProgress and save it; tier, package and bonus are derived from it on
 * request. TryPurchase hands the tier's model to the store, and the answer reaches the window's
 * callback through OnPurchaseCompleted or OnPurchaseFailure. The second class replaces the rules
 * for visibility, timing and package group.
 */
#include "offers/progressive/ZBLProgressiveIAPHandler.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/app/PrefabsFromFolder.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "core/persistence/PrefsSerializationManager.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/MXRDateTime.h"
#include "engine/base/Log.h"
#include "engine/json/JsonHelpers.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "engine/tween/Tween.h"
#include "events/framework/EventButtonLayout.h"
#include "events/framework/GameEventV2.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "offers/progressive/EventListItemContentProgressiveIAP.h"
#include "offers/progressive/ProgressiveIAPSpawner.h"
#include "offers/progressive/ZBLProgressiveIAPPopup.h"
#include "offers/progressive/ZBLProgressiveIAPProgressPopup.h"
#include "store/catalogue/PackagesManager.h"
#include "store/purchases/PurchaseModel.h"
#include "store/purchases/PurchaseProxy.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "ui/windows/JNXWindowQueueController.h"

namespace {

// A saved value as text, the way the document's fields are read back: strings
// as they are, everything else as its JSON text.
std::string TextOf(const engine::Json& value) { return value.is_string() ? value.get<std::string>() : engine::Dump(value); }

// Accepts 7 and "7" alike, since both become the same text. The whole text must be a number that
// fits an int: 7.5 stops at the point and fails. On failure out is left alone, so the caller's
// default stands.
bool ReadInt(const engine::Json& document, const char* key, int& out) {
    const engine::Json* value = engine::Find(document, key);
    if (!value) return false;
    const std::string text = TextOf(*value);
    int parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    out = parsed;
    return true;
}

// Takes a JSON boolean or its word in any letter case, such as "True". Other values, 1 and 0 among
// them, fail and leave out unchanged.
bool ReadBool(const engine::Json& document, const char* key, bool& out) {
    const engine::Json* value = engine::Find(document, key);
    if (!value) return false;
    std::string text = TextOf(*value);
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    if (text == "true") out = true;
    else if (text == "false") out = false;
    else return false;
    return true;
}

// Tries the value as a number first, then as a string that must be numeric to its last character.
// As with the other readers, out changes only on success.
bool ReadFloat(const engine::Json& document, const char* key, float& out) {
    const engine::Json* value = engine::Find(document, key);
    if (!value) return false;
    double number = 0;
    if (engine::AsDouble(*value, number)) {
        out = static_cast<float>(number);
        return true;
    }
    if (!value->is_string()) return false;
    const std::string text = value->get<std::string>();
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    out = static_cast<float>(number);
    return true;
}

float LastPurchasePrice() {
    const Player* player = App::Player();
    return player ? player->lastPurchasePrice : 0.0f;
}

}  // namespace

void ZBLProgressiveIAPHandler::ResetStatics() {
    Instance = nullptr;
    purchasePoint = TrackerPurchasePoints::Unknown;
}

void ZBLProgressiveIAPHandler::Register() {
    KVEventHandler::RegisterType<ZBLProgressiveIAPHandler>("ZBLProgressiveIAPHandler");
    KVEventHandler::RegisterType<KVProgressiveIAPHandler>("KVProgressiveIAPHandler");
    ProgressiveIAPSpawner::Register();
    ZBLProgressiveIAPPopup::Register();
    ZBLProgressiveIAPProgressPopup::Register();
    EventListItemContentProgressiveIAP::Register();
}

// A newer handler may have taken over Instance before this one is destroyed, so the pointer is
// cleared only if it still names this object. Once it is null, the spawner may add a record again.
ZBLProgressiveIAPHandler::~ZBLProgressiveIAPHandler() {
    if (Instance == this) Instance = nullptr;
}

// ---- tiers ----

std::vector<int> ZBLProgressiveIAPHandler::RequiredLevels() {
    GameEcon* econ = App::getGameEcon();
    return econ ? econ->progressiveIAP_required_levels : std::vector<int>{5, 15, 30};
}

// Running totals of the list: 5, 15 and 30 give 5, 20 and 50. These are the progress values at
// which the tiers are reached.
std::vector<int> ZBLProgressiveIAPHandler::TierSums() {
    std::vector<int> sums;
    int sum = 0;
    for (int required : RequiredLevels()) sums.push_back(sum += required);
    return sums;
}

int ZBLProgressiveIAPHandler::TotalRequiredLevels() {
    const std::vector<int> sums = TierSums();
    return sums.empty() ? 0 : sums.back();
}

// The tier is the number of totals already reached. With totals 5, 20 and 50, progress 4 is tier
// 0, 5 is tier 1, 19 is still tier 1 and 50 is tier 3.
int ZBLProgressiveIAPHandler::GetCurrentTier(int progress) const {
    const std::vector<int> sums = TierSums();
    return static_cast<int>(std::count_if(sums.begin(), sums.end(), [&](int s) { return s <= progress; }));
}

// Takes the levels of the tiers already reached off the progress. With 5, 15 and 30, progress 27
// leaves 27 - 5 - 15 = 7 levels inside the present step.
int ZBLProgressiveIAPHandler::GetCurrentTierProgress(int progress) const {
    const std::vector<int> required = RequiredLevels();
    const std::vector<int> sums = TierSums();
    int inside = progress;
    for (size_t i = 0; i < sums.size(); ++i)
        if (sums[i] <= progress) inside -= required[i];
    return inside;
}

int ZBLProgressiveIAPHandler::GetCurrentTierRequirement(int progress) const {
    const std::vector<int> required = RequiredLevels();
    if (required.empty()) return 0;
    // A tier's number is also the index of the step that follows it: progress 27 is tier 2, and
    // required[2] is 30. At the top tier no step follows, so the index is held at the last entry;
    // without the limit it would run past the list.
    const int index = std::min(GetCurrentTier(progress), static_cast<int>(required.size()) - 1);
    return required[index];
}

// ---- packages ----

std::shared_ptr<engine::Json> ZBLProgressiveIAPHandler::GetCurrentJsonDictionary(int tier) {
    // A negative tier is replaced before the zero test, so the default argument also ends in null
    // while the first tier is unreached. The tier then passes through the virtual
    // GetCurrentTierIAPIndex; here tier 2 gives "progressive_sale_2".
    if (tier < 0) tier = GetCurrentTier(playerProgress);
    if (tier == 0) return nullptr;
    return PackagesManager::GetPackageById(packagePrefix + std::to_string(GetCurrentTierIAPIndex(tier)));
}

PurchaseModel* ZBLProgressiveIAPHandler::GetCurrentPurchaseModel() {
    // The model is kept for as long as progress stays the same. The mark starts at -1, so progress
    // 0 is not mistaken for a model already built. The pointer belongs to currentModel, and a
    // later rebuild can invalidate it, so a caller that keeps the data needs a copy.
    if (lastCheckedPurcahseModel == playerProgress) return currentModel.get();
    std::shared_ptr<engine::Json> package = GetCurrentJsonDictionary();
    if (!package) return nullptr;
    currentModel = std::make_shared<PurchaseModel>(*package);
    lastCheckedPurcahseModel = playerProgress;
    return currentModel.get();
}

bool ZBLProgressiveIAPHandler::SupportsGems() {
    // Asks about tier 1 by number, so the answer is available before any tier is reached. What
    // counts is that the gems key is present, not its amount.
    std::shared_ptr<engine::Json> first = GetCurrentJsonDictionary(1);
    return first && engine::Find(*first, PackagesManager::GEMS) != nullptr;
}

int ZBLProgressiveIAPHandler::BonusPercent(int tier) {
    std::shared_ptr<engine::Json> package = GetCurrentJsonDictionary(tier);
    if (!package) return 0;
    // The small addition covers fractions that a float holds slightly low: 0.29 is stored as about
    // 0.28999999, which would floor to 28 without it and gives 29 with it.
    const double bonus = engine::GetDouble(*package, kBonusKey, 0.0);
    // The stored fraction is a float: 0.3 is 0.30000001, which floors to 30.
    return static_cast<int>(std::floor(100.0 * static_cast<float>(bonus) + 1e-4));
}

// ---- the saved document ----

bool ZBLProgressiveIAPHandler::NeedsNewData() const {
    // A new document is due when there is none, when it does not parse to a filled object, or when
    // its id is missing or belongs to another record. Ids are compared as text, so 12 and "12"
    // match; without a record the id is 0.
    if (!CPlayerPrefs::HasKey(kEventId)) return true;
    bool ok = true;
    const engine::Json saved = engine::ParseJson(CPlayerPrefs::GetString(kEventId), &ok);
    if (!ok || !saved.is_object() || saved.empty()) return true;
    const engine::Json* id = engine::Find(saved, "id");
    if (!id) return true;
    return TextOf(*id) != std::to_string(myEvent ? myEvent->id : 0);
}

// Writes the fresh document to the prefs but leaves playerProgress and purchased alone. Init calls
// LoadData straight afterwards to bring them into line.
void ZBLProgressiveIAPHandler::WriteNewData() {
    engine::Json document = engine::Json::object();
    document["id"] = myEvent ? myEvent->id : 0;
    document["playerProgress"] = 0;
    document["purchased"] = false;
    AddNewSaveFields(document);
    CPlayerPrefs::SetString(kEventId, engine::Dump(document));
    CPlayerPrefs::Save();
}

void ZBLProgressiveIAPHandler::LoadData() {
    bool ok = true;
    engine::Json saved = engine::ParseJson(CPlayerPrefs::GetString(kEventId), &ok);
    // The whole document is kept, not just the fields read below, so SaveData writes back the id
    // and any other key. Losing the id would make NeedsNewData ask for a fresh document at the
    // next Init.
    myEventData = ok && saved.is_object() ? std::move(saved) : engine::Json::object();
    ReadInt(myEventData, "playerProgress", playerProgress);
    ReadBool(myEventData, "purchased", purchased);
    LoadSaveFields(myEventData);
}

void ZBLProgressiveIAPHandler::SaveData() {
    myEventData["playerProgress"] = playerProgress;
    myEventData["purchased"] = purchased;
    // Runs after the two shared fields are set and before the document is written, so whatever a
    // derived class changes goes into the same save.
    RefreshSaveFields(myEventData);
    CPlayerPrefs::SetString(kEventId, engine::Dump(myEventData));
    CPlayerPrefs::Save();
}

void ZBLProgressiveIAPHandler::Init(const Record& record) {
    // The record comes first because NeedsNewData and WriteNewData read its id. LoadData comes
    // last so that it sees a document that was just written.
    myEvent = record;
    Instance = this;
    if (NeedsNewData()) WriteNewData();
    LoadData();
}

// ---- status ----

bool ZBLProgressiveIAPHandler::LevelGateMet() {
    GameEcon* econ = App::getGameEcon();
    const int gate = econ ? econ->progressiveIAP_unlock_level : -1;
    return GameEcon::IsEnabledAndLevelMet(MetaGameBehavior::Current().PlayerLevel(), gate);
}

bool ZBLProgressiveIAPHandler::IsEventHidden() {
    if (!LevelGateMet()) return true;
    // Tier 0 has no package, so this form stays hidden until the first tier is reached, at 5
    // quizzes with the fallback list. Quizzes are still counted meanwhile, as OnCategoryComplete
    // does not ask whether the event is hidden.
    if (!GetCurrentJsonDictionary()) return true;
    if (purchased) return true;
    return GetTimeLeft().TotalSeconds() <= 0;
}

// ---- progress ----

void ZBLProgressiveIAPHandler::OnCategoryComplete() {
    ++playerProgress;
    SaveData();
    GetCurrentPurchaseModel();
}

void ZBLProgressiveIAPHandler::OnLevelCompleteRewardAnimFinished() {
    if (IsEventHidden() || EventCompleted()) return;
    // Progress equal to the total still gets its window, as that is the step that reaches the top
    // tier. With a total of 50, progress 50 shows it and 51 does not.
    if (playerProgress > TotalRequiredLevels() || playerProgress == 0) return;
    ZBLMainController* trivia = ZBLMainController::Instance();
    if (!trivia || !trivia->currentGame || !trivia->currentGame->SuccessfullyCompleted()) return;
    if (auto* window = MetaGameBehavior::Current().ShowUGUIFlyOut<ZBLProgressiveIAPProgressPopup>(false))
        window->Init();
}

// ---- windows ----

void ZBLProgressiveIAPHandler::ShowOfferFromButton() {
    MetaGameBehavior::Current().ShowUGUIMonolith(kPopupWindow, false);
}

void ZBLProgressiveIAPHandler::OnMainMenuButtonPressed(bool /*connected*/) { ShowOfferFromButton(); }

void ZBLProgressiveIAPHandler::OnGameButtonPressed(bool /*connected*/) { ShowOfferFromButton(); }

void ZBLProgressiveIAPHandler::ShowSalePopup() { MetaGameBehavior::Current().ShowUGUIFlyOut(kPopupWindow, false); }

// ---- buying ----

void ZBLProgressiveIAPHandler::TryPurchase() {
    // The purchase point is handed over before the purchase starts. If Purchase returns true, the
    // callback is left for OnPurchaseCompleted or OnPurchaseFailure; otherwise it is told of the
    // failure before this method returns.
    PurchaseProxy::SetCurrentPurchasePoint(purchasePoint);
    PurchaseModel* model = GetCurrentPurchaseModel();
    if (!model) engine::Log::Warning("Progressive sale: no package to buy at tier 0");
    if (model && PurchaseProxy::Purchase(*model)) return;
    if (OnPurchaseAttemptResult) OnPurchaseAttemptResult(false);
}

void ZBLProgressiveIAPHandler::OnPurchaseCompleted(const PurchaseModel& purchase) {
    // Saves on any purchase, even one that is not from this sale, because the derived form's
    // refresh may take up a new last purchase price while at tier 0. The id test below then
    // filters out purchases of other packages.
    SaveData();
    if (purchase.InternalId().find(kPackageFragment) == std::string::npos) return;
    // The window is told while purchased is still false. The flag is set afterwards, and the
    // second SaveData is what stores it, since the first wrote the old value.
    if (OnPurchaseAttemptResult) OnPurchaseAttemptResult(true);
    UpdateProgress(nullptr);
    purchased = true;
    SaveData();
}

void ZBLProgressiveIAPHandler::OnPurchaseFailure(const PurchaseModel& purchase) {
    if (purchase.InternalId().find(kPackageFragment) == std::string::npos) return;
    if (OnPurchaseAttemptResult) OnPurchaseAttemptResult(false);
}

void ZBLProgressiveIAPHandler::UpdateProgress(const std::shared_ptr<engine::Json>& data) {
    // Stamps the server's time and saves the player prefs before the base class does its own
    // update. OnPurchaseCompleted calls this with null data.
    engine::PlayerPrefs::SetInt(kProgressTimestampKey, ServerHandler::UnixServerTime());
    PrefsSerializationManager::SavePlayerPrefs();
    KVEventHandler::UpdateProgress(data);
}

// ---- texts ----

std::string ZBLProgressiveIAPHandler::GetEventDisplayName() {
    return Localization::Localize("get_more_sale_upper", "\"GET MORE\" SALE");
}

std::string ZBLProgressiveIAPHandler::GetMainMenuButtonText() {
    // Without a package (tier 0, when the event is hidden anyway) the name alone.
    if (!GetCurrentJsonDictionary()) return GetEventDisplayName();
    // Puts the event's name on one line and the bonus on the next: a stored bonus of 0.3 gives
    // "30% FREE!" with the fallback text.
    return engine::Format("{0}{1}{2}", GetEventDisplayName(), "\n",
                          engine::Format(Localization::Localize("#_pct_free_upper_exc", "{0}% FREE!"),
                                         BonusPercent(GetCurrentTier(playerProgress))));
}

std::string ZBLProgressiveIAPHandler::GetGameButtonText() { return GetMainMenuButtonText(); }

std::string ZBLProgressiveIAPHandler::EventContentItemButtonText() {
    return Localization::Localize("view_sale_upper", "VIEW SALE");
}

void ZBLProgressiveIAPHandler::LoadEventListItemContent(PrefabsFromFolder& loader) {
    // The row reads the current handler itself: no set-up follows.
    loader.LoadStrictlyTypeNamedPrefab<EventListItemContentProgressiveIAP>();
}

// ===========================================================================
// The guess-the-answers title's form.

void KVProgressiveIAPHandler::AddNewSaveFields(engine::Json& document) {
    playerHighestPurchase = LastPurchasePrice();
    document[kHighestPurchaseKey] = engine::FloatToJson(playerHighestPurchase);
}

void KVProgressiveIAPHandler::LoadSaveFields(const engine::Json& document) {
    ReadFloat(document, kHighestPurchaseKey, playerHighestPurchase);
}

// Called from every SaveData. Once a tier is reached the price is frozen, so the package group
// cannot change between the offer being shown and being bought.
void KVProgressiveIAPHandler::RefreshSaveFields(engine::Json& document) {
    // The group follows the purchases made before the first tier is reached.
    if (GetCurrentTier(playerProgress) != 0) return;
    playerHighestPurchase = LastPurchasePrice();
    document[kHighestPurchaseKey] = engine::FloatToJson(playerHighestPurchase);
}

// Both limits matter to the cent: 5.99 is still group 1, 6.00 is group 2, and 49.99 is already
// group 3. A player without a purchase has price 0 and falls in group 1.
int KVProgressiveIAPHandler::GetOfferGroupIndex(float price) {
    if (price <= 5.99f) return 1;
    if (price < 49.99f) return 2;
    return 3;
}

// Packages are numbered three to a group: tier 2 in group 1 is 2, in group 2 it is 2 + 3 = 5, and
// in group 3 it is 8. The tier list must not outgrow three, since tier 4 of group 1 would share
// its number with tier 1 of group 2.
int KVProgressiveIAPHandler::GetCurrentTierIAPIndex(int tier) {
    return tier + 3 * (GetOfferGroupIndex(playerHighestPurchase) - 1);
}

engine::DateTime KVProgressiveIAPHandler::SaleStartTime() {
    // MinValue means that no start is known, and the prefs are looked at again on each call until
    // one is read. OnLevelComplete sets the member and the pref together, so the cached value
    // stays in step with the stored one.
    if (saleStartTime == engine::DateTime::MinValue && engine::PlayerPrefs::HasKey(kSaleStartKey)) {
        const std::string text = engine::PlayerPrefs::GetString(kSaleStartKey);
        // Written in the invariant form; read the same way so no device culture
        // swaps its day and month.
        engine::DateTime read = MXRDateTime::ParseInvariant(text, engine::DateTime::MinValue);
        if (read == engine::DateTime::MinValue) read = MXRDateTime::Parse(text, engine::DateTime::MinValue);
        saleStartTime = read;
    }
    return saleStartTime;
}

double KVProgressiveIAPHandler::DaysSinceSaleStart() {
    return (DateTimeCheat::Now() - SaleStartTime()).TotalDays();
}

bool KVProgressiveIAPHandler::ReadyToReset() {
    if (SaleStartTime() == engine::DateTime::MinValue) return true;
    GameEcon* econ = App::getGameEcon();
    const double show = econ ? econ->progressiveIAP_timer_days : 3;
    const double gap = econ ? econ->progressiveIAP_delay_days : 14;
    const double days = DaysSinceSaleStart();
    // Both spans run from the window's start, not from the purchase. With 3 days of sale and 14 of
    // rest, an unsold window can be replaced from day 17, and a sold one from day 14, whether it
    // was bought on day 1 or day 3.
    return purchased ? days >= gap : days >= show + gap;
}

bool KVProgressiveIAPHandler::IsEventHidden() {
    if (!LevelGateMet()) return true;
    GameEcon* econ = App::getGameEcon();
    const double show = econ ? econ->progressiveIAP_timer_days : 3;
    const double gap = econ ? econ->progressiveIAP_delay_days : 14;
    const double days = DaysSinceSaleStart();
    const bool resting = purchased ? days > gap : (show < days && days < show + gap);
    // A sold or resting sale stays hidden until a new window may start. With the fallback 3 and 14
    // days and no purchase, day 10 is hidden.
    if ((purchased || resting) && !ReadyToReset()) return true;
    // One won level is enough to show the offer although tier 0 has no package; the offer window
    // then shows the first tier as a preview.
    return !GetCurrentJsonDictionary() && playerProgress < 1;
}

engine::TimeSpan KVProgressiveIAPHandler::GetTimeLeft() {
    GameEcon* econ = App::getGameEcon();
    const int show = econ ? econ->progressiveIAP_timer_days : 3;
    const engine::TimeSpan left = SaleStartTime().AddDays(show) - DateTimeCheat::Now();
    // Never goes below zero. With no known start the end lies far in the past, so the result is
    // zero as well.
    return left.TotalSeconds() < 0 ? engine::TimeSpan() : left;
}

void KVProgressiveIAPHandler::OnLevelComplete(int levelsProgressed) {
    playerProgress += levelsProgressed;
    // The level is added before this test, so the one that opens a new window is wiped with the
    // old progress: 12 plus 1 becomes 0, not 1. A lost level can open a window too, since this
    // runs before the return for levelsProgressed.
    if (ReadyToReset()) {
        purchased = false;
        playerProgress = 0;
        saleStartTime = DateTimeCheat::Now();
        engine::PlayerPrefs::SetString(kSaleStartKey, MXRDateTime::SerializeInvariant(saleStartTime));
        PrefsSerializationManager::SavePlayerPrefs();
    }
    // Must follow the reset: with progress back at 0 the refresh takes the latest purchase price,
    // which chooses the new window's package group.
    SaveData();
    GetCurrentPurchaseModel();
    // A lost level counts nothing, so there is no step to show.
    if (levelsProgressed <= 0) return;
    if (IsEventHidden() || EventCompleted()) return;
    if (playerProgress > TotalRequiredLevels() || playerProgress == 0) return;
    // Each counted level takes a new number, and a delayed call opens the window only if its
    // number is still the latest. Two levels within the 1.6 seconds therefore give one window.
    const int call = ++progressWindowCall_;
    engine::Tweens::DelayedCall(
        kProgressWindowDelay,
        [self = this, call] {
            // The handler may have gone with its event meanwhile.
            if (Instance != self) return;
            auto* kv = static_cast<KVProgressiveIAPHandler*>(self);
            if (kv->progressWindowCall_ == call) kv->OpenProgressWindow();
        },
        true);
}

void KVProgressiveIAPHandler::OpenProgressWindow() {
    if (auto* window = MetaGameBehavior::Current().ShowUGUIMonolith<ZBLProgressiveIAPProgressPopup>(false))
        window->Init();
}

bool KVProgressiveIAPHandler::ShowEventUI(int layoutType, int /*context*/) {
    // The progress layout is refused whatever the sale's state; other layouts follow
    // IsEventHidden.
    if (layoutType == static_cast<int>(EventButtonLayoutType::EventProgress)) return false;
    return !IsEventHidden();
}

void KVProgressiveIAPHandler::OnMainMenuButtonPressed(bool /*connected*/) {
    JNXWindowQueueController* queues = JNXWindowQueueController::Instance();
    // With a window already showing in the main queue the offer opens as a fly-out, otherwise as a
    // monolith. A missing queue controller counts as nothing showing.
    const bool windowShowing = queues && queues->CurrentWindowForQueue(JNXWindowQueueController::kMainQueue) != nullptr;
    if (windowShowing)
        MetaGameBehavior::Current().ShowUGUIFlyOut(kPopupWindow, false);
    else
        MetaGameBehavior::Current().ShowUGUIMonolith(kPopupWindow, false);
}

void KVProgressiveIAPHandler::ShowSalePopup() { MetaGameBehavior::Current().ShowUGUIMonolith(kPopupWindow, true); }

std::string KVProgressiveIAPHandler::GetEventDisplayName() {
    return Localization::Localize("play_more_get_more_upper", "PLAY MORE GET MORE");
}

std::string KVProgressiveIAPHandler::EventContentItemButtonText() { return GetEventDisplayName(); }

std::string KVProgressiveIAPHandler::GetMainMenuButtonText() { return Localization::Localize("sale_upper", "SALE"); }

std::string KVProgressiveIAPHandler::GetGameButtonText() { return GetMainMenuButtonText(); }
