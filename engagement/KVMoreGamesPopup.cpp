/*
 * Shows the day's bonus with its list of games, and pays it out. OnEnable listens to the manager's
 * RefreshUI, adds missing rows and draws everything through UpdateUI; OnDisable undoes the
 * listening and reports the closing. UpdateState is the lighter part, which sets only the buttons
 * and the countdown; a FrameSkipper set up in Start also runs it while the window is open. The
 * amount on show, curr_reward, is copied from the manager and is what a collect pays.
 */
#include "engagement/KVMoreGamesPopup.h"

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/persistence/Player.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/FrameSkipper.h"
#include "core/util/MonoExtensions.h"
#include "core/util/WidgetStyle.h"
#include "engagement/EngagementWidgets.h"
#include "engagement/KVMoreGamesItem.h"
#include "engagement/KVMoreGamesManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollRect.h"
#include "framework/economy/GameEcon.h"
#include "services/InstalledAppsPlugin.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"

namespace W = EngagementWidgets;
using harbrook::plugins::InstalledAppsPlugin;

namespace {

// Without an economy object the fallback format groups thousands, so 1500 reads 1,500.
std::string IntText(const engine::Decimal& value) {
    GameEcon* econ = App::getGameEcon();
    return value.ToString(econ ? econ->numberFormatInt : std::string("#,##0"));
}

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    // Acts only on a change, since UpdateState calls this again and again with the same answer.
    if (go && go->activeSelf() != on) go->SetActive(on);
}
template <class T>
void Show(const engine::Ref<T>& component, bool on) {
    if (component) Show(engine::Ref<engine::GameObject>(&component->gameObject()), on);
}

}  // namespace

void KVMoreGamesPopup::Register() {
    engine::TypeRegistry::Register<KVMoreGamesPopup>("KVMoreGamesPopup");
    engine::Templates::Register(kTemplatePath, &KVMoreGamesPopup::BuildTemplate);
}

void KVMoreGamesPopup::Start() {
    MXRWindow::Start();
    engine::Ref<KVMoreGamesPopup> self(this);
    if (closeButton)
        closeButton->onClick().AddListener([self] {
            if (self) self->CloseWindow();
        });
    if (collectButton)
        collectButton->onClick().AddListener([self] {
            if (self) self->onClick_CollectButton();
        });
    FrameSkipper* skipper = frameSkipper.get();
    // Uses the skipper already assigned, if there is one, and adds its own only when the field is
    // empty.
    if (!skipper) skipper = &gameObject().AddComponent<FrameSkipper>();
    skipper->framesToSkip = kUpdateFrames;
    skipper->updateLogic = [self] {
        if (self) self->UpdateState();
    };
    frameSkipper = skipper;
    started_ = true;
}

void KVMoreGamesPopup::OnEnable() {
    MXRWindow::OnEnable();
    engine::Ref<KVMoreGamesPopup> self(this);
    refreshToken_ = KVMoreGamesManager::RefreshUI.Add([self] {
        if (self) self->UpdateUI();
    });
    const auto& games = InstalledAppsPlugin::PackagesToCheck();
    // Rows are kept between openings, and only the shortfall is made: with 3 rows and 5 games, two
    // are added. A null rowParent skips the loop.
    while (items.size() < games.size() && rowParent) {
        engine::GameObject* row = engine::Templates::Instantiate(KVMoreGamesItem::kTemplatePath, rowParent.get());
        KVMoreGamesItem* item = row ? row->GetComponent<KVMoreGamesItem>() : nullptr;
        // Leaving the loop is needed here: without a new item the size would not grow and the loop
        // would never end.
        if (!item) break;
        row->SetName("Row" + std::to_string(items.size() + 1));
        items.emplace_back(item);
    }
    // Draws at once from the manager's last totals, as RefreshUI may not be raised while the
    // window is open.
    UpdateUI();
    StartRoutine(ScrollToTopAtEndOfFrame());
}

void KVMoreGamesPopup::OnDisable() {
    // Pairs with the Add in OnEnable; without it each reopening would leave one more listener
    // behind.
    if (refreshToken_) KVMoreGamesManager::RefreshUI.Remove(refreshToken_);
    refreshToken_ = 0;
    MXRWindow::OnDisable();
    // Called however the window was opened; the manager itself ignores closings outside the
    // daily-bonus flow.
    KVMoreGamesManager::HandlePopupClosed();
}

