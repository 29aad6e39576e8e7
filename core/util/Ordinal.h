#pragma once
// English ordinal suffixes of ranks.
#include <string>

class Ordinal {
public:
    // Only the suffix: "st", "nd", "rd" or "th" (zero and negatives give "th").
    static std::string AddOrdinal(int num);
    // The number with thousands separators, then its suffix: "1,234th".
    static std::string GetOrdinalFormat(int num);
};
