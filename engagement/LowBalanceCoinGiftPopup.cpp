/*
 * Shows the low-balance gift and, on collect, has the handler pay it before animating the balance.
 * The amount comes from the handler's static knob, both for the label and for the count. The
 * handler adds the credits and spends the offer at once; the animation that follows is only
 * display. Its callback closes the window, or the window closes at once if the animation or the
 * player is missing. BuildTemplate makes the widgets and assigns the references used by the other
 * methods.
 */
#include "engagement/LowBalanceCoinGiftPopup.h"

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/persistence/Player.h"
#include "engagement/EngagementWidgets.h"
#include "engagement/LowBalanceCoinGiftHandler.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/economy/GameEcon.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"

void LowBalanceCoinGiftPopup::Register() {
    engine::TypeRegistry::Register<LowBalanceCoinGiftPopup>("LowBalanceCoinGiftPopup");
    engine::Templates::Register(kTemplatePath, &LowBalanceCoinGiftPopup::BuildTemplate);
}

void LowBalanceCoinGiftPopup::Awake() {
    MXRWindow::Awake();
    // The Ref in the listener is tested on each click, so one that comes after the window is
    // destroyed is dropped.
    engine::Ref<LowBalanceCoinGiftPopup> self(this);
    if (collectButton)
        collectButton->onClick().AddListener([self] {
            if (self) self->OnClick_Collect();
        });
}

void LowBalanceCoinGiftPopup::OnEnable() {
    MXRWindow::OnEnable();
    GameEcon* econ = App::getGameEcon();
    // Uses the economy's whole-number format if there is one; otherwise "#,##0" groups by
    // thousands, so 2000 reads 2,000.
    if (rewardValue)
        rewardValue->SetText(engine::Decimal(LowBalanceCoinGiftHandler::COIN_GIFT_KNOB)
                                 .ToString(econ ? econ->numberFormatInt : std::string("#,##0")));
    if (collectButton) collectButton->SetInteractable(true);
}

void LowBalanceCoinGiftPopup::OnClick_Collect() {
    // Disabled first because CollectReward doesn't test the available flag: a second tap would pay
    // again.
    if (collectButton) collectButton->SetInteractable(false);
    const engine::Decimal gift(LowBalanceCoinGiftHandler::COIN_GIFT_KNOB);
    if (LowBalanceCoinGiftHandler* handler = LowBalanceCoinGiftHandler::Instance()) handler->CollectReward();
    ::Player* player = App::Player();
    if (!coinAnim || !player) {
        CloseWindow();
        return;
    }
    const engine::Decimal balance = player->credits;
    // CollectReward has already added the gift, so the view is put back to the earlier balance
    // before the count: 60 coins and a gift of 500 make 560, shown from 60 up to 560.
    coinAnim->SetStatViewBalanceNow(balance - gift);
    engine::Ref<LowBalanceCoinGiftPopup> self(this);
    coinAnim->OnCompleteCallback = [self] {
        if (self) self->CloseWindow();
    };
    coinAnim->Play(balance - gift, balance, -1, -1, true);
}

void LowBalanceCoinGiftPopup::BuildTemplate(engine::GameObject& root) {
    namespace W = EngagementWidgets;
    using WidgetStyle::Hex;
    engine::GameObject& card = WidgetStyle::PopupCard(
        root, {900, 1060}, {0, 0}, Localization::Localize("low_balance_gift_upper", "FREE COINS"), Hex(W::kGreen), 600);
    auto& popup = root.AddComponent<LowBalanceCoinGiftPopup>();
    engine::GameObject& body = W::Group(card, "Body");
    popup.description_line1 = &W::Paragraph(
        body, "DescriptionLine1", Localization::Localize("low_balance_gift_line1", "Running low on coins?"), 60,
        {780, 80}, 54, W::kInk, true);
    popup.description_line2 = &W::Paragraph(
        body, "DescriptionLine2", Localization::Localize("low_balance_gift_line2", "Here is a gift to keep you playing!"),
        150, {780, 90}, 42, W::kMuted);
    engine::GameObject& bag = WidgetStyle::At(body, "CoinBag", {0.5f, 1}, {0, -350}, {250, 250});
    WidgetStyle::ShapeImage(bag, "UI/Gifts/coin_bag", engine::Color::white()).SetRaycastTarget(false);
    popup.rewardValue = &W::CoinAmount(body, "Amount", "RewardValue", 540);
    popup.collectButton = &W::Pill<engine::Button>(body, "CollectButton",
                                                   Localization::Localize("collect_upper", "COLLECT"), 690,
                                                   {600, 140}, W::kGreen);

    engine::GameObject& fly = WidgetStyle::Child(root, "GridCoinCollectAnimationInstantiator");
    WidgetStyle::Place(fly, {0, 1}, {0, 1}, {0.5f, 0.5f}, {20, -65}, {0, 0});
    // Inactive while the component is added and set up, so the default is in place before the
    // object is switched on.
    fly.SetActive(false);
    auto& coins = fly.AddComponent<GridCoinCollectAnimationInstantiator>();
    coins.SetEnabledByDefault(false);
    fly.SetActive(true);
    popup.coinAnim = &coins;
}
