/*
 * Runs the expert windows: the collection, the profile opened from a card, the popup that steps
 * through upgradable experts, a notice leading to the collection, and the entry button with its
 * arrow. The profile and the upgrade popup get the next step from NextStep, compare its costs with
 * the cards held and the player's credits, and leave the upgrade itself to ZBLExpertsController
 * before redrawing. Windows hand over through callbacks: closing the profile refreshes the
 * collection, and the store receives a callback that reopens an expert window. Callbacks that need
 * an expert carry its name and look it up again.
 */
#include "trivia/progression/ZBLExpertsCollectionPopup.h"

#include <algorithm>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/persistence/Player.h"
#include "core/util/MonoExtensions.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Decimal.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollRect.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "store/screens/GameStoreManager.h"
#include "store/screens/KVStoreProxy.h"
#include "store/purchases/PurchaseProxy.h"
#include "store/purchases/TrackerPurchasePoints.h"
#include "trivia/progression/ZBLExpertDisplay.h"
#include "trivia/progression/ZBLExpertsController.h"
#include "trivia/progression/ZBLLobbyTemplates.h"
#include "ui/themes/KVResources.h"
#include "ui/windows/JNXWindowManager.h"
#include "ui/windows/JNXWindowQueueController.h"

using WidgetStyle::Hex;

namespace {

const engine::Color kInk = Hex(0x2A1F5C);
const engine::Color kViolet = Hex(0x5B3FD1);
constexpr const char* kCollectionType = "ZBLExpertsCollectionPopup";

ZBLExpertsController* Controller() { return ZBLExpertsController::Instance(); }

// With progress the search starts above the player's level, without it at the catalogue's default
// level. For steps to levels 3, 4 and 5, an owned expert at level 3 gets the step to 4, while one
// not owned with totalDefault 3 gets the step to 3. A missing controller looks the same to callers
// as a top-level expert.
std::optional<ExpertCardEcon::ExpertLevelReq> NextStep(const ZBLExpert& expert, const ZBLExpertProgressData* data) {
    ZBLExpertsController* c = Controller();
    if (!c) return std::nullopt;
    return c->getEcon().getReqFromExpert(expert, data ? std::optional<int>(data->level()) : std::nullopt);
}

// Without a player the balance counts as 0, so only steps that cost no coins are affordable.
engine::Decimal Coins() {
    ::Player* player = App::Player();
    return player ? player->credits : engine::Decimal(0);
}

// Clears the button's listeners before adding one, so wiring the same button again on each redraw
// still gives one call per click. The Ref is tested at click time, not when wiring.
template <class W>
void Wire(const engine::Ref<engine::Button>& button, W* window, void (W::*action)()) {
    if (!button) return;
    button->onClick().RemoveAllListeners();
    engine::Ref<W> self(window);
    button->onClick().AddListener([self, action] {
        if (self) (self.get()->*action)();
    });
}

void Show(const engine::Ref<engine::Button>& button, bool on) {
    if (button) button->gameObject().SetActive(on);
}

void PostCoinsChanged(engine::Component* sender) {
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) bus->PostNotification(sender, "CoinsStatViewUpdate");
}

MetaGameBehavior& Meta() { return MetaGameBehavior::Current(); }

}  // namespace

// ---- the collection ----

void ZBLExpertsCollectionPopup::Start() { StartRoutine(Created()); }

engine::Routine ZBLExpertsCollectionPopup::Created() {
    Init();
    // Runs after Init because the action may call DisplayExpert, which searches the rows Init has
    // just built. It is moved out and cleared before the call, so it runs once and may itself set
    // a new one.
    if (onStartAction) {
        std::function<void()> action = std::move(onStartAction);
        onStartAction = nullptr;
        action();
    }
    for (int i = 0; i < 3; ++i) co_await engine::NextFrame{};
    if (expertScrollRect) MonoExtensions::ScrollToTop(*expertScrollRect);
}

// Both callers pass a row that outlives the call: the member upgradeRow_ or an entry of the
// controller's catalogue. The result is null when the template cannot be instantiated or has no
// category display.
ZBLExpertCategoryDisplay* ZBLExpertsCollectionPopup::MakeRow(const ZBLCategoryExpertEcon& row) {
    engine::GameObject* parent = catDisplayParent ? catDisplayParent.get() : &gameObject();
    engine::GameObject* go = engine::Templates::Instantiate(catDisplayTemplate, &parent->transform());
    ZBLExpertCategoryDisplay* display = go ? go->GetComponent<ZBLExpertCategoryDisplay>() : nullptr;
    if (display) display->Init(expertDisplayTemplate, row, this);
    return display;
}

