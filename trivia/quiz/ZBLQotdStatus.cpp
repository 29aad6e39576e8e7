/*
 * Keeps one date in the preference store as a small JSON object, written and read with the same
 * fixed format and the invariant culture so that the text parses back on any device.
 */
#include "trivia/quiz/ZBLQotdStatus.h"

#include "core/persistence/PrefsSerializationManager.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Culture.h"

void ZBLQotdStatus::LoadFromJSON() {
    if (!engine::PlayerPrefs::HasKey(PREF_ZBL_QOTD_STATUS)) return;
    bool ok = false;
    const engine::Json record = engine::ParseJson(engine::PlayerPrefs::GetString(PREF_ZBL_QOTD_STATUS), &ok);
    if (!ok || !record.is_object()) return;
    const engine::Json* text = engine::Find(record, KEY_LAST_FINISHED_TIME);
    if (!text || !text->is_string()) return;
    // Parsing goes into a local value, so a failed parse leaves LastFinishedTime as it was.
    engine::DateTime parsed;
    if (engine::DateTime::TryParseExact(text->get_ref<const std::string&>(), kDateFormat, parsed,
                                        engine::Culture::Invariant()))
        LastFinishedTime = parsed;
}

void ZBLQotdStatus::SaveToJSON() {
    engine::Json record = engine::Json::object();
    record[KEY_LAST_FINISHED_TIME] = LastFinishedTime.ToString(kDateFormat, engine::Culture::Invariant());
    engine::PlayerPrefs::SetString(PREF_ZBL_QOTD_STATUS, engine::Dump(record));
    // SetString only changes the preferences. This call asks for them to be written out.
    PrefsSerializationManager::SavePlayerPrefs();
}
