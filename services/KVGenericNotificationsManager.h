#pragma once
// The framework's own reminders: the two engagement free hints, the after-ad
// reminder, the daily bonus, the daily verse, the level-answer hint and the
// two daily-challenge reminders. Each has a switch, hours and a picture the
// server may tune through "generic_notifications"."glimfen_notifications",
// read once per run. Settings are class-wide, so they outlive scene loads.
#include <string>

#include "core/app/Singletons.h"
#include "engine/text/DateTime.h"
#include "services/LocalNotificationsPlugin.h"

class Notification;
class KVNotificationLifecycle;
class KVRecaptureNotifications;

class KVGenericNotificationsManager : public MonoSingleton<KVGenericNotificationsManager> {
public:
    static constexpr const char* kTemplatePath = "Managers/KVGenericNotificationsManager";
    static constexpr const char* kKnobEntry = "glimfen_notifications";
    static constexpr const char* kFirstHintSentKey = "1_hour_engagement_notif";
    static constexpr const char* kLevelAnswerTimeKey = "last_level_answer_time";
    static constexpr const char* kDefaultEngagementImg = "/content/notifications/free_hint.png";
    static constexpr const char* kDefaultEngagementBase = "/content/notifications/levels/";
    static constexpr const char* kAlreadySentWarning =
        "KVGenericNotificationsManager: Already sent/scheduled a levelcomplete_answer notif today, not sending again.";

    // ---- settings (one copy per run) ----
    static inline bool hint48Enabled = false;
    static inline bool hint1Enabled = false;
    static inline bool dailyBonusEnable = true;
    static inline bool postAdEnabled = true;
    static inline bool levelAnswerEnabled = true;
    static inline bool dailyBibleVerseEnabled = true;
    static inline bool dcMorningReminderEnabled = true;
    static inline bool dcEveningReminderEnabled = true;
    static inline int hint1Hours = 1;
    static inline int hint2Hours = 48;
    static inline std::string urlEngagementImg = kDefaultEngagementImg;
    static inline std::string urlEngagementBase = kDefaultEngagementBase;
    static inline int levelAnswerHours = 1;
    static inline std::string urlDailyBonusImg;
    static inline std::string urlPostAdImg;
    static inline std::string urlDailyBibleVerseImg;
    static inline bool postedNotif = false;
    static inline std::string LastNextWord;
    // The knob entry was applied in this run.
    static inline bool knobsRead = false;

    engine::Ref<KVNotificationLifecycle> lifecycle;
    engine::Ref<KVRecaptureNotifications> recaptureNotifications;

    // ---- sending; QAHACK_Force ignores the switch and makes it due in 8 s ----
    void SendEngagementNotifications(bool QAHACK_Force = false);
    void SendPostAdNotification(bool QAHACK_Force = false);
    void SendDailyBonusNotification(bool QAHACK_Force = false);
    void SendDailyBibleVerseNotification(bool QAHACK_Force = false);
    void SendLevelAnwserNotification(const std::string& nextWord, bool QAHACK_Force = false);
    void SendDailyChallengeMorningReminder(int hour, bool QAHACK_Force = false);
    void SendDailyChallengeEveningReminder(int hour, bool QAHACK_Force = false);

    // ---- cancelling ----
    void CancelPostAdNotification();
    void CancelLevelAnswerNotification();
    void CancelDailyChallengeNotification();
    void CancelDailyChallengeEveningNotification();
    void CancelDailyBibleVerseNotification();
    void CancelDisabledNotification(NotificationType type);

    const std::string& UrlDailyBonusImg() const { return urlDailyBonusImg; }
    const std::string& UrlDailyBibleVerseImg() const { return urlDailyBibleVerseImg; }

    // Applies the knob entry; true once it was found (then it stops listening).
    bool ReadFromKnobs();
    void OnServerSync(const Notification&);

    void InitMonoSingleton() override;
    static void ResetStatics();
    static void Register();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static void PostReminder(NotificationType type, engine::DateTime when, NotificationInterval interval,
                             const std::string& title, const std::string& message, const engine::Json& extraData,
                             const std::string& image, NotificationPriority priority, bool nightShift);
    void DailyChallengeReminder(NotificationType type, int hour, bool morning, bool QAHACK_Force);

    bool observing_ = false;
};
