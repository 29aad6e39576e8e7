#pragma once
// Remaining-time texts for timers.
#include <string>

namespace engine {
class TimeSpan;
}

class GenericStringExtentions {
public:
    // Formatted: "mm:ss" under one hour (a negative span reads "00:00"), else
    // "hh:mm:ss" with whole days counted into the hours. Not formatted: the
    // span's standard text ("[-][d.]hh:mm:ss[.fffffff]").
    static std::string ToString(const engine::TimeSpan& span, bool formatted);
};
