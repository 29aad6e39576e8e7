#pragma once
// The answer streak's payout particles: when they arrive they refresh the
// streak views instead of a wallet's.
#include <string>

#include "trivia/quiz/ZBLStreakManager.h"
#include "ui/currency/CurrencyParticles.h"

class ZBLStreakParticle : public CurrencyParticles {
public:
    std::string GetBalanceUpdateNotifiicationName() const override { return ZBLStreakManager::kUpdateMessage; }
};
