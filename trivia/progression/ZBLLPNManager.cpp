/*
 * Keeps one local reminder pending on the player's install day by cancelling and reposting it on
 * each logic pass. The first post also stores a preference, and Start reads it to remove the
 * object in later sessions. Start does not cancel anything, so the last reminder posted stays due.
 */
#include "trivia/progression/ZBLLPNManager.h"

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "core/util/DateTimeCheat.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "engine/json/Json.h"
#include "services/LocalNotificationsPlugin.h"

namespace {
constexpr const char* kMessage = "Keep playing!{0}Your next question is ready!";
constexpr const char* kLineBreak = "\n";

engine::DateTime InUtc(engine::DateTime time) {
    return time.Kind() == engine::DateTimeKind::Local ? time.ToUniversalTime() : time;
}
}  // namespace

void ZBLLPNManager::Start() {
    if (engine::PlayerPrefs::HasKey(PP_Sent_ZBL_KEEPP)) {
        engine::Destroy(&gameObject());
        return;
    }
    framesToSkip = kFrames;
}

void ZBLLPNManager::UpdateLogic() {
    // Cancelling comes before the day check, so a pass after midnight UTC also takes back the
    // reminder posted the day before.
    LocalNotificationsPlugin::KillNotification(NotificationType::ZBL_KEEP_PLAYING);
    const engine::DateTime now = DateTimeCheat::UtcNow();
    Player* player = App::Player();
    // Without a player record there is no install day to tell.
    if (!player || now.Date().Ticks() != InUtc(player->created_at).Date().Ticks()) {
        engine::Destroy(&gameObject());
        return;
    }
    LocalNotificationsPlugin::PostNotification(NotificationType::ZBL_KEEP_PLAYING, now.AddMinutes(kMinutesAhead),
                                               engine::Format(kMessage, kLineBreak), {});
    engine::PlayerPrefs::SetInt(PP_Sent_ZBL_KEEPP, kSentValue);
    engine::PlayerPrefs::Save();
}
