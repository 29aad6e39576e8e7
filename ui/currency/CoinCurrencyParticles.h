#pragma once
// Coin payout particles: they refresh the coin views when they arrive.
#include "core/persistence/CurrencyController.h"
#include "ui/currency/CurrencyParticles.h"

class CoinCurrencyParticles : public CurrencyParticles {
public:
    std::string GetBalanceUpdateNotifiicationName() const override { return CurrencyController::CoinsStatViewUpdate; }
};
