#pragma once
// The seven-day calendar of a new player: from the knob-given unlock level a
// fixed reward a day, its popup through the popup queue and a reminder of the
// next day's reward. The collected count and the last collection's date live
// in the plain preference store; the count key's existence marks the player
// as a new user for the feature.
#include <array>
#include <string>

#include "core/app/Singletons.h"
#include "engine/json/Json.h"
#include "engine/text/DateTime.h"
#include "framework/economy/GiftRewardType.h"

class Notification;

struct NewUserReward {
    int dayIndex = 0;
    GiftRewardType giftType = GiftRewardType::COINS;
    int amount = 0;
};

class NewUserRewardsManager : public MonoSingleton<NewUserRewardsManager> {
public:
    static constexpr const char* kTemplatePath = "Managers/NewUserRewardsManager";
    static constexpr const char* kSyncMessage = "OnServerSync";
    static constexpr int kDays = 7;
    static inline const char* newUserRewardCollectedCountPref = "new_user_reward_collected_count";
    static inline const char* newUserRewardLastCollectedDatePref = "new_user_reward_last_collected_date";
    static inline const char* NEW_USER_PORTRAIT_REWARD = "ZBL_NewUserRewards_Tiger";
    // The reminder's picture on the content server.
    static inline std::string LPN_URL = "content/notifications/new_user_reward.png";
    static const std::array<NewUserReward, kDays> NewUserRewardsList;

    int unlockLevel = -1;
    bool useConsecutive = false;
    int QAHACK_forcedRewardIndex = -1;
    int QAHACK_forcedDaysSinceCollect = 0;

    // ---- state ----
    static bool HasCountKey();
    int rewardsCollected() const;
    void setRewardsCollected(int value);
    // Whole days from the last collection's midnight to now (0 when nothing is stored).
    int daysElapsedSinceLastCollect() const;
    // Stores today's date as the last collection (the value is ignored).
    void setDaysElapsedSinceLastCollect(int ignored);
    int GetTodaysRewardIndex() const;
    bool WasRewardCollected(int dayIndex) const;
    bool WasRewardMissed(int dayIndex) const;
    // Server time taken to local time.
    static engine::DateTime LocalServerNow();

    // ---- the popup and the grant ----
    bool CheckAndShowPopup(bool showNext);
    bool ShowNewUserRewardsPopup(bool showNext);
    bool CollectNewUserReward();
    void SendNotification(bool now);
    static void KillNotification();
    // The tile's and the reminder's text of a reward; `reminder` picks the reminder's star word.
    static std::string RewardText(const NewUserReward& reward, bool reminder);

    // ---- knobs ----
    void OnServerSync(const Notification& notification);
    void ReadFromKnobs();
    void ApplyKnobs(const engine::Json& wordKnobs);

    // ---- debug ----
    static std::string GetNewUserRewardInfo();
    int QAHACK_ForcedRewardIndex() const { return QAHACK_forcedRewardIndex; }
    void setQAHACK_ForcedRewardIndex(int value);
    int QAHACK_ForceDays() const { return QAHACK_forcedDaysSinceCollect; }
    void setQAHACK_ForceDays(int value) { QAHACK_forcedDaysSinceCollect = value; }
    void QAHACK_ForceNotif() { SendNotification(true); }
    static bool QAHack_CheckAndShowPopup();
    static void QAHack_ForcePopup();
    static std::string TodayText();
    static std::string LastCollectDateText();

    void InitMonoSingleton() override;
    void OnDestroy() override;
    static void Register();

    // The popup queue's candidate: the manager's popup (not shown next) when
    // the manager exists, whatever it is given.
    static bool newUserRewardsPopup(bool) {
        NewUserRewardsManager* manager = Instance();
        return manager && manager->CheckAndShowPopup(false);
    }
};
