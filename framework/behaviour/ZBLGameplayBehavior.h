#pragma once
// The in-level rules of all four quiz titles. The title's own answers come with its issue.
#include "engine/text/Decimal.h"
#include "framework/behaviour/GameplayBehavior.h"

class ZBLGameplayBehavior : public GameplayBehavior {
public:
    bool SupportAdvancedPlayerPopup() const override { return false; }
    // Rounded to 2 places in decimal, then on in float to a multiple of 5 percent.
    engine::Decimal CalculateStoreBonusPercent(const PurchaseModel& package, int decimalPlaces) const override;
};
