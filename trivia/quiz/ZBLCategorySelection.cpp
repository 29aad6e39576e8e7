/*
 * Runs the screen where the player picks a quiz category, rerolls the offer or pays gems to replay
 * the last one. Init stores the offer, fills the side panels and prepares a start action, which
 * runs at once if the window is active and otherwise from OnEnable. That action either shows the
 * offer directly or spins names on each button until the last one settles and OnRevealComplete
 * unlocks the screen. A choice goes through PlayCategory, which closes the window and passes the
 * category on. Handlers hold a Ref to the window and check it, because they can outlive it.
 */
#include "trivia/quiz/ZBLCategorySelection.h"

#include <algorithm>
#include <fmt/format.h>

#include "core/app/App.h"
#include "core/app/KVHowToPlayPopup.h"
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/DeviceKeypressManager.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/random/Random.h"
#include "engine/text/Format.h"
#include "engine/text/Unicode.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/framework/KVEventHandler.h"
#include "events/framework/KVFeatureMenu.h"
#include "trivia/progression/ZBLEventButtonLobby.h"
#include "events/trivia/ZBLCrazyCategoriesEventHandler.h"
#include "events/trivia/ZBLPromoCategoriesHandler.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "store/screens/GameStoreManager.h"
#include "store/screens/KVStoreProxy.h"
#include "store/purchases/PurchaseProxy.h"
#include "trivia/progression/ZBLPlayerPersistenceManager.h"
#include "trivia/progression/ZBLUtils.h"
#include "trivia/quiz/ZBLCategoryButton.h"
#include "trivia/quiz/ZBLCategoryEarlyUnlockPopup.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLEcon.h"
#include "trivia/quiz/ZBLMainController.h"
#include "ui/currency/CurrencySounds.h"

namespace {

// Together these two set the spin length, which SpinDuration works out from the number of names.
constexpr float kSecondsPerName = 0.2f;
constexpr float kLongestSpin = 1.7f;
// The pause on each name comes on top of the two frames spent changing it.
constexpr float kNameShown = 0.08f;
constexpr float kSettleWait = 0.1f;
// Below this level the controller rerolls for free.
constexpr int kFirstPaidRerollLevel = 10;
constexpr const char* kRollingSound = "RollingCategory";
constexpr const char* kSelectedSound = "ZBLCategorySelected";

int PlayerLevel() { return MetaGameBehavior::Current().PlayerLevel(); }

ZBLUtils::Picture CategoryIcon(const std::string& name) {
    ZBLUtils* icons = ZBLUtils::Instance();
    return icons ? icons->GetCategoryIcon(name) : nullptr;
}

// Only the first associated event gets its icon shown; with no events there is none.
ZBLUtils::Picture FirstEventIcon(const ZBLCategorySelectionInfo& info) {
    if (info.associatedEvents.empty()) return nullptr;
    ZBLUtils* icons = ZBLUtils::Instance();
    return icons ? icons->GetEventIcon(info.associatedEvents.front()) : nullptr;
}

// Without a loaded save nothing counts as unlocked early.
bool EarlyUnlocked(const std::string& name) {
    ZBLPlayerPersistenceManager* save = ZBLDataParser::CurrentSave();
    if (!save) return false;
    const auto& unlocked = save->earlyUnlockedCategories();
    return std::find(unlocked.begin(), unlocked.end(), name) != unlocked.end();
}

int RankOf(const std::string& name) {
    ZBLPlayerPersistenceManager* save = ZBLDataParser::CurrentSave();
    return save ? save->GetSubCatProgress(name).rank : 0;
}

// The end of an active special category, else none.
bool SpecialEndTime(const std::string& name, engine::DateTime& end) {
    ZBLPromoCategoriesHandler* promos = ZBLPromoCategoriesHandler::Instance();
    if (!promos || !ZBLPromoCategoriesHandler::IsSpecialCategory(name)) return false;
    end = promos->GetCategoryEndTime(name);
    return true;
}

// The sub-categories the i-th primary category offers now.
std::vector<std::string> SpinNames(size_t primaryIndex) {
    ZBLDataParser* parser = ZBLDataParser::Instance();
    if (!parser || primaryIndex >= parser->categoryNames().size()) return {};
    const auto available = parser->getAvailableSubCategories();
    if (!available) return {};
    const auto* names = ZBLSubCategoryDictionary::Find(*available, parser->categoryNames()[primaryIndex]);
    // Returns a copy, so the caller can shuffle the names without touching the parser's lists.
    return names ? *names : std::vector<std::string>{};
}

// Replaces whatever was set before. Init and the reveal set the same buttons repeatedly, and
// adding alone would run several actions on one tap.
void SetListener(engine::Button* button, std::function<void()> action) {
    if (!button) return;
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener(std::move(action));
}

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

// Captures no window, because it is handed to other screens while this one closes; the controller
// is looked up when it runs.
void ReopenSelection() {
    if (ZBLMainController* controller = ZBLMainController::Instance()) controller->Init(std::nullopt, false, false);
}

// Start and OnDisable each build their own action, so both must carry the same object name and
// action name for the removal to match what was added.
DeviceKeypressManager::Action BackAction(ZBLCategorySelection& screen) {
    engine::Ref<ZBLCategorySelection> self(&screen);
    return {screen.gameObject().name(), "OnCloseButtonPressed", [self] {
                if (self) self->OnCloseButtonPressed();
            }};
}

}  // namespace

