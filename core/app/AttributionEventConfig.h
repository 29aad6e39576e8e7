#pragma once
// The attribution service's event tokens, one per milestone name. The names
// and their order are what the game relies on (the price event takes the first
// name that contains its digits); the tokens are the service's own data, empty
// in the built-in set.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class AttributionEventConfig {
public:
    struct Entry {
        std::string name;
        std::string token;
    };

    // The built-in set: every milestone name in its declared order, no tokens.
    static AttributionEventConfig& Current();

    const std::vector<Entry>& Entries() const { return entries; }
    // The first name, in declared order, that contains `text`; none when no name does.
    std::optional<std::string> FirstNameContaining(std::string_view text) const;

    std::vector<Entry> entries;
};
