#pragma once
// The date page of the debug options. The debug tools refresh the named
// property (and the on-screen date for "SimulatedDate") when the page exists;
// until then the names are only recorded.
#include <string>
#include <string_view>
#include <vector>

class SROptions_DateTime {
public:
    static void NotifyPropertyChanged(std::string_view propertyName);

    // Every name notified in this run, in order.
    static inline std::vector<std::string> changedProperties;

    static void ResetStatics() { changedProperties.clear(); }
};
