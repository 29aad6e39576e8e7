/*
 * Keeps the streak as one integer in the player prefs, where a missing key reads as 0.
 */
#include "trivia/quiz/ZBLStreakManager.h"

#include <algorithm>

#include "core/app/App.h"
#include "core/app/NotificationCenter.h"
#include "core/persistence/CPlayerPrefs.h"
#include "trivia/quiz/ZBLEcon.h"

int ZBLStreakManager::currentStreak() const { return CPlayerPrefs::GetInt(kPrefKey, 0); }

void ZBLStreakManager::setCurrentStreak(int value) { CPlayerPrefs::SetInt(kPrefKey, value); }

int ZBLStreakManager::AddHackedStreaks(int amount) {
    const int cap = App::GetGameSpecificEcon<ZBLEcon>()->maxStreak;
    // Only the upper end is limited: with a cap of 10, 8 plus 5 stores 10. Storing comes before
    // the notification, so handlers read the new value.
    setCurrentStreak(std::min(cap, currentStreak() + amount));
    if (NotificationCenter* center = NotificationCenter::DefaultCenter())
        center->PostNotification(this, kUpdateMessage);
    return currentStreak();
}
