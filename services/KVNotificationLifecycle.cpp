/*
 * Plans a new player's first messages each time the game is paused and withdraws them when it
 * resumes, so they appear only while the player is away. IsEnabled decides whether the manager
 * attaches the component, and Init then reads the knob and the install time that
 * OnApplicationPause depends on. Within the first day a pause queues the drip messages; up to the
 * second day it queues conditional sets built from coins, level and the manager's LastNextWord.
 * Every message leaves through SendNotification, under one of two types so that each group can be
 * withdrawn as a whole.
 */
#include "services/KVNotificationLifecycle.h"

#include "core/app/App.h"
#include "core/app/CompanyDevices.h"
#include "core/net/KnobsModel.h"
#include "core/net/StorageManager.h"
#include "core/persistence/Player.h"
#include "core/util/DateTimeCheat.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/text/Decimal.h"
#include "engine/text/Format.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/KnobValue.h"
#include "services/KVGenericNotificationsManager.h"

namespace {

// Indexed by the same band as FeatureTeaser, while the range check looks only at FeatureTeaser's
// size. A teaser added there needs a tag here.
const int kTeaserTags[] = {1, 2, 3, 4, 5};

engine::DateTime LocalNow() { return DateTimeCheat::Now(); }

// Noon of the day after the install, local.
engine::DateTime NoonAfterInstall(engine::DateTime installedLocal) {
    // Installs at 09:00 and at 23:00 on the 3rd both give 12:00 on the 4th, 27 and 13 hours later.
    return engine::DateTime::SpecifyKind(installedLocal.Date().AddDays(1).AddHours(12), engine::DateTimeKind::Local);
}

int LifetimePlays() {
    Player* player = App::Player();
    // A missing player counts as one who has not played yet, so the welcome messages still go out.
    return player ? player->lifetimePlays : 0;
}

}  // namespace

KVNotificationLifecycle::KVNotificationLifecycle()
    : FeatureTeaser{"Keep playing! ABC Collections unlock soon!",
                    "Keep playing to unlock special Events and earn BIG PRIZES!",
                    "Goals unlock soon. Keep going!",
                    "Leagues unlock soon! Keep playing to join your friends and complete!",
                    "Categories mode is almost unlocked! Find themed words and earn MORE COINS!"},
      FeaureLevels{6, 12, 25, 50, 100, 150},
      eventsNotifications{
          {"WildWordWeekend", {"wild_wknd_pnl", "Wild Word Weekend is available. Beat levels to earn a big prize!"}},
          {"Leaderboard", {"leadrbrd_pnl", "Leaderboards are active! Come compete to earn coins!"}},
      } {}

// An install at 10:00 on Monday qualifies until just before 10:00 on Wednesday. Without a player
// there is no install time, so the answer is no.
bool KVNotificationLifecycle::IsEnabled() {
    if (!MetaGameBehavior::Current().supportsNotificationLifecylce()) return false;
    Player* player = App::Player();
    if (!player) return false;
    return player->created_at.ToLocalTime().AddDays(2) > LocalNow();
}

void KVNotificationLifecycle::Init() {
    if (initialized) return;
    harbrook::storage::StorageManager* storage = App::Storage();
    harbrook::storage::KnobsModel* knobs = storage ? storage->getKnobs() : nullptr;
    // Leaving before `initialized` is set lets a later call try again; until then knobEnabled
    // stays false.
    if (!knobs) return;
    const harbrook::storage::JsonDictionary gameplay = knobs->getGameplayKnobs();
    if (!gameplay.dataSource || !gameplay.dataSource->is_object() || gameplay.dataSource->empty()) return;
    // A missing or unreadable knob leaves the feature off, yet still counts as initialized.
    if (const engine::Json* value = KnobValue::Get(*gameplay.dataSource, kKnob)) {
        bool on = false;
        knobEnabled = KnobValue::TryBool(*value, on) && on;
    }
    Player* player = App::Player();
    localInstalledDate = player ? player->created_at.ToLocalTime() : LocalNow();
    initialized = true;
}

