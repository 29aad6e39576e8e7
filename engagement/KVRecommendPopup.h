#pragma once
// What the recommend-to-friends prompt remembers between runs: how often it
// was shown and on which day, in the plain preference store. The rule that
// reads them belongs to the friend inviter.
#include <optional>
#include <string>

#include "engine/text/DateTime.h"

class KVRecommendPopup {
public:
    static constexpr const char* kShownTimesPref = "rf_shown";
    static constexpr const char* kLastShownPref = "rf_lastShown";
    // The day is written as an ISO date; older saves hold the device culture's short date.
    static constexpr const char* kDateFormat = "yyyy-MM-dd";

    static int ShownTimes();
    static void SetShownTimes(int value);
    static std::string LastShownDate();
    static void SetLastShownDate(const std::string& value);
    // The stored day: the ISO form first, then the device culture; none when
    // nothing is stored or the text reads as neither.
    static std::optional<engine::DateTime> LastShownDay();

    // Back to "never shown", stamped with today's UTC date.
    static void ResetRFLogic();
};