// Five names spin for 1.0 second; nine would take 1.8 and are cut to 1.7.
float ZBLCategorySelection::SpinDuration(size_t names) {
    return std::min(kSecondsPerName * static_cast<float>(names), kLongestSpin);
}

// Can run again on an open window, as after a reroll, so it first undoes what an earlier run left
// behind and then sets everything from the new offer.
void ZBLCategorySelection::Init(std::vector<ZBLCategorySelectionInfo> selectedCategorys, bool animate,
                                bool canReroll) {
    if (eventButton) eventButton->UpdateDisplay();
    // A re-init (a reroll) replaces the offer: the last spin must not settle on it.
    StopAllRoutines();
    // A stopped spin cannot clear its own flag. One left true would keep the settle check from
    // passing, and OnRevealComplete would not run.
    for (auto& button : catButtons)
        if (button) button->animating = false;
    engine::Ref<ZBLCategorySelection> self(this);
    SetListener(closeButton.get(), [self] {
        if (self) self->OnCloseButtonPressed();
    });
    // Its new listener is set in StartRoutineNow, so until then a tap does nothing.
    if (rerollButton) rerollButton->onClick().RemoveAllListeners();
    SetListener(storeButton.get(), [self] {
        if (self) self->OpenStore();
    });
    SetListener(gemStoreButton.get(), [self] {
        if (self) self->OpenGemStore(TrackerPurchasePoints::Category_Select_store);
    });

    // The offer is kept twice: OnReroll sends the names in prevInitCategories, while the buttons
    // and IsOffered read currentCategories.
    prevInitCategories = std::move(selectedCategorys);
    currentCategories = prevInitCategories;

    const int level = PlayerLevel();
    ZBLEcon& econ = ZBLDataParser::Econ();
    ZBLDataParser* parser = ZBLDataParser::Instance();
    if (quizLengthText) quizLengthText->SetText(fmt::format("{} Questions", parser ? parser->GetQuizLength() : 0));
    if (levelText)
        levelText->SetText(engine::Format(Localization::Localize("level_#_upper", "LEVEL {0}"), level));
    if (lastCategoryCostText) lastCategoryCostText->SetText(std::to_string(econ.playLastCategoryCost));
    // Level 9 still reads FREE; from level 10 the cost from the economy is shown.
    if (rerollCostText)
        rerollCostText->SetText(level < kFirstPaidRerollLevel ? Localization::Localize("free_upper", "FREE")
                                           : std::to_string(econ.categoryRerollCost));

    if (crazyCategoryImage) crazyCategoryImage->gameObject().SetActive(false);
    Show(revealParent, false);
    Show(rerollCostParent, true);
    if (rerollButton) rerollButton->SetInteractable(true);
    // Only remembered here. It is applied at once without a spin, or by OnRevealComplete after
    // one.
    rerollActive = canReroll;
    animateIn = animate;
    // Put off because the window may still be inactive at this point, and the start action
    // launches routines.
    onStartAction = [self, animate] {
        if (self) self->StartRoutineNow(animate);
    };

    FillPanels(level);

    if (gameObject().activeInHierarchy()) {
        // Moved out and cleared before the call, so a later OnEnable does not run the same start a
        // second time.
        auto start = std::move(onStartAction);
        onStartAction = nullptr;
        start();
    }
}

