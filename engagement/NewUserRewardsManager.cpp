#include "engagement/NewUserRewardsManager.h"

bool NewUserRewardsManager::CheckAndShowPopup(bool) {
    if (!popupDue) return false;
    popupDue = false;
    ++popupsOpened;
    return true;
}
