#pragma once
// The star balance view: refreshed by "GoldenApplesStatViewUpdate", counting
// to the player's stars or to a payout's artificial target.
#include "ui/currency/CurrencyStatView.h"

class GoldenApplesStatView : public CurrencyStatView {
public:
    static constexpr const char* kUpdateMessage = "GoldenApplesStatViewUpdate";

    void OnTouchAreaClicked() override {}
    std::string GetBalanceUpdateNotificationName() const override { return kUpdateMessage; }
    engine::Decimal GetCountUpBalance() const override;
    CurrencyType getMyCurrency() const override { return CurrencyType::goldenCurrency; }
};
