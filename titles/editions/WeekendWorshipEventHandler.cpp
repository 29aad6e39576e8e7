/*
 * Runs an event in which the player gains a number of levels and then collects gems. Init reads
 * the server's settings and payment flag, then takes up the record kept in the player prefs if it
 * belongs to this event, or starts a new one. Progress is not counted up anywhere: it is the
 * player's level less the start level in that record. Collecting marks the record, pays and
 * reports to the server, and a later Init repeats the report while the server's flag is still
 * unset.
 */
#include "titles/editions/WeekendWorshipEventHandler.h"

#include <algorithm>
#include <cstdint>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "events/framework/GameEventV2.h"
#include "events/framework/GameEventsManager.h"
#include "events/framework/LenientJson.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "titles/editions/WeekendWorshipEventPopup.h"

namespace {

int PlayerLevel() { return App::Player() ? App::Player()->level() : 0; }

// The record's "id" as text: a number as its digits, a text as it stands.
std::string IdText(const engine::Json& id) {
    // An id stored as the text "12" and one stored as the number 12 both match event 12.
    if (id.is_string()) return id.get<std::string>();
    if (id.is_number_integer()) return std::to_string(id.get<long long>());
    return engine::Dump(id);
}

// The fallback covers both a missing key and a value ReadInt does not accept.
int ReadIntOr(const engine::Json& table, const char* key, int fallback) {
    const engine::Json* value = engine::Find(table, key);
    int out = 0;
    return value && events_json::ReadInt(*value, out) ? out : fallback;
}

}  // namespace

void WeekendWorshipEventHandler::ResetStatics() {
    Instance = nullptr;
    resentForEvent = 0;
}

WeekendWorshipEventHandler::~WeekendWorshipEventHandler() {
    // A later handler may already have put itself in Instance; only the current one may clear it.
    if (Instance == this) Instance = nullptr;
}

// ---- start-up and records ----

void WeekendWorshipEventHandler::Init(const Record& record) {
    KVEventHandler::Init(record);
    // Must come before the record is chosen: the rewarded flag picks the branch below, and
    // unlockLevel goes into a new record's start level.
    ReadEventData(record ? record->eventData : nullptr);
    Instance = this;
    const std::string eventId = std::to_string(record ? record->id : 0);
    bool ok = false;
    // With no stored record ok stays false, so id is null and a new record is made.
    const engine::Json stored = CPlayerPrefs::HasKey(kRecordKey)
                                    ? engine::ParseJson(CPlayerPrefs::GetString(kRecordKey, ""), &ok)
                                    : engine::Json();
    const engine::Json* id = ok && stored.is_object() ? engine::Find(stored, "id") : nullptr;
    if (id && IdText(*id) == eventId) {
        LoadPersistantData();
    } else if (rewarded && id) {
        // A finished event still listed beside a newer one: the record is the
        // newer one's, and taking it would restart that count at every refresh.
        myEventData = std::make_shared<engine::Json>(engine::Json::object());
    } else {
        GenerateNewData();
    }
    // Paid here but not confirmed by the server: report it again, once a run.
    if (isCollectedHere() && !rewarded && record && resentForEvent != record->id) {
        // Set before sending, so another Init for the same event in this run does not report
        // again.
        resentForEvent = record->id;
        SendRewarded();
    }
}

void WeekendWorshipEventHandler::ReadEventData(const std::shared_ptr<engine::Json>& data) {
    if (!data || !data->is_object()) return;
    if (const engine::Json* economy = engine::Find(*data, "economy"); economy && economy->is_object()) {
        // Inside an economy a missing key falls back to its default; with no economy at all the
        // three values stay as they were.
        unlockLevel = ReadIntOr(*economy, "ul", kDefaultUnlockLevel);
        reward = ReadIntOr(*economy, "g_rew", kDefaultReward);
        levelsNeeded = ReadIntOr(*economy, "lvls", kDefaultLevels);
    }
    // Read with or without an economy: it is the server's memory of the payment.
    if (const engine::Json* progress = engine::Find(*data, "progress"); progress && progress->is_object())
        if (const engine::Json* flag = engine::Find(*progress, "rewarded")) {
            bool value = false;
            if (events_json::ReadBool(*flag, value)) rewarded = value;
        }
}

