/*
 * Runs a timed event in which the player completes a set number of levels for a reward.
 * RefreshWeekendInfo takes in the record and InitWildWeekend spreads it out: progress and the
 * collected flag live in the player's properties, the level goal and the award in the preferences,
 * and the parsed economy in memory. The texts, the slider and the popup read from those stores. A
 * server timestamp saved beside the progress tells a refresh of the same event from a new event.
 */
#include "events/framework/WildWeekendHandler.h"

#include <algorithm>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/app/PrefabsFromFolder.h"
#include "core/persistence/Player.h"
#include "core/persistence/PlayerProperties.h"
#include "core/persistence/PrefsSerializationManager.h"
#include "core/util/DateTimeCheat.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "events/framework/EventButtonLayout.h"
#include "events/framework/EventListItemContent.h"
#include "events/framework/GameEventV2.h"
#include "events/framework/GameEventsManager.h"
#include "events/framework/LenientJson.h"
#include "events/framework/WildWeekendPopup.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "services/AmplitudePluginHelper.h"
#include "ui/windows/JNXWindowQueueController.h"

namespace {

// Null while there is no player. Readers then report no progress and nothing collected, and
// writers skip the save.
PlayerProperties* Bag() {
    ::Player* player = App::Player();
    return player ? &player->Properties() : nullptr;
}

void SaveBag() {
    if (PlayerProperties* bag = Bag()) bag->Save(true);
}

// A positive integer of the economy, or 0.
int Positive(const engine::Json* table, const char* key) {
    if (!table || !table->is_object()) return 0;
    const engine::Json* value = engine::Find(*table, key);
    int out = 0;
    // ReadInt also accepts text, so "25" reads as 25, while "2.5", 0 and -3 all give 0.
    if (!value || !events_json::ReadInt(*value, out)) return 0;
    return out > 0 ? out : 0;
}

}  // namespace

WildWeekendHandler::~WildWeekendHandler() {
    // Another handler may have become Instance since, and its entry must stay.
    if (Instance == this) Instance = nullptr;
}

void WildWeekendHandler::Init(const Record& record) { RefreshWeekendInfo(record); }

void WildWeekendHandler::RefreshWeekendInfo(const Record& record) {
    // A null record is stored too, which makes IsAvailable false; the economy and the saved
    // progress stay as they were.
    myEvent = record;
    if (!record) return;
    if (record->type != kEventType) {
        engine::Log::Error("Attempting to update WildWeekendHandler with non-matching event type: " +
                           engine::Dump(record->Serialize()));
        return;
    }
    Instance = this;
    PlayerProperties* bag = Bag();
    // With 100 saved, a record stamped 100 keeps the progress and one stamped 200 clears it.
    // Without a player the clearing reaches just the preferences.
    const bool clear = !bag || record->serverTimestamp != bag->WWWServerTimestamp;
    InitWildWeekend(record->eventDataJson, clear);
}

void WildWeekendHandler::InitWildWeekend(const std::string& json, bool clearProgress) {
    bool ok = false;
    // Empty text is read as an empty object. Like unreadable text, it leaves no economy, and the
    // defaults below apply.
    engine::Json data = engine::ParseJson(json.empty() ? std::string("{}") : json, &ok);
    const engine::Json* economy = ok && data.is_object() ? engine::Find(data, "economy") : nullptr;
    // Copied because the parsed data ends with this call, while the reward getters need the
    // economy later.
    economy_ = economy && economy->is_object() ? std::make_shared<engine::Json>(*economy) : nullptr;
    if (clearProgress) {
        if (PlayerProperties* bag = Bag()) {
            // Saved together with the reset, so the next refresh with this record finds a match.
            // Otherwise each refresh would wipe the progress.
            bag->WWWServerTimestamp = myEvent ? myEvent->serverTimestamp : 0;
            bag->WWWEventProgress = 0;
            bag->SetWWWEventCollected(false);
            bag->Save(true);
        }
        engine::PlayerPrefs::SetInt(kSeenKey, 0);
        engine::PlayerPrefs::SetInt(kLastProgressKey, 0);
    }
    const int levels = Positive(economy_.get(), "levels");
    const int award = Positive(economy_.get(), "award");
    // Written on each refresh, not just after a clear, so a changed goal takes effect in a running
    // event. A missing, zero or negative value falls back to the default.
    engine::PlayerPrefs::SetInt(kLevelsKey, levels > 0 ? levels : econ_default_levels);
    engine::PlayerPrefs::SetInt(kAwardKey, award > 0 ? award : econ_default_award);
    PrefsSerializationManager::SavePlayerPrefs();
}

