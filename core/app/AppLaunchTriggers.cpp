/*
 * Turns a trigger into its name by position, so table and enum must keep the same order; 5 or -1
 * reads as "Organic".
 */
#include "core/app/AppLaunchTriggers.h"

#include <array>

std::string_view AppLaunchTriggersName(AppLaunchTriggers trigger) {
    static constexpr std::array<std::string_view, 5> kNames = {"Organic", "Push_Notification", "Deeplink",
                                                               "MoreGames", "GameOfTheWeek"};
    const auto i = static_cast<size_t>(trigger);
    return i < kNames.size() ? kNames[i] : std::string_view("Organic");
}
