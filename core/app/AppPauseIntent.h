#pragma once
// Why the app is leaving the front; features set it before opening an outside
// screen, and the session end reports it by name.
#include <string_view>

enum class AppPauseIntent {
    None = 0, HelpShift, Transaction, Ads, Facebook, SmsInviter, Ratings, Share, Incentive, Twitter,
    ChallengeFriend, PromotionalURL
};

std::string_view AppPauseIntentName(AppPauseIntent intent);
