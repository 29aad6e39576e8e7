/*
 * Plans and withdraws the game's local reminders through LocalNotificationsPlugin, with class-wide
 * settings deciding which go out, when and with which picture. The settings start from built-in
 * defaults; ReadFromKnobs then applies the server's entry, tried in Start and again on a server
 * sync until one read succeeds. Senders test their switch, work out a due time and post, going
 * through PostReminder when they may carry a picture. Register has to run first, since it resets
 * the settings and ties the sync event to its handler. Start also attaches
 * KVNotificationLifecycle, which later reads the LastNextWord left by SendLevelAnwserNotification.
 */
#include "services/KVGenericNotificationsManager.h"

#include "core/app/App.h"
#include "core/app/KVManagerLoader.h"
#include "core/app/NotificationCenter.h"
#include "core/net/KnobsModel.h"
#include "core/net/StorageManager.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/MXRDateTime.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Templates.h"
#include "engine/text/Format.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/behaviour/TitleAddresses.h"
#include "framework/economy/GameEcon.h"
#include "framework/economy/KnobValue.h"
#include "services/KVNotificationLifecycle.h"
#include "titles/editions/HVSDailyBibleVerseManager.h"

namespace {

constexpr const char* kServerSync = "OnServerSync";
constexpr double kForcedSeconds = 8;

engine::DateTime Now() { return DateTimeCheat::UtcNow(); }

// A forced send ignores `hours`: 1 and 48 both give a time 8 seconds from now.
engine::DateTime Due(bool forced, double hours) {
    return forced ? Now().AddSeconds(kForcedSeconds) : Now().AddHours(hours);
}

// Off unless the key is present, readable as a boolean and true. A switch the entry leaves out
// therefore turns false, even one such as postAdEnabled whose built-in default is true.
bool ReadSwitch(const engine::Json& entry, const char* key) {
    const engine::Json* value = KnobValue::Get(entry, key);
    bool on = false;
    return value && KnobValue::TryBool(*value, on) && on;
}

// Unlike a switch, a text that is absent or null leaves the field alone, so the value set before
// the read stays in force.
void ReadText(const engine::Json& entry, const char* key, std::string& field) {
    const engine::Json* value = KnobValue::Get(entry, key);
    if (value && !value->is_null()) field = KnobValue::TextForm(*value);
}

}  // namespace

void KVGenericNotificationsManager::PostReminder(NotificationType type, engine::DateTime when,
                                                 NotificationInterval interval, const std::string& title,
                                                 const std::string& message, const engine::Json& extraData,
                                                 const std::string& image, NotificationPriority priority,
                                                 bool nightShift) {
    // An empty image leaves the picture unset instead of resolving an empty path;
    // urlDailyBibleVerseImg, for one, starts out empty.
    LocalNotificationsPlugin::OptText picture;
    if (!image.empty()) picture = TitleAddresses::Resolve(image);
    LocalNotificationsPlugin::PostNotifWithImage(type, when, interval, title, message, extraData, picture, priority,
                                                 nightShift);
}

// ---- set-up ----

void KVGenericNotificationsManager::InitMonoSingleton() {
    // These two pictures come from the running title, so they are filled here and not by an
    // initialiser. A daily_bonus_image or post_ad_image in the entry replaces them when it is read
    // afterwards.
    const MetaGameBehavior& title = MetaGameBehavior::Current();
    urlDailyBonusImg = title.NotifImgUrlDailyBonus();
    urlPostAdImg = title.NotifImgUrlPostAd();
    // Once the entry was applied there is nothing left to wait for, so a manager built later does
    // not subscribe. observing_ tells ReadFromKnobs and OnDestroy whether there is an observer to
    // remove.
    if (knobsRead) return;
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) {
        center->AddObserver(this, kServerSync);
        observing_ = true;
    }
}

