/*
 * Runs the window that trades an e-mail address for coins, in two steps kept in two groups on one
 * card. A finished edit fills userEmail once the text passes the check, submit stores it on the
 * player and swaps the groups, and collect credits the coins and closes the window after their
 * flight. OnEnable takes userEmail, the buttons and the groups back to the first step, so a window
 * shown again does not start at the collect step. The reward is read from the economy at each use,
 * and hiding the window stamps the offer through the manager.
 */
#include "engagement/KVEmailCollectPopup.h"

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/net/JsonApiRequester.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/CurrencyController.h"
#include "core/persistence/Player.h"
#include "engagement/EngagementWidgets.h"
#include "engagement/KVEmailCollectManager.h"
#include "engine/base/EmailAddress.h"
#include "engine/base/Log.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "framework/economy/GameEcon.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"

namespace {

// With no economy loaded the reward is zero, so the labels and the credit need no null test of
// their own.
engine::Decimal Reward() {
    GameEcon* econ = App::getGameEcon();
    return econ ? econ->emailCollectReward : engine::Decimal(0);
}

// The fallback pattern groups the thousands and drops the fraction: 1500 would read 1,500.
std::string RewardText() {
    GameEcon* econ = App::getGameEcon();
    return Reward().ToString(econ ? econ->numberFormatInt : std::string("#,##0"));
}

}  // namespace

void KVEmailCollectPopup::Register() {
    engine::TypeRegistry::Register<KVEmailCollectPopup>("KVEmailCollectPopup");
    engine::Templates::Register(kTemplatePath, &KVEmailCollectPopup::BuildTemplate);
}

// The listeners are added here and not in OnEnable, which also runs when the window is shown again
// and would stack a second set. Each one holds a Ref and tests it, so an event that comes after
// the window is gone does nothing.
void KVEmailCollectPopup::Awake() {
    MXRWindow::Awake();
    engine::Ref<KVEmailCollectPopup> self(this);
    if (input)
        input->onEndEdit().AddListener([self](const std::string& text) {
            if (self) self->OnValueChanged_Input(text);
        });
    if (submitButton)
        submitButton->onClick().AddListener([self] {
            if (self) self->OnClick_SubmitButton();
        });
    if (collectButton)
        collectButton->onClick().AddListener([self] {
            if (self) self->OnClick_CollectButton();
        });
}

void KVEmailCollectPopup::OnEnable() {
    MXRWindow::OnEnable();
    userEmail.clear();
    if (submitGroup) submitGroup->SetActive(true);
    // Goes with the cleared userEmail: submit stays off until an edit brings a valid address.
    if (submitButton) submitButton->SetInteractable(false);
    if (collectGroup) collectGroup->SetActive(false);
    if (collectButton) collectButton->SetInteractable(true);
    const std::string amount = RewardText();
    if (rewardSubmitLabel)
        rewardSubmitLabel->SetText(engine::Format(
            Localization::Localize("kvemailcollectpopup_default",
                                   "Get special bonuses and updates via email!\nGet {0} coins instantly!"),
            amount));
    if (rewardCollectLabel) rewardCollectLabel->SetText(amount);
}

void KVEmailCollectPopup::OnDisable() {
    // Runs for a submit, a collect and a plain close alike. With no manager the hide still goes
    // through to the base class and the log entry is the trace of the lost stamp.
    if (KVEmailCollectManager* manager = KVEmailCollectManager::Instance())
        manager->HandleResponded();
    else
        engine::Log::Error("KVEmailCollectPopup: hidden without its manager; the offer is not stamped");
    MXRWindow::OnDisable();
}

void KVEmailCollectPopup::OnValueChanged_Input(const std::string& text) {
    // Off first, so an empty or invalid edit can simply return. userEmail then still holds the
    // last valid address, and the disabled button is what keeps it from being submitted.
    if (submitButton) submitButton->SetInteractable(false);
    if (text.empty() || !engine::EmailAddress::IsValid(text)) return;
    if (submitButton) submitButton->SetInteractable(true);
    userEmail = text;
}

void KVEmailCollectPopup::OnClick_SubmitButton() {
    if (userEmail.empty()) return;
    // The address is put on the player and saved before the sync is requested below, so the flush
    // finds it there.
    if (::Player* player = App::Player()) {
        player->email = userEmail;
        player->SaveState();
    }
    // Offline the address waits on the player for the next sync; the coins are offered all the same.
    harbrook::net::JsonApiRequester* requester = App::ApiRequester();
    if (requester && requester->Reachable())
        if (ServerHandler* sync = ServerHandler::Existing()) sync->RequestDataFlush(false, false);
    // The swap waits for no answer from the server.
    if (submitGroup) submitGroup->SetActive(false);
    if (collectGroup) collectGroup->SetActive(true);
}

