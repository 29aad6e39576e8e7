#pragma once
// The deep-link start-up component: receives links from the platform's
// pending action, notifications, app links and deferred links, keeps the
// queue and the decoded state, and hands them to the delegate that performs them.
#include <string>
#include <vector>

#include "core/app/AppComponent.h"
#include "core/net/DeeplinkComponentHelper.h"
#include "core/net/DeeplinkSource.h"
#include "engine/object/Object.h"

class DeeplinkDelegate;

class DeeplinkComponent : public AppComponent {
public:
    DeeplinkComponent(std::string gameName, std::string objectName);
    ~DeeplinkComponent() override;

    bool RunInMainThread() const override { return true; }
    void initializeOnMainThread() override;
    void onApplicationPause(bool pauseStatus) override;

    void PerformAction() { CheckForNormalDeeplink(); }
    // The platform's pending action (or the debug override), with the
    // notification data forced in when the action carries no payload. A
    // pending bare address goes to CheckForDeeplinkUrl first.
    void CheckForNormalDeeplink();
    // An address handed over by the social network (Facebook) or the
    // attribution service (Adjust).
    void CheckForDeeplinkUrl(const std::string& url, DeeplinkSource source);
    void ParseDeeplink(DeeplinkAction action, DeeplinkSource source);
    bool DequeueDeeplinkAction() { return helper.DequeueAction(); }
    void Flush() { helper.Flush(); }
    // "Deeplink Parsed" with the cached data, which is then dropped.
    void TrackDeeplinkParsed();

    bool HasHelpshift() const { return helper.notificationType == "helpshift"; }
    bool HasLobby() const { return helper.notificationType == "lobby"; }
    bool HasScene() const { return !helper.scene.empty(); }
    bool HasOpenUrl() const { return !helper.OpenUrl.empty(); }
    const std::string& OpenUrl() const { return helper.OpenUrl; }
    bool HasNoAds() const { return helper.NoAds > 0; }
    int NoAdsDuration() const { return helper.NoAdsDuration; }
    bool HasCurrentReward() const { return !helper.currentRewards.empty(); }
    const std::vector<DeeplinkComponentHelper::RewardPair>& CurrentReward() const { return helper.currentRewards; }
    bool HasHint() const { return helper.hints != -1; }
    bool HasDailyChallenge() const { return !helper.dailyChallenge.empty(); }
    bool HasInviteCode() const { return !helper.inviteCode.empty(); }
    const std::string& InviteCode() const { return helper.inviteCode; }
    bool HasNotificationType() const { return !helper.notificationType.empty(); }
    const std::string& NotificationType() const { return helper.notificationType; }
    bool Consumed() const { return helper.consumed; }
    // "install_campaign_id", "no_campaign" when absent.
    static std::string InstallReferrer();
    // An https address whose host is an allowed one (deeplinkAllowedHosts,
    // else domainName, each with its subdomains).
    static bool IsAllowedUrl(const std::string& url);
    // A bare address rather than an action record or an encoded payload.
    static bool IsAddress(const std::string& text);

    static void ResetStatics();

    DeeplinkComponentHelper helper;
    engine::Ref<DeeplinkDelegate> listener;
    static inline DeeplinkComponent* instance = nullptr;
    // Debug override of the pending action; empty: none.
    static inline std::string HACK_actionString;
};
