#include "engagement/RegisterEngagement.h"

#include "engagement/RestoreProgressManager.h"

void RegisterEngagement() {
    RestoreProgressManager::Register();
}