// ---- state ----

bool WildWeekendHandler::IsAvailable() {
    // Collecting the reward ends availability before the time is up, so CheckComplete also turns
    // false and GainLevelComplete stops counting.
    return myEvent && !HasCollected() && myEvent->timeEnd > DateTimeCheat::UtcNow();
}

// Progress is not capped at the goal, hence the comparison by >=: 12 of 10 still counts as
// complete.
bool WildWeekendHandler::CheckComplete() { return IsAvailable() && GetLevelsComplete() >= GetLevelsTotal(); }

int WildWeekendHandler::GetLevelsComplete() const {
    const PlayerProperties* bag = Bag();
    return bag ? std::max(bag->WWWEventProgress, 0) : 0;
}

// Gives -1 while no goal has been stored, so callers that divide by it must check first.
int WildWeekendHandler::GetLevelsTotal() const { return engine::PlayerPrefs::GetInt(kLevelsKey, -1); }

bool WildWeekendHandler::HasCollected() const {
    const PlayerProperties* bag = Bag();
    return bag && bag->WWWEventCollected();
}

void WildWeekendHandler::GainLevelComplete(int levels) {
    if (!IsAvailable()) return;
    // The lower bound covers a negative gain: 2 levels done and a gain of -5 give 0.
    if (PlayerProperties* bag = Bag()) bag->WWWEventProgress = std::max(GetLevelsComplete() + levels, 0);
    UpdateProgress(nullptr);
    SaveBag();
}

void WildWeekendHandler::SetHasSeenFirstTime() {
    // Both -1 (not written yet) and 0 (reset for a new event) count as not seen.
    if (engine::PlayerPrefs::GetInt(kSeenKey, -1) == 1) return;
    engine::PlayerPrefs::SetInt(kSeenKey, 1);
    PrefsSerializationManager::SavePlayerPrefs();
}

void WildWeekendHandler::SetSavedCollected(bool collected) {
    if (PlayerProperties* bag = Bag()) {
        bag->SetWWWEventCollected(collected);
        bag->Save(true);
    }
}

GameEventRewardType WildWeekendHandler::getRewardType() const {
    const engine::Json* v2 = economy_ ? engine::Find(*economy_, "rew_v2") : nullptr;
    if (!v2 || !v2->is_object()) return GameEventRewardType::Coins;
    // The order decides when several rewards are present: coins, then spins, then the wheel. With
    // coins 0 and bonus_spin 2 the result is BonusSlots; with none positive it is Coins.
    if (Positive(v2, "coins") > 0) return GameEventRewardType::Coins;
    if (Positive(v2, "bonus_spin") > 0) return GameEventRewardType::BonusSlots;
    if (Positive(v2, "bonus_wheel") > 0) return GameEventRewardType::BonusWheel;
    return GameEventRewardType::Coins;
}

int WildWeekendHandler::getRewardValue() const {
    // The value covers coins only, so a 0 must be read together with getRewardType.
    if (getRewardType() != GameEventRewardType::Coins) return 0;
    const engine::Json* v2 = economy_ ? engine::Find(*economy_, "rew_v2") : nullptr;
    const int coins = Positive(v2, "coins");
    // Also reached when "rew_v2" is missing, since Positive gives 0 for a null table; the award
    // stored by InitWildWeekend is then used.
    return coins > 0 ? coins : engine::PlayerPrefs::GetInt(kAwardKey, econ_default_award);
}

std::string WildWeekendHandler::GetEventRemainingTime() const {
    engine::TimeSpan left = myEvent ? myEvent->timeEnd - DateTimeCheat::UtcNow() : engine::TimeSpan::Zero;
    // An event past its end shows zeros, not negative parts. A remainder of 93784 seconds shows as
    // "1d 02h 03m 04s".
    if (left < engine::TimeSpan::Zero) left = engine::TimeSpan::Zero;
    return engine::Format("{0:0}d {1:00}h {2:00}m {3:00}s", left.Days(), left.Hours(), left.Minutes(), left.Seconds());
}

// ---- hooks ----

