#pragma once
// One purchase of a store package: its id and the amounts of each currency it
// grants (0 when the package has none). The store issue completes it.
#include <string>

#include "engine/text/Decimal.h"

class PurchaseModel {
public:
    std::string id;
    // The package's price as the store sells it.
    float sale_price = 1;

    engine::Decimal Credits;
    engine::Decimal GoldenCurrency;
    engine::Decimal Gems;
    engine::Decimal PetsFood;
    engine::Decimal PetCards;
    engine::Decimal Spins;
    engine::Decimal DiceRolls;
};
