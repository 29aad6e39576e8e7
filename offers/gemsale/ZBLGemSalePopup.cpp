/*
 * Runs the gem sale window from opening to close. BuildTemplate makes the widget tree and fills
 * the popup's references; OnEnable then copies the sale package from the controller, writes the
 * texts and hooks up the buttons. A tap on buy goes through OfferMessages, and the outcome comes
 * back through the controller's OnPurchaseAttemptResult event, whose registration is held in
 * resultToken_. Success plays the gem count, and its completion closes the window; failure shows a
 * message and lets the player try again.
 */
#include "offers/gemsale/ZBLGemSalePopup.h"

#include <cstdio>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/persistence/Player.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "offers/common/OfferCard.h"
#include "offers/common/OfferMessages.h"
#include "offers/gemsale/ZBLGemSaleController.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "store/purchases/PurchaseProxy.h"
#include "ui/widgets/UGUINetworkedButton.h"

using WidgetStyle::Hex;

void ZBLGemSalePopup::Register() {
    engine::TypeRegistry::Register<ZBLGemSalePopup>("ZBLGemSalePopup");
    engine::Templates::Register(kTemplatePath, &ZBLGemSalePopup::BuildTemplate);
}

// Set up as the window shows, so its first frame already takes taps.
void ZBLGemSalePopup::OnEnable() {
    MXRWindow::OnEnable();
    // A window enabled a second time would otherwise hold two handlers and react twice to one
    // result.
    StopListening();
    ZBLGemSaleController* controller = ZBLGemSaleController::Instance();
    const PurchaseModel* model = controller ? controller->GemSalePackage() : nullptr;
    if (!model) {
        // Closing inside the activation would cut it short: the first frame does it.
        closeDue_ = true;
        return;
    }
    package = *model;
    // The callbacks below capture this reference and test it before use, so one that fires after
    // the popup is gone does nothing.
    engine::Ref<ZBLGemSalePopup> self(this);
    resultToken_ = controller->OnPurchaseAttemptResult.Add([self](bool result) {
        if (self) self->OnPurchaseAttemptResult(result);
    });
    if (pctFreeText) pctFreeText->SetText("50%");
    // Grouped whole number: 1200 gems read "1,200", and 0 still reads "0".
    if (gemAmountText) gemAmountText->SetText(package.Gems().ToString("#,##0"));
    if (trueValueText) {
        char value[32];
        // Two decimals are kept, so a value of 20 reads "20.00"; snprintf cuts a longer text to
        // fit the buffer.
        std::snprintf(value, sizeof value, "%.2f", ZBLGemSaleController::TrueValue(package.sale_price));
        trueValueText->SetText(value);
    }
    if (purchaseButtonText) purchaseButtonText->SetText(package.LocalPrice());
    if (purchaseButton)
        purchaseButton->OnConnectionClick = [self](bool connected) {
            if (self) self->OnPurchaseButtonClicked(connected);
        };
    if (closeButton) {
        // Clearing first keeps a single close listener when the window is enabled again.
        closeButton->onClick().RemoveAllListeners();
        closeButton->onClick().AddListener([self] {
            if (self) self->Close();
        });
    }
}

void ZBLGemSalePopup::Update() {
    if (!closeDue_) return;
    // Dropped before the call, so later frames don't ask for the close again.
    closeDue_ = false;
    Close();
}

void ZBLGemSalePopup::OnDestroy() {
    StopListening();
    MXRWindow::OnDestroy();
}

void ZBLGemSalePopup::SetButtonsInteractable(bool on) {
    if (closeButton) closeButton->SetInteractable(on);
    if (purchaseButton) purchaseButton->SetInteractable(on);
}

void ZBLGemSalePopup::OnPurchaseButtonClicked(bool connected) {
    engine::Ref<ZBLGemSalePopup> self(this);
    // The copy taken in OnEnable is what gets bought. The first callback marks the purchase as
    // coming from this offer; the second gives the purchase flow a way to switch both buttons.
    OfferMessages::BuyWhenConnected(
        connected, package, OfferMessages::FlyoutAtHead(),
        [] { PurchaseProxy::SetCurrentPurchasePoint(ZBLGemSaleController::purchasePoint); },
        [self](bool on) {
            if (self) self->SetButtonsInteractable(on);
        });
}

