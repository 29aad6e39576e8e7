/*
 * Runs the choice between buying a life and giving up the quiz. Setup wires the buttons, shows the
 * price and points the gem counter's store button at this popup. Continuing buys the life first,
 * then plays the gem animation, whose completion spends the life and opens the question-complete
 * screen. Too few gems and the store button both lead to OpenGemStore, which closes this window
 * and gives the store an action that shows a new one. Declining breaks the streak and lets the
 * controller conclude the question.
 */
#include "trivia/quiz/ZBLLossAversionPopup.h"

#include <string>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/persistence/Player.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "core/util/WidgetStyle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "store/screens/GameStoreManager.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "store/screens/KVStoreProxy.h"
#include "store/purchases/PurchaseProxy.h"
#include "trivia/quiz/ZBLEcon.h"
#include "trivia/quiz/ZBLExtraLifePopup.h"
#include "trivia/progression/ZBLQuestionComplete.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "trivia/quiz/ZBLStreakManager.h"
#include "ui/currency/CurrencyStatView.h"
#include "ui/widgets/KVConnectionlessPopupButton.h"

void ZBLLossAversionPopup::Start() { StartRoutine(Setup()); }

engine::Routine ZBLLossAversionPopup::Setup() {
    SetChestSprite();
    engine::Ref<ZBLLossAversionPopup> self(this);
    if (continueButton)
        continueButton->onClick().AddListener([self] {
            if (self) self->OnClickContinue();
        });
    if (exitQuizButton)
        exitQuizButton->onClick().AddListener([self] {
            if (self) self->OnClickNoThanks();
        });
    if (costText) costText->SetText(std::to_string(App::GetGameSpecificEcon<ZBLEcon>()->extraLifeCost));
    if (mainGroup) mainGroup->SetActive(true);
    // Gives the gem counter a frame to create its view. If the view is still missing afterwards,
    // onCreated does the rewiring instead.
    co_await engine::NextFrame{};
    if (!gcAnim) co_return;
    if (gcAnim->StatView) {
        RewireStoreButton();
    } else {
        gcAnim->onCreated = [self] {
            if (self) self->RewireStoreButton();
        };
    }
}

void ZBLLossAversionPopup::RewireStoreButton() {
    CurrencyStatView* view = gcAnim ? gcAnim->StatView.get() : nullptr;
    engine::Button* store = view ? view->getStoreButton() : nullptr;
    if (!store) return;
    // The button's own popup opener and its old listeners both go, so a tap runs only this popup's
    // handler and the store isn't opened a second way.
    if (auto* opener = store->gameObject().GetComponent<KVConnectionlessPopupButton>()) engine::Destroy(opener);
    store->onClick().RemoveAllListeners();
    engine::Ref<ZBLLossAversionPopup> self(this);
    store->onClick().AddListener([self] {
        if (self) self->OnGemStoreButtonClicked();
    });
    store->gameObject().SetActive(true);
}

void ZBLLossAversionPopup::SetChestSprite() {
    if (!chestImage) return;
    ZBLMainController* controller = ZBLMainController::Instance();
    // Without a controller or a running quiz the chest counts as wooden. Wooden is also the
    // fallback below: whatever is neither golden nor silver gets the bronzeChest picture.
    const ChestType chest =
        controller && controller->currentGame ? controller->currentGame->myChest : ChestType::Wooden;
    chestImage->SetSprite(chest == ChestType::Golden   ? goldenChest
                          : chest == ChestType::Silver ? silverChest
                                                       : bronzeChest);
}

void ZBLLossAversionPopup::OpenGemStore(bool outOfCredits) {
    // The focus and the purchase point are static, and are set before the store is shown so that
    // they are in place when it opens.
    GameStoreManager::StoreCategoryFocus = Localization::Localize("gems_upper", "GEMS");
    PurchaseProxy::currentPurchasePoint = TrackerPurchasePoints::zbl_loss_aversion;
    if (auto* store = MetaGameBehavior::Current().ShowUGUIMonolith<KVStoreProxy>(true))
        store->Init(outOfCredits, [] { MetaGameBehavior::Current().ShowUGUIMonolith<ZBLLossAversionPopup>(false); });
    CloseWindow();
}

void ZBLLossAversionPopup::OnClickContinue() {
    ZBLMainController* controller = ZBLMainController::Instance();
    Player* player = App::Player();
    if (!controller || !player) return;
    // Read before the purchase, because the animation needs the old balance: with 100 gems and a
    // cost of 30 it is given 100 and 70.
    const int gemsBefore = player->gems;
    if (!controller->PurchaseExtraLife(false, true)) {
        OpenGemStore(true);
        return;
    }
    // Disabled once the purchase went through, so a second tap during the animation can't buy
    // another life.
    if (continueButton) continueButton->SetInteractable(false);
    if (exitQuizButton) exitQuizButton->SetInteractable(false);
    engine::Ref<ZBLLossAversionPopup> self(this);
    auto finish = [self] {
        if (!self) return;
        // The purchase only added the life; this spends it on the question, before the
        // question-complete screen opens.
        if (ZBLMainController* c = ZBLMainController::Instance()) c->OnExtraLifeClicked();
        MetaGameBehavior::Current().ShowUGUIMonolith<ZBLQuestionComplete>(false);
        self->CloseWindow();
        if (NotificationCenter* center = NotificationCenter::DefaultCenter())
            center->PostNotification(self.get(), "GemStatViewUpdate");
    };
    // With no gem animation to wait for, the same steps run at once.
    if (!gcAnim) {
        finish();
        return;
    }
    // Set before Play, so the callback is in place however soon the animation ends.
    gcAnim->OnCompleteCallback = finish;
    // Falls back to the animator's own object when the counter has no view yet.
    engine::GameObject* counter = gcAnim->StatView ? &gcAnim->StatView->gameObject() : &gcAnim->gameObject();
    gcAnim->Play(gemsBefore, engine::Decimal(player->gems), -1, -1,
                 continueButton ? &continueButton->gameObject() : nullptr, counter);
}