void KVNotificationLifecycle::OnApplicationPause(bool pause) {
    if (!knobEnabled) return;
    const double days = (LocalNow() - localInstalledDate).TotalDays();
    if (days > 2) return;
    // Runs on resume as well as on pause: both withdraw the queued drip, but only a pause plans it
    // again. That keeps repeated pauses from piling up copies.
    if (days <= 1) {
        LocalNotificationsPlugin::KillNotification(NotificationType::LIFECYCLE_DRIP);
        if (pause) {
            if (LifetimePlays() <= 0)
                SendNotification(engine::DateTime::UtcNow().AddMinutes(30),
                                 "Welcome! QUICK FACT: Playing every day can improve your memory!", "drip1_pnl",
                                 nullptr, NotificationType::LIFECYCLE_DRIP);
            SendNotification(NoonAfterInstall(localInstalledDate),
                             "Keep it up! Puzzles become more challenging at higher levels!", "drip2_pnl", nullptr,
                             NotificationType::LIFECYCLE_DRIP);
        }
    }
    LocalNotificationsPlugin::KillNotification(NotificationType::LIFECYCLE_COND);
    if (!pause) return;
    // The first set counts from this moment and is for someone who has not played. The second
    // counts from noon after the install and is planned only while that noon lies ahead.
    if (LifetimePlays() <= 0) SendConditionalSet(1, LocalNow());
    const engine::DateTime noon = NoonAfterInstall(localInstalledDate);
    if (LocalNow() < noon) SendConditionalSet(2, noon);
}

void KVNotificationLifecycle::SendConditionalSet(int day, engine::DateTime from) {
    const NotificationType kind = NotificationType::LIFECYCLE_COND;
    // The teaser takes the two-hour slot unless the gift needs it. From noon with fewer than 120
    // credits, the gift comes at 14:00 and the teaser at 16:00.
    engine::DateTime teaserAt = from.AddHours(2);
    Player* player = App::Player();
    if (player && player->credits < engine::Decimal(GIFT_SMALL)) {
        const engine::Json gift = {{"credits", GIFT_SMALL}};
        SendNotification(from.AddHours(2),
                         engine::Format("You\u2019ve been gifted {0} Coins! Come back and PLAY!", GIFT_SMALL),
                         "coins_sml_pnl", &gift, kind);
        teaserAt = from.AddHours(4);
    }

    const int level = MetaGameBehavior::Current().PlayerLevel();
    int band = -1;
    // Keeps the last threshold below the level, so FeaureLevels must stay in ascending order.
    // Level 6 passes none and gets no teaser; level 30 passes 6, 12 and 25, giving band 2, the
    // Goals text and feat_unlk3_pnl. Above 150 the band is 5, past the last teaser, and nothing is
    // sent.
    for (int i = 0; i < static_cast<int>(FeaureLevels.size()); ++i)
        if (FeaureLevels[i] < level) band = i;
    if (band >= 0 && band < static_cast<int>(FeatureTeaser.size()))
        SendNotification(teaserAt, FeatureTeaser[band], engine::Format("feat_unlk{0}_pnl", kTeaserTags[band]),
                         nullptr, kind);

    // Live events join here once the schedule keeps its event list on the device.

    SendNotification(from.AddHours(6),
                     "Looking for a bigger challenge? Take on the Daily Challenge twice a day to earn EXCLUSIVE PRIZES!",
                     "daily_ch_pnl", nullptr, kind);
    if (day == 2) {
        // Shared with the manager and filled by SendLevelAnwserNotification even when its own
        // reminder was not posted.
        const std::string& word = KVGenericNotificationsManager::LastNextWord;
        if (!word.empty()) {
            const engine::Json scene = {{"scene", 1}};
            SendNotification(from.AddHours(1),
                             engine::Format("HERE'S A HINT Clear level {0}, the answer is {1}!", level, word),
                             "levelcomplete_answer", &scene, kind);
        }
        SendNotification(from.AddHours(6), "Which one of your friends is playing? Join a Club to find out!", "soc_pnl",
                         nullptr, kind);
    }
}

void KVNotificationLifecycle::SendNotification(engine::DateTime when, const std::string& message,
                                               const std::string& ampTag, const engine::Json* extraData,
                                               NotificationType ntype) {
    // Works on a copy, so the caller's object need only last for this call and null is accepted.
    // The tag is written afterwards and replaces a notification_type already in the data.
    engine::Json data = extraData && extraData->is_object() ? *extraData : engine::Json::object();
    data["notification_type"] = ampTag;
    CompanyDevices* devices = CompanyDevices::Instance();
    if (devices && devices->CompanyDevice())
        engine::Log::Info(engine::Format("{0}: {1} at {2}", harbrook::plugins::NotificationTypeName(ntype), message,
                                         when.ToString()));
    LocalNotificationsPlugin::PostNotification(ntype, when, NotificationInterval::NO_INTERVAL, std::nullopt, message,
                                               data, NotificationPriority::HIGH, false);
}
