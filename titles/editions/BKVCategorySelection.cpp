/*
 * Runs the window where the player picks a sport for the next quiz. Init takes the offered
 * categories and wires one button for each known sport, at once if the window is active or else on
 * its next enable. A pick is passed to the promo handler or the main controller, and the store and
 * menu exits leave a callback that brings the selection back. Every exit except help closes this
 * window.
 */
#include "titles/editions/BKVCategorySelection.h"

#include "core/app/KVHowToPlayPopup.h"
#include "core/app/Localization.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/util/DeviceKeypressManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "events/framework/KVFeatureMenu.h"
#include "events/trivia/ZBLPromoCategoriesHandler.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "store/purchases/PurchaseProxy.h"
#include "store/screens/GameStoreManager.h"
#include "store/screens/KVStoreProxy.h"
#include "titles/editions/BKVDataParser.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLMainController.h"
#include "ui/currency/CurrencySounds.h"
#include "ui/widgets/MultiGraphicButton.h"

namespace {

// Old listeners go first, so calling Init again does not make one tap act twice.
void SetListener(engine::Button* button, std::function<void()> action) {
    if (!button) return;
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener(std::move(action));
}

// The store's and the menu's way back: the quiz start, which shows this window again.
void ReopenSelection() {
    // Captures no window, because the one that opened the store or menu has closed itself by the
    // time this runs.
    if (ZBLMainController* controller = ZBLMainController::Instance()) controller->Init(std::nullopt, false, false);
}

// Adding and removing each build their own action. The window's name and the method string come
// out the same both times, though the lambda is new, so the object should not be renamed while the
// action is registered.
DeviceKeypressManager::Action BackAction(BKVCategorySelection& window) {
    engine::Ref<BKVCategorySelection> self(&window);
    return {window.gameObject().name(), "OnCloseButtonPressed", [self] {
                if (self) self->OnCloseButtonPressed();
            }};
}

}  // namespace

void BKVCategorySelection::Register() {
    engine::TypeRegistry::Register<BKVCategorySelection>("BKVCategorySelection");
    engine::Templates::Register(kTemplatePath, &BKVCategorySelection::BuildTemplate);
}

// Null for a name that is no known sport, for a sport without a button here, and for a button that
// was not assigned; the wiring skips all three alike.
MultiGraphicButton* BKVCategorySelection::ButtonFor(const std::string& categoryName) const {
    const std::optional<ZBLCategoryID> sport = BKVDataParser::SportOf(categoryName);
    if (!sport) return nullptr;
    switch (*sport) {
        case ZBLCategoryID::BaseballQS: return baseballBtn.get();
        case ZBLCategoryID::BasketballQS: return basketballBtn.get();
        case ZBLCategoryID::FootballQS: return footBallBtn.get();
        case ZBLCategoryID::SoccerQS: return soccerBtn.get();
        default: return nullptr;
    }
}

void BKVCategorySelection::Init(std::vector<ZBLCategorySelectionInfo> selectedCategorys) {
    engine::Ref<BKVCategorySelection> self(this);
    SetListener(storeButton.get(), [self] {
        if (self) self->OpenStore();
    });
    SetListener(gemStoreButton.get(), [self] {
        if (self) self->OpenGemStore(TrackerPurchasePoints::Category_Select_store);
    });
    SetListener(closeButton.get(), [self] {
        if (self) self->OnCloseButtonPressed();
    });
    if (levelText)
        levelText->SetText(
            engine::Format(Localization::Localize("level_#_upper", "LEVEL {0}"), ZBLDataParser::PlayerLevel()));

    // The action owns the list of offers, since it may run long after Init has returned. A second
    // Init before the window is enabled replaces it, so only the latest offers get wired.
    onStartAction = [self, offered = std::move(selectedCategorys)] {
        if (!self) return;
        // All four buttons are cleared, not just the offered ones, so a sport left out this time
        // cannot start a category from an earlier offer.
        for (MultiGraphicButton* button : {self->baseballBtn.get(), self->basketballBtn.get(), self->footBallBtn.get(),
                                           self->soccerBtn.get()})
            if (button) button->onClick().RemoveAllListeners();
        self->wiredButtons = 0;
        for (const ZBLCategorySelectionInfo& cat : offered) {
            MultiGraphicButton* button = self->ButtonFor(cat.categoryName);
            if (!button) continue;
            button->onClick().AddListener([self, cat] {
                if (self) self->PlayCategory(cat);
            });
            // Counts offers that found a button: three known sports and one unknown name give 3.
            ++self->wiredButtons;
        }
    };
    // An active window has already had its OnEnable and would not get another, so the wiring must
    // run here.
    if (gameObject().activeInHierarchy()) {
        // Moved out and cleared before the call, so the wiring runs once and the stored action is
        // free to be set again meanwhile.
        auto wire = std::move(onStartAction);
        onStartAction = nullptr;
        wire();
    }
}

