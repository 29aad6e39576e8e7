#pragma once
// Particles that fly and burst but tell no view: whoever plays them ends the
// payout (and its view's count) themselves.
#include "ui/currency/CurrencyParticles.h"

class BonusRewardCurrencyParticles : public CurrencyParticles {
public:
    std::string GetBalanceUpdateNotifiicationName() const override { return {}; }
};