void KVGenericNotificationsManager::Start() {
    // The knobs may be loaded by now, and then no sync is needed. A failed read does no harm here,
    // as the observer stays registered for the next sync.
    if (!knobsRead) ReadFromKnobs();
    // The null check keeps a second component off the object. Init follows at once because
    // knobEnabled stays false until it has run with the knobs at hand, and without it
    // OnApplicationPause does nothing.
    if (KVNotificationLifecycle::IsEnabled() && !lifecycle) {
        lifecycle = &gameObject().AddComponent<KVNotificationLifecycle>();
        lifecycle->Init();
    }
}

void KVGenericNotificationsManager::OnDestroy() {
    // The flag is already clear if ReadFromKnobs succeeded; the removal below is for a manager
    // destroyed while still waiting for its settings.
    if (!observing_) return;
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->RemoveObserver(this, kServerSync);
    observing_ = false;
}

void KVGenericNotificationsManager::OnServerSync(const Notification&) { ReadFromKnobs(); }

// Returns false at the first missing piece, before a setting is written, so the earlier values
// hold as a whole and the observer stays for another try.
bool KVGenericNotificationsManager::ReadFromKnobs() {
    harbrook::storage::StorageManager* storage = App::Storage();
    harbrook::storage::KnobsModel* knobs = storage ? storage->getKnobs() : nullptr;
    // `entry` below refers into this object, so the shared pointer has to stay in scope until the
    // last read.
    std::shared_ptr<engine::Json> section = knobs ? knobs->getGenericNofications() : nullptr;
    if (!section || !section->is_object()) return false;
    auto found = section->find(kKnobEntry);
    if (found == section->end() || !found->is_object()) return false;
    const engine::Json& entry = *found;

    hint48Enabled = ReadSwitch(entry, "free_hint_48_enable");
    hint1Enabled = ReadSwitch(entry, "free_hint_1_enable");
    dailyBonusEnable = ReadSwitch(entry, "daily_bonus_enable");
    postAdEnabled = ReadSwitch(entry, "post_ad_enable");
    levelAnswerEnabled = ReadSwitch(entry, "level_answer_enabled");
    dcMorningReminderEnabled = ReadSwitch(entry, "dc_morning_reminder_enable");
    dcEveningReminderEnabled = ReadSwitch(entry, "dc_evening_reminder_enable");

    // Pairs each switch just read with the reminder it governs. The daily verse is absent because
    // no switch for it is read above.
    const std::pair<bool, NotificationType> switches[] = {
        {hint48Enabled, NotificationType::FREE_HINT_48},
        {hint1Enabled, NotificationType::FREE_HINT_1},
        {dailyBonusEnable, NotificationType::BONUS_CREDITS},
        {postAdEnabled, NotificationType::POST_AD},
        {levelAnswerEnabled, NotificationType::LEVEL_ANSWER},
        {dcMorningReminderEnabled, NotificationType::DC_REMINDER_M},
        {dcEveningReminderEnabled, NotificationType::DC_REMINDER_E},
    };
    // Some switches are on by default, so a reminder may have been queued before the entry
    // arrived. Without this step it would still fire after the server turned it off.
    for (const auto& [on, type] : switches)
        if (!on) CancelDisabledNotification(type);

    // engagement_1 delays FREE_HINT_1 and engagement_2 delays FREE_HINT_48, so the 48 in that name
    // is true only while hint2Hours keeps its default.
    KnobValue::Read(entry, "engagement_1", hint1Hours);
    KnobValue::Read(entry, "engagement_2", hint2Hours);
    KnobValue::Read(entry, "level_answer_hours", levelAnswerHours);
    ReadText(entry, "engagement_image", urlEngagementImg);
    ReadText(entry, "level_image_url", urlEngagementBase);
    ReadText(entry, "daily_bonus_image", urlDailyBonusImg);
    ReadText(entry, "post_ad_image", urlPostAdImg);

    // From here Start no longer reads and InitMonoSingleton no longer subscribes, so a changed
    // entry is not picked up until ResetStatics runs or this method is called directly.
    knobsRead = true;
    if (observing_) {
        if (NotificationCenter* center = NotificationCenter::DefaultCenter())
            center->RemoveObserver(this, kServerSync);
        observing_ = false;
    }
    return true;
}

