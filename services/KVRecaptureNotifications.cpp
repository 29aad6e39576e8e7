/*
 * Keeps a fixed table of messages and picks the index of the next one to send. Awake restores the
 * indices already sent from PlayerPrefs; GetRandonNotif filters the table through CanShowNotif and
 * weighs the result against that list. The pick is not added to sentNotif here, so a caller that
 * sends it has to append it for the no-repeat order to hold.
 */
#include "services/KVRecaptureNotifications.h"

#include <algorithm>

#include "core/app/App.h"
#include "core/app/CompanyDevices.h"
#include "core/persistence/Player.h"
#include "core/util/DateTimeCheat.h"
#include "engagement/KVDailyBonusManager.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/random/Random.h"
#include "engine/text/Format.h"

const std::vector<KVRecaptureNotifications::Entry>& KVRecaptureNotifications::recaptureNotifications() {
    // A row's position is what sentNotif holds and what the pick returns, so reordering or
    // inserting rows changes the meaning of indices already saved on a device.
    static const std::vector<Entry> table = {
        {RecaptureType::DAILY_BONUS, "DAILY BONUS HERE!", "Get your free bonus now!", "recapture_daily_bonus", "default"},
        {RecaptureType::DAILY_CHALLENGE, "DAILY CHALLENGE", "The Daily Challenge is waiting for you!",
         "recapture_daily_challenge", "challenge"},
        {RecaptureType::IQ, "TRAIN YOUR BRAIN", "Return and raise your IQ!", "recapture_iq", "game"},
        {RecaptureType::NEW_PUZZLES, "NEW PUZZLES", "New puzzles are available!", "recapture_new_puzzles", "game"},
        {RecaptureType::GET_HARDER, "IT GETS HARDER", "More challenging levels await!", "recapture_it_gets_harder",
         "game"},
    };
    return table;
}

KVRecaptureNotifications::KVRecaptureNotifications() : lastPause(engine::DateTime::UtcNow()) {}

void KVRecaptureNotifications::Awake() {
    CompanyDevices* devices = CompanyDevices::Instance();
    if (devices && devices->CompanyDevice())
        engine::Log::Info(engine::Format("KVRecaptureNotifications Enabled IsFirstDay: {0}", IsFirstDay() ? "True" : "False"));
    // Emptied before the parse, so stored text that is no array leaves every candidate fresh.
    sentNotif.clear();
    const engine::Json stored = engine::ParseJson(engine::PlayerPrefs::GetString(SENT_NOTIF, "[]"));
    if (!stored.is_array()) return;
    // Items that are no integers are skipped: [0, "x", 2] loads as 0, 2. The order is kept because
    // the front counts as the oldest.
    for (const engine::Json& item : stored)
        if (item.is_number_integer()) sentNotif.push_back(item.get<int>());
}

bool KVRecaptureNotifications::IsFirstDay() {
    Player* player = App::Player();
    // True for the first 24 hours after created_at: an account made at 10:00 still counts at 09:59
    // the next day and no longer at 10:00. No player gives false.
    return player && player->created_at.AddDays(1) > DateTimeCheat::UtcNow();
}

bool KVRecaptureNotifications::CanShowNotif(RecaptureType type) const {
    switch (type) {
        case RecaptureType::DAILY_BONUS: {
            KVDailyBonusManager* bonus = KVDailyBonusManager::Instance();
            return bonus && bonus->CheckAvailable();
        }
        case RecaptureType::IQ:
        case RecaptureType::NEW_PUZZLES:
            return true;
        // DAILY_CHALLENGE and GET_HARDER end here, so at most three of the five rows become
        // candidates.
        default:
            return false;
    }
}

// Suppose the daily bonus is unavailable, so the candidates are 2 and 3. With sentNotif {2} only 3
// is fresh and is picked. With {0, 3, 2} nothing is fresh: 0 is passed over because it may not
// show, 3 is returned, and {0, 2} remains.
int KVRecaptureNotifications::GetRandonNotif() {
    std::vector<int> candidates;
    const auto& table = recaptureNotifications();
    for (int i = 0; i < static_cast<int>(table.size()); ++i)
        if (CanShowNotif(table[i].type)) candidates.push_back(i);
    std::vector<int> fresh;
    for (int c : candidates)
        if (std::find(sentNotif.begin(), sentNotif.end(), c) == sentNotif.end()) fresh.push_back(c);
    if (!fresh.empty()) return fresh[engine::Random::Shared().Range(0, static_cast<int>(fresh.size()))];
    for (auto it = sentNotif.begin(); it != sentNotif.end(); ++it) {
        if (std::find(candidates.begin(), candidates.end(), *it) == candidates.end()) continue;
        // Copied before the erase, which invalidates the iterator; returning at once keeps the
        // loop from stepping it.
        const int pick = *it;
        sentNotif.erase(it);
        return pick;
    }
    // Reached only with no candidates at all, which cannot happen while IQ and NEW_PUZZLES always
    // may show.
    return -1;
}
