#include "framework/behaviour/ZBLMetaGameBehavior.h"

#include "core/persistence/CPlayerPrefs.h"

// An address on the content server; a setting of the title's build.
std::string ZBLMetaGameBehavior::FreebiesLPN_URL() const {
    return "https://content.tallowmere.app/notifications/freebies_chest.png";
}

int ZBLMetaGameBehavior::timesShownThisSession() const { return CPlayerPrefs::GetInt(kLtbTotalKey, 0); }

void ZBLMetaGameBehavior::SetTimesShownThisSession(int value) {
    CPlayerPrefs::SetInt(kLtbTotalKey, value);
    CPlayerPrefs::Save();
}