// ---- sending ----

void KVGenericNotificationsManager::SendEngagementNotifications(bool QAHACK_Force) {
    if (hint48Enabled || QAHACK_Force) {
        // The level is joined straight onto the base: level 7 with the default base gives
        // /content/notifications/levels/7.png. A base from level_image_url needs its own trailing
        // slash.
        const std::string picture =
            engine::Format("{0}{1}.png", urlEngagementBase, MetaGameBehavior::Current().PlayerLevel());
        PostReminder(NotificationType::FREE_HINT_48, Due(QAHACK_Force, hint2Hours), NotificationInterval::NO_INTERVAL,
                     LocalNotificationsPlugin::GAME_NAME, "Almost there! Here\u2019s a FREE Hint to keep you going!",
                     {{"scene", 1}, {"hint", 1}, {"notification_type", "free_hint_reengage"}}, picture,
                     NotificationPriority::DEFAULT, true);
    }
    if (hint1Enabled || QAHACK_Force) {
        // The key's presence counts, not its value. This return leaves the whole method, so a
        // reminder added after this block would be skipped once the key exists.
        if (CPlayerPrefs::HasKey(kFirstHintSentKey) && !QAHACK_Force) return;
        PostReminder(NotificationType::FREE_HINT_1, Due(QAHACK_Force, hint1Hours), NotificationInterval::NO_INTERVAL,
                     "Free Welcome Hint to help you get started", "Good luck!",
                     {{"scene", 1}, {"hint", 1}, {"notification_type", "free_hint_first"}}, urlEngagementImg,
                     NotificationPriority::DEFAULT, true);
        // Saved when the hint is posted, not when it appears, so the first hint is planned once
        // across runs. A forced send sets the key too.
        CPlayerPrefs::SetBool(kFirstHintSentKey, true);
        CPlayerPrefs::Save();
    }
}

void KVGenericNotificationsManager::SendPostAdNotification(bool QAHACK_Force) {
    if (!postAdEnabled && !QAHACK_Force) return;
    // A fixed five minutes that no knob changes; Due is not used because it counts in hours.
    const engine::DateTime due = QAHACK_Force ? Now().AddSeconds(kForcedSeconds) : Now().AddMinutes(5);
    PostReminder(NotificationType::POST_AD, due, NotificationInterval::NO_INTERVAL, "YOU'RE ALMOST THERE",
                 "Come back to finish the level!", {{"scene", 1}, {"notification_type", "postad"}}, urlPostAdImg,
                 NotificationPriority::HIGH, false);
}

void KVGenericNotificationsManager::SendDailyBonusNotification(bool QAHACK_Force) {
    // Unlike the other senders, this one also withdraws an already queued reminder when its switch
    // is off.
    if (!dailyBonusEnable && !QAHACK_Force) {
        LocalNotificationsPlugin::KillNotification(NotificationType::BONUS_CREDITS);
        return;
    }
    GameEcon* econ = App::getGameEcon();
    // The delay belongs to the economy, not to the knob entry; with no economy loaded it falls
    // back to a day.
    const int hours = econ ? econ->dailyBonusHours : 24;
    const MetaGameBehavior& title = MetaGameBehavior::Current();
    PostReminder(NotificationType::BONUS_CREDITS, Due(QAHACK_Force, hours), NotificationInterval::NO_INTERVAL,
                 title.GetDailyBonusNotificationTitle(), title.GetDailyBonusNotificationMessage(),
                 {{"notification_type", "daily_reward"}}, urlDailyBonusImg, NotificationPriority::DEFAULT, true);
}