void ZBLExpertsCollectionPopup::Init() {
    if (infoPopup) infoPopup->SetActive(false);
    catDisplays.clear();
    ZBLExpertsController* controller = Controller();
    // Has to come before the ready list and the catalogue are asked for.
    if (controller) controller->Init();
    const std::vector<const ZBLExpert*> ready =
        controller ? controller->GetAllExpertsReadyToUpgrade() : std::vector<const ZBLExpert*>{};
    if (!ready.empty()) {
        upgradeRow_ = ZBLCategoryExpertEcon{};
        upgradeRow_.upgradeOnlyEcon = true;
        upgradeRow_.Category = Localization::Localize("experts_category_upgrade_ready", "UPGRADE READY!");
        // These are copies with addresses of their own, which is why cards are matched by
        // expertName further down and not by pointer.
        for (const ZBLExpert* e : ready) upgradeRow_.experts.push_back(*e);
        upgradeDisplay = MakeRow(upgradeRow_);
    }
    // Counts the catalogue rows only, so an expert repeated in the upgrade row is not counted
    // twice. Rows of 4 and 5 experts with 3 in progress show "3/9".
    size_t total = 0;
    if (controller)
        for (const ZBLCategoryExpertEcon& row : controller->getEcon().econs) {
            if (ZBLExpertCategoryDisplay* display = MakeRow(row)) catDisplays.push_back(display);
            total += row.experts.size();
        }
    if (progressText)
        progressText->SetText(engine::Format("{0}/{1}", controller ? controller->getProgress().size() : 0, total));
    Show(coinStoreButton, false);
    Show(gemStoreButton, false);
    Wire(homeButton, this, &ZBLExpertsCollectionPopup::Close);
    if (infoButton) {
        infoButton->onClick().RemoveAllListeners();
        engine::Ref<engine::GameObject> info = infoPopup;
        infoButton->onClick().AddListener([info] {
            if (info) info->SetActive(true);
        });
    }
    if (infoCooldownText)
        infoCooldownText->SetText(
            engine::Format("Each expert can only be asked once every {0} hours.", ZBLExpertEcon::getExpertCooldown()));
}

void ZBLExpertsCollectionPopup::DisplayExpert(const ZBLExpert& expert, ZBLExpertProgressData* data,
                                              ZBLExpertDisplay* display) {
    auto* profile = Meta().ShowUGUIFlyOut<ZBLExpertsProfilePopup>(false);
    if (!profile) return;
    profile->Init(expert, data);
    // A caller without a card, such as the return from the store, passes null; the card is then
    // looked up in the category rows. If none is found, the profile still opens.
    if (!display)
        for (const auto& row : catDisplays) {
            if (!row) continue;
            for (const auto& [e, card] : row->myDisplays)
                if (e && e->expertName == expert.expertName && card) display = card.get();
            if (display) break;
        }
    engine::Ref<ZBLExpertsCollectionPopup> self(this);
    engine::Ref<ZBLExpertDisplay> card(display);
    const std::string name = expert.expertName;
    // Expert and progress are fetched again on closing, so the card shows the state after any
    // upgrades made in the profile, even if the expert had no progress when it opened.
    profile->onClose = [self, card, name] {
        ZBLExpertsController* c = Controller();
        const ZBLExpert* e = c ? c->getExpertBaseData(name) : nullptr;
        if (self && e) self->UpdateExpert(*e, c->GetProgressData(name), card.get());
    };
}

void ZBLExpertsCollectionPopup::UpdateExpert(const ZBLExpert& expert, ZBLExpertProgressData* data,
                                             ZBLExpertDisplay* display) {
    if (display) display->Init(expert, data, false, false, false);
    // Without an upgrade row the card just redrawn is the one to update. With one, the expert can
    // appear twice, so the row is refreshed and the expert's card in its category is found and
    // redrawn as well.
    if (!upgradeDisplay) return;
    upgradeDisplay->RefreshDisplay();
    for (const auto& row : catDisplays) {
        if (!row) continue;
        for (const auto& [e, card] : row->myDisplays)
            if (e && e->expertName == expert.expertName && card) {
                card->Init(expert, data, false, false, false);
                return;
            }
    }
}

void ZBLExpertsCollectionPopup::OnClickCoinBalance() {
    PurchaseProxy::currentPurchasePoint = TrackerPurchasePoints::Post_Question_Store;
    // The callback captures nothing from this window, which closes right below whether or not the
    // store opened; it brings the collection back by type name.
    if (auto* store = Meta().ShowUGUIMonolith<KVStoreProxy>(false))
        store->Init(false, [] { MetaGameBehavior::Current().ShowUGUIMonolith(kCollectionType, false); });
    Close();
}

