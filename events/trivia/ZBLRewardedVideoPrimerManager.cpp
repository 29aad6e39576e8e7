/*
 * Decides whether the primer is available and keeps its progress and start time in the player's
 * saved data. Progress is -1 before the primer starts, 0 to 3 while that reward is next, and 4
 * when all are paid. GetRemainingTime starts the clock on first use, UpdateProgress moves to the
 * next reward, and IsActive combines unlock level, completion and expiry. Unlock levels and
 * duration are static settings that server knobs can overwrite after each sync.
 */
#include "events/trivia/ZBLRewardedVideoPrimerManager.h"

#include <cctype>
#include <climits>
#include <optional>

#include "core/app/App.h"
#include "core/app/Kavelin.h"
#include "core/app/KVManagerLoader.h"
#include "core/app/NotificationCenter.h"
#include "core/net/KnobsModel.h"
#include "core/net/StorageManager.h"
#include "core/persistence/Player.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/MXRDateTime.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "events/trivia/ZBLRewardVideoPrimerPopup.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "social/competition/KVPortraitDataController.h"

namespace {

// The text of a knob value as the server may send it: a string or a number.
std::string KnobText(const engine::Json& value) {
    // Strings come back without quotes and integers as digits. Other kinds become their JSON text,
    // so true turns into "true", which ParseInt32 then rejects.
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return std::to_string(value.get<long long>());
    return engine::Dump(value);
}

// A whole 32-bit number with optional blanks around it and a sign; none otherwise.
std::optional<int> ParseInt32(const std::string& text) {
    // " -12 " gives -12, while "", "+", "- 5" and "12.5" give none.
    size_t i = 0, end = text.size();
    while (i < end && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    while (end > i && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == end) return std::nullopt;
    long long value = 0;
    for (; i < end; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
        value = value * 10 + (text[i] - '0');
        // Stops long before the 64-bit value could overflow. The limit is one above INT_MAX
        // because 2147483648 is still valid behind a minus sign; without one, the range check
        // below rejects it.
        if (value > static_cast<long long>(INT_MAX) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > INT_MAX || value < INT_MIN) return std::nullopt;
    return static_cast<int>(value);
}

void ReadSetting(const engine::Json& rvp, const char* key, int& setting) {
    auto it = rvp.find(key);
    if (it == rvp.end()) {
        engine::Log::Error(std::string("no knob found for ") + key);
        return;
    }
    // A missing key keeps the current setting, but a key whose value is not a whole number sets it
    // to 0.
    setting = ParseInt32(KnobText(*it)).value_or(0);
}

}  // namespace

// The position in this list is the progress at which the reward is paid: 50 gems at 0, 200 coins
// at 1, the portrait at 2 and 100 gems at 3.
ZBLRewardedVideoPrimerManager::ZBLRewardedVideoPrimerManager()
    : RVPrimerEcon{{"gem", 50, false}, {"coin", 200, false}, {"portrait", 0, true}, {"gem", 100, false}} {}

// The settings are static, so values from earlier knobs would outlast the manager object;
// Register() puts these defaults back. The duration is in hours.
void ZBLRewardedVideoPrimerManager::ResetStatics() {
    nonPurchaserUnlockLevel = 10;
    purchaserUnlockLevel = 9999;
    primerDuration = 24;
}

void ZBLRewardedVideoPrimerManager::Register() {
    ResetStatics();
    engine::TypeRegistry::Register<ZBLRewardedVideoPrimerManager>("ZBLRewardedVideoPrimerManager");
    NotificationCenter::RegisterHandler<ZBLRewardedVideoPrimerManager>(kSyncMessage,
                                                                       &ZBLRewardedVideoPrimerManager::OnServerSync);
    engine::Templates::Register(kTemplatePath,
                                [](engine::GameObject& root) { root.AddComponent<ZBLRewardedVideoPrimerManager>(); });
    KVManagerLoader::AddManagerTemplate(kTemplatePath, {Kavelin::GameNames::Zorbalee});
}

void ZBLRewardedVideoPrimerManager::InitMonoSingleton() {
    // A primer finished before this run never shows again, not even until the first server answer.
    if (currentRewardProgress() > 3) collectedAll = true;
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) {
        center->AddObserver(this, kSyncMessage);
        observing_ = true;
    }
}

void ZBLRewardedVideoPrimerManager::OnDestroy() {
    if (!observing_) return;
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->RemoveObserver(this, kSyncMessage);
    observing_ = false;
}

int ZBLRewardedVideoPrimerManager::currentRewardProgress() const {
    Player* player = App::Player();
    // Without a player the result is -1, the same as for a primer not yet started.
    return player ? player->rvp_progress : -1;
}

std::string ZBLRewardedVideoPrimerManager::startTimeString() const {
    Player* player = App::Player();
    return player ? player->rvp_unlock_time : std::string();
}

bool ZBLRewardedVideoPrimerManager::IsActive() { return unlocked() && !collectedAll && !expired(); }

bool ZBLRewardedVideoPrimerManager::unlocked() const {
    Player* player = App::Player();
    if (!player) return false;
    // A player with no purchases is measured against level 10 by default, one with at least one
    // purchase against 9999.
    const int level = player->num_purchase <= 0 ? nonPurchaserUnlockLevel : purchaserUnlockLevel;
    return GameEcon::IsEnabledAndLevelMet(player->level(), level);
}

bool ZBLRewardedVideoPrimerManager::expired() {
    const std::string text = startTimeString();
    // No saved start time means the primer has not begun, so it cannot have run out and waits
    // until it is first opened.
    if (text.empty()) return false;
    startTime = ParseStartTime(text);
    // The end moment itself counts as expired: with 24 hours, a start at 10:00 is over at 10:00
    // the next day. The parsed time is also left in startTime.
    return !(startTime.AddHours(primerDuration) > DateTimeCheat::UtcNow());
}

RewardedVideoPrimerEcon ZBLRewardedVideoPrimerManager::GetCurrentEconData() const {
    const int progress = currentRewardProgress();
    // Progress -1 and 4 have no reward, so they give a default-constructed entry instead of
    // reading outside the list.
    if (progress < 0 || progress >= static_cast<int>(RVPrimerEcon.size())) return {};
    return RVPrimerEcon[progress];
}

bool ZBLRewardedVideoPrimerManager::HasRewardedPortrait() const {
    // The portrait is index 2, so progress 3 or more means it has been paid. Below that, the
    // portrait collection decides.
    if (currentRewardProgress() > 2) return true;
    if (!KVPortraitDataController::Instance()) return false;
    return KVPortraitDataController::IsPortraitCollected(KVPortraitDataController::kSpecialRewards, kPortraitFragment);
}

// Starts the primer as a side effect when progress is -1, so calling it just to look at the time
// also begins the countdown. The result is negative once the time is up; the popup clamps it for
// display.
engine::TimeSpan ZBLRewardedVideoPrimerManager::GetRemainingTime() {
    Player* player = App::Player();
    // Read once and used for both the start and the subtraction, so the first call returns exactly
    // the full duration.
    const engine::DateTime now = DateTimeCheat::UtcNow();
    if (player && player->rvp_progress == -1) {
        player->rvp_progress = 0;
        startTime = now;
        // The text holds whole seconds, so later calls, which parse it, can see a start up to a
        // second earlier than this one.
        player->rvp_unlock_time = FormatStartTime(now);
        player->SaveState();
    } else {
        startTime = ParseStartTime(startTimeString());
    }
    return startTime.AddHours(primerDuration) - now;
}

void ZBLRewardedVideoPrimerManager::UpdateProgress() {
    Player* player = App::Player();
    if (!player) return;
    // Stops at 4: paying the last reward takes 3 to 4, and further calls leave it there.
    if (player->rvp_progress <= 3) ++player->rvp_progress;
    if (player->rvp_progress > 3) collectedAll = true;
    player->SaveState();
}

bool ZBLRewardedVideoPrimerManager::TryShowRewardedVidPrimerPopup() {
    if (!IsActive()) return false;
    // True only if the window really opened, so a caller can tell when nothing was shown.
    return MetaGameBehavior::Current().ShowUGUIMonolith<ZBLRewardVideoPrimerPopup>(false) != nullptr;
}

void ZBLRewardedVideoPrimerManager::OnServerSync(const Notification&) {
    harbrook::storage::StorageManager* storage = App::Storage();
    harbrook::storage::KnobsModel* knobs = storage ? storage->getKnobs() : nullptr;
    const harbrook::storage::JsonDictionary section =
        knobs ? knobs->getWordGameplayKnobs() : harbrook::storage::JsonDictionary();
    // Without storage, knobs or data the settings stay as they are.
    if (section.dataSource) ApplyKnobs(*section.dataSource);
    // Looked at again here, so that a progress above 3 that was not yet there in InitMonoSingleton
    // ends the primer too.
    if (currentRewardProgress() > 3) collectedAll = true;
}

void ZBLRewardedVideoPrimerManager::ApplyKnobs(const engine::Json& section) {
    if (!section.is_object()) return;
    auto it = section.find(kKnobKey);
    if (it == section.end()) return;
    if (!it->is_object()) {
        engine::Log::Error("rvp knob is not an object; the primer keeps its settings");
        return;
    }
    // Each key is read separately, so a section holding just "t" changes the duration and leaves
    // both levels alone.
    ReadSetting(*it, "pul", purchaserUnlockLevel);
    ReadSetting(*it, "ul", nonPurchaserUnlockLevel);
    ReadSetting(*it, "t", primerDuration);
}

std::string ZBLRewardedVideoPrimerManager::FormatStartTime(engine::DateTime utc) {
    // The Z in the format is a quoted literal and converts nothing, so a local time has to become
    // UTC first or the text would be wrong by the zone offset.
    if (utc.Kind() == engine::DateTimeKind::Local) utc = utc.ToUniversalTime();
    return utc.ToString("yyyy'-'MM'-'dd'T'HH':'mm':'ss'Z'", engine::Culture::Invariant());
}

engine::DateTime ZBLRewardedVideoPrimerManager::ParseStartTime(const std::string& text) {
    // A zoned text reads back as local time; the primer counts in UTC.
    engine::DateTime parsed = MXRDateTime::Parse(text);
    // On a device two hours ahead of UTC, a saved 08:00Z reads as 10:00 local and is turned back
    // into 08:00 here.
    if (parsed.Kind() == engine::DateTimeKind::Local) parsed = parsed.ToUniversalTime();
    // Only relabels and does not shift the hours, so a text without a zone is taken as UTC.
    return engine::DateTime::SpecifyKind(parsed, engine::DateTimeKind::Utc);
}
