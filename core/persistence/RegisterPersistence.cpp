#include "core/persistence/RegisterPersistence.h"

#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/PrefsSerializationManager.h"

void RegisterPersistence() {
    // Enciphering is on at every start until the app start settles it.
    CPlayerPrefs::ResetStatics();
    PrefsSerializationManager::Register();
}