// Picks one of three states: nothing at level 1, a play-now panel when a category unlocks at
// exactly this level, else a preview of the next unlock.
void ZBLCategorySelection::FillPanels(int level) {
    engine::GameObject* panel = nextCatTransform ? &nextCatTransform->gameObject() : nullptr;
    if (level == 1) {
        Show(newCategoryGroup, false);
        Show(nextCategoryGroup, false);
        if (panel) panel->SetActive(false);
        return;
    }
    ZBLDataParser* parser = ZBLDataParser::Instance();
    if (canDisplayPlayCategoryNowButton()) {
        Show(newCategoryGroup, true);
        Show(nextCategoryGroup, false);
        // A category set by UpdateCategoryUnlockButton takes precedence over the one found by
        // level.
        std::string name = forcedPlayNowCategory;
        if (name.empty() && parser)
            for (const auto& [sub, unlockLevel] : parser->CategoryUnlockLevels())
                if (unlockLevel == level) {
                    name = sub;
                    break;
                }
        ShowNewCategory(name);
        return;
    }

    Show(newCategoryGroup, false);
    Show(nextCategoryGroup, true);
    // Looks for the lowest unlock level above the player's, passing over categories unlocked
    // early. At level 7 with unlocks at 5, 9 and 12, the result is 9, or 12 if the one at 9 is
    // already open. On a tie the first found stays.
    const std::string* next = nullptr;
    int nextLevel = 0;
    if (parser)
        for (const auto& [sub, unlockLevel] : parser->CategoryUnlockLevels())
            if (unlockLevel > level && (!next || unlockLevel < nextLevel) && !EarlyUnlocked(sub)) {
                next = &sub;
                nextLevel = unlockLevel;
            }
    // Nothing is left to unlock, so the group's parent goes too and no empty frame remains.
    if (!next) {
        Show(nextCategoryGroup, false);
        if (nextCategoryGroup && nextCategoryGroup->parent()) nextCategoryGroup->parent()->SetActive(false);
        if (panel) panel->SetActive(false);
        return;
    }
    const std::string name = *next;
    if (nextCategoryText)
        nextCategoryText->SetText(engine::Format(
            Localization::Localize("zbl_category_unlock", "Category {0} unlocks at Level {1}!"),
            ToUpperCategory(name), nextLevel));
    if (earlyUnlockCategoryButton) {
        // The button's parent is switched rather than the button, so its surroundings disappear
        // with it below the required level.
        if (engine::GameObject* entry = earlyUnlockCategoryButton->gameObject().parent())
            entry->SetActive(GameEcon::IsEnabledAndLevelMet(level, ZBLDataParser::Econ().earlyCategoryUnlockLevel));
        // The name is captured by value, since the tap comes long after this call has returned.
        SetListener(earlyUnlockCategoryButton.get(), [name] {
            if (auto* popup = MetaGameBehavior::Current().ShowUGUIFlyOut<ZBLCategoryEarlyUnlockPopup>(false))
                popup->Init(name);
        });
    }
}

void ZBLCategorySelection::OnEnable() {
    MXRWindow::OnEnable();
    // Picks up the start that Init left when the window was not yet active. Without a pending one,
    // enabling the window starts nothing.
    if (onStartAction) {
        auto start = std::move(onStartAction);
        onStartAction = nullptr;
        start();
    }
}

void ZBLCategorySelection::Start() {
    MXRWindow::Start();
    // The flag pairs each added back action with one removal in OnDisable.
    if (!backActionAdded_) {
        DeviceKeypressManager::AddBackAction(BackAction(*this));
        backActionAdded_ = true;
    }
}

void ZBLCategorySelection::OnDisable() {
    if (backActionAdded_) {
        DeviceKeypressManager::RemoveBackAction(BackAction(*this));
        backActionAdded_ = false;
    }
    MXRWindow::OnDisable();
}

// The info is copied into the action, so the tap plays the category it was made for even if the
// offer is replaced meanwhile.
std::function<void()> ZBLCategorySelection::PlayAction(const ZBLCategorySelectionInfo& info) {
    engine::Ref<ZBLCategorySelection> self(this);
    return [self, info] {
        if (self) self->PlayCategory(info);
    };
}

