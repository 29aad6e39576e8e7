#pragma once
// The phrase title's piggy bank window: its preview view shows at once under
// the timeline, the pig attracts the flying stars in every title, and a
// purchase always counts gems.
#include "offers/piggybank/PiggyBankPopup.h"

class OMBPiggyBankPopup : public PiggyBankPopup {
public:
    void SetupPreview() override;

protected:
    void AnimateParticleAttraction() override;
    void DoOnPurchaseAnimation() override;
};