void KVGenericNotificationsManager::SendDailyBibleVerseNotification(bool QAHACK_Force) {
    if (!dailyBibleVerseEnabled && !QAHACK_Force) return;
    HVSDailyBibleVerseManager* verses = HVSDailyBibleVerseManager::Instance();
    if (!verses) return;
    // The verse repeats daily, so the queued series is withdrawn before a new one is posted. This
    // comes after the null check, so without a verse manager the old series stays.
    CancelDailyBibleVerseNotification();
    // If TodaysPNTime gives 09:00 on the 4th, the series starts at 09:00 on the 5th, even when the
    // call comes before 09:00 on the 4th.
    const engine::DateTime due = QAHACK_Force ? engine::DateTime::UtcNow().AddSeconds(kForcedSeconds)
                                              : HVSDailyBibleVerseManager::TodaysPNTime().AddDays(1);
    PostReminder(NotificationType::DAILY_BIBLE_VERSE, due, NotificationInterval::DAILY, HVSDailyBibleVerseManager::PNTitle(),
                 HVSDailyBibleVerseManager::PNText(), {{"notification_type", "daily_verse"}}, urlDailyBibleVerseImg,
                 NotificationPriority::DEFAULT, true);
}

void KVGenericNotificationsManager::SendLevelAnwserNotification(const std::string& nextWord, bool QAHACK_Force) {
    // The word is kept even when nothing is posted, because the second-day set of
    // KVNotificationLifecycle builds its own hint from it. An empty word drops that hint.
    if ((!levelAnswerEnabled && !QAHACK_Force) || nextWord.empty()) {
        LastNextWord = nextWord;
        return;
    }
    const engine::DateTime now = Now();
    const engine::DateTime due = Due(QAHACK_Force, levelAnswerHours);
    // This is the time the last hint was due, not when it was posted. With nothing stored it is
    // MinValue, far more than a day back, so the hint passes.
    const engine::DateTime last =
        MXRDateTime::Parse(engine::PlayerPrefs::GetString(kLevelAnswerTimeKey), engine::DateTime::MinValue);
    // With levelAnswerHours at 1, a post at 10:00 stores 11:00. A call at 12:00 is an hour past
    // that and is refused, as are others until 11:00 the next day. A call at 10:30 lies before the
    // stored time, so it passes and stores 11:30. Forced sends face the same test.
    if (now > last && (now - last).TotalDays() < 1) {
        engine::Log::Warning(kAlreadySentWarning);
        return;
    }
    engine::PlayerPrefs::SetString(kLevelAnswerTimeKey, due.ToString());
    const int level = MetaGameBehavior::Current().PlayerLevel();
    LocalNotificationsPlugin::PostNotification(
        NotificationType::LEVEL_ANSWER, due, NotificationInterval::NO_INTERVAL, "HERE'S A HINT",
        engine::Format("Clear level {0}, the answer is {1}!", level, nextWord),
        engine::Json{{"scene", 1}, {"notification_type", "levelcomplete_answer"}}, NotificationPriority::HIGH, false);
    postedNotif = true;
    LastNextWord = nextWord;
}

void KVGenericNotificationsManager::DailyChallengeReminder(NotificationType type, int hour, bool morning,
                                                           bool QAHACK_Force) {
    // Clears the daily series before planning anew. A forced send thus replaces the series with a
    // single firing.
    LocalNotificationsPlugin::KillNotification(type);
    engine::DateTime due;
    NotificationInterval interval = NotificationInterval::DAILY;
    if (QAHACK_Force) {
        due = Now().AddSeconds(kForcedSeconds);
        interval = NotificationInterval::NO_INTERVAL;
    } else {
        // `hour` is an hour of the player's day, so this branch takes local time where the other
        // branch counts from UTC.
        const engine::DateTime now = DateTimeCheat::Now();
        due = now.Date().AddHours(hour);
        // For hour 12 the morning reminder is set to 11:50: at 11:30 it is due the same day, from
        // 11:50 on it moves to 11:50 tomorrow. The evening one keeps the full hour.
        if (morning) due = due.AddMinutes(-10);
        if (now >= due) due = due.AddDays(1);
    }
    const char* title = morning ? "MORNING CHALLENGE ENDING" : "EVENING CHALLENGE ENDING";
    const char* message =
        morning ? "Hurry, the Morning Challenge ends soon!" : "The Evening Challenge is wrapping up soon!";
    const char* tag = morning ? "AMChallenge_ending" : "PMChallenge_ending";
    LocalNotificationsPlugin::PostNotification(type, due, interval, title, message,
                                               engine::Json{{"daily_challenge", true}, {"notification_type", tag}},
                                               NotificationPriority::DEFAULT, true);
}

