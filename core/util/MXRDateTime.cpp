/*
 * Reads and writes date texts, with a fallback in place of a failure. Parse follows the device
 * culture and ParseInvariant a fixed one, so text from SerializeInvariant belongs with
 * ParseInvariant: a culture that puts the day first could swap day and month.
 */
#include "core/util/MXRDateTime.h"

#include "engine/base/Log.h"
#include "engine/text/Culture.h"

engine::DateTime MXRDateTime::Parse(std::string_view dateTime) {
    if (dateTime.empty()) return engine::DateTime::UtcNow();
    engine::DateTime out;
    if (engine::DateTime::TryParse(dateTime, out, engine::Culture::Current())) return out;
    engine::Log::Error("MXRDateTime.Parse(). Couldn't parse: " + std::string(dateTime) + ", returning DateTime.UtcNow.");
    return engine::DateTime::UtcNow();
}

engine::DateTime MXRDateTime::Parse(std::string_view dateTimeString, engine::DateTime defaultValue) {
    engine::DateTime out;
    if (!dateTimeString.empty() && engine::DateTime::TryParse(dateTimeString, out, engine::Culture::Current()))
        return out;
    return defaultValue;
}

// The "G" form ends at whole seconds, so fractions are lost on a round trip.
std::string MXRDateTime::SerializeInvariant(engine::DateTime dateTime) {
    return dateTime.ToString("G", engine::Culture::Invariant());
}

engine::DateTime MXRDateTime::ParseInvariant(std::string_view dateTimeString, engine::DateTime defaultValue) {
    engine::DateTime out;
    if (engine::DateTime::TryParse(dateTimeString, out, engine::Culture::Invariant(), engine::DateTimeStyles::None))
        return out;
    return defaultValue;
}
