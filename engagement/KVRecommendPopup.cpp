/*
 * Wraps two stored preferences, a count and a day, and turns the day's text back into a date.
 */
#include "engagement/KVRecommendPopup.h"

#include "core/util/DateTimeCheat.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Culture.h"

// The default of -1 is also what ResetRFLogic writes, so a count never stored and one reset read
// alike.
int KVRecommendPopup::ShownTimes() { return engine::PlayerPrefs::GetInt(kShownTimesPref, -1); }

void KVRecommendPopup::SetShownTimes(int value) { engine::PlayerPrefs::SetInt(kShownTimesPref, value); }

std::string KVRecommendPopup::LastShownDate() { return engine::PlayerPrefs::GetString(kLastShownPref, ""); }

void KVRecommendPopup::SetLastShownDate(const std::string& value) {
    engine::PlayerPrefs::SetString(kLastShownPref, value);
}

std::optional<engine::DateTime> KVRecommendPopup::LastShownDay() {
    const std::string text = LastShownDate();
    if (text.empty()) return std::nullopt;
    engine::DateTime day;
    if (engine::DateTime::TryParseExact(text, kDateFormat, day, engine::Culture::Invariant())) return day;
    // Only text that is not in the ISO form gets here. Any time of day in it is dropped.
    if (engine::DateTime::TryParse(text, day, engine::Culture::Current())) return day.Date();
    return std::nullopt;
}

void KVRecommendPopup::ResetRFLogic() {
    SetShownTimes(-1);
    SetLastShownDate(DateTimeCheat::UtcNow().ToString(kDateFormat, engine::Culture::Invariant()));
}
