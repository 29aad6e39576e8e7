#pragma once
// The friend inviter: the player's member id and invite code on the invite
// service, the friends who joined through the player's link or code and the
// coins and tier chests they earn, the share actions, and when the invite
// window and the recommend-to-friends popup open. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/app/Singletons.h"
#include "engagement/KVInviteStatus.h"
#include "engine/json/JsonFwd.h"
#include "engine/text/DateTime.h"

class MXRWindow;
class Notification;
enum class SceneType;

class KVInviteManager : public MonoSingleton<KVInviteManager> {
public:
    enum class TierReward { Bronze = 0, Silver = 1, Gold = 2 };

    static constexpr const char* kTemplatePath = "Managers/KVInviteManager";
    static constexpr const char* kProgressionPref = "wfi_reward_progression";
    static constexpr const char* kAmbCodePref = "wfi_amb_code";
    static constexpr const char* kCheckedInstallPref = "wfi_checkedInstall";
    static constexpr const char* kIsInvitedPref = "wfi_is_invited";
    static constexpr const char* kCodeManuallyEnteredPref = "wfi_code_manually_entered";
    static constexpr const char* kInvitesSendPref = "wfi_invites_send";
    static constexpr const char* kFtuxKey = "wfi_ftux";
    static constexpr const char* kInviteSentPref = "friend_invite_sent";
    static constexpr const char* kReadyMessage = "OnInvitesReady";
    static constexpr const char* kCoinsSource = "Friend Inviter";
    static constexpr const char* kProfilesPath = "/api/word/profiles";
    static constexpr const char* kAmbassadorPath = "/api/ambassador_queues";
    static constexpr const char* kRecruitsPath = "/api/recruits";
    static constexpr int REQUEST_TIMEOUT = 20;
    static constexpr double kFirstSyncDelay = 2.5;
    static constexpr double kTriggerDelay = 1.0;

    // ---- state ----
    int MemberId = 0;
    std::string InviteCode;
    std::string InstallCode;
    std::vector<int> coinedFriendIDs;
    std::vector<int> needCoinedFriendIDs;
    int LastInviteTierCollected = 0;
    int LastIndexTierRewardCollected = 0;
    engine::DateTime lastProfileSync = engine::DateTime::MinValue;
    std::function<void(const std::string&)> codeResponse;
    bool HACKFakeInvitedAdded = false;

    static inline bool IsWhatsAppInstalled = false;
    static inline std::string LastResponse;

    // ---- derived values ----
    int InvitesCollected() const { return static_cast<int>(coinedFriendIDs.size()) - LastIndexTierRewardCollected; }
    int PendingInvites() const { return static_cast<int>(needCoinedFriendIDs.size()); }
    int RewardCoinsCount() const;
    static bool RewardAvailable();
    static int TotalValidInvites();

    // ---- class-wide switches and counters (preferences) ----
    static bool isV2();
    static bool IsEnabled();
    static bool isInvited();
    static int invitesSend();
    static bool CodeManuallyEntered();
    static bool InviteSent();
    static void SetInviteSent(bool sent);

    // ---- the back-end ----
    void GetPlayerProfile();
    void OnPlayerProfileResponse(const std::shared_ptr<engine::Json>& answer);
    void ParseInvitedFrindData(const engine::Json& invites);
    void ParseInstallCode();
    void OnCompletePingIntiver(const std::shared_ptr<engine::Json>& answer);
    void SendRecruitRequest();
    void OnSendRecruitCompleted(const std::shared_ptr<engine::Json>& answer);
    static void SafeSaveAndSend(const std::string& code);
    void SentInviteCode(const std::string& code, std::function<void(const std::string&)> callback);
    // A sync is due: the inviter is on and the interval since the last request passed.
    bool ShouldSyncWServer() const;
    static int ProfileSyncSec();

    // ---- rewards ----
    void RewardInviteSuccessfull();
    bool TierRewardAvailable() const;
    void CollectNextTierReward();
    TierReward NextTier() const;
    int NextTargetTierInvites() const;
    int NextTargetTierReward() const;
    std::string FreeCoinsTracking() const;

    // ---- sharing ----
    void SendEmail();
    void SendText();
    void SendWhatsApp();
    void ShareMore();
    void CopyToClipboard();
    std::string GetShareText(bool useNewLine) const;
    std::string GetInviteFriendURL() const;

    // ---- windows ----
    static bool CanShowFTUX();
    bool ShowFTUX();
    static MXRWindow* ShowInvitePopup(KVInviteStatus status);
    bool IsRecommendPopupAvailable() const;
    bool ShowRecommendPopupWhenReady();

    void HACKAddFakeInvites(int count);

    // The stored progression, written whole.
    void SaveProgression();
    void OnServerSync(const Notification& notification);
    // Back from the background: the install-code check, then a sync when due.
    void OnApplicationPause(bool paused) override;

    // Where the three requests go: the game's requester unless set (tests
    // answer them themselves). `body` is null for the lookup, whose query is
    // in `path`.
    using Answer = std::function<void(const std::shared_ptr<engine::Json>&)>;
    using Transport = std::function<void(const std::string& method, const std::string& path, const engine::Json* body,
                                         Answer answer)>;
    static void SetTransport(Transport transport);

    static void Register();
    static void ResetStatics();

protected:
    void InitMonoSingleton() override;
    void OnDestroy() override;

private:
    void LoadProgression();
    void SaveInstallCode();
    void OnSceneLoaded(SceneType scene);
    // Schedules the profile request `delay` s later when a sync is due then.
    void ScheduleProfileSync(double delay);
    void Send(const std::string& method, const std::string& path, const engine::Json* body, Answer answer);
    void SendRecruit(const engine::Json& ambCode, Answer answer);
    static std::string PlayerId();
    static void CountInvite();

    bool observing_ = false;
    bool firstSyncDone_ = false;
    int sceneToken_ = 0;
    static inline Transport transport_;
};