void ZBLCategorySelection::ShowOffered(ZBLCategoryButton& button, const ZBLCategorySelectionInfo& info) {
    engine::DateTime end;
    // The end time is only filled for a special category; hasEnd tells the button whether to use
    // it.
    const bool hasEnd = SpecialEndTime(info.categoryName, end);
    button.SetCategoryButton(CategoryIcon(info.categoryName), info.categoryName, RankOf(info.categoryName),
                             FirstEventIcon(info), hasEnd, end, false);
}

// Shows the stored offer in one of two ways. With animation, everything is locked and one routine
// per button does the rest; without it, the buttons get their faces and actions here.
void ZBLCategorySelection::StartRoutineNow(bool animate) {
    if (headerText) headerText->SetText(Localization::Localize("zbl_category_choose", "Tap to choose a Category!"));
    engine::Ref<ZBLCategorySelection> self(this);
    auto reroll = [self] {
        if (self) self->OnReroll();
    };
    // Offer and buttons are paired by index, and whatever exceeds the shorter list is left out.
    const size_t count = std::min(currentCategories.size(), catButtons.size());
    if (animate) {
        // Locked during the spin, as a reroll would replace the offer being revealed;
        // OnRevealComplete restores it.
        if (rerollButton) rerollButton->SetInteractable(false);
        SetListener(rerollButton.get(), reroll);
        // Every button is marked spinning before the first one can settle.
        for (size_t i = 0; i < count; ++i)
            if (catButtons[i]) {
                catButtons[i]->animating = true;
                if (engine::Button* b = catButtons[i]->MyButton()) b->SetInteractable(false);
            }
        for (size_t i = 0; i < count; ++i)
            if (catButtons[i])
                StartRoutine(animateCategorySelection(currentCategories[i], SpinNames(i), catButtons[i]));
        // Passing true keeps the last category from being bought before the new offer is known.
        SetupLastCategoryButton(true);
        return;
    }

    SetListener(rerollButton.get(), reroll);
    if (rerollButton) rerollButton->SetInteractable(rerollActive);
    for (size_t i = 0; i < count; ++i) {
        ZBLCategoryButton* button = catButtons[i].get();
        if (!button) continue;
        ShowOffered(*button, currentCategories[i]);
        SetListener(button->MyButton(), PlayAction(currentCategories[i]));
    }
    if (ZBLCrazyCategoriesEventHandler::Instance) StartRoutine(CheckCrazyCategories());
    SetupLastCategoryButton(false);
}

// Spins names on one button and then settles it on its category. The arguments are taken by value
// because the routine outlives the caller's temporaries, and the button is checked again after
// waits since it may be destroyed in between.
engine::Routine ZBLCategorySelection::animateCategorySelection(ZBLCategorySelectionInfo selectedCat,
                                                              std::vector<std::string> incCats,
                                                              engine::Ref<ZBLCategoryButton> thisCatButton) {
    co_await engine::NextFrame{};
    if (!thisCatButton) co_return;
    thisCatButton->animating = true;
    if (engine::Button* b = thisCatButton->MyButton()) b->SetInteractable(false);
    // Only the first button plays the rolling sound, so parallel spins do not stack it.
    const bool firstButton = !catButtons.empty() && catButtons.front() == thisCatButton;

    engine::Random& random = engine::Random::Shared();
    // Shuffles from the back: each place swaps with a random one at or before it, so the drawn
    // index has to stay below i. Each button thus runs through its names in its own order.
    for (size_t i = incCats.size(); i > 1; --i)
        std::swap(incCats[i - 1], incCats[static_cast<size_t>(random.Range(0, static_cast<int>(i)))]);
    const float duration = SpinDuration(incCats.size());
    const engine::DateTime start = DateTimeCheat::UtcNow();
    // Measures by the clock instead of counting names, so slow frames show fewer names but do not
    // lengthen the spin much.
    auto elapsed = [&start] { return (DateTimeCheat::UtcNow() - start).TotalSeconds(); };
    // Goes through the list again until time is up. At 60 frames a second a name takes about 0.12
    // seconds, so a 1.0 second spin over five names shows about nine. An empty list goes straight
    // to settling.
    while (!incCats.empty() && elapsed() < duration) {
        for (const std::string& name : incCats) {
            co_await engine::NextFrame{};
            ZBLUtils::Picture icon = CategoryIcon(name);
            co_await engine::NextFrame{};
            if (!thisCatButton) co_return;
            thisCatButton->SetCategoryButton(icon, name, 0, nullptr, false, engine::DateTime(), false);
            if (firstButton) CurrencySounds::PlayGameSpecific(kRollingSound);
            co_await engine::Seconds{kNameShown};
            // Leaves only the inner loop; the outer condition then fails on the same clock.
            if (elapsed() >= duration) break;
        }
    }

    co_await engine::Seconds{kSettleWait};
    if (!thisCatButton) co_return;
    // The action has to be in place before the flag is cleared, because the last button to settle
    // makes all of them tappable.
    SetListener(thisCatButton->MyButton(), PlayAction(selectedCat));
    thisCatButton->animating = false;
    // Each routine clears its own flag and then looks at the others, so only the last one to
    // finish finds none spinning and completes the reveal.
    if (std::none_of(catButtons.begin(), catButtons.end(), [](const auto& b) { return b && b->animating; }))
        OnRevealComplete();

    co_await engine::NextFrame{};
    ZBLUtils::Picture icon = CategoryIcon(selectedCat.categoryName);
    FirstEventIcon(selectedCat);
    co_await engine::NextFrame{};
    if (!thisCatButton) co_return;
    ShowOffered(*thisCatButton, selectedCat);
    if (firstButton) CurrencySounds::PlayGameSpecific(kRollingSound);
    co_await CheckCrazyCategories();
}

