/*
 * Stores an event's progress as one JSON object under the preference key that PREF_EVENT_PROG
 * returns. The shared fields are handled here; ReadEntries and WriteEntries add further entries to
 * the same record. An empty key turns loading, saving and deleting into no-ops.
 */
#include "events/framework/EventProgression.h"

#include "core/persistence/PrefsSerializationManager.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "events/framework/LenientJson.h"

void EventProgression::DeleteKey(std::string_view key) {
    if (engine::PlayerPrefs::HasKey(key)) engine::PlayerPrefs::DeleteKey(key);
}

int ZBLEventProgression::ReadIntEntry(const engine::Json& value) {
    int out = 0;
    // A present but unreadable value becomes 0, while an absent entry leaves the field as it was.
    return events_json::ReadInt(value, out) ? out : 0;
}

bool ZBLEventProgression::ReadBoolEntry(const engine::Json& value) {
    bool out = false;
    return events_json::ReadBool(value, out) && out;
}

void ZBLEventProgression::LoadFromJSON() {
    const std::string key = PREF_EVENT_PROG();
    if (key.empty() || !engine::PlayerPrefs::HasKey(key)) return;
    bool ok = false;
    const engine::Json record = engine::ParseJson(engine::PlayerPrefs::GetString(key), &ok);
    // An unreadable record changes nothing: the fields keep their current values and ReadEntries
    // is not called.
    if (!ok || !record.is_object()) return;
    if (const engine::Json* v = engine::Find(record, KEY_TIMESTAMP)) Timestamp = ReadIntEntry(*v);
    if (const engine::Json* v = engine::Find(record, KEY_LAST_PROG_TIMESTAMP)) LastProgressTimestamp = ReadIntEntry(*v);
    if (const engine::Json* v = engine::Find(record, KEY_EVENT_SHOWN)) IsEventShown = ReadBoolEntry(*v);
    ReadEntries(record);
}

void ZBLEventProgression::SaveToJSON() {
    const std::string key = PREF_EVENT_PROG();
    if (key.empty()) return;
    engine::Json record = engine::Json::object();
    record[KEY_TIMESTAMP] = Timestamp;
    record[KEY_LAST_PROG_TIMESTAMP] = LastProgressTimestamp;
    record[KEY_EVENT_SHOWN] = IsEventShown;
    // Further entries must go in before the record is dumped to text.
    WriteEntries(record);
    engine::PlayerPrefs::SetString(key, engine::Dump(record));
    PrefsSerializationManager::SavePlayerPrefs();
}

// Removes the stored record only; the fields in memory keep their values.
void ZBLEventProgression::Delete() {
    const std::string key = PREF_EVENT_PROG();
    if (!key.empty()) DeleteKey(key);
}
