#pragma once
// The tournaments' tuning. Here only the tier names, lowest tier first, as the
// analytics report a tier; the rest comes with the tournaments feature.
#include <string>
#include <vector>

class TournamentsEconomy {
public:
    static inline const std::vector<std::string> TierNames = {"Bronze", "Silver", "Gold", "Platinum", "Diamond"};

    // The name of a tier index; "" for an index outside the list.
    static std::string TierName(int index) {
        return index >= 0 && index < static_cast<int>(TierNames.size()) ? TierNames[size_t(index)] : std::string();
    }
};
