#pragma once
// One entry of an amount table: Amount is drawn with a probability proportional
// to Chance among the table's entries.
class GiftRewardAmountChance {
public:
    GiftRewardAmountChance(int amount, float chance) : Amount(amount), Chance(chance) {}

    int Amount;
    float Chance;
};