engine::Routine KVMoreGamesPopup::ScrollToTopAtEndOfFrame() {
    // Waits until the rows that OnEnable has just added and filled are in place before moving the
    // list.
    co_await engine::EndOfFrame{};
    if (scrollView) MonoExtensions::ScrollToTop(*scrollView);
}

void KVMoreGamesPopup::UpdateUI() {
    // Must be set before UpdateState, which uses it to decide on the bonus box and the close
    // button.
    curr_reward = engine::Decimal(KVMoreGamesManager::totalBonus);
    UpdateState();
    if (currentBonusText) currentBonusText->SetText(IntText(curr_reward));
    if (descriptionText)
        descriptionText->SetText(engine::Format(Localization::Localize("", "Earn {0} coins every day for each game installed"),
                                                IntText(engine::Decimal(KVMoreGamesManager::AmountPerInstall))));
    const auto& games = InstalledAppsPlugin::PackagesToCheck();
    // Goes over the rows, not the games: with 5 rows and 3 games the last two get false and an
    // empty entry, which hides them.
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]) items[i]->SetParams(i < games.size(), i < games.size() ? games[i] : harbrook::plugins::GameApp());
}

// Works everything out from the clock and curr_reward, so it can run at any moment and needs no
// memory of the previous state. When the waiting time ends with the window open, COLLECT comes
// back by itself.
void KVMoreGamesPopup::UpdateState() {
    const bool canCollect = KVMoreGamesManager::CanCollect();
    const bool reward = curr_reward > engine::Decimal(0);
    Show(bonusRewardBox, reward);
    if (collectButton) collectButton->SetInteractable(canCollect);
    Show(collectText, canCollect);
    // The countdown's pill is its parent.
    if (countdownTimer)
        if (engine::Transform* pill = countdownTimer->transform().parent())
            Show(engine::Ref<engine::GameObject>(&pill->gameObject()), !canCollect);
    if (countdownTimer && !canCollect) {
        const engine::TimeSpan left = KVMoreGamesManager::NextMoreGamesCollectTime() - DateTimeCheat::UtcNow();
        // Whole days are folded into the hours, so exactly one day left reads 24:00:00 and not
        // 00:00:00.
        countdownTimer->SetText(
            engine::Format("{0:00}:{1:00}:{2:00}", left.Days() * 24 + left.Hours(), left.Minutes(), left.Seconds()));
    }
    // Close is hidden only while a bonus above 0 is ready, so the player collects before leaving.
    // With no game installed, or during the countdown, it can be used.
    Show(closeButton, !(canCollect && reward));
}

void KVMoreGamesPopup::onClick_CollectButton() {
    // Blocks a second tap at once. UpdateState at the end keeps the button off, because by then
    // HandlePopupCollected has moved the collect time 24 hours ahead.
    if (collectButton) collectButton->SetInteractable(false);
    const engine::Decimal reward = curr_reward;
    ::Player* player = App::Player();
    if (player) player->AddCredits(reward, kCreditSource, "", nullptr, true);
    KVMoreGamesManager::HandlePopupCollected();
    if (coinAnimation && player && reward > engine::Decimal(0)) {
        // Read after the credits were added, so the old balance is found by subtraction: with 1015
        // coins now and a reward of 15, the animation counts from 1000 to 1015.
        const engine::Decimal coins = player->credits;
        coinAnimation->SetStatViewBalanceNow(coins - reward);
        coinAnimation->OnCompleteCallback = nullptr;
        coinAnimation->Play(coins - reward, coins, -1, -1, true);
    }
    // The window stays; the next refresh hides COLLECT and brings close back.
    UpdateState();
}