void ZBLLossAversionPopup::OnGemStoreButtonClicked() { OpenGemStore(false); }

void ZBLLossAversionPopup::OnClickNoThanks() {
    // The streak is broken before the controller concludes the question, so the conclusion runs
    // with the streak already ended.
    if (ZBLStreakManager* streaks = ZBLStreakManager::Instance()) {
        streaks->getCurrentStreak();
        streaks->BreakStreak();
    }
    if (ZBLMainController* controller = ZBLMainController::Instance()) controller->ConcludeQuestionComplete();
    // Keeps a further tap from running either choice again while the window closes.
    if (continueButton) continueButton->SetInteractable(false);
    if (exitQuizButton) exitQuizButton->SetInteractable(false);
    CloseWindow();
}

void ZBLLossAversionPopup::BuildTemplate(engine::GameObject& root) {
    using WidgetStyle::Hex;
    auto& popup = root.AddComponent<ZBLLossAversionPopup>();
    // The panel comes from the extra-life popup's shared layout and is then adapted, so a change
    // there shows here too. "Heart", "Message" and "Caption" are found by name, and a renamed one
    // is silently skipped.
    engine::GameObject& panel =
        ZBLExtraLifePopup::BuildLayout(root, "OUT OF LIVES", "Keep playing to win your chest!", false);
    popup.mainGroup = &panel;
    // The quiz's chest stands where the shared layout has its heart.
    if (auto* heart = panel.transform().Find("Heart")) heart->gameObject().SetActive(false);
    auto* chestGo = engine::GameObject::Create<engine::RectTransform>("ChestImage", &panel);
    WidgetStyle::Place(*chestGo, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -290}, {250, 200});
    auto& chest = chestGo->AddComponent<engine::Image>();
    chest.SetPreserveAspect(true);
    chest.SetRaycastTarget(false);
    popup.chestImage = &chest;
    popup.bronzeChest = "game/Zorbalee/UI/QuestionScreen/chest_wooden";
    popup.silverChest = "game/Zorbalee/UI/QuestionScreen/chest_silver";
    popup.goldenChest = "game/Zorbalee/UI/QuestionScreen/chest_golden";
    if (auto* message = panel.transform().Find("Message")) popup.descText = message->gameObject().GetComponentInChildren<engine::Text>(true);

    popup.continueButton = &ZBLExtraLifePopup::AddButton(panel, "ContinueButton", "KEEP PLAYING", 260, true);
    // The price on the button's right end: a gem and the cost.
    engine::GameObject& keep = popup.continueButton->gameObject();
    if (auto* caption = keep.transform().Find("Caption")) {
        if (auto* rect = dynamic_cast<engine::RectTransform*>(caption)) {
            rect->SetOffsetMin({30, 0});
            // Keeps the caption clear of the price: the pill is 170 wide and sits 30 in from the
            // right edge, which takes up exactly 200.
            rect->SetOffsetMax({-200, 0});
        }
        if (auto* text = caption->gameObject().GetComponent<engine::Text>()) {
            text->SetFontSize(46);
            text->SetResizeTextMaxSize(46);
        }
    }
    auto* price = engine::GameObject::Create<engine::RectTransform>("Price", &keep);
    WidgetStyle::Place(*price, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-30, 0}, {170, 100});
    WidgetStyle::PillImage(*price, Hex(0x2E8A50), 100).SetRaycastTarget(false);
    auto* gem = engine::GameObject::Create<engine::RectTransform>("Gem", price);
    WidgetStyle::Place(*gem, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {12, 0}, {64, 64});
    WidgetStyle::ShapeImage(*gem, "shape/gem", engine::Color::white()).SetRaycastTarget(false);
    auto* amount = engine::GameObject::Create<engine::RectTransform>("Amount", price);
    auto& amountRect = WidgetStyle::Stretch(*amount);
    // The gem starts at 12 and is 64 wide, so the amount begins at 76. With 12 kept free on the
    // right, 82 of the pill's 170 are left for the number.
    amountRect.SetOffsetMin({76, 0});
    amountRect.SetOffsetMax({-12, 0});
    // Left empty in the template; Setup writes the cost from the economy.
    popup.costText = &WidgetStyle::Label(*amount, "Cost", "", 50);
    popup.exitQuizButton = &ZBLExtraLifePopup::AddButton(panel, "ExitQuizButton", "NO THANKS", 100, false);

    // The gem counter above the panel; its store button leads to the gem store.
    auto* gemsGo = engine::GameObject::Create<engine::RectTransform>("GemsCollectAnimationInstantiator", &root);
    // Stretched over the root and not the panel, so the counter's offset of -300 is taken from the
    // top of the window.
    WidgetStyle::Stretch(*gemsGo);
    auto& gca = gemsGo->AddComponent<GemsCollectAnimationInstantiator>();
    gca.useNewAnchorsAndStatViews = true;
    gca.anchorOverride = Anchor::topCenter;
    gca.anchorOffset = {0, -300};
    popup.gcAnim = &gca;
}

void ZBLLossAversionPopup::Register() {
    engine::TypeRegistry::Register<ZBLLossAversionPopup>("ZBLLossAversionPopup");
    engine::Templates::Register(kTemplatePath, &ZBLLossAversionPopup::BuildTemplate);
}
