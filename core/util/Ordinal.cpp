/*
 * Picks the suffix from the last two digits, then from the last one, and joins it to the grouped
 * number.
 */
#include "core/util/Ordinal.h"

#include "engine/text/NumberFormat.h"

std::string Ordinal::AddOrdinal(int num) {
    // The teens must be tested first: 112 leaves 12 and gives "th", while 122 leaves 22, passes on
    // and gives "nd".
    const int hundreds = num % 100;
    if (hundreds == 11 || hundreds == 12 || hundreds == 13) return "th";
    switch (num % 10) {
        case 1: return "st";
        case 2: return "nd";
        case 3: return "rd";
        default: return "th";
    }
}

std::string Ordinal::GetOrdinalFormat(int num) { return engine::ToString(num, "#,##0") + AddOrdinal(num); }
