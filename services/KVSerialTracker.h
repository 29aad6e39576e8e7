#pragma once
// One-off retention and milestone events (returns on install days 1, 2, 3, 6,
// 7 and 30; purchases, subscriptions, level 100, ad clicks and rewarded
// videos by day 1, 3 or 7), each at most once per install, and the login
// streak they are measured by.
#include <optional>

#include "core/app/Singletons.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Decimal.h"
#include "engine/text/DateTime.h"

class Notification;

class KVSerialTracker : public MonoSingleton<KVSerialTracker> {
public:
    static constexpr const char* kBalanceKey = "ChallengeTrackerBalance";
    static constexpr const char* kLoginFirstKey = "ChallengeTrackerLoginFirst";
    static constexpr const char* kLoginStartKey = "ChallengeTrackerLoginStart";
    static constexpr const char* kLoginNextKey = "ChallengeTrackerLoginNext";
    static constexpr const char* kTemplatePath = "Managers/KVSerialTracker";

    static void Register();

    // Reads the stored balance and dates (an unreadable date reads as now), once.
    // With no stored streak the streak starts now and the next login is due a day later.
    void init();
    // Writes the balance and the three dates.
    void Store();
    // The streak, then every milestone of the install day.
    void PlayerReturned();
    // The purchase milestones; after every completed purchase too.
    void PurchaseAndRetention();
    void PlayerLevelAndRetention();
    void AdsAndRetention();
    // After a purchase: for a player with at most one purchase, the hours from
    // install to now (tracked by nothing); none for later purchases.
    std::optional<double> PurchaseTrackHour();

    void OnDeferredReady(const Notification& notification);

    // Days from install to now, rounded half to even (as the milestones read it).
    int InstallDays() const;

    bool initialized = false;
    engine::Decimal recordCreditBalance;
    engine::DateTime loginStreakFirst;
    engine::DateTime loginStreakStart;
    engine::DateTime loginStreakNext;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
    // Unless `flag` is set already: sets it and tracks `eventName`.
    void Once(const char* flag, const char* eventName);

    int sceneLoadedToken_ = 0;
};
