#pragma once
// Where a deep link came from; sent to analytics by name.
#include <string_view>

enum class DeeplinkSource { RPNs = 0, LPNs = 1, EmailBlast = 2, PlainDeeplink = 3, Facebook = 4, Adjust = 5 };

std::string_view DeeplinkSourceName(DeeplinkSource source);
