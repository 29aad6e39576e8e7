#pragma once
// The leagues spine, made once from its manager template and kept for the run.
// It owns the data controller, the REST and chat clients and the notifier;
// sends the initial leagues request after the first user sync and applies its
// reply over four frames; keeps the data fresh on two timers; turns awarded
// stars into league points; and answers club status changes and failed replies.
//
// League points: `cachedPoints` holds every point not yet confirmed by the
// server (saved, so a restart keeps them). While a send is in flight nothing
// else is sent; its accepted reply takes off exactly what it carried, and a
// failed one leaves the points for the next send.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app/Singletons.h"
#include "engine/json/JsonFwd.h"
#include "engine/routine/Routine.h"
#include "engine/text/DateTime.h"
#include "social/leagues/GuildStateChange.h"
#include "social/leagues/LeaguesDataController.h"

class Notification;

namespace engine {
class Scene;
enum class LoadSceneMode;
}  // namespace engine

namespace MXR::Social {
class AvatarConfig;
}

namespace MXR::Social::Leagues {


class LeaguesServerController;
class LeaguesChatController;
class LeaguesNotifyController;

class LeaguesManager : public MonoSingleton<LeaguesManager> {
public:
    using GuildStateChange = Leagues::GuildStateChange;

    static constexpr const char* kTemplatePath = "Managers/LeaguesManager";
    static constexpr const char* PP_CachedPoints = "YO_mvtb347-pon";
    static constexpr const char* kLastContributionDayKey = "leagues_last_cont_day";
    // Awards closer together than this are batched.
    static constexpr double kContributionBatchSeconds = 30.0;

    // ---- the four components ----
    static LeaguesDataController* DAO();
    static LeaguesServerController* API();
    static LeaguesChatController* CHAT_API();
    static LeaguesNotifyController* NOTIFY_API();

    // ---- state ----
    bool InitialResponseSuccess() const { return initialResponseSuccess_; }
    bool IsInSeasonRollover = false;
    std::shared_ptr<MXR::Social::AvatarConfig> guildAvatarHandler;
    std::shared_ptr<MXR::Social::AvatarConfig> memberAvatarHandler;
    bool onInitialRequest = false;
    int guildIdToJoin = -1;
    float nextRefresh = 5.0f;
    float nextSlowRefresh = 5.0f;

    // ---- class-wide ----
    // Points earned and not yet confirmed by the server (the ones in flight included).
    static inline int cachedPoints = 0;
    // Points of the send in flight; 0 when none is.
    static inline int pointsInFlight = 0;
    static inline std::optional<engine::DateTime> lastContributed;
    static inline std::optional<engine::DateTime> seasonEnd;
    static inline float RefreshRequestInterval = 30.0f;
    static inline float SlowRefreshRequestInterval = 50.0f;
    static inline std::vector<int> clubCountByTier = {80000, 6000, 800, 60, 30, 15};

    // ---- operations ----
    static bool IsAvailable();
    static bool IsAvailableAndInGuild();
    void RequestInitialData();
    bool WaitFullDataUpdate() const;
    void ResetRefreshTime();
    void Refresh();
    void FullDataUpdate();

    static void OnAppleAwarded(int amount);
    static void ContributePointsFromWinnings(int winnings, bool bypassCaching);
    static void FlushGCContributions();
    static void LoadCachedPoints();
    static void SaveCachedPoints();
    // The server took a contribution of `acceptedPoints`: they leave the cache.
    static void RemoveCachedGC(int acceptedPoints);
    // The contribution in flight failed: its points stay for the next send.
    static void ContributionFailed();
    static engine::TimeSpan GetSeasonTimeRemaining();
    static int GetClubCountByTier(int tier);

    void OnGuildStatusChanged(GuildStateChange state, const std::string& source, int leftGuildId,
                              bool forDisplayOnly);
    void OnLeaveGuildClicked(int newGuildIdToJoin, bool inviteRequired);
    void OnLeaveGuildConfirm();
    void OnLeaveGuildCancel();

    // Every failed leagues reply (missing, or "success" not true) lands here.
    void HandleError(const std::string& apiCall, const engine::Json* response);
    void DisplayError(const std::string& message, const std::string& title);
    // The error line: "LEAGUES ERROR: " and the request's address.
    static void LogError(const std::string& apiCall);

    void OnServerResponded(const Notification& notification);
    void OnServerImportResponded(const Notification& notification);

    static void ResetStatics();
    static void Register();

protected:
    void Awake() override;
    void Update() override { Refresh(); }
    void OnDestroy() override;

private:
    void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
    void RequestInitialDataCallback(const engine::Json& reply);
    engine::Routine ProcessInitialResponse(engine::Json reply);
    static bool InMinigame();

    bool initialResponseSuccess_ = false;
    bool replyProcessingStarted_ = false;
    int sceneLoadedToken_ = 0;
    int appleToken_ = 0;
    int starToken_ = 0;
    engine::Ref<LeaguesDataController> dao_;
    engine::Ref<LeaguesServerController> api_;
    engine::Ref<LeaguesChatController> chat_;
    engine::Ref<LeaguesNotifyController> notify_;
};

}  // namespace MXR::Social::Leagues
