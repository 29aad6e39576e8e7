/*
 * Counts the promoted games found on the device and decides when their bonus may be shown and
 * collected. Scene loads, app-list answers and resumes lead to Refresh, which stores the totals
 * and raises RefreshUI for the popup to redraw. The popup reports back through
 * HandlePopupCollected and HandlePopupClosed, which move the stored times that CanCollect and
 * ReadyToShowInBonusFlow compare with the clock. Totals, knobs and flags are static, so they
 * outlive the scene object until ResetStatics.
 */
#include "engagement/KVMoreGamesManager.h"

#include "core/app/App.h"
#include "core/app/KVManagerLoader.h"
#include "core/app/NotificationCenter.h"
#include "core/app/SceneDictator.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "core/persistence/PrefsSerializationManager.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/MXRDateTime.h"
#include "engagement/KVMoreGamesPopup.h"
#include "engine/object/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Templates.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "services/InstalledAppsPlugin.h"

namespace {

using harbrook::plugins::InstalledAppsPlugin;

// MinValue is the fallback, so with nothing stored both waiting times count as long past.
// SpecifyKind marks the value as UTC without shifting its hours, to match the UTC clock it is
// compared with.
engine::DateTime ReadDate(const char* key) {
    const std::string text = CPlayerPrefs::GetString(key, "");
    const engine::DateTime value = MXRDateTime::Parse(text, engine::DateTime::MinValue);
    return engine::DateTime::SpecifyKind(value, engine::DateTimeKind::Utc);
}

void WriteDate(const char* key, const char* debugName, engine::DateTime value) {
    CPlayerPrefs::SetString(key, value.ToString());
    KVMoreGamesManager::DebugData[debugName] = value.ToString();
    PrefsSerializationManager::SavePlayerPrefs();
}

// With no player yet the level is 0.
int PlayerLevel() {
    ::Player* player = App::Player();
    return player ? player->level() : 0;
}

// An integer knob; absent or unparsable leaves the value.
void ReadInt(const engine::Json& table, const char* key, int& value) {
    auto it = table.find(key);
    if (it == table.end()) return;
    if (it->is_number_integer()) {
        value = it->get<int>();
    } else if (it->is_string()) {
        const std::string& text = it->get_ref<const std::string&>();
        try {
            size_t used = 0;
            const int parsed = std::stoi(text, &used);
            // stoi stops at the first character that isn't a digit, so used must cover the whole
            // text: "14" sets 14, while "14d" stops at 2 of 3 characters and is ignored. Empty or
            // overflowing text throws and also leaves the value alone.
            if (used == text.size()) value = parsed;
        } catch (const std::exception&) {
        }
    }
}

}  // namespace

void KVMoreGamesManager::Register() {
    engine::TypeRegistry::Register<KVMoreGamesManager>("KVMoreGamesManager");
    engine::Templates::Register(kTemplatePath,
                                [](engine::GameObject& root) { root.AddComponent<KVMoreGamesManager>(); });
    KVManagerLoader::AddManagerTemplate(kTemplatePath);
    // Ties the message to the method for the whole class; InitMonoSingleton then adds the instance
    // as an observer by message name alone.
    NotificationCenter::RegisterHandler<KVMoreGamesManager>(InstalledAppsPlugin::kRespondedMessage,
                                                            &KVMoreGamesManager::OnInstalledAppsResponded);
}

// Puts back the same defaults as the header's initializers, so change both together. Stored
// preferences are not touched.
void KVMoreGamesManager::ResetStatics() {
    unlockLevel = 20;
    AmountPerInstall = 5;
    consecutiveDaysPauseThreshold = 7;
    nonPurchaserDelay = 14;
    purchaserDelay = 21;
    totalBonus = 0;
    gamesInstalled = 0;
    popupShowingFromBonusCollect = false;
    RefreshUI.Clear();
    DebugData = engine::Json::object();
    // Makes the next ConsecutiveNoInstallDays read the preferences again.
    noInstallDaysCache_ = -1;
}

