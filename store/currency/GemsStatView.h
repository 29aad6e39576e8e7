#pragma once
// The gem balance view: refreshed by "GemStatViewUpdate", counting to the
// player's gems or to a payout's artificial target.
#include "ui/currency/CurrencyStatView.h"

class GemsStatView : public CurrencyStatView {
public:
    static constexpr const char* kUpdateMessage = "GemStatViewUpdate";

    void OnTouchAreaClicked() override;
    std::string GetBalanceUpdateNotificationName() const override { return kUpdateMessage; }
    engine::Decimal GetCountUpBalance() const override;
    CurrencyType getMyCurrency() const override { return CurrencyType::gems; }
};
