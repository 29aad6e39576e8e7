#pragma once
// Gem payout particles: they refresh the gem views when they arrive.
#include "store/currency/GemsStatView.h"
#include "ui/currency/CurrencyParticles.h"

class GemsParticles : public CurrencyParticles {
public:
    std::string GetBalanceUpdateNotifiicationName() const override { return GemsStatView::kUpdateMessage; }
};
