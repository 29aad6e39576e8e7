#pragma once
// The rewarded-video primer of the main quiz title: a one-time offer of four
// rewards, each unlocked by one watched video, for a limited time after its
// clock first starts. The progress and the clock's start live in the player
// record (`rvp_progress`, `rvp_unlock_time`), so they travel with the server.
#include <string>
#include <vector>

#include "core/app/Singletons.h"
#include "engine/text/DateTime.h"

struct Notification;

struct RewardedVideoPrimerEcon {
    std::string rewardType;  // "gem", "coin" or "portrait"
    int rewardValue = 0;
    bool isPortraitReward = false;

    RewardedVideoPrimerEcon() = default;
    RewardedVideoPrimerEcon(std::string type, int value, bool portrait)
        : rewardType(std::move(type)), rewardValue(value), isPortraitReward(portrait) {}
};

class ZBLRewardedVideoPrimerManager : public MonoSingleton<ZBLRewardedVideoPrimerManager> {
public:
    static constexpr const char* kTemplatePath = "Managers/ZBLRewardedVideoPrimerManager";
    static constexpr const char* kSyncMessage = "OnServerSync";
    static constexpr const char* kKnobKey = "rvp";
    static constexpr const char* kRewardSource = "ad_seen_rewarded_video_primer";
    static constexpr const char* kPortraitFragment = "RewardVideoPrimer";
    static constexpr int MAX_REWARD_TIER = 4;

    // Replaced from the knobs at every server answer.
    static inline int nonPurchaserUnlockLevel = 10;
    static inline int purchaserUnlockLevel = 9999;
    static inline int primerDuration = 24;  // hours

    std::vector<RewardedVideoPrimerEcon> RVPrimerEcon;
    bool collectedAll = false;
    engine::DateTime startTime;

    ZBLRewardedVideoPrimerManager();

    bool IsActive();
    bool unlocked() const;
    bool expired();
    // The reward at the current progress (an empty one outside 0..3).
    RewardedVideoPrimerEcon GetCurrentEconData() const;
    bool HasRewardedPortrait() const;
    // Time left; the first call starts the clock.
    engine::TimeSpan GetRemainingTime();
    // On to the next reward, saved.
    void UpdateProgress();
    // Opens the popup while the primer is active; answers whether it did.
    bool TryShowRewardedVidPrimerPopup();

    // -1 until the clock starts, 0..3 the reward to watch for, 4 when all are collected.
    int currentRewardProgress() const;
    int CurrentRewardProgress() const { return currentRewardProgress(); }
    std::string startTimeString() const;

    void OnServerSync(const Notification& notification);
    // Reads the "rvp" entry of a word-gameplay knob section.
    static void ApplyKnobs(const engine::Json& section);

    // The stored text of a clock start: ISO 8601 in UTC, to the second.
    static std::string FormatStartTime(engine::DateTime utc);
    // That text read back as UTC, whatever the device's zone.
    static engine::DateTime ParseStartTime(const std::string& text);

    static void ResetStatics();
    static void Register();

protected:
    void InitMonoSingleton() override;
    void OnDestroy() override;

private:
    bool observing_ = false;
};
