/*
 * Shows the flash sale once per handler.
 */
#include "offers/NewUserFlashSaleEventHandler.h"

#include "framework/behaviour/MetaGameBehavior.h"

bool NewUserFlashSaleEventHandler::OnMenuLoaded() {
    if (shownThisRun_ || eventCompleted) return false;
    const int level = MetaGameBehavior::Current().PlayerLevel();
    // With both levels at 3, level 3 fails and 4 shows.
    if (level < unlockLevel || level <= levelAtStart) return false;
    shownThisRun_ = true;
    ++popupsShown;
    return true;
}