void ZBLExpertsCollectionPopup::OnClickGemBalance() {
    // The focus has to be set before the shared path below opens the store.
    GameStoreManager::StoreCategoryFocus = Localization::Localize("gems_upper", "GEMS");
    OnClickCoinBalance();
}

// ---- the profile ----

const engine::Color ZBLExpertsProfilePopup::kShortColour{1, 0, 0, 1};

void ZBLExpertsProfilePopup::Init(const ZBLExpert& expert, ZBLExpertProgressData* data) {
    upgradedExpert = false;
    // Only the pointer is kept, so the expert must outlive its use by this window.
    displayingExpert = &expert;
    progData = data;
    DisplayExpertData(expert, data, false);
    Wire(closeButton, this, &ZBLExpertsProfilePopup::Close);
    if (storeButton) storeButton->onClick().RemoveAllListeners();
    Show(storeButton, false);
}

void ZBLExpertsProfilePopup::DisplayExpertData(const ZBLExpert& expert, ZBLExpertProgressData* data,
                                               bool fromUpgrade) {
    if (eDisplay) eDisplay->Init(expert, data, fromUpgrade, true, false);
    const auto step = NextStep(expert, data);
    // No further step: the section and the button are hidden, and the cost texts are left as they
    // are.
    if (!step) {
        if (upgradeSection) upgradeSection->SetActive(false);
        Show(upgradeButton, false);
        return;
    }
    if (upgradeSection) upgradeSection->SetActive(true);
    const int cards = data ? data->cardsOwned : 0;
    // Both cost texts go back to kInk first, because an earlier pass may have left them in the
    // short colour.
    if (upgradeCostText) {
        upgradeCostText->SetText(std::to_string(step->coinsNeeded));
        upgradeCostText->SetColor(kInk);
    }
    if (upgradeCardText) {
        upgradeCardText->SetText(engine::Format("{0}/{1}", cards, step->cardsNeeded));
        upgradeCardText->SetColor(kInk);
    }
    // The button needs both costs covered. With 120 credits and 3 cards against a step of 100
    // coins and 5 cards, the card text shows "3/5" in red, the coin text stays in kInk and the
    // button is hidden.
    const bool coinsOk = Coins() >= engine::Decimal(step->coinsNeeded);
    const bool cardsOk = cards >= step->cardsNeeded;
    if (coinsOk && cardsOk) {
        Wire(upgradeButton, this, &ZBLExpertsProfilePopup::Upgrade);
        Show(upgradeButton, true);
        return;
    }
    if (!coinsOk && upgradeCostText) upgradeCostText->SetColor(kShortColour);
    if (!cardsOk && upgradeCardText) upgradeCardText->SetColor(kShortColour);
    Show(upgradeButton, false);
}

void ZBLExpertsProfilePopup::Upgrade() {
    ZBLExpertsController* c = Controller();
    // The controller decides whether the upgrade goes through; on refusal nothing is redrawn or
    // posted.
    if (!c || !displayingExpert || !c->UpgradeExpert(displayingExpert->expertName)) return;
    // Fetched again, since the pointer given to Init can be null for an expert without progress.
    progData = c->GetProgressData(displayingExpert->expertName);
    DisplayExpertData(*displayingExpert, progData, true);
    PostCoinsChanged(this);
    // Only marks the upgrade; Close does the sending, so several upgrades in one visit lead to one
    // server update.
    upgradedExpert = true;
}

void ZBLExpertsProfilePopup::Close() {
    // Moved out and cleared before the call, so that closing again, even from inside the action,
    // does not run it twice.
    if (onClose) {
        std::function<void()> action = std::move(onClose);
        onClose = nullptr;
        action();
    }
    if (upgradedExpert && displayingExpert)
        if (ZBLExpertsController* c = Controller()) c->UpdateExpertOnServer(*displayingExpert);
    CloseWindow();
}

