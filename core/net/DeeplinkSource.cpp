/*
 * Turns a link source into its analytics name through a table in enum order; values outside 0 to 5
 * give "PlainDeeplink".
 */
#include "core/net/DeeplinkSource.h"

#include <array>

std::string_view DeeplinkSourceName(DeeplinkSource source) {
    static constexpr std::array<std::string_view, 6> kNames = {"RPNs",          "LPNs",     "EmailBlast",
                                                               "PlainDeeplink", "Facebook", "Adjust"};
    const auto i = static_cast<size_t>(source);
    return i < kNames.size() ? kNames[i] : std::string_view("PlainDeeplink");
}
