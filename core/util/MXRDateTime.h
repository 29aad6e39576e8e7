#pragma once
// Date texts kept in preferences: a culture-independent stored form and its
// lenient reading. The fallbacks use the system clock, not the game clock.
#include <string>
#include <string_view>

#include "engine/text/DateTime.h"

class MXRDateTime {
public:
    // The text read by the device culture's rules. An empty text gives the
    // system UTC time silently; a text that is no date logs an error and gives
    // the system UTC time too.
    static engine::DateTime Parse(std::string_view dateTime);
    // The text read by the device culture's rules; `defaultValue` when it does
    // not parse (an empty text does not parse).
    static engine::DateTime Parse(std::string_view dateTimeString, engine::DateTime defaultValue);
    // The text read with the invariant culture and no style options;
    // `defaultValue` when it does not parse.
    static engine::DateTime ParseInvariant(std::string_view dateTimeString, engine::DateTime defaultValue);
    // "MM/dd/yyyy HH:mm:ss" on every device culture.
    static std::string SerializeInvariant(engine::DateTime dateTime);
};
