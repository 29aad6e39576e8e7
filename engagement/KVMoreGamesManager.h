#pragma once
// The cross-promotion of the maker's other games: a daily coin bonus for each
// of them installed on the device, collected in the more-games popup. The
// popup follows the daily bonus, and pauses for some days when its showings
// there bring no install. The state is class-wide; the scene object listens to
// scene loads, the installed-apps answers and resumes. Times are the game
// clock's UTC time.
#include <memory>
#include <string>

#include "core/app/Singletons.h"
#include "engine/json/Json.h"
#include "engine/runtime/Event.h"
#include "engine/text/DateTime.h"

class Notification;

class KVMoreGamesManager : public MonoSingleton<KVMoreGamesManager> {
public:
    static constexpr const char* kTemplatePath = "Managers/KVMoreGamesManager";
    static constexpr const char* kBonusShowTimeKey = "prefs_moregames_time";
    static constexpr const char* kCollectTimeKey = "moregames_n_c";
    static constexpr const char* kNoInstallDaysKey = "moregames_n_i_d";

    // ---- knobs (section "mo_ga") ----
    static inline int unlockLevel = 20;
    static inline int AmountPerInstall = 5;
    static inline int consecutiveDaysPauseThreshold = 7;
    static inline int nonPurchaserDelay = 14;
    static inline int purchaserDelay = 21;

    // ---- counts of the last Refresh ----
    static inline int totalBonus = 0;
    static inline int gamesInstalled = 0;
    static int GetTotalBonus() { return totalBonus; }
    // A popup opened by the daily-bonus flow is up.
    static inline bool popupShowingFromBonusCollect = false;
    // Raised after each count.
    static inline engine::Event<> RefreshUI;
    // Facts for the debug panel.
    static inline engine::Json DebugData = engine::Json::object();

    // ---- stored values ----
    static engine::DateTime NextMoreGamesBonusShowTime();
    static void SetNextMoreGamesBonusShowTime(engine::DateTime value);
    static engine::DateTime NextMoreGamesCollectTime();
    static void SetNextMoreGamesCollectTime(engine::DateTime value);
    static int ConsecutiveNoInstallDays();
    static void SetConsecutiveNoInstallDays(int value);

    // The level gate (a level of -1 switches the feature off).
    static bool IsAvailable();
    // Available, and the installed-apps list is fetched and not empty.
    static bool CanShowMoreGames();
    static bool CanCollect();
    static bool ReadyToShowInBonusFlow();
    // The daily-bonus flow's last step: opens the popup when it is due.
    static void ShowPopupDuringBonusCollectFlow();
    // Counts the installed games and raises RefreshUI.
    static void Refresh();
    static void HandlePopupClosed();
    static void HandlePopupCollected();
    // The "mo_ga" table, or null when the knob was not a dictionary.
    static void DigestMoreGamesKnobs(std::shared_ptr<engine::Json> table);
    static std::string GetDebugData();

    static void Register();
    static void ResetStatics();

    // Named-message handler.
    void OnInstalledAppsResponded(const Notification& note);

protected:
    void InitMonoSingleton() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    static void RefreshWhenShown();
    static inline int noInstallDaysCache_ = -1;
    int sceneLoadedToken_ = 0;
};
