#pragma once
// The daily bonus: when the next one is ready (the stored collect time plus
// the economy's hours), which layout its popup takes, how it opens, the
// pick-another video, what a collection stores and schedules, the bonus
// coins, and the offers shown once the player is done with the popup.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/app/Singletons.h"
#include "engagement/DailyBonusRevealedRewardInfo.h"
#include "engagement/DailyBonusUIState.h"
#include "engine/text/DateTime.h"

class KVDailyBonusPopup;
class Notification;

class KVDailyBonusManager : public MonoSingleton<KVDailyBonusManager> {
public:
    static constexpr const char* kTemplatePath = "Managers/KVDailyBonusManager";
    // Enciphered: the last collect time.
    static constexpr const char* kLastCollectPref = "kv_last_daily_bonus";
    // Plain: the format version of the stored time.
    static constexpr const char* kVersionPref = "db_ver";
    // How the collect time is written: ISO 8601, the same text on every device culture.
    static constexpr const char* kTimeFormat = "yyyy-MM-dd'T'HH:mm:ss'Z'";
    static constexpr const char* kEventName = "daily_bonus";
    static constexpr const char* kUpdateUiMessage = "UpdateDailyBonusUI";
    static constexpr const char* kVideoMessage = "OnVideoResponse";
    static constexpr const char* kFreeHintAdEvent = "ad_seen_rewarded_video_db";

    static inline int DB_Version = 2;

    // The manager opened the popup during this run.
    bool hasSeenThisSession = false;
    // The box shown open; empty while the player is to pick.
    std::shared_ptr<DailyBonusRevealedRewardInfo> revealedRewardInfo;
    // Result of the last request to start a pick-another video.
    bool playingVideo = false;
    // A regular bonus was collected since the popup was last closed.
    bool justCollectedReward = false;
    // The open popup, registered by the popup when shown.
    engine::Ref<KVDailyBonusPopup> bonusPopup;

    // ---- the collect time ----
    // The stored time; a missing, old-version or unreadable one reads two days
    // back, so the bonus is ready.
    static engine::DateTime LastCollectTime();
    // Stores the time, asks for a store write and copies it to the player.
    static void SetLastCollectTime(engine::DateTime value);
    static engine::DateTime GetLastCollectTime() { return LastCollectTime(); }
    void ForceUpdateLastCollectTime(engine::DateTime value) { SetLastCollectTime(value); }
    // Game-clock now.
    static engine::DateTime GetLocalServerTime();
    static bool isReadyToCollect();
    // The time left to the next bonus (negative once it is ready).
    static engine::TimeSpan TimeLeft();
    // "HH:mm:ss" of a time left, the hours within the day, a negative part as 0.
    static std::string FormatCountdown(engine::TimeSpan left);

    DailyBonusUIState bonusUIstate() const { return bonusUIstate_; }
    void SetBonusUIstate(DailyBonusUIState state) { bonusUIstate_ = state; }

    // ---- opening ----
    // The automatic popup test.
    bool CheckAvailable();
    bool TryShowDailyBonus(bool showNext) { return ShowDailyBonusPopup(showNext); }
    bool ShowDailyBonusPopup(bool showNext);
    // Opens the popup whether or not the bonus is ready.
    void ForceShowDailyBonusPopup();
    void UpdateUIState();

    // ---- a collection ----
    // After the gift reward manager granted a daily-bonus gift.
    void HandleCollected();
    // The coins of a bonus.
    int GetReward();

    // ---- pick another ----
    bool IsReadyToShowRewardedVideo();
    void ShowVideo();
    void OnVideoResponse(const Notification& notification);
    void AddVideoObserver();
    void RemoveVideoObserver();
    // The no-video message; its one answer runs `callbacks`.
    void ShowInternetRequiredPopup(std::vector<std::function<bool()>> callbacks);
    void CloseBonusPopup();
    void ResetReadyToCollectState() { justCollectedReward = false; }

    // ---- after the popup ----
    void ShowPostPopups();
    void ShowFreeHintPopup();
    void ShowSubPopup();

    static void Register();
    static void ResetStatics() { DB_Version = 2; }

protected:
    void OnDestroy() override;

private:
    // The collected state of a bonus that is no longer ready.
    DailyBonusUIState CollectedState();

    DailyBonusUIState bonusUIstate_ = DailyBonusUIState::DEFAULT;
    bool observingVideos_ = false;
};
