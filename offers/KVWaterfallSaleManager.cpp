/*
 * Records a sale opening: callback kept, server time saved as last seen, counter raised.
 */
#include "offers/KVWaterfallSaleManager.h"

#include <utility>

#include "core/persistence/CPlayerPrefs.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/MXRDateTime.h"

void KVWaterfallSaleManager::ShowPopup(bool, std::function<void(bool)> storeCloseCallback) {
    // Replaces a callback kept from an earlier opening without calling it.
    KVStoreProxyAction = std::move(storeCloseCallback);
    CPlayerPrefs::SetString(kLastSeenKey, MXRDateTime::SerializeInvariant(DateTimeCheat::ServerNow()));
    CPlayerPrefs::Save();
    ++popupsOpened;
}
