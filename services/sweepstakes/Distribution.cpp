/*
 * Reads one prize object field by field, leaving a member's default where its field does not fit.
 */
#include "services/sweepstakes/Distribution.h"

#include "engine/json/Json.h"
#include "services/sweepstakes/ReplyValues.h"

namespace harbrook::sweepstakes {

Distribution::Distribution(const engine::Json& prize) {
    if (!prize.is_object()) return;
    if (auto it = prize.find("type"); it != prize.end() && it->is_string()) Type = it->get<std::string>();
    if (Type == "cash")
        if (auto it = prize.find("value"); it != prize.end()) value = detail::Money(*it);
    // A frequency that does not read as an int leaves 1; 2.5 reads as 2.
    if (auto it = prize.find("frequency"); it != prize.end())
        if (auto n = detail::WholeNumber(*it)) Frequency = *n;
}

}  // namespace harbrook::sweepstakes