// ---- stored values ----

engine::DateTime KVMoreGamesManager::NextMoreGamesBonusShowTime() { return ReadDate(kBonusShowTimeKey); }

void KVMoreGamesManager::SetNextMoreGamesBonusShowTime(engine::DateTime value) {
    WriteDate(kBonusShowTimeKey, "NextMoreGamesBonusShowTime", value);
}

engine::DateTime KVMoreGamesManager::NextMoreGamesCollectTime() { return ReadDate(kCollectTimeKey); }

void KVMoreGamesManager::SetNextMoreGamesCollectTime(engine::DateTime value) {
    WriteDate(kCollectTimeKey, "NextMoreGamesCollectTime", value);
}

int KVMoreGamesManager::ConsecutiveNoInstallDays() {
    // A negative cache means not read yet; a real count is 0 or more.
    if (noInstallDaysCache_ < 0) noInstallDaysCache_ = engine::PlayerPrefs::GetInt(kNoInstallDaysKey, 0);
    return noInstallDaysCache_;
}

void KVMoreGamesManager::SetConsecutiveNoInstallDays(int value) {
    noInstallDaysCache_ = value;
    engine::PlayerPrefs::SetInt(kNoInstallDaysKey, value);
    DebugData["ConsecutiveNoInstallDays"] = value;
    PrefsSerializationManager::SavePlayerPrefs();
}

// ---- questions ----

bool KVMoreGamesManager::IsAvailable() { return GameEcon::IsEnabledAndLevelMet(PlayerLevel(), unlockLevel); }

bool KVMoreGamesManager::CanShowMoreGames() {
    const bool available = IsAvailable();
    // Reading the list starts the wrapper's requests once it may send them
    // (a start-up before the first good ping sent none).
    const bool listed = !InstalledAppsPlugin::PackagesToCheck().empty();
    const bool fetched = InstalledAppsPlugin::Fetched();
    // All the conditions are worked out before this point, not chained in the return, so the debug
    // panel can show which one holds the popup back.
    DebugData["Can Show"] = engine::Json{{"IsAvailable", available},
                                         {"fetched", fetched},
                                         {"packages listed", listed},
                                         {"player level", PlayerLevel()}};
    return available && fetched && listed;
}

// After a collect at 10:00 this stays false until just past 10:00 the next day.
bool KVMoreGamesManager::CanCollect() { return DateTimeCheat::UtcNow() > NextMoreGamesCollectTime(); }

bool KVMoreGamesManager::ReadyToShowInBonusFlow() {
    // IsAvailable comes first although CanShowMoreGames repeats it: below the level gate the test
    // ends here, without reading the app list.
    return IsAvailable() && CanShowMoreGames() && CanCollect() &&
           DateTimeCheat::UtcNow() > NextMoreGamesBonusShowTime();
}

void KVMoreGamesManager::ShowPopupDuringBonusCollectFlow() {
    if (!ReadyToShowInBonusFlow()) return;
    // Set before the window opens, so that its closing is counted. Openings from elsewhere leave
    // the flag false and don't affect the no-install streak.
    popupShowingFromBonusCollect = true;
    MetaGameBehavior::Current().ShowUGUIMonolith<KVMoreGamesPopup>(false);
}

// Recounts from zero, so repeated calls don't add up. Three installed games at 5 coins each give a
// totalBonus of 15. RefreshUI comes last because its listeners read the totals.
void KVMoreGamesManager::Refresh() {
    totalBonus = 0;
    gamesInstalled = 0;
    for (const auto& app : InstalledAppsPlugin::PackagesToCheck()) {
        if (!app.isInstalled) continue;
        totalBonus += AmountPerInstall;
        ++gamesInstalled;
    }
    DebugData["games installed"] = gamesInstalled;
    RefreshUI.Invoke();
}

