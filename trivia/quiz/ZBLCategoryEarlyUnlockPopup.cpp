/*
 * Sells one locked sub-category for gems. Init binds the popup to a sub-category, and the unlock
 * button leads to UnlockCat, which takes one of three ways: already unlocked, too few gems, or
 * purchase. The purchase records the unlock, takes the gems, updates the waiting category
 * selection and then plays the gem counter, whose end closes the window. On the store route this
 * window closes, and the store's callback opens a new one through Reopen.
 */
#include "trivia/quiz/ZBLCategoryEarlyUnlockPopup.h"

#include <algorithm>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/persistence/Player.h"
#include "core/util/WidgetStyle.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/behaviour/MonolithWindows.h"
#include "store/screens/GameStoreManager.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "store/screens/KVStoreProxy.h"
#include "store/purchases/PurchaseProxy.h"
#include "trivia/progression/ZBLPlayerPersistenceManager.h"
#include "trivia/progression/ZBLUtils.h"
#include "trivia/quiz/ZBLCategorySelection.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLEcon.h"
#include "ui/currency/CurrencyStatView.h"
#include "ui/windows/JNXWindowQueueController.h"

namespace {

int UnlockCostInGems() { return ZBLDataParser::Econ().earlyCategoryUnlockCost; }

// Without a parser or its player data the answer is false, meaning not known to be unlocked.
bool AlreadyUnlockedEarly(const std::string& cat) {
    ZBLDataParser* parser = ZBLDataParser::Instance();
    if (!parser || !parser->playerPersistance) return false;
    const auto& unlocked = parser->playerPersistance->earlyUnlockedCategories();
    return std::find(unlocked.begin(), unlocked.end(), cat) != unlocked.end();
}

// Makes a new popup, as the one that led to the store has closed itself; Init must follow, since
// it sets the sub-category and the button actions.
void Reopen(const std::string& cat) {
    if (auto* popup = MetaGameBehavior::Current().ShowUGUIFlyOut<ZBLCategoryEarlyUnlockPopup>(false))
        popup->Init(cat);
}

}  // namespace

void ZBLCategoryEarlyUnlockPopup::Init(const std::string& cat) {
    engine::Ref<ZBLCategoryEarlyUnlockPopup> self(this);
    if (closeButton) {
        // Old listeners go first, so a second Init doesn't leave a button with two actions, which
        // for the unlock button would mean two purchase attempts per tap.
        closeButton->onClick().RemoveAllListeners();
        closeButton->onClick().AddListener([self] {
            if (self) self->Close();
        });
    }
    if (unlockButton) {
        unlockButton->onClick().RemoveAllListeners();
        // The name is captured by value, because the listener outlives this call and its reference
        // parameter.
        unlockButton->onClick().AddListener([self, cat] {
            if (self) self->UnlockCat(cat);
        });
        unlockButton->SetInteractable(true);
    }
    if (catImage) {
        ZBLUtils* icons = ZBLUtils::Instance();
        // Without an icon the picture already on the image stays, which in the built template is
        // the star.
        if (auto icon = icons ? icons->GetCategoryIcon(cat) : nullptr) catImage->SetSprite(icon);
    }
    if (unlockCost) unlockCost->SetText(std::to_string(UnlockCostInGems()));
    if (catText) catText->SetText(ZBLCategorySelection::ToUpperCategory(cat));
}

void ZBLCategoryEarlyUnlockPopup::UnlockCat(const std::string& cat) {
    Player* player = App::Player();
    const int cost = UnlockCostInGems();
    JNXWindowQueueController* queues = JNXWindowQueueController::Instance();
    // Look the selection up without making one: a fresh, empty selection would
    // swallow the unlock's show.
    JNXWindowManager* mainQueue = queues ? queues->GetWindowManagerForQueue(monolith::kQueueName) : nullptr;
    // Null when there is no queue controller, no main queue or no selection in it; the branches
    // below each allow for that.
    auto* selection = mainQueue ? mainQueue->IsWindowInQueue<ZBLCategorySelection>() : nullptr;
    // A sub-category that is unlocked already (the server's list arrived
    // meanwhile) is not paid for again: the selection just offers it.
    if (AlreadyUnlockedEarly(cat)) {
        if (selection) selection->UpdateCategoryUnlockButton(cat);
        Close();
        return;
    }
    // A balance equal to the price is enough: at a price of 50, 50 gems buy and 49 lead to the
    // store. A missing player takes the store route too.
    if (!player || player->gems < cost) {
        // The purchase point and the store's focus are set before the store is shown, so that they
        // are in place when it opens.
        PurchaseProxy::currentPurchasePoint = TrackerPurchasePoints::CategoryUnlockOOG;
        GameStoreManager::StoreCategoryFocus = Localization::Localize("gems_upper", "GEMS");
        // The callback carries its own copy of the name, since this popup and its listeners may be
        // gone by the time the store closes.
        if (auto* store = MetaGameBehavior::Current().ShowUGUIFlyOut<KVStoreProxy>(false))
            store->Init(true, [cat] { Reopen(cat); });
        Close();
        return;
    }

    if (ZBLDataParser* parser = ZBLDataParser::Instance()) parser->UnlockCategoryEarly(cat);
    player->AddGems(-cost, "Early Category Unlock", "");
    if (!selection) {
        // The unlock and the payment stand; only the show is lost.
        engine::Log::Error("MEGA FAIL");
        Close();
        return;
    }
    selection->UpdateCategoryUnlockButton(cat);
    // The window stays open while the counter runs, so the button is disabled to keep a second tap
    // from starting another purchase.
    if (unlockButton) unlockButton->SetInteractable(false);
    // With no counter to wait for, the popup closes at once.
    if (!gca) {
        Close();
        return;
    }
    engine::Ref<ZBLCategoryEarlyUnlockPopup> self(this);
    // Set before Play, so the end of the animation can't come without a callback to close the
    // window.
    gca->OnCompleteCallback = [self] {
        if (self) self->Close();
    };
    engine::GameObject* counter = gca->StatView ? &gca->StatView->gameObject() : &gca->gameObject();
    // The gems are already taken, so adding the cost back gives the number to start from: with 120
    // gems and a price of 50, the balance is now 70 and the counter runs from 120 to 70.
    gca->Play(player->gems + cost, engine::Decimal(player->gems), -1, -1,
              unlockButton ? &unlockButton->gameObject() : nullptr, counter);
}

