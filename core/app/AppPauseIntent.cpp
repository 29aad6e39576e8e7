/*
 * Looks the intent up by position, so a new enum value needs its name at the same place in the
 * table; 12 or -1 reads as "None".
 */
#include "core/app/AppPauseIntent.h"

#include <array>

std::string_view AppPauseIntentName(AppPauseIntent intent) {
    static constexpr std::array<std::string_view, 12> kNames = {
        "None",    "HelpShift", "Transaction", "Ads",     "Facebook",        "SmsInviter",
        "Ratings", "Share",     "Incentive",   "Twitter", "ChallengeFriend", "PromotionalURL"};
    const auto i = static_cast<size_t>(intent);
    return i < kNames.size() ? kNames[i] : std::string_view("None");
}
