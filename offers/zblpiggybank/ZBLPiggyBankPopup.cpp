#include "offers/zblpiggybank/ZBLPiggyBankPopup.h"

#include <string>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/persistence/Player.h"
#include "engine/object/GameObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "offers/common/OfferMessages.h"
#include "offers/zblpiggybank/ZBLPiggyBankManager.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "ui/widgets/UGUINetworkedButton.h"

namespace {

constexpr const char* kWindowType = "ZBLPiggyBankPopup";

bool FromLevelStart() {
    ZBLPiggyBankManager* bank = ZBLPiggyBankManager::Instance();
    return bank && bank->purchasePoint == TrackerPurchasePoints::PiggyBank_LevelStartPopUp;
}

}  // namespace

std::string ZBLPiggyBankPopup::DefaultText() {
    return Localization::Localize("piggy_fft_default",
                                  "Complete levels to add gems to your piggy bank. Fill it up to get the best value!");
}

std::string ZBLPiggyBankPopup::FullText() {
    return Localization::Localize("piggy_fft_full", "Your piggy bank is FULL! Crack it open!");
}

void ZBLPiggyBankPopup::Start() {
    MXRWindow::Start();
    Refresh();
    engine::Ref<ZBLPiggyBankPopup> self(this);
    if (closeBtn) closeBtn->onClick().AddListener([self] {
            if (self) self->Close();
        });
    if (buyBtn)
        buyBtn->OnConnectionClick = [self](bool connected) {
            if (self) self->OnClickBuy(connected);
        };
}

void ZBLPiggyBankPopup::OnDestroy() {
    StopListening();
    MXRWindow::OnDestroy();
}

void ZBLPiggyBankPopup::Refresh() {
    ZBLPiggyBankManager* bank = ZBLPiggyBankManager::Instance();
    if (!bank) return;
    const int percent = bank->GetBankedPercent();
    if (gemAmountTxt) gemAmountTxt->SetText(std::to_string(bank->CurrentTotallyBanked()));
    if (percentTxt) percentTxt->SetText(engine::Format("{0}%", percent));
    if (fillMaskPercentProgressBar) fillMaskPercentProgressBar->SetFillAmount(percent / 100.0f);
    const int icon = ZBLPiggyBankManager::IconIndexFor(percent);
    for (size_t i = 0; i < piggyIcons.size(); ++i)
        if (piggyIcons[i]) piggyIcons[i]->SetActive(static_cast<int>(i) == icon);
    if (buyBtnTxt) buyBtnTxt->SetText(bank->PricePurchaseString());
    if (description) description->SetText(bank->IsBankFull() ? FullText() : DefaultText());
}

void ZBLPiggyBankPopup::OnClickBuy(bool connected) {
    if (!connected) {
        ShowMessage(true);
        Close();
        return;
    }
    ZBLPiggyBankManager* bank = ZBLPiggyBankManager::Instance();
    if (!bank) return;
    if (buyBtn) buyBtn->SetInteractable(false);
    if (closeBtn) closeBtn->gameObject().SetActive(false);
    StopListening();
    engine::Ref<ZBLPiggyBankPopup> self(this);
    resultToken_ = bank->OnPurchaseAttemptResult.Add([self](bool success) {
        if (self) self->OnPurchaseAttemptResult(success);
    });
    bank->TryPurchase();
}

void ZBLPiggyBankPopup::OnPurchaseAttemptResult(bool success) {
    StopListening();
    if (!success) {
        ShowMessage(false);
        Close();
        return;
    }
    ZBLPiggyBankManager* bank = ZBLPiggyBankManager::Instance();
    Player* player = App::Player();
    if (!gemAnimation || !player || !bank) {
        Close();
        return;
    }
    gemAnimation->gameObject().SetActive(true);
    engine::Ref<ZBLPiggyBankPopup> self(this);
    gemAnimation->OnCompleteCallback = [self] {
        if (self) self->Close();
    };
    const engine::Decimal gems(player->gems);
    gemAnimation->Play((gems - engine::Decimal(bank->CollectedGems)).ToInt(), gems, 0, kCollectDelay);
}

// OK brings the bank back at the head of the queue, the same kind of window as the message.
void ZBLPiggyBankPopup::ShowMessage(bool offline) {
    OfferMessages::Options options;
    const bool flyout = FromLevelStart();
    options.window = flyout ? OfferMessages::Window::FlyOut : OfferMessages::Window::Main;
    options.onOk = [flyout] {
        if (flyout)
            MetaGameBehavior::Current().ShowUGUIFlyOut(kWindowType, true);
        else
            MetaGameBehavior::Current().ShowUGUIMonolith(kWindowType, true);
    };
    if (offline)
        OfferMessages::InternetRequired(options);
    else
        OfferMessages::PurchaseFailed(options);
}

void ZBLPiggyBankPopup::StopListening() {
    if (!resultToken_) return;
    if (ZBLPiggyBankManager* bank = ZBLPiggyBankManager::Instance()) bank->OnPurchaseAttemptResult.Remove(resultToken_);
    resultToken_ = 0;
}

void ZBLPiggyBankPopup::Close() {
    StopListening();
    if (OnPopupClosed) OnPopupClosed();
    CloseWindow();
}
