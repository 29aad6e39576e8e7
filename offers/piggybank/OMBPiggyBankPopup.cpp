#include "offers/piggybank/OMBPiggyBankPopup.h"

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "engine/object/GameObject.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"

void OMBPiggyBankPopup::SetupPreview() {
    PiggyBankPopup::SetupPreview();
    // The phrase title's card has no room to wait for the timeline: the text is read at once.
    if (previewWindow) previewWindow->SetActive(true);
}

void OMBPiggyBankPopup::AnimateParticleAttraction() { AttractParticlesToPig(); }

void OMBPiggyBankPopup::DoOnPurchaseAnimation() {
    Player* player = App::Player();
    if (!player || !gemAnimation) return;
    ++collectsRunning;
    gemAnimation->gameObject().SetActive(true);
    engine::Ref<OMBPiggyBankPopup> self(this);
    gemAnimation->OnCompleteCallback = [self] {
        if (self) self->CollectFinished();
    };
    const engine::Decimal gems(player->gems);
    gemAnimation->Play((gems - coinRewardAmount).ToInt(), gems, 0, kPurchaseCollectDelay);
}
