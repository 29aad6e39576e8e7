#include "offers/KVWaterfallSaleManager.h"

#include "core/persistence/CPlayerPrefs.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/MXRDateTime.h"

void KVWaterfallSaleManager::ShowPopup(bool, std::function<void()>) {
    CPlayerPrefs::SetString(kLastSeenKey, MXRDateTime::SerializeInvariant(DateTimeCheat::ServerNow()));
    CPlayerPrefs::Save();
    ++popupsOpened;
}