void WeekendWorshipEventHandler::OnDataUpdated(const Record& record) {
    // The controller hands every record of the type to its one handler: only
    // this event's own record is taken.
    if (!record || record->type != kEventType || (myEvent && record->id != myEvent->id)) return;
    myEvent = record;
    // The reply to the report carries the server's flag; only the flag is taken,
    // so the count keeps its start level.
    const bool before = rewarded;
    ReadEventData(record->eventData);
    // ReadEventData may have set the flag to false from this record; once true it stays true for
    // this handler.
    rewarded = rewarded || before;
}

void WeekendWorshipEventHandler::GenerateNewData() {
    engine::Json record = engine::Json::object();
    record["id"] = myEvent ? myEvent->id : 0;
    // Levels below the unlock level do not count. A level 3 player with unlockLevel 10 starts at
    // 10, so progress is -7 and reaches 1 at level 11.
    record["prog"] = std::max(PlayerLevel(), unlockLevel);
    record["rew"] = false;
    CPlayerPrefs::SetString(kRecordKey, engine::Dump(record));
    CPlayerPrefs::Save();
    // Reads the new record back, so myEventData and startLevel are set the same way as for a
    // stored one.
    LoadPersistantData();
}

void WeekendWorshipEventHandler::LoadPersistantData() {
    bool ok = false;
    engine::Json stored = engine::ParseJson(CPlayerPrefs::GetString(kRecordKey, "{}"), &ok);
    if (!ok || !stored.is_object()) stored = engine::Json::object();
    myEventData = std::make_shared<engine::Json>(std::move(stored));
    if (const engine::Json* prog = engine::Find(*myEventData, "prog")) {
        int value = 0;
        // Without a readable "prog" the start level keeps its earlier value.
        if (events_json::ReadInt(*prog, value)) startLevel = value;
    }
}

void WeekendWorshipEventHandler::SaveData() {
    if (!myEventData || !myEventData->is_object()) myEventData = std::make_shared<engine::Json>(engine::Json::object());
    engine::Json& record = *myEventData;
    if (!record.contains("id")) record["id"] = myEvent ? myEvent->id : 0;
    // The start level is written over on every save, while an "id" or "rew" already in the record
    // is kept.
    record["prog"] = startLevel;
    if (!record.contains("rew")) record["rew"] = false;
    CPlayerPrefs::SetString(kRecordKey, engine::Dump(record));
    CPlayerPrefs::Save();
}

// Tells only of the mark in the local record; the server's flag is held apart in rewarded, and
// Init compares the two.
bool WeekendWorshipEventHandler::isCollectedHere() const {
    if (!myEventData || !myEventData->is_object()) return false;
    const engine::Json* rew = engine::Find(*myEventData, "rew");
    bool value = false;
    return rew && events_json::ReadBool(*rew, value) && value;
}

// ---- rules ----

bool WeekendWorshipEventHandler::IsEventValid() {
    const std::string language = MetaGameBehavior::Current().GetCurrentLanguage();
    const bool spoken = language == "en" || language == "es" || language == "pt";
    return spoken && PlayerLevel() >= unlockLevel && !Collected();
}

int WeekendWorshipEventHandler::progress() const {
    // Subtracted in 64 bits, since an extreme start level would overflow an int, then clamped back
    // into range.
    const std::int64_t gained = static_cast<std::int64_t>(PlayerLevel()) - startLevel;
    return static_cast<int>(std::clamp<std::int64_t>(gained, INT32_MIN, INT32_MAX));
}

bool WeekendWorshipEventHandler::IsRewardReadyToCollect() {
    if (startLevel == kUnset || Collected()) return false;
    // With startLevel 20 and levelsNeeded 5 the reward is ready from level 25 on.
    return static_cast<std::int64_t>(PlayerLevel()) >= static_cast<std::int64_t>(startLevel) + levelsNeeded;
}

