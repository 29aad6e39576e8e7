#pragma once
// What brought the app to the front, sent by name with "Start Session".
#include <string_view>

enum class AppLaunchTriggers { Organic = 0, Push_Notification, Deeplink, MoreGames, GameOfTheWeek };

std::string_view AppLaunchTriggersName(AppLaunchTriggers trigger);