void ZBLGemSalePopup::OnPurchaseAttemptResult(bool result) {
    if (!result) {
        OfferMessages::PurchaseFailed(OfferMessages::FlyoutAtHead());
        SetButtonsInteractable(true);
        return;
    }
    Player* player = App::Player();
    // Without the gem view the popup stays open.
    if (!gemAnimator || !player) return;
    gemAnimator->gameObject().SetActive(true);
    engine::Ref<ZBLGemSalePopup> self(this);
    // Set before Play, so even a count that completes at once closes the popup.
    gemAnimator->OnCompleteCallback = [self] {
        if (self) self->Close();
    };
    const engine::Decimal gems(player->gems);
    // The balance is taken to hold the bought gems already, so the start is worked back: with
    // 1,500 gems after a pack of 500, the count runs from 1,000 to 1,500.
    gemAnimator->Play((gems - package.Gems()).ToInt(), gems);
}

void ZBLGemSalePopup::StopListening() {
    // A token of 0 means nothing is registered, so Close and OnDestroy can both call this and the
    // second call does nothing.
    if (!resultToken_) return;
    if (ZBLGemSaleController* controller = ZBLGemSaleController::Instance())
        controller->OnPurchaseAttemptResult.Remove(resultToken_);
    resultToken_ = 0;
}

void ZBLGemSalePopup::Close() {
    // The handler goes first, so a result that arrives while the window closes can't start the gem
    // count.
    StopListening();
    CloseWindow();
}

// ---- the template ----

void ZBLGemSalePopup::BuildTemplate(engine::GameObject& root) {
    using namespace OfferCard;
    engine::GameObject& card = WidgetStyle::PopupCard(
        root, {900, 1180}, {0, -20}, Localization::Localize("gem_sale_upper", "GEM SALE"), Hex(0x7B3FE4), 640);
    auto& popup = root.AddComponent<ZBLGemSalePopup>();

    // The badge: the ribbon with the share the sale gives.
    engine::Image& ribbon = Picture(card, "PctFree", "sale_ribbon", {0, -235}, {260, 84});
    ribbon.SetPreserveAspect(false);
    popup.pctFreeText = &WidgetStyle::Label(ribbon.gameObject(), "Text", "50%", 48);
    popup.pctFreeText->gameObject().GetComponent<engine::RectTransform>()->SetOffsetMax({0, 12});
    Caption(card, "MoreLabel", Localization::Localize("more_gems_upper", "MORE GEMS!"), 40, kRed, {0, -310},
            {600, 56});

    Picture(card, "GemPile", "gem_pile", {0, -480}, {300, 240});
    engine::GameObject& amount = Box(card, "GemAmount", {0, -680}, {600, 110});
    engine::GameObject& gemIcon = WidgetStyle::At(amount, "GemIcon", {0, 0.5f}, {90, 0}, {90, 90});
    WidgetStyle::ShapeImage(gemIcon, "shape/gem", engine::Color::white()).SetRaycastTarget(false);
    engine::GameObject& gemText = WidgetStyle::At(amount, "Amount", {0, 0.5f}, {350, 0}, {400, 110});
    popup.gemAmountText = &WidgetStyle::Label(gemText, "Text", "0", 88, Hex(kInk));

    popup.trueValueText = &StruckValue(card, "TrueValue", 54, {0, -800}, {300, 70});

    // BuyButton hands back its price label through the last argument, beside the button it
    // returns.
    engine::Text* price = nullptr;
    popup.purchaseButton = &BuyButton(card, "BuyButton", {0, -990}, {520, 150}, price);
    popup.purchaseButtonText = price;

    popup.closeButton = &WidgetStyle::PopupCloseButton(card);

    // The gem view the bought gems count into, above the card.
    engine::GameObject& gems = WidgetStyle::At(root, "GemAnim", {0.5f, 1}, {0, -150}, {320, 100});
    auto& animator = gems.AddComponent<GemsCollectAnimationInstantiator>();
    animator.anchorOverride = Anchor::none;
    animator.particlesStartPos = &gemIcon.transform();
    // Stays hidden until OnPurchaseAttemptResult switches it on after a successful purchase.
    gems.SetActive(false);
    popup.gemAnimator = &animator;
}