// Caps the count at the goal: 7 gained of 5 reads "5/5". Negative counts are not raised to zero
// here, so callers deal with them first.
std::string WeekendWorshipEventHandler::CountText(int gained) const {
    return std::to_string(std::min(levelsNeeded, gained)) + "/" + std::to_string(levelsNeeded);
}

std::string WeekendWorshipEventHandler::ButtonCaption() {
    if (IsRewardReadyToCollect()) return Localization::Localize("reward_upper", "REWARD");
    const int gained = progress();
    // Nothing gained yet, or still below the start level: the event's name stands in for a count.
    if (gained <= 0) return GetEventDisplayName();
    return CountText(gained);
}

std::string WeekendWorshipEventHandler::GetEventDisplayName() {
    return Localization::Localize("weekend_worship_upper", "WEEKEND WORSHIP");
}

// Still true on the level that reaches the goal: with 5 needed, 5 gained animates and 6 does not.
bool WeekendWorshipEventHandler::HasLevelCompleteAnimation() { return levelsNeeded >= progress(); }

std::string WeekendWorshipEventHandler::GetPreAnimationLevelCompleteButtonText() {
    // The count before this level's rise; never below none, even for a player
    // whose count starts at the level just reached.
    const int gained = progress();
    // With 3 gained of 5 this reads "2/5", and the animation then moves on to the present count.
    return CountText(gained <= 0 ? 0 : gained - 1);
}

void WeekendWorshipEventHandler::UpdateProgress(const std::shared_ptr<engine::Json>& /*data*/) {
    // Only the server time is stamped; the level count needs no update, as progress() works it out
    // from the player's level.
    engine::PlayerPrefs::SetInt(kProgressStampKey, ServerHandler::UnixServerTime());
    KVEventHandler::UpdateProgress(nullptr);
}

// ---- windows ----

void WeekendWorshipEventHandler::ShowPopup(bool flyout) {
    MetaGameBehavior& meta = MetaGameBehavior::Current();
    if (flyout)
        meta.ShowUGUIFlyOut<WeekendWorshipEventPopup>(false);
    else
        meta.ShowUGUIMonolith<WeekendWorshipEventPopup>(false);
}

void WeekendWorshipEventHandler::OnMainMenuButtonPressed(bool) { ShowPopup(false); }
void WeekendWorshipEventHandler::OnGameButtonPressed(bool) { ShowPopup(true); }
void WeekendWorshipEventHandler::OnLevelCompleteButtonPressed() { ShowPopup(true); }

// ---- the reward ----

void WeekendWorshipEventHandler::OnCollect() {
    // Also stops a second press, as the reward is paid only while it is ready and uncollected.
    if (Collected() || !IsRewardReadyToCollect()) return;
    // The mark goes to the store first: a crash or a lost reply after the
    // payment must not make the reward ready again.
    if (!myEventData || !myEventData->is_object()) myEventData = std::make_shared<engine::Json>(engine::Json::object());
    (*myEventData)["rew"] = true;
    SaveData();
    if (Player* player = App::Player()) player->AddGems(reward, kGemSource, "");
    SendRewarded();
}

void WeekendWorshipEventHandler::SendRewarded() {
    GameEventsManager* manager = GameEventsManager::Instance();
    // If nothing can be sent now, the local mark remains, and Init in a later run reports it.
    if (!manager || !myEvent) return;
    manager->PutUpdate(myEvent->id, engine::Json{{"rewarded", true}});
}

void WeekendWorshipEventHandler::Maxout() {
    // Moves the start level back so that the goal is just met: at level 30 with 5 needed it
    // becomes 25. The record's "rew" mark is left as it is.
    startLevel = PlayerLevel() - levelsNeeded;
    SaveData();
}

namespace WeekendWorshipEvent {

// Clears the statics as well, so registering again in the same process starts with no Instance and
// no resend mark.
void Register() {
    KVEventHandler::RegisterType<WeekendWorshipEventHandler>(WeekendWorshipEventHandler::kClassName);
    WeekendWorshipEventHandler::ResetStatics();
    WeekendWorshipEventPopup::Register();
}

}  // namespace WeekendWorshipEvent
