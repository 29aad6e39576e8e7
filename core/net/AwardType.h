#pragma once
// The award kinds the client knows by name.
class AwardType {
public:
    static constexpr const char* credits = "credits";
    static constexpr const char* gems = "gems";
    static constexpr const char* no_ads = "no_ads";
    static constexpr const char* level = "level";
    static constexpr const char* name_change = "name_change";
    static constexpr const char* pets_food = "pets_food";
    static constexpr const char* pet_cards = "pet_cards";
    static constexpr const char* zoo_tiles = "zoo_tiles";
    // Kinds handled by name that the class does not list.
    static constexpr const char* golden_currency = "golden_currency";
    static constexpr const char* total_purchase = "total_purchase";
};
