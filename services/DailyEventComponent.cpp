/*
 * Holds one UTC time stamp, mirrored in a preference, and answers whether it is less than 24 hours
 * old. Construction either loads the stamp or, on first use, writes one through Reset, so creating
 * an object can change the preferences.
 */
#include "services/DailyEventComponent.h"

#include "core/util/MXRDateTime.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"

DailyEventComponent::DailyEventComponent(std::string name) : key_(kPrefix + name) {
    if (!engine::PlayerPrefs::HasKey(key_)) {
        Reset();
        return;
    }
    const engine::DateTime now = engine::DateTime::UtcNow();
    bool ok = false;
    engine::Json stored = engine::ParseJson(engine::PlayerPrefs::GetString(key_), &ok);
    // A document that fails to parse leaves the text empty, which selects the current time below.
    const std::string text = ok ? engine::GetString(stored, "updatedAt") : std::string();
    // The stamp is written in the culture-free form, so a device whose culture
    // changed still reads it back.
    updatedAt_ = text.empty() ? now : MXRDateTime::ParseInvariant(text, now);
}

void DailyEventComponent::Reset() {
    updatedAt_ = engine::DateTime::UtcNow();
    engine::PlayerPrefs::SetString(key_, ToString());
}

bool DailyEventComponent::IsTracked() const {
    if (updatedAt_ == engine::DateTime::MinValue) return false;
    // The window slides from the stamp and ignores midnight: stamped at 18:00, it is still tracked
    // at 17:59 the next day.
    return (engine::DateTime::UtcNow() - updatedAt_).TotalDays() < 1.0;
}

std::string DailyEventComponent::ToString() const {
    engine::Json doc = engine::Json::object();
    doc["name"] = key_;
    doc["updatedAt"] = MXRDateTime::SerializeInvariant(updatedAt_);
    return engine::Dump(doc);
}
