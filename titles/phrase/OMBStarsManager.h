#pragma once
// The phrase title's stars wallet, in place of the shared golden-currency
// manager wherever the title runs: its credits track "Stars" rewards and never
// open the golden-currency help.
#include <string>

#include "store/currency/GoldenApplesManager.h"

class OMBStarsManager : public GoldenApplesManager {
public:
    static constexpr const char* kTemplatePath = "game/Ombrisa/Managers/OMBStarsManager";
    static constexpr const char* kRewardType = "Stars";

    // `ignoreSubscriptionBonus` has no meaning for stars.
    void CreditBalance(int earnedAmount, const std::string& source, bool ignoreSubscriptionBonus,
                       const std::string& subSource, bool skipTrack, const engine::Json* additionalParam) override;

    // The wallet a scene piece adds unless the run's managers brought one.
    static void AddUnlessRunning(engine::GameObject& root);
    static void Register();
};
