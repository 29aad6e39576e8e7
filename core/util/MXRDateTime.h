#pragma once
// Date texts kept in preferences: a culture-independent stored form and its
// lenient reading.
#include <string>
#include <string_view>

#include "engine/text/DateTime.h"

class MXRDateTime {
public:
    // "MM/dd/yyyy HH:mm:ss" on every device culture.
    static std::string SerializeInvariant(engine::DateTime dateTime);
    // The text read with the invariant culture and no style options;
    // `defaultValue` when it does not parse.
    static engine::DateTime ParseInvariant(std::string_view dateTimeString, engine::DateTime defaultValue);
};
