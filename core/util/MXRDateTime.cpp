#include "core/util/MXRDateTime.h"

#include "engine/text/Culture.h"

std::string MXRDateTime::SerializeInvariant(engine::DateTime dateTime) {
    return dateTime.ToString("G", engine::Culture::Invariant());
}

engine::DateTime MXRDateTime::ParseInvariant(std::string_view dateTimeString, engine::DateTime defaultValue) {
    engine::DateTime out;
    if (engine::DateTime::TryParse(dateTimeString, out, engine::Culture::Invariant(), engine::DateTimeStyles::None))
        return out;
    return defaultValue;
}