void ZBLExpertsProfilePopup::OpenStore() {
    if (JNXWindowQueueController* queues = JNXWindowQueueController::Instance())
        if (JNXWindowManager* main = queues->GetWindowManagerForQueue(JNXWindowQueueController::kMainQueue))
            main->CloseCurrentWindow();
    // Copied now because the store's callback must not rely on this window or its pointers.
    const std::string name = displayingExpert ? displayingExpert->expertName : std::string();
    if (auto* store = Meta().ShowUGUIMonolith<KVStoreProxy>(false))
        store->Init(false, [name] {
            auto* collection = MetaGameBehavior::Current().ShowUGUIMonolith<ZBLExpertsCollectionPopup>(false);
            if (!collection) return;
            engine::Ref<ZBLExpertsCollectionPopup> ref(collection);
            // Takes effect only if it is set before the collection's Created routine reaches its
            // start action. The profile is then opened over rows that already exist.
            collection->onStartAction = [ref, name] {
                ZBLExpertsController* c = Controller();
                const ZBLExpert* e = c ? c->getExpertBaseData(name) : nullptr;
                if (ref && e) ref->DisplayExpert(*e, c->GetProgressData(name), nullptr);
            };
        });
    MXRWindow::CloseWindow(&gameObject(), true, true);
}

// ---- the upgrade popup ----

void ZBLExpertUpgradePopup::Start() {
    // Wired once the template has set the buttons (the window wakes before that).
    Wire(upgradeButton, this, &ZBLExpertUpgradePopup::UpgradeExpert);
    Wire(laterButton, this, &ZBLExpertUpgradePopup::Close);
    Wire(closeButton, this, &ZBLExpertUpgradePopup::Close);
    if (storeButton) {
        storeButton->onClick().RemoveAllListeners();
        engine::Ref<ZBLExpertUpgradePopup> self(this);
        storeButton->onClick().AddListener([self] {
            if (self) self->OnStorePressed(false);
        });
    }
}

void ZBLExpertUpgradePopup::Init(const std::vector<const ZBLExpert*>* experts) {
    // The first list given is kept and later arguments are ignored; MoveOn relies on this when it
    // calls Init again to show the next expert. A null first list, an empty list or a null first
    // entry closes the window.
    if (!hasList) {
        if (!experts) {
            CloseWindow();
            return;
        }
        myExpertStack = *experts;
        hasList = true;
    }
    if (myExpertStack.empty() || !myExpertStack.front()) {
        CloseWindow();
        return;
    }
    SetupExpert(*myExpertStack.front());
}

void ZBLExpertUpgradePopup::SetupExpert(const ZBLExpert& expert) {
    displayingExpert = &expert;
    if (popupDesc)
        popupDesc->SetText(engine::Format(Localization::Localize("expert_ready_to_upgrade", "{0} is ready to Upgrade!"),
                                          expert.GetLocalizedName()));
    // A new expert gets the buttons back that a move-on hid.
    Show(laterButton, true);
    Show(storeButton, true);
    ZBLExpertsController* c = Controller();
    DisplayExpertData(expert, c ? c->GetProgressData(expert.expertName) : nullptr, false);
}

void ZBLExpertUpgradePopup::DisplayExpertData(const ZBLExpert& expert, ZBLExpertProgressData* data,
                                              bool fromUpgrade) {
    if (expertDisplay) expertDisplay->Init(expert, data, fromUpgrade, true, false);
    const auto step = NextStep(expert, data);
    // At the top level only the upgrade button goes: no timer starts, and the window waits for the
    // player.
    if (!step) {
        Show(upgradeButton, false);
        return;
    }
    if (upgradeCostText) {
        upgradeCostText->SetText(std::to_string(step->coinsNeeded));
        // A free step is never marked as short.
        const bool short_ = step->coinsNeeded > 0 && Coins() < engine::Decimal(step->coinsNeeded);
        upgradeCostText->SetColor(short_ ? ZBLExpertsProfilePopup::kShortColour : kInk);
    }
    // Unlike in the profile, cards alone decide here. Being short of coins only colours the price;
    // the button stays, and pressing it leads to the store through UpgradeExpert.
    if (data && data->cardsOwned >= step->cardsNeeded) {
        Show(upgradeButton, true);
        return;
    }
    Show(upgradeButton, false);
    // Too few cards, for instance 2 left when the next step needs 5, makes the popup move on by
    // itself. The earlier timer is stopped first so that two cannot both drop an expert.
    StopRoutine(moveOn_);
    moveOn_ = StartRoutine(WaitThenClose());
}

// The close button is not hidden during the wait; pressing it goes through Close, which stops this
// routine before moving on.
engine::Routine ZBLExpertUpgradePopup::WaitThenClose() {
    Show(upgradeButton, false);
    Show(storeButton, false);
    Show(laterButton, false);
    co_await engine::Seconds{kMoveOnSeconds};
    // Not Close: that stops this routine while it runs.
    moveOn_ = {};
    MoveOn();
}