void ZBLCategoryEarlyUnlockPopup::Close() { CloseWindow(); }

void ZBLCategoryEarlyUnlockPopup::BuildTemplate(engine::GameObject& root) {
    using WidgetStyle::Hex;
    engine::GameObject* panel =
        &WidgetStyle::PopupCard(root, {860, 1020}, {0, -20}, "UNLOCK EARLY", Hex(0x5B46C8), 700);
    auto& popup = root.AddComponent<ZBLCategoryEarlyUnlockPopup>();

    auto* iconFrame = engine::GameObject::Create<engine::RectTransform>("IconFrame", panel);
    WidgetStyle::Place(*iconFrame, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -370}, {300, 300});
    WidgetStyle::ShapeImage(*iconFrame, "shape/circle", Hex(0x2A1F5C)).SetRaycastTarget(false);
    auto* iconGo = engine::GameObject::Create<engine::RectTransform>("CatImage", iconFrame);
    WidgetStyle::Place(*iconGo, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {220, 220});
    auto& icon = iconGo->AddComponent<engine::Image>();
    icon.SetSprite("shape/star");
    icon.SetPreserveAspect(true);
    icon.SetRaycastTarget(false);
    popup.catImage = &icon;

    auto* nameGo = engine::GameObject::Create<engine::RectTransform>("CatName", panel);
    WidgetStyle::Place(*nameGo, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -590}, {760, 100});
    // Name and price are placeholders here; Init writes the real values.
    popup.catText = &WidgetStyle::Label(*nameGo, "CatText", "", 64, Hex(0x2A1F5C));

    auto* lineGo = engine::GameObject::Create<engine::RectTransform>("Explanation", panel);
    WidgetStyle::Place(*lineGo, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -680}, {760, 70});
    WidgetStyle::Label(*lineGo, "ExplanationText", "Play this category now!", 44, Hex(0x6B5FA8));

    auto* unlockGo = engine::GameObject::Create<engine::RectTransform>("UnlockButton", panel);
    WidgetStyle::Place(*unlockGo, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 150}, {560, 150});
    auto& unlockFace = WidgetStyle::PillImage(*unlockGo, Hex(0x3FB56B), 150);
    popup.unlockButton = &WidgetStyle::TintButton(*unlockGo, unlockFace);
    auto* caption = engine::GameObject::Create<engine::RectTransform>("Caption", unlockGo);
    // The three parts share the 560-wide button without overlapping: the caption covers 50 to 300
    // from the left, the gem 320 to 400 and the price 410 to 520.
    WidgetStyle::Place(*caption, {0, 0}, {0, 1}, {0, 0.5f}, {50, 0}, {250, -20});
    WidgetStyle::Label(*caption, "CaptionText", "UNLOCK", 56);
    auto* gem = engine::GameObject::Create<engine::RectTransform>("GemIcon", unlockGo);
    WidgetStyle::Place(*gem, {1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-200, 0}, {80, 80});
    WidgetStyle::ShapeImage(*gem, "shape/gem", Hex(0x7FE3FF)).SetRaycastTarget(false);
    auto* costGo = engine::GameObject::Create<engine::RectTransform>("Cost", unlockGo);
    WidgetStyle::Place(*costGo, {1, 0}, {1, 1}, {1, 0.5f}, {-40, 0}, {110, -20});
    popup.unlockCost = &WidgetStyle::Label(*costGo, "UnlockCost", "50", 60);

    popup.closeButton = &WidgetStyle::PopupCloseButton(*panel);

    // The gem counter, above the panel, counts the payment down.
    auto* gemsGo = engine::GameObject::Create<engine::RectTransform>("GemsCollectAnimationInstantiator", &root);
    // Stretched over the whole root rather than the panel, so the counter's top-centre anchor
    // refers to the full window.
    WidgetStyle::Stretch(*gemsGo);
    auto& gca = gemsGo->AddComponent<GemsCollectAnimationInstantiator>();
    gca.useNewAnchorsAndStatViews = true;
    gca.anchorOverride = Anchor::topCenter;
    gca.anchorOffset = {0, -300};
    popup.gca = &gca;
}

void ZBLCategoryEarlyUnlockPopup::Register() {
    engine::TypeRegistry::Register<ZBLCategoryEarlyUnlockPopup>("ZBLCategoryEarlyUnlockPopup");
    engine::Templates::Register(kTemplatePath, &ZBLCategoryEarlyUnlockPopup::BuildTemplate);
}