void KVMoreGamesManager::HandlePopupClosed() {
    if (!popupShowingFromBonusCollect) return;
    if (gamesInstalled > 0) {
        SetConsecutiveNoInstallDays(0);
        // The setter updates the debug data and the stored text; deleting the key then leaves
        // ReadDate with its fallback, which is the same MinValue.
        SetNextMoreGamesBonusShowTime(engine::DateTime::MinValue);
        CPlayerPrefs::DeleteKey(kBonusShowTimeKey);
    } else {
        const int count = ConsecutiveNoInstallDays() + 1;
        SetConsecutiveNoInstallDays(count);
        // With the default of 7, the seventh closing in a row without an installed game starts the
        // pause: 21 days for a player who has bought something, else 14, also when there is no
        // player.
        if (count == consecutiveDaysPauseThreshold) {
            ::Player* player = App::Player();
            const bool purchaser = player && player->total_purchased > 0;
            SetNextMoreGamesBonusShowTime(DateTimeCheat::UtcNow().AddDays(purchaser ? purchaserDelay : nonPurchaserDelay));
            // The streak starts over, so another pause needs a full run of closings again.
            SetConsecutiveNoInstallDays(0);
        }
    }
    popupShowingFromBonusCollect = false;
}

// The wait runs 24 hours from the collect itself, not to the next midnight.
void KVMoreGamesManager::HandlePopupCollected() { SetNextMoreGamesCollectTime(DateTimeCheat::UtcNow().AddHours(24)); }

// A null table or a missing key keeps the value now in force, which may come from an earlier table
// and not from the defaults.
void KVMoreGamesManager::DigestMoreGamesKnobs(std::shared_ptr<engine::Json> table) {
    if (table && table->is_object()) {
        ReadInt(*table, "lvl", unlockLevel);
        ReadInt(*table, "rew", AmountPerInstall);
        ReadInt(*table, "c_days", consecutiveDaysPauseThreshold);
        ReadInt(*table, "np_del", nonPurchaserDelay);
        ReadInt(*table, "p_del", purchaserDelay);
    }
    DebugData["knobs"] = table ? *table : engine::Json();
    DebugData["parsed knobs"] = engine::Json{{"lvl", unlockLevel},
                                             {"rew", AmountPerInstall},
                                             {"c_days", consecutiveDaysPauseThreshold},
                                             {"np_del", nonPurchaserDelay},
                                             {"p_del", purchaserDelay}};
}

std::string KVMoreGamesManager::GetDebugData() { return DebugData.dump(4); }

// ---- triggers ----

void KVMoreGamesManager::RefreshWhenShown() {
    // While the popup can't be shown, the last totals stay and RefreshUI is not raised.
    if (CanShowMoreGames()) Refresh();
}

void KVMoreGamesManager::InitMonoSingleton() {
    engine::Ref<KVMoreGamesManager> self(this);
    if (SceneDictator* dictator = SceneDictator::Instance())
        sceneLoadedToken_ = dictator->OnSceneLoaded.Add([self](SceneType) {
            if (self) RefreshWhenShown();
        });
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter())
        bus->AddObserver(this, InstalledAppsPlugin::kRespondedMessage);
}

void KVMoreGamesManager::OnDestroy() {
    // A token of 0 means no scene listener was added, as when there was no dictator at start-up.
    if (sceneLoadedToken_ && SceneDictator::InstanceExists())
        SceneDictator::Instance()->OnSceneLoaded.Remove(sceneLoadedToken_);
    sceneLoadedToken_ = 0;
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter())
        bus->RemoveObserver(this, InstalledAppsPlugin::kRespondedMessage);
}

void KVMoreGamesManager::OnInstalledAppsResponded(const Notification&) {
    // Comes before the count, because Refresh relies on each entry's isInstalled flag.
    InstalledAppsPlugin::UpdateInstalledApps();
    RefreshWhenShown();
}

void KVMoreGamesManager::OnApplicationPause(bool paused) {
    // Only the return to the game matters: the player may have installed or removed a game while
    // away.
    if (paused) return;
    InstalledAppsPlugin::UpdateInstalledApps();
    RefreshWhenShown();
}
