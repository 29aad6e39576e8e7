/*
 * Keeps the pack's progress as one JSON text in the player prefs. Loading lays the stored values
 * over the fields; saving builds the object anew from them, and saving and deleting both end by
 * asking for the prefs to be saved.
 */
#include "offers/fomo/FOMOPackProgress.h"

#include "core/persistence/PrefsSerializationManager.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"

void FOMOPackProgress::LoadFromJSON() {
    const std::string text = engine::PlayerPrefs::GetString(kPrefKey, "");
    if (text.empty()) return;
    // The false argument turns parse exceptions off: damaged text gives a discarded value, which
    // fails the object test and leaves the fields unchanged.
    const engine::Json record = engine::Json::parse(text, nullptr, false);
    if (!record.is_object()) return;
    // A number stored as 3.0 is a float, not an integer, so it is skipped.
    if (record.contains("eventId") && record["eventId"].is_number_integer()) eventId = record["eventId"].get<int>();
    if (record.contains("ShowedLevel") && record["ShowedLevel"].is_number_integer())
        ShowedLevel = record["ShowedLevel"].get<int>();
    if (record.contains("LastShownAt") && record["LastShownAt"].is_string())
        LastShownAt = record["LastShownAt"].get<std::string>();
    if (record.contains("purchased") && record["purchased"].is_boolean()) purchased = record["purchased"].get<bool>();
}

void FOMOPackProgress::SaveToJSON() {
    engine::Json record = engine::Json::object();
    record["eventId"] = eventId;
    record["ShowedLevel"] = ShowedLevel;
    record["LastShownAt"] = LastShownAt;
    record["purchased"] = purchased;
    engine::PlayerPrefs::SetString(kPrefKey, record.dump());
    PrefsSerializationManager::SavePlayerPrefs();
}

void FOMOPackProgress::Delete() {
    DeleteKey(kPrefKey);
    PrefsSerializationManager::SavePlayerPrefs();
}