void ZBLExpertUpgradePopup::UpgradeExpert() {
    ZBLExpertsController* c = Controller();
    if (!c || !displayingExpert) return;
    const std::string name = displayingExpert->expertName;
    // Read before the attempt, because after a success NextStep would describe the following step,
    // not the one just tried.
    const auto step = NextStep(*displayingExpert, c->GetProgressData(name));
    if (c->UpgradeExpert(name)) {
        DisplayExpertData(*displayingExpert, c->GetProgressData(name), true);
        PostCoinsChanged(this);
        return;
    }
    // The flag is true only when the coins fall short: 50 credits against a step of 100 pass true,
    // while a refusal for another reason or without a step passes false.
    OnStorePressed(step && Coins() < engine::Decimal(step->coinsNeeded));
}

void ZBLExpertUpgradePopup::OnStorePressed(bool outOfCoins) {
    // Names of the whole remaining stack, the shown expert included, so the popup can resume where
    // it was. Names that no longer resolve are dropped, and if none is left, Init closes the
    // reopened popup.
    std::vector<std::string> names;
    for (const ZBLExpert* e : myExpertStack)
        if (e) names.push_back(e->expertName);
    if (auto* store = Meta().ShowUGUIMonolith<KVStoreProxy>(false))
        store->Init(outOfCoins, [names] {
            ZBLExpertsController* c = Controller();
            std::vector<const ZBLExpert*> list;
            for (const std::string& n : names)
                if (const ZBLExpert* e = c ? c->getExpertBaseData(n) : nullptr) list.push_back(e);
            if (auto* popup = MetaGameBehavior::Current().ShowUGUIMonolith<ZBLExpertUpgradePopup>(false))
                popup->Init(&list);
        });
    // CloseWindow and not Close, which would go on to the next expert in this window.
    CloseWindow();
}

// Leaves the current expert, not necessarily the window: with A and B stacked, the first press
// shows B and the second closes. The timer is stopped first so that it cannot skip B later.
void ZBLExpertUpgradePopup::Close() {
    StopRoutine(moveOn_);
    moveOn_ = {};
    MoveOn();
}

void ZBLExpertUpgradePopup::MoveOn() {
    auto shown = std::find(myExpertStack.begin(), myExpertStack.end(), displayingExpert);
    if (shown != myExpertStack.end()) myExpertStack.erase(shown);
    if (myExpertStack.empty()) {
        CloseWindow();
        return;
    }
    Init(&myExpertStack);
}

// ---- the ready notice ----

void ZBLExpertReadyPopup::WireButtons() {
    Wire(continueButton, this, &ZBLExpertReadyPopup::Continue);
    Wire(closeButton, this, &ZBLExpertReadyPopup::Close);
}

// Wired here and again in Start, since the buttons may not be set yet at the first enable; Wire
// skips null buttons and replaces earlier listeners, so doing both is harmless.
void ZBLExpertReadyPopup::OnEnable() {
    MXRWindow::OnEnable();
    WireButtons();
}

void ZBLExpertReadyPopup::Start() { WireButtons(); }

void ZBLExpertReadyPopup::Continue() {
    // The collection opens in the same kind of queue as the notice: as a flyout from the flyout
    // queue, otherwise as a monolith.
    if (myQueueName == JNXWindowQueueController::kFlyoutQueue) Meta().ShowUGUIFlyOut(kCollectionType, false);
    else Meta().ShowUGUIMonolith(kCollectionType, true);
    Close();
}

void ZBLExpertReadyPopup::Close() { MXRWindow::CloseWindow(&gameObject(), false, false); }

// ---- the entry button ----

void ZBLExpertEntryButton::Start() {
    if (entryButton) {
        entryButton->onClick().RemoveAllListeners();
        engine::Ref<ZBLExpertEntryButton> self(this);
        entryButton->onClick().AddListener([self] {
            if (self) self->OnClick();
        });
    }
    CheckUpgradeArrow();
}

void ZBLExpertEntryButton::CheckUpgradeArrow() {
    ZBLExpertsController* c = Controller();
    // Without a controller the whole entry button is hidden, not just its arrow.
    if (!c) {
        gameObject().SetActive(false);
        return;
    }
    // The lobby's pieces start in name order: the experts may not be loaded yet.
    c->Init();
    if (upgradeArrow) upgradeArrow->gameObject().SetActive(c->AnyExpertReadyToUpgrade());
}

void ZBLExpertEntryButton::OnClick() {
    MXRWindow* window = Meta().ShowUGUIMonolith(kCollectionType, false);
    if (!window) return;
    engine::Ref<ZBLExpertEntryButton> self(this);
    // Upgrades made in the collection can change which experts are ready, so the arrow is checked
    // again once that window closes.
    window->Action_OnClose = [self] {
        if (self) self->CheckUpgradeArrow();
    };
}
