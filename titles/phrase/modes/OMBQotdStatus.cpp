/*
 * Converts the record between the object's fields and one JSON string in the preferences. Loading
 * overlays the current fields entry by entry, so what the record lacks stays as it was. Saving
 * builds a fresh object, sets the string and only then asks for the write.
 */
#include "titles/phrase/modes/OMBQotdStatus.h"

#include "core/persistence/PrefsSerializationManager.h"
#include "core/util/MXRDateTime.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Culture.h"
#include "events/framework/LenientJson.h"

namespace {

engine::DateTime ReadDate(const engine::Json& value) {
    if (!value.is_string()) return engine::DateTime::MinValue;
    return MXRDateTime::Parse(value.get_ref<const std::string&>(), engine::DateTime::MinValue);
}

}  // namespace

// Whole seconds only: midnight on 5 March 2024 gives "2024-03-05T00:00:00".
std::string OMBQotdStatus::DateText(engine::DateTime date) {
    return date.ToString("yyyy-MM-ddTHH:mm:ss", engine::Culture::Invariant());
}

void OMBQotdStatus::LoadFromJSON() {
    if (!engine::PlayerPrefs::HasKey(kPrefKey)) return;
    bool ok = false;
    const engine::Json record = engine::ParseJson(engine::PlayerPrefs::GetString(kPrefKey), &ok);
    // Checked before a field is touched, so unreadable text can't leave a half-loaded status.
    if (!ok || !record.is_object() || record.empty()) return;
    if (const engine::Json* v = engine::Find(record, KEY_LAST_PLAYED_TIME)) LastPlayedTime = ReadDate(*v);
    if (const engine::Json* v = engine::Find(record, KEY_LAST_LPN_SETUP_TIME)) LastLPNSetupTime = ReadDate(*v);
    if (const engine::Json* v = engine::Find(record, KEY_PROGRESS)) {
        int progress = 0;
        // An entry that doesn't read as an integer sets 0; it doesn't keep the earlier count.
        qotdProgress = events_json::ReadInt(*v, progress) ? progress : 0;
    }
    if (const engine::Json* v = engine::Find(record, KEY_LEVEL_DATA); v && v->is_string())
        savedLevelData = v->get<std::string>();
}

void OMBQotdStatus::SaveToJSON() {
    engine::Json record = engine::Json::object();
    record[KEY_LAST_PLAYED_TIME] = DateText(LastPlayedTime);
    record[KEY_LAST_LPN_SETUP_TIME] = DateText(LastLPNSetupTime);
    record[KEY_PROGRESS] = qotdProgress;
    record[KEY_LEVEL_DATA] = savedLevelData;
    engine::PlayerPrefs::SetString(kPrefKey, engine::Dump(record));
    PrefsSerializationManager::SavePlayerPrefs();
}
