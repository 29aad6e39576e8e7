/*
 * Shows the gift amount and pays it when the collect button is pressed. The press credits the
 * player first, then plays a coin animation from the old balance to the new one, and the
 * animation's callback closes the window; without a player or an animation the window closes at
 * once. BuildTemplate creates the widgets and fills the references that Awake, OnEnable and the
 * click handler use.
 */
#include "engagement/KVWelcomeGiftPopup.h"

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/persistence/Player.h"
#include "engagement/EngagementWidgets.h"
#include "engagement/KVWelcomeGiftManager.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "ui/currency/CoinCurrencyCollectAnimationInstantiator.h"

void KVWelcomeGiftPopup::Register() {
    engine::TypeRegistry::Register<KVWelcomeGiftPopup>("KVWelcomeGiftPopup");
    engine::Templates::Register(kTemplatePath, &KVWelcomeGiftPopup::BuildTemplate);
}

void KVWelcomeGiftPopup::Awake() {
    MXRWindow::Awake();
    // The listener holds a Ref and tests it, so a click that arrives after the window is destroyed
    // does nothing.
    engine::Ref<KVWelcomeGiftPopup> self(this);
    if (collectButton)
        collectButton->onClick().AddListener([self] {
            if (self) self->onClick_CollectButton();
        });
}

void KVWelcomeGiftPopup::OnEnable() {
    MXRWindow::OnEnable();
    if (topText)
        topText->SetText(Localization::Localize("welcome_gift_subtitle", "Enjoy 300 FREE coins\non us!"));
    if (amountText) amountText->SetText(std::to_string(KVWelcomeGiftManager::GiftReward));
    // Undoes the lock set by a collect, so a window that is enabled again can be used.
    if (collectButton) collectButton->SetInteractable(true);
}

void KVWelcomeGiftPopup::onClick_CollectButton() {
    // Locked before anything is paid, so a second tap during the coin flight can't credit the gift
    // twice.
    if (collectButton) collectButton->SetInteractable(false);
    ::Player* player = App::Player();
    const int gift = KVWelcomeGiftManager::GiftReward;
    if (player) player->AddCredits(engine::Decimal(gift), kCreditSource, "", nullptr, true);
    if (coinAnim && player) {
        engine::Ref<KVWelcomeGiftPopup> self(this);
        coinAnim->OnCompleteCallback = [self] {
            if (self) self->CloseWindow();
        };
        coinAnim->gameObject().SetActive(true);
        // The credits already include the gift, so the count starts at the balance less the gift:
        // 50 coins plus 300 gives 350, and the view runs from 50 to 350.
        coinAnim->Play((player->credits - engine::Decimal(gift)).ToInt(), player->credits, 0, -1, nullptr,
                       coinIcon.get());
    } else {
        CloseWindow();
    }
    KVWelcomeGiftManager::GiftCollected();
}

// ---- the template ----

void KVWelcomeGiftPopup::BuildTemplate(engine::GameObject& root) {
    namespace W = EngagementWidgets;
    using WidgetStyle::Hex;
    engine::GameObject& card = WidgetStyle::PopupCard(
        root, {900, 1060}, {0, 0}, Localization::Localize("welcome_gift_upper", "WELCOME GIFT"), Hex(W::kGreen), 640);
    auto& popup = root.AddComponent<KVWelcomeGiftPopup>();
    engine::GameObject& body = W::Group(card, "Body");

    popup.topText = &W::Paragraph(body, "TopText", "", 90, {780, 150}, 54, W::kInk, true);
    engine::GameObject& gift = WidgetStyle::At(body, "Gift", {0.5f, 1}, {0, -340}, {300, 300});
    WidgetStyle::ShapeImage(gift, "UI/Gifts/gift_box_closed", engine::Color::white()).SetRaycastTarget(false);
    popup.amountText = &W::CoinAmount(body, "Amount", "AmountText", 570);
    popup.coinIcon = &gift;
    popup.collectButton = &W::Pill<engine::Button>(body, "CollectButton",
                                                   Localization::Localize("collect_upper", "COLLECT"), 730,
                                                   {600, 140}, W::kGreen);

    // The coin view the gift counts into, at the top.
    engine::GameObject& coinView = WidgetStyle::At(root, "CoinAnim", {0.5f, 1}, {0, -110}, {320, 100});
    auto& coins = coinView.AddComponent<CoinCurrencyCollectAnimationInstantiator>();
    coins.anchorOverride = Anchor::none;
    coins.particlesStartPos = &gift.transform();
    // Stays hidden until onClick_CollectButton activates it just before Play.
    coinView.SetActive(false);
    popup.coinAnim = &coins;
}