void KVMoreGamesPopup::BuildTemplate(engine::GameObject& root) {
    using WidgetStyle::Hex;
    engine::GameObject& card = WidgetStyle::PopupCard(root, {960, 1560}, {0, 20},
                                                      Localization::Localize("more_games_upper", "MORE GAMES"),
                                                      Hex(W::kBlue), 620);
    auto& popup = root.AddComponent<KVMoreGamesPopup>();
    engine::GameObject& body = W::Group(card, "Body");
    // Left empty here; UpdateUI writes the text, as the coins per game can change with the knobs.
    popup.descriptionText = &W::Paragraph(body, "Description", "", 70, {820, 120}, 46);

    // The bonus box: today's bonus in coins.
    engine::GameObject& box = WidgetStyle::At(body, "BonusRewardBox", {0.5f, 1}, {0, -250}, {820, 190});
    WidgetStyle::ShapeImage(box, "shape/rounded_panel/24", Hex(0xF6E7B8)).SetRaycastTarget(false);
    engine::GameObject& boxLabel = WidgetStyle::At(box, "Label", {0, 0.5f}, {190, 0}, {320, 100});
    auto& label = boxLabel.AddComponent<engine::Text>();
    label.SetText(Localization::Localize("todays_bonus_upper", "TODAY'S BONUS"));
    label.SetFontSize(42);
    label.SetFontStyle(engine::FontStyle::Bold);
    label.SetColor(Hex(W::kInk));
    label.SetAlignment(engine::TextAnchor::MiddleCenter);
    label.SetResizeTextForBestFit(true);
    label.SetResizeTextMinSize(28);
    label.SetResizeTextMaxSize(42);
    label.SetRaycastTarget(false);
    engine::GameObject& amount = WidgetStyle::At(box, "Amount", {1, 0.5f}, {-220, 0}, {380, 140});
    popup.currentBonusText = &W::CoinAmount(amount, "Coins", "CurrentBonus", 70);
    // Looks up the pill by the name passed to CoinAmount just above, so the two strings must
    // match. It is then sized to fill the Amount box.
    if (engine::Transform* pill = amount.transform().Find("Coins"))
        pill->gameObject().GetComponent<engine::RectTransform>()->SetSizeDelta({380, 140});
    popup.bonusRewardBox = &box;

    // COLLECT, or the countdown to the next bonus in its place.
    engine::GameObject& collectGo = WidgetStyle::At(body, "CollectButton", {0.5f, 1}, {0, -440}, {560, 130});
    engine::Image& face = WidgetStyle::PillImage(collectGo, Hex(W::kGreen), 130);
    face.SetRaycastTarget(true);
    auto& collect = WidgetStyle::TintButton(collectGo, face);
    popup.collectButton = &collect;
    engine::Text& collectCaption = WidgetStyle::Label(collectGo, "CollectText", "COLLECT", 54);
    // Kept apart from the button because UpdateState hides just this caption; the button object
    // itself stays active and is only made non-interactable.
    popup.collectText = &collectCaption.gameObject();
    // Takes the same place and size as CollectButton, so the countdown covers the button's face
    // during the wait.
    engine::GameObject& countdownGo = WidgetStyle::At(body, "Countdown", {0.5f, 1}, {0, -440}, {560, 130});
    WidgetStyle::PillImage(countdownGo, Hex(0x6F6790), 130).SetRaycastTarget(false);
    // Must stay a direct child of the pill: UpdateState shows and hides the timer's parent.
    engine::Text& countdown = WidgetStyle::Label(countdownGo, "CountdownTimer", "", 54);
    popup.countdownTimer = &countdown;
    countdownGo.SetActive(false);

    // The list of games.
    engine::GameObject& view = WidgetStyle::At(body, "ScrollView", {0.5f, 1}, {0, -940}, {840, 760});
    // Fully transparent, yet still a raycast target, so a drag that starts between the rows also
    // scrolls the list.
    WidgetStyle::ShapeImage(view, "shape/rounded_panel/24", Hex(0xFFFFFF, 0.0f)).SetRaycastTarget(true);
    engine::RectTransform* content = nullptr;
    popup.scrollView = &WidgetStyle::ScrollColumn(view, 24, content, {20, 20, 20, 20}, false);
    // ScrollColumn fills in content, so this has to follow that call. OnEnable puts the rows under
    // it.
    popup.rowParent = content;

    popup.closeButton = &WidgetStyle::PopupCloseButton(card);

    engine::GameObject& fly = WidgetStyle::Child(root, "GridCoinCollectAnimationInstantiator");
    WidgetStyle::Place(fly, {0, 1}, {0, 1}, {0.5f, 0.5f}, {20, -65}, {0, 0});
    // Switched off while the component is added, so that its enabled-by-default setting is in
    // place before the object becomes active.
    fly.SetActive(false);
    auto& coins = fly.AddComponent<GridCoinCollectAnimationInstantiator>();
    coins.SetEnabledByDefault(false);
    fly.SetActive(true);
    popup.coinAnimation = &coins;
}