bool WildWeekendHandler::OnGameSceneBegan() {
    // The seen flag is only read here, so the popup comes back at later scene starts until
    // SetHasSeenFirstTime has run.
    if (engine::PlayerPrefs::GetInt(kSeenKey, -1) == 1 || !IsAvailable()) return false;
    SetupAndShowPopup();
    return true;
}

void WildWeekendHandler::OnMainMenuButtonPressed(bool /*connected*/) {
    AmplitudePluginHelper::lastFeatureAccessPoint = AmplitudePluginHelper::FeatureAccessPoints::www_lobby_event_button;
    SetupAndShowPopup();
}

void WildWeekendHandler::OnGameButtonPressed(bool /*connected*/) {
    AmplitudePluginHelper::lastFeatureAccessPoint =
        AmplitudePluginHelper::FeatureAccessPoints::www_gameplay_event_button;
    SetupAndShowPopup();
}

int WildWeekendHandler::LastProgressTimestamp() { return engine::PlayerPrefs::GetInt(kLastProgressKey, 0); }

void WildWeekendHandler::UpdateProgress(const std::shared_ptr<engine::Json>& /*data*/) {
    // The data argument is ignored, as progress is kept in the player's properties. The time is
    // stamped before the base call, so anything that call triggers reads the new one.
    engine::PlayerPrefs::SetInt(kLastProgressKey,
                                static_cast<int>(GameEventsManager::CurrentServerTime().ToUnixTimeSeconds()));
    KVEventHandler::UpdateProgress(nullptr);
}

// Tests timeExpire, whereas IsAvailable tests timeEnd: an event can be closed to progress without
// counting as ended here.
bool WildWeekendHandler::IsEventEndedOffline() { return myEvent && myEvent->timeExpire < DateTimeCheat::UtcNow(); }

std::string WildWeekendHandler::GetMainMenuButtonText() {
    // Tested first, so a finished event shows the reward text instead of a count such as "10/10".
    if (CheckComplete()) return Localization::Localize("reward_upper", "REWARD");
    if (GetLevelsComplete() == 0) return Localization::Localize("wild_words_upper", "WILD WORDS");
    return std::to_string(GetLevelsComplete()) + "/" + std::to_string(GetLevelsTotal());
}

std::string WildWeekendHandler::GetGameButtonText() {
    return std::to_string(GetLevelsComplete()) + "/" + std::to_string(GetLevelsTotal());
}

std::string WildWeekendHandler::GetEventDisplayName() {
    return Localization::Localize("wild_word_event_upper", "WILD WORD EVENT");
}

void WildWeekendHandler::LoadEventListItemContent(PrefabsFromFolder& loader) {
    auto* content = loader.LoadStrictlyTypeNamedPrefab<EventListItemContentWWW>();
    if (!content) return;
    const int done = GetLevelsComplete(), total = GetLevelsTotal();
    content->SetupSlider(std::to_string(done) + "/" + std::to_string(total) + " LEVELS",
                         total > 0 ? static_cast<float>(done) / static_cast<float>(total) : 0.f);
}

bool WildWeekendHandler::ShowEventUI(int layoutType, int /*context*/) {
    // The progress layout is refused in any state. Other layouts show the event until the reward
    // is collected, with no check of the time.
    if (layoutType == static_cast<int>(EventButtonLayoutType::EventProgress)) return false;
    return !HasCollected();
}

void WildWeekendHandler::SetupAndShowPopup() {
    JNXWindowQueueController* queues = JNXWindowQueueController::Instance();
    // With a window already open in the main queue the popup comes as a fly-out, otherwise as a
    // monolith.
    const bool busy = queues && queues->CurrentWindowForQueue("queue_main") != nullptr;
    MetaGameBehavior& meta = MetaGameBehavior::Current();
    WildWeekendPopup* popup = busy ? meta.ShowUGUIFlyOut<WildWeekendPopup>(false) : meta.ShowUGUIMonolith<WildWeekendPopup>(false);
    if (!popup || !myEvent) return;
    popup->Setup(GetLevelsComplete(), GetLevelsTotal(), HasCollected(), getRewardType(), myEvent->timeEnd,
                 [self = this] {
                     if (Instance == self) self->HandleCollectAction();
                 },
                 [self = this] {
                     if (Instance == self) self->HandleAdvertisedSeen();
                 },
                 this);
}