void KVEmailCollectPopup::OnClick_CollectButton() {
    // Off before the credit, so a second tap during the flight cannot credit again; OnEnable turns
    // it back on.
    if (collectButton) collectButton->SetInteractable(false);
    const engine::Decimal reward = Reward();
    // The coins are credited before the flight starts, so closing the window halfway costs the
    // player nothing. The animation is display only.
    CurrencyController::CreditBalance(reward, kCreditSource);
    // Without the animation nothing would call OnCoinsAnimFinished, so the window closes right
    // here.
    if (!coinsAnim) {
        CloseWindow();
        return;
    }
    const engine::Decimal balance = CurrencyController::GetBalance();
    // The balance already includes the reward, so the view is set back by it. With 1000 coins and
    // a reward of 500 the balance is now 1500, and the view counts from 1000 to 1500.
    coinsAnim->SetStatViewBalanceNow(balance - reward);
    engine::Ref<KVEmailCollectPopup> self(this);
    coinsAnim->OnCompleteCallback = [self] {
        if (self) self->OnCoinsAnimFinished();
    };
    coinsAnim->Play(balance - reward, balance, -1, -1, true);
}

void KVEmailCollectPopup::OnCoinsAnimFinished() { CloseWindow(); }

// ---- the template ----

void KVEmailCollectPopup::BuildTemplate(engine::GameObject& root) {
    namespace W = EngagementWidgets;
    using WidgetStyle::Hex;
    engine::GameObject& card = WidgetStyle::PopupCard(
        root, {920, 1080}, {0, 0}, Localization::Localize("stay_in_touch_upper", "STAY IN TOUCH"), Hex(W::kBlue), 640);
    auto& popup = root.AddComponent<KVEmailCollectPopup>();

    engine::GameObject& submit = W::Group(card, "SubmitGroup");
    popup.submitGroup = &submit;
    engine::GameObject& coin = WidgetStyle::At(submit, "Coin", {0.5f, 1}, {0, -110}, {150, 150});
    WidgetStyle::ShapeImage(coin, "shape/coin", engine::Color::white()).SetRaycastTarget(false);
    popup.rewardSubmitLabel = &W::Paragraph(submit, "RewardSubmitLabel", "", 320, {800, 200}, 50);
    engine::InputField& field = W::Field(submit, "Input", "name@example.com", 500, 760);
    field.SetCharacterLimit(254);
    popup.input = &field;
    popup.submitButton = &W::Pill<engine::Button>(submit, "SubmitButton", "SUBMIT", 680, {640, 130}, W::kGreen);

    engine::GameObject& collect = W::Group(card, "CollectGroup");
    popup.collectGroup = &collect;
    W::Paragraph(collect, "Title", Localization::Localize("email_collect_thanks_upper", "THANK YOU!"), 100, {800, 110},
                 60, W::kBlue, true);
    W::Paragraph(collect, "Text", Localization::Localize("email_collect_thanks", "Your coins are ready:"), 220,
                 {800, 90}, 46);
    popup.rewardCollectLabel = &W::CoinAmount(collect, "Amount", "RewardCollectLabel", 400);
    popup.collectButton = &W::Pill<engine::Button>(collect, "CollectButton", "COLLECT", 650, {640, 130}, W::kGreen);
    collect.SetActive(false);

    engine::Button& close = WidgetStyle::PopupCloseButton(card);
    engine::Ref<KVEmailCollectPopup> self(&popup);
    close.onClick().AddListener([self] {
        if (self) self->CloseWindow();
    });

    // The coin view and its flight, shown while the coins are paid.
    engine::GameObject& fly = WidgetStyle::Child(root, "GridCoinCollectAnimationInstantiator");
    WidgetStyle::Place(fly, {0, 1}, {0, 1}, {0.5f, 0.5f}, {20, -65}, {0, 0});
    // The object is off while the component is added and set up, so the setting is in place before
    // the object is switched on.
    fly.SetActive(false);
    auto& coins = fly.AddComponent<GridCoinCollectAnimationInstantiator>();
    coins.SetEnabledByDefault(false);
    fly.SetActive(true);
    popup.coinsAnim = &coins;
}