void KVGenericNotificationsManager::SendDailyChallengeMorningReminder(int hour, bool QAHACK_Force) {
    if (!dcMorningReminderEnabled && !QAHACK_Force) return;
    DailyChallengeReminder(NotificationType::DC_REMINDER_M, hour, true, QAHACK_Force);
}

void KVGenericNotificationsManager::SendDailyChallengeEveningReminder(int hour, bool QAHACK_Force) {
    if (!dcEveningReminderEnabled && !QAHACK_Force) return;
    DailyChallengeReminder(NotificationType::DC_REMINDER_E, hour, false, QAHACK_Force);
}

// ---- cancelling ----

void KVGenericNotificationsManager::CancelPostAdNotification() {
    LocalNotificationsPlugin::KillNotification(NotificationType::POST_AD);
}
void KVGenericNotificationsManager::CancelLevelAnswerNotification() {
    LocalNotificationsPlugin::KillNotification(NotificationType::LEVEL_ANSWER);
}
// Withdraws the morning reminder alone, despite the general name; the evening one has its own
// method.
void KVGenericNotificationsManager::CancelDailyChallengeNotification() {
    LocalNotificationsPlugin::KillNotification(NotificationType::DC_REMINDER_M);
}
void KVGenericNotificationsManager::CancelDailyChallengeEveningNotification() {
    LocalNotificationsPlugin::KillNotification(NotificationType::DC_REMINDER_E);
}
void KVGenericNotificationsManager::CancelDailyBibleVerseNotification() {
    LocalNotificationsPlugin::KillNotification(NotificationType::DAILY_BIBLE_VERSE);
}

void KVGenericNotificationsManager::CancelDisabledNotification(NotificationType type) {
    engine::Log::Info("KV Notifications-- cancel disabled: " + harbrook::plugins::NotificationTypeName(type));
    LocalNotificationsPlugin::KillNotification(type);
}

// Repeats the header's initialisers, so a new setting or a changed default has to be entered in
// both places. observing_ belongs to one object and is not touched.
void KVGenericNotificationsManager::ResetStatics() {
    hint48Enabled = false;
    hint1Enabled = false;
    dailyBonusEnable = true;
    postAdEnabled = true;
    levelAnswerEnabled = true;
    dailyBibleVerseEnabled = true;
    dcMorningReminderEnabled = true;
    dcEveningReminderEnabled = true;
    hint1Hours = 1;
    hint2Hours = 48;
    urlEngagementImg = kDefaultEngagementImg;
    urlEngagementBase = kDefaultEngagementBase;
    levelAnswerHours = 1;
    urlDailyBonusImg.clear();
    urlPostAdImg.clear();
    urlDailyBibleVerseImg.clear();
    postedNotif = false;
    LastNextWord.clear();
    knobsRead = false;
}

void KVGenericNotificationsManager::Register() {
    ResetStatics();
    engine::TypeRegistry::Register<KVGenericNotificationsManager>("KVGenericNotificationsManager");
    engine::TypeRegistry::Register<KVNotificationLifecycle>("KVNotificationLifecycle");
    // AddObserver passes just the object and the event name, so this ties that name to
    // OnServerSync for the class.
    NotificationCenter::RegisterHandler<KVGenericNotificationsManager>(kServerSync,
                                                                       &KVGenericNotificationsManager::OnServerSync);
    // The component is added when the template is built, not here. The loader receives only the
    // path, so both calls must use the same one.
    engine::Templates::Register(kTemplatePath,
                                [](engine::GameObject& root) { root.AddComponent<KVGenericNotificationsManager>(); });
    KVManagerLoader::AddManagerTemplate(kTemplatePath);
}
