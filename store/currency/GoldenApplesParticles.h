#pragma once
// Star payout particles: they refresh the star views when they arrive.
#include "ui/currency/CurrencyParticles.h"
#include "store/currency/GoldenApplesStatView.h"

class GoldenApplesParticles : public CurrencyParticles {
public:
    std::string GetBalanceUpdateNotifiicationName() const override { return GoldenApplesStatView::kUpdateMessage; }
};
