#pragma once
// The analytics start-up component: creates the trackers, tells each which
// events it listens to, sets the device properties and reports sessions and
// launches. Events tracked before its start work are offered again after it.
#include <functional>
#include <memory>
#include <string>

#include "core/app/AppComponent.h"
#include "core/app/AppPauseIntent.h"
#include "engine/text/DateTime.h"

class AmplitudePlugin;
class AdjustTracking;
class FirebasePlugin;

class TrackingComponent : public AppComponent {
public:
    TrackingComponent(std::string gameName, std::string objectName);
    ~TrackingComponent() override;

    bool RunInMainThread() const override { return true; }
    void initializeOnMainThread() override;
    void onInitialServerUpdate() override;
    void onServerUpdate() override;
    // Going to the background ends the session.
    void onApplicationPause(bool pauseStatus) override;

    // ---- virtual operations, in slot order after those of AppComponent ----
    virtual std::string EconomyVersion() const;
    virtual void postTrackerLogic() {}
    virtual int GamesToShowAds() const { return 10; }
    virtual bool GameSpecificAdLogic() const { return true; }
    virtual std::string getPlayerVirtualCurrencies() const { return {}; }
    virtual void initializeSpecificEvents() {}

    // The names each tracker listens to.
    static const std::vector<std::string>& AttributionEvents();
    static const std::vector<std::string>& ProductAnalyticsEvents();
    static const std::vector<std::string>& MobileAnalyticsEvents();

    // Session start (sessionEnded false) or end (quitButton: the game's own quit).
    static void TrackSession(bool sessionEnded, bool quitButton);
    // "Start Session" with what opened the app; after every deep-link check.
    static void TrackLogin(const std::string& fromDeeplink, const std::string& notificationType);
    static bool wasInit() { return hasFinishedInitializing; }
    static bool IsFirstLoad();
    static std::string FirstLoadTime();
    static AppPauseIntent CurrentIntent() { return currentIntent; }
    static AppPauseIntent LastIntent() { return lastIntent; }
    static void ResetStatics();

    std::unique_ptr<AmplitudePlugin> amplitude;
    std::unique_ptr<AdjustTracking> adjustTracking;
    std::unique_ptr<FirebasePlugin> firebase;

    static inline bool hasFinishedInitializing = false;
    static inline std::function<void()> finishedInitializingCallback;
    static inline double loadingTime = 0;
    static inline engine::DateTime started = engine::DateTime::UtcNow();
    static inline AppPauseIntent currentIntent = AppPauseIntent::None;
    static inline AppPauseIntent lastIntent = AppPauseIntent::None;

    static constexpr const char* kFirstLoadPref = "first_load_pref";
    static constexpr const char* kFirstLoadTimePref = "first_load_time_pref";

private:
    void initializeGeneralEvents();
};
