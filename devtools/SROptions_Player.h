#pragma once
// The player page of the debug options. The debug tools refresh a property's
// row when told that it changed; until the page exists, the names are only
// recorded.
#include <string>
#include <string_view>
#include <vector>

class SROptions_Player {
public:
    static SROptions_Player& Current();

    // The property ("Level", "Credits") changed outside the page.
    void NotifyPropertyChanged(std::string_view propertyName);

    // Every name notified in this run, in order.
    std::vector<std::string> changedProperties;

    static void ResetStatics();
};
