#pragma once
// The star balance view: refreshed by "OnStarsUpdated", counting to the
// player's stars or to a payout's artificial target; a touch explains the
// golden currency.
#include "store/currency/GoldenApplesManager.h"
#include "ui/currency/CurrencyStatView.h"

class GoldenApplesStatView : public CurrencyStatView {
public:
    static constexpr const char* kUpdateMessage = GoldenApplesManager::ON_BALANCE_UPDATE;

    // Opens the golden-currency information window.
    void OnTouchAreaClicked() override;
    std::string GetBalanceUpdateNotificationName() const override { return kUpdateMessage; }
    engine::Decimal GetCountUpBalance() const override;
    CurrencyType getMyCurrency() const override { return CurrencyType::goldenCurrency; }
};
