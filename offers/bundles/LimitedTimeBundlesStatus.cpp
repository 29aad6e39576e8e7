/*
 * Keeps the popup's pacing counters in the player prefs as one JSON object. Loading fills the
 * public fields in place and returns early on missing, unreadable or expired data, so the counters
 * then keep the values they had. Saving prefers the end time from the CurrentWindowEnd hook, and
 * the next load measures the stored counters against that end.
 */
#include "offers/bundles/LimitedTimeBundlesStatus.h"

#include "core/persistence/PrefsSerializationManager.h"
#include "core/util/DateTimeCheat.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "events/framework/LenientJson.h"

using engine::DateTime;
using engine::PlayerPrefs;

namespace {
// An entry that does not read as an int counts as 0.
int IntEntry(const engine::Json& value) {
    int out = 0;
    return events_json::ReadInt(value, out) ? out : 0;
}
}  // namespace

void LimitedTimeBundlesStatus::LoadFromJSON() {
    const std::string text = PlayerPrefs::GetString(kPrefKey, "");
    if (text.empty()) {
        if (PlayerPrefs::HasKey(kLegacyLevelsKey)) LevelsSincePopupShown = PlayerPrefs::GetInt(kLegacyLevelsKey);
        DeleteKey(kLegacyLevelsKey);
        return;
    }
    bool ok = false;
    const engine::Json record = engine::ParseJson(text, &ok);
    if (!ok || !record.is_object()) return;
    if (const engine::Json* end = engine::Find(record, "end")) {
        DateTime parsed;
        const std::string endText = end->is_string() ? end->get<std::string>() : std::string();
        CurrentOfferEndTime = DateTime::TryParse(endText, parsed) ? parsed : DateTime::MinValue;
        // The end is already assigned, so an expired record still updates CurrentOfferEndTime and
        // just the counters are skipped. An "end" that does not read becomes MinValue and so
        // counts as expired; a record without "end" skips this test.
        if (DateTimeCheat::Now() > CurrentOfferEndTime) return;
    }
    if (const engine::Json* v = engine::Find(record, "lvl")) LevelsSincePopupShown = IntEntry(*v);
    if (const engine::Json* v = engine::Find(record, "shown")) TimesPopupShown = IntEntry(*v);
}

void LimitedTimeBundlesStatus::SaveToJSON() {
    DateTime end = CurrentOfferEndTime;
    if (CurrentWindowEnd) {
        if (std::optional<DateTime> current = CurrentWindowEnd()) end = *current;
    }
    engine::Json record = engine::Json::object();
    record["end"] = end.ToString("G");
    record["lvl"] = LevelsSincePopupShown;
    record["shown"] = TimesPopupShown;
    PlayerPrefs::SetString(kPrefKey, engine::Dump(record));
    PrefsSerializationManager::SavePlayerPrefs();
}