// Runs once per spin and lifts the locks that StartRoutineNow set, the last-category button
// included.
void ZBLCategorySelection::OnRevealComplete() {
    for (auto& button : catButtons)
        if (button)
            if (engine::Button* b = button->MyButton()) b->SetInteractable(true);
    Show(rerollCostParent, true);
    Show(revealParent, false);
    if (headerText) headerText->SetText(Localization::Localize("zbl_category_choose", "Tap to choose a Category!"));
    // Uses the value given to Init, so an offer that may not be rerolled stays locked after its
    // spin.
    if (rerollButton) rerollButton->SetInteractable(rerollActive);
    SetupLastCategoryButton(false);
}

// Moves the one bonus image onto the button whose category matches the event's bonus, ignoring
// case. Without an event, a bonus or the image it does nothing.
engine::Routine ZBLCategorySelection::CheckCrazyCategories() {
    ZBLCrazyCategoriesEventHandler* crazy = ZBLCrazyCategoriesEventHandler::Instance;
    if (!crazy || crazy->bonusCategory.empty() || !crazyCategoryImage) co_return;
    const std::string bonus = engine::ToLower(crazy->bonusCategory);
    for (auto& button : catButtons) {
        if (!button || engine::ToLower(button->myCat) != bonus) continue;
        if (!crazyCategoryImage) co_return;
        // There is a single image, so if several buttons matched, the last would end up with it.
        crazyCategoryImage->transform().SetParent(&button->transform(), false);
        crazyCategoryImage->gameObject().SetActive(true);
        co_await engine::NextFrame{};
        if (!crazyCategoryImage) co_return;
        // Centres the image on its new parent a frame after the move.
        if (auto* rect = crazyCategoryImage->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, 0});
    }
}

// Compares exact names, case included, unlike the bonus check.
bool ZBLCategorySelection::IsOffered(const std::string& name) const {
    return std::any_of(currentCategories.begin(), currentCategories.end(),
                       [&](const ZBLCategorySelectionInfo& c) { return c.categoryName == name; });
}

// Special categories go to the promo handler and are not stored as the last category, so the
// replay button keeps the last ordinary one.
void ZBLCategorySelection::PlayCategory(const ZBLCategorySelectionInfo& cat) {
    if (ZBLPromoCategoriesHandler::IsSpecialCategory(cat.categoryName)) {
        if (ZBLPromoCategoriesHandler* promos = ZBLPromoCategoriesHandler::Instance())
            promos->HandleCategorySelected(cat.categoryName);
        Close();
        return;
    }
    // SetupLastCategoryButton and PressLastCategoryButton read this key on a later visit.
    CPlayerPrefs::SetString(lastCategoryKey, cat.categoryName);
    CurrencySounds::PlayGameSpecific(kSelectedSound);
    Close();
    // Set before the controller is told of the choice, so that it finds the entry type in place.
    ZBLMainController::entryType = ZBLMainControllerEntry::normal;
    if (ZBLMainController* controller = ZBLMainController::Instance()) controller->OnCategorySelected(cat, "");
    CPlayerPrefs::Save();
}

