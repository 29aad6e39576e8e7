#include "engagement/KVEmailCollectManager.h"

#include "framework/behaviour/MetaGameBehavior.h"

bool KVEmailCollectManager::CheckAvailable() const {
    return collectionPossible && MetaGameBehavior::Current().supportsEmailCollectPopup();
}