void BKVCategorySelection::OnEnable() {
    MXRWindow::OnEnable();
    // The flag keeps additions and removals in pairs, so the device's back key never holds two
    // actions for one window.
    if (!backActionAdded_) {
        DeviceKeypressManager::AddBackAction(BackAction(*this));
        backActionAdded_ = true;
    }
    // Empty when Init has not run yet; Init then finds the window active and wires the buttons
    // itself.
    if (onStartAction) {
        auto wire = std::move(onStartAction);
        onStartAction = nullptr;
        wire();
    }
}

void BKVCategorySelection::OnDisable() {
    if (backActionAdded_) {
        DeviceKeypressManager::RemoveBackAction(BackAction(*this));
        backActionAdded_ = false;
    }
    MXRWindow::OnDisable();
}

// Special categories belong to the promo handler: they are not remembered as the last category and
// do not reach the main controller from here.
void BKVCategorySelection::PlayCategory(const ZBLCategorySelectionInfo& cat) {
    if (ZBLPromoCategoriesHandler::IsSpecialCategory(cat.categoryName)) {
        if (ZBLPromoCategoriesHandler* promos = ZBLPromoCategoriesHandler::Instance())
            promos->HandleCategorySelected(cat.categoryName);
        Close();
        return;
    }
    CPlayerPrefs::SetString(lastCategoryKey, cat.categoryName);
    CurrencySounds::PlayGameSpecific("ZBLCategorySelected");
    Close();
    // Set before the controller is given the category, so a value left by another way into the
    // quiz is not in force when it starts.
    ZBLMainController::entryType = ZBLMainControllerEntry::normal;
    if (ZBLMainController* controller = ZBLMainController::Instance()) controller->OnCategorySelected(cat, "");
    // Writes out the last category stored above, once the quiz has been handed over.
    CPlayerPrefs::Save();
}

void BKVCategorySelection::OpenStore() {
    // Set before the store opens, so that purchases made there are counted under this window.
    PurchaseProxy::currentPurchasePoint = TrackerPurchasePoints::Category_Select_store;
    if (KVStoreProxy* store = MetaGameBehavior::Current().ShowUGUIMonolith<KVStoreProxy>(true))
        store->Init(false, ReopenSelection);
    Close();
}

void BKVCategorySelection::OpenGemStore(TrackerPurchasePoints tpp) {
    PurchaseProxy::currentPurchasePoint = tpp;
    // The focus is the localized word, not a fixed key, so it has to match the store's own heading
    // in the player's language.
    GameStoreManager::StoreCategoryFocus = Localization::Localize("gems_upper", "GEMS");
    if (KVStoreProxy* store = MetaGameBehavior::Current().ShowUGUIMonolith<KVStoreProxy>(true))
        store->Init(false, ReopenSelection);
    Close();
}

void BKVCategorySelection::OnHomeButtonPressed() {
    // If the menu cannot be shown there is no way back to set, yet the window still closes.
    if (auto* menu = MetaGameBehavior::Current().ShowUGUIMonolith<KVFeatureMenu>(true))
        menu->OnNonHomeCloseAction = ReopenSelection;
    Close();
}

// The only button action that leaves the window open; help appears as a fly-out.
void BKVCategorySelection::OnHelpButtonPressed() { MetaGameBehavior::Current().ShowUGUIFlyOut<KVHowToPlayPopup>(false); }

void BKVCategorySelection::OnCloseButtonPressed() {
    MetaGameBehavior::Current().LoadScene(SceneType::Lobby, false);
    Close();
}

void BKVCategorySelection::Close() { CloseWindow(); }
