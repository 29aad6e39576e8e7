#include "engagement/RegisterEngagement.h"

#include "engagement/KVInviteManager.h"
#include "engagement/KVMoreGamesManager.h"
#include "engagement/KVReviewManager.h"
#include "engagement/KVWelcomeGiftManager.h"
#include "engagement/RestoreProgressManager.h"

void RegisterEngagement() {
    KVReviewManager::ResetStatics();
    KVWelcomeGiftManager::ResetStatics();
    KVMoreGamesManager::ResetStatics();
    RestoreProgressManager::Register();
    KVInviteManager::UsesFriendCodes = false;
}
