/*
 * Rewards a player who comes back after enough hours away, and posts reminders while they are
 * gone. Leaving the game stores the time and schedules up to four notifications; starting or
 * resuming it cancels them and starts a short routine that measures the absence and may open the
 * gift window. Both the reminders and the window take their reward from RewardFor, by player level
 * and hours away.
 */
#include "engagement/ReturnGameGiftManager.h"

#include "core/app/App.h"
#include "core/app/KVManagerLoader.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/MXRDateTime.h"
#include "engagement/ReturnGameGiftPopup.h"
#include "engagement/ReturnGameGiftReward.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/object/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Templates.h"
#include "engine/text/Format.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "services/LocalNotificationsPlugin.h"

namespace {

using harbrook::plugins::LocalNotificationsPlugin;
using harbrook::plugins::NotificationType;

constexpr NotificationType kKind = NotificationType::RES_RETURN_GAME_GIFT;

// Null when the economy is not there, and callers must also expect null from the economy itself.
std::shared_ptr<ReturnGameGiftReward> RewardFor(double hours) {
    GameEcon* econ = App::getGameEcon();
    return econ ? econ->GetReturnReward(MetaGameBehavior::Current().PlayerLevel(), static_cast<float>(hours)) : nullptr;
}

}  // namespace

void ReturnGameGiftManager::Register() {
    engine::TypeRegistry::Register<ReturnGameGiftManager>("ReturnGameGiftManager");
    engine::Templates::Register(kTemplatePath,
                                [](engine::GameObject& root) { root.AddComponent<ReturnGameGiftManager>(); });
    KVManagerLoader::AddManagerTemplate(kTemplatePath);
}

void ReturnGameGiftManager::Start() { CheckReturnGameGiftReward(); }

// The flag is turned round: OnPauseGame wants true for coming back.
void ReturnGameGiftManager::OnApplicationPause(bool paused) { OnPauseGame(!paused); }

void ReturnGameGiftManager::OnApplicationQuit() { OnPauseGame(false); }

void ReturnGameGiftManager::OnPauseGame(bool returnedToGame) {
    if (returnedToGame) {
        CheckReturnGameGiftReward();
        return;
    }
    // Read from the same clock that ReturnCheck compares with; a different one here would distort
    // the hours away.
    engine::PlayerPrefs::SetString(kLeftTimeKey, MXRDateTime::SerializeInvariant(DateTimeCheat::UtcNow()));
    // The process may not come back from the background: the time must be on disk.
    engine::PlayerPrefs::Save();
    ScheduleNotifications();
}

// The reminders are no longer needed once the player is here. A check still waiting is stopped, so
// quick pauses and resumes do not leave two running.
void ReturnGameGiftManager::CheckReturnGameGiftReward() {
    KillNotifications();
    if (check_) StopRoutine(check_);
    check_ = StartRoutine(ReturnCheck());
}

void ReturnGameGiftManager::KillNotifications() { LocalNotificationsPlugin::KillNotification(kKind); }

void ReturnGameGiftManager::ScheduleNotifications() {
    // While a test schedule is active, leaving the game does not replace it; ClearHacks lifts
    // this.
    if (hackedNotifications) return;
    PostSchedule(0);
}

void ReturnGameGiftManager::PostSchedule(double stepSeconds) {
    // Clears the earlier batch, so repeated calls do not pile up reminders.
    KillNotifications();
    const engine::DateTime now = engine::DateTime::UtcNow();
    for (int n = 1; n <= 4; ++n) {
        const int hours = kOffsets[n - 1];
        std::shared_ptr<ReturnGameGiftReward> gift = RewardFor(hours);
        // A reminder announces a gift: without one for this offset there is nothing to say.
        if (!gift) continue;
        // A positive step replaces the hours only in the timing: a step of 15 gives 15, 30, 45 and
        // 60 seconds, while the gift is still the one for the real offset.
        const engine::DateTime when = stepSeconds > 0 ? now.AddSeconds(stepSeconds * n) : now.AddHours(hours);
        LocalNotificationsPlugin::PostNotification(kKind, when, harbrook::plugins::NotificationInterval::NO_INTERVAL,
                                                   GetNotificationTitle(), GetNotificationMessage(*gift),
                                                   GetExtraData(n), harbrook::plugins::NotificationPriority::DEFAULT,
                                                   true);
    }
}

// The tier picks the text. Both amounts are passed each time, so a text may leave one out or name
// the spins first. An unlisted tier gives an empty message.
std::string ReturnGameGiftManager::GetNotificationMessage(const ReturnGameGiftReward& reward) {
    const std::string coins = reward.coins.ToString();
    const std::string spins = reward.spins.ToString();
    switch (reward.tier) {
        case 1: return engine::Format("We just sent you {0} coins!", coins, spins);
        case 2: return engine::Format("We just sent you {1} spins + {0} coins!", coins, spins);
        case 3: return engine::Format("Last chance to collect your {1} spins + {0} coins!", coins, spins);
        case 4: return engine::Format("How does {0} free coins sound?", coins, spins);
        default: return std::string();
    }
}

// The second reminder carries "return_gift_2".
engine::Json ReturnGameGiftManager::GetExtraData(int n) {
    return engine::Json{{"notification_type", "return_gift_" + std::to_string(n)}};
}

void ReturnGameGiftManager::Reset() { engine::PlayerPrefs::DeleteKey(kOldTimerKey); }

void ReturnGameGiftManager::TestSchedule(double stepSeconds) {
    hackedNotifications = true;
    PostSchedule(stepSeconds);
}

void ReturnGameGiftManager::TestReturnGameGiftNotifications() { TestSchedule(15); }
void ReturnGameGiftManager::TestReturnGameGiftNotifications2() { TestSchedule(60); }
void ReturnGameGiftManager::TestReturnGameGiftNotifications3() { TestSchedule(300); }

void ReturnGameGiftManager::ClearHacks() {
    KillNotifications();
    hackedNotifications = false;
}

engine::Routine ReturnGameGiftManager::ReturnCheck() {
    for (int i = 0; i < 3; ++i) co_await engine::EndOfFrame{};
    // The handle is dropped once the wait is over, so a later check does not try to stop this
    // routine.
    check_ = {};
    const std::string stored = engine::PlayerPrefs::GetString(kLeftTimeKey, "");
    // No departure has been stored yet, so there is no absence to reward.
    if (stored.empty()) co_return;
    const engine::DateTime now = DateTimeCheat::UtcNow();
    // An unreadable time counts as no time away.
    const engine::DateTime left =
        engine::DateTime::SpecifyKind(MXRDateTime::ParseInvariant(stored, now), engine::DateTimeKind::Utc);
    const double hoursAway = (now - left).TotalHours();
    GameEcon* econ = App::getGameEcon();
    const float minimum = econ ? econ->MiniReturnGameGiftOfflineHours() : 3.0f;
    // Leaving at 08:00 and returning at 10:30 is 2.5 hours, too short for the fallback minimum of
    // 3. Exactly 3 hours is enough.
    if (static_cast<double>(minimum) > hoursAway) co_return;
    if (auto* popup = MetaGameBehavior::Current().ShowUGUIMonolith<ReturnGameGiftPopup>(false))
        popup->Setup(RewardFor(hoursAway));
}