// The button needs a stored category that is still valid and a level other than 1; otherwise the
// locked group is shown instead.
void ZBLCategorySelection::SetupLastCategoryButton(bool rolling) {
    const std::string last = CPlayerPrefs::GetString(lastCategoryKey, "");
    ZBLDataParser* parser = ZBLDataParser::Instance();
    if (PlayerLevel() != 1 && !last.empty() && parser && parser->IsValidSubCategory(last)) {
        Show(lastCategoryUnlockedGroup, true);
        Show(lastCategoryLockedGroup, false);
        engine::Ref<ZBLCategorySelection> self(this);
        SetListener(lastCategoryButton.get(), [self] {
            if (self) self->PressLastCategoryButton();
        });
        if (lastCategoryImage)
            if (ZBLUtils::Picture icon = CategoryIcon(last)) lastCategoryImage->SetSprite(icon);
        if (lastCategoryText) lastCategoryText->SetText(ToUpperCategory(last));
        if (lastCategoryButton) {
            lastCategoryButton->gameObject().SetActive(true);
            // While rolling, or when the category is already among the offered ones, the button
            // stays visible but cannot be pressed.
            lastCategoryButton->SetInteractable(!rolling && !IsOffered(last));
        }
        return;
    }
    Show(lastCategoryLockedGroup, true);
    Show(lastCategoryUnlockedGroup, false);
    if (lastCategoryButton) {
        lastCategoryButton->SetInteractable(false);
        lastCategoryButton->gameObject().SetActive(false);
    }
}

void ZBLCategorySelection::PressLastCategoryButton() {
    const std::string last = CPlayerPrefs::GetString(lastCategoryKey, "");
    ZBLDataParser* parser = ZBLDataParser::Instance();
    // Repeats the conditions of the button's setup, as gems are about to be spent and the state
    // may have changed since.
    if (PlayerLevel() == 1 || last.empty() || IsOffered(last) || !parser || !parser->IsValidSubCategory(last))
        return;
    Player* player = App::Player();
    if (!player) return;
    const int cost = ZBLDataParser::Econ().playLastCategoryCost;
    // Having exactly the cost is enough: at a cost of 10, a player with 9 gems is sent to the gem
    // store and one with 10 pays and keeps 0.
    if (player->gems < cost) {
        OpenGemStore(TrackerPurchasePoints::Last_Category_OOG);
        return;
    }
    player->AddGems(-cost, "LastCategory", "");
    // Posted after the gems are taken, so a view that refreshes on it reads the new balance.
    if (NotificationCenter* center = NotificationCenter::DefaultCenter())
        center->PostNotification(this, "GemStatViewUpdate");
    PlayCategory(ZBLCategorySelectionInfo(last));
}

// The first category found at the player's level decides. If it is invalid or was unlocked early
// the answer is false, even if another shares that level.
bool ZBLCategorySelection::canDisplayPlayCategoryNowButton() {
    ZBLDataParser* parser = ZBLDataParser::Instance();
    if (!parser) return false;
    const int level = PlayerLevel();
    for (const auto& [sub, unlockLevel] : parser->CategoryUnlockLevels())
        if (unlockLevel == level) return parser->IsValidSubCategory(sub) && !EarlyUnlocked(sub);
    return false;
}

// Switches the panel to play-now for the given category without a new Init. The name is kept, so a
// later FillPanels that shows this panel uses it instead of looking one up.
void ZBLCategorySelection::UpdateCategoryUnlockButton(const std::string& category) {
    forcedPlayNowCategory = category;
    if (nextCatTransform) {
        nextCatTransform->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, kUnlockedPanelHeight);
        nextCatTransform->gameObject().SetActive(true);
    }
    Show(newCategoryGroup, true);
    Show(nextCategoryGroup, false);
    ShowNewCategory(category);
}

