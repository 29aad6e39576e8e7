#include "core/persistence/PlayerProperties.h"

#include "core/persistence/PrefsSerializationManager.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {
constexpr const char* kLastSeen = "last_seen_date";
}

void PlayerProperties::LoadFromLocal() { LastSeenDateString = engine::PlayerPrefs::GetString(kLastSeen, "unknown"); }

void PlayerProperties::Save(bool writePrefs) {
    engine::PlayerPrefs::SetString(kLastSeen, LastSeenDateString);
    if (writePrefs) PrefsSerializationManager::SavePlayerPrefs();
}
