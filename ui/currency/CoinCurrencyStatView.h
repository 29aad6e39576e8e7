#pragma once
// The coin balance view: refreshed by "CoinsStatViewUpdate", counting to the
// player's coins or to a payout's artificial target.
#include "ui/currency/CurrencyStatView.h"

class CoinCurrencyStatView : public CurrencyStatView {
public:
    static constexpr const char* kUpdateMessage = "CoinsStatViewUpdate";

    void OnTouchAreaClicked() override;
    std::string GetBalanceUpdateNotificationName() const override { return kUpdateMessage; }
    engine::Decimal GetCountUpBalance() const override;
};