void ZBLCategorySelection::ShowNewCategory(const std::string& category) {
    if (newCategoryText) newCategoryText->SetText(ToUpperCategory(category));
    if (recentCategoryImage)
        if (ZBLUtils::Picture icon = CategoryIcon(category)) recentCategoryImage->SetSprite(icon);
    // Goes through the ordinary PlayAction, so unlike the last-category button this one takes no
    // gems here.
    SetListener(newCategoryButton.get(), PlayAction(ZBLCategorySelectionInfo(category)));
}

// Passes the controller two callbacks, one that opens the selection again with the current names
// and one that closes this window. Both hold Refs, as either object may be gone when they run.
void ZBLCategorySelection::OnReroll() {
    ZBLMainController* controller = ZBLMainController::Instance();
    if (!controller) return;
    std::vector<std::string> rerolled;
    // Only the names are handed over; the associated events are not.
    for (const ZBLCategorySelectionInfo& c : prevInitCategories) rerolled.push_back(c.categoryName);
    engine::Ref<ZBLMainController> target(controller);
    engine::Ref<ZBLCategorySelection> self(this);
    // The new offer comes back to this window (the queue keeps one per type).
    controller->RerollCategory(
        [target, rerolled] {
            if (target) target->Init(rerolled, true, false);
        },
        [self] {
            if (self) self->Close();
        });
}

void ZBLCategorySelection::OpenStore() {
    // Set before the store opens, so that purchases made there are put down to this screen.
    PurchaseProxy::currentPurchasePoint = TrackerPurchasePoints::Category_Select_store;
    if (KVStoreProxy* store = MetaGameBehavior::Current().ShowUGUIMonolith<KVStoreProxy>(true))
        store->Init(false, ReopenSelection);
    Close();
}

// The caller names the purchase point: the gem button and a failed last-category payment each pass
// their own.
void ZBLCategorySelection::OpenGemStore(TrackerPurchasePoints tpp) {
    PurchaseProxy::currentPurchasePoint = tpp;
    // The focus is the localized tab title, not a fixed key, and is set before the store is shown.
    GameStoreManager::StoreCategoryFocus = Localization::Localize("gems_upper", "GEMS");
    if (KVStoreProxy* store = MetaGameBehavior::Current().ShowUGUIMonolith<KVStoreProxy>(true))
        store->Init(false, ReopenSelection);
    Close();
}

void ZBLCategorySelection::OnHomeButtonPressed() {
    if (auto* menu = MetaGameBehavior::Current().ShowUGUIMonolith<KVFeatureMenu>(true))
        menu->OnGotoHomeAction = ReopenSelection;
    Close();
}

void ZBLCategorySelection::OnHelpButtonPressed() { MetaGameBehavior::Current().ShowUGUIFlyOut<KVHowToPlayPopup>(false); }

// Also runs for the device's back key, through the action added in Start.
void ZBLCategorySelection::OnCloseButtonPressed() {
    MetaGameBehavior::Current().LoadScene(SceneType::Lobby, false);
    Close();
}

void ZBLCategorySelection::Close() { CloseWindow(); }

// Upper-cases a name but keeps the first decade's small s. For "90s Music" the decade is masked to
// "--- Music", raised to "--- MUSIC" and put back as "90s MUSIC". Only that first decade is
// protected, so "80s and 90s" becomes "80s AND 90S".
std::string ZBLCategorySelection::ToUpperCategory(const std::string& category) {
    // The first two digits followed by "s" ("90s") are kept as written.
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    size_t found = std::string::npos;
    // Written as i + 2 < size because size - 2 would wrap around for names shorter than two
    // characters. In "1980s" the match starts at index 2.
    for (size_t i = 0; i + 2 < category.size() && found == std::string::npos; ++i)
        if (digit(category[i]) && digit(category[i + 1]) && category[i + 2] == 's') found = i;
    if (found == std::string::npos) return engine::ToUpper(category);
    const std::string decadeText = category.substr(found, 3);
    std::string marked = category;
    // Masks each repeat of the same decade; the search resumes three characters on, just past the
    // mask.
    for (size_t at = marked.find(decadeText); at != std::string::npos; at = marked.find(decadeText, at + 3))
        marked.replace(at, decadeText.size(), "---");
    std::string upper = engine::ToUpper(marked);
    for (size_t at = upper.find("---"); at != std::string::npos; at = upper.find("---", at + decadeText.size()))
        upper.replace(at, 3, decadeText);
    return upper;
}
