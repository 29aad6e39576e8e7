// The early-unlock popup over the category selection: short of gems it sends
// the player to the gem store and comes back for the same sub-category; a paid
// unlock is stored, charged and shown on the selection before the popup goes.
#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "store/screens/GameStoreManager.h"
#include "store/screens/KVStoreProxy.h"
#include "store/purchases/PurchaseProxy.h"
#include "tests/trivia/popups/PopupsFixture.h"
#include "trivia/progression/ZBLPlayerPersistenceManager.h"
#include "trivia/quiz/ZBLCategoryEarlyUnlockPopup.h"
#include "trivia/quiz/ZBLCategorySelection.h"
#include "ui/currency/CurrencyStatView.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "tests/support/LeaveStore.h"

namespace popups_test {
namespace {

// Fixture for the unlock popup, which sits in the flyout queue while the category selection sits
// in the main queue, so both can be open together. A test sets level and gems first, opens the
// selection if it needs one, then the popup, and presses unlock. Results are read from the
// player's gems, the selection's fields and a fresh load of the save.
class EarlyUnlockTest : public PopupsTest {
protected:
    ZBLCategoryEarlyUnlockPopup& OpenPopup(const std::string& cat) {
        auto* popup = meta->ShowUGUIFlyOut<ZBLCategoryEarlyUnlockPopup>(false);
        EXPECT_NE(popup, nullptr);
        // Init comes before the window is activated, so the name, cost and button are set by the
        // time it shows.
        popup->Init(cat);
        Activate();
        return *popup;
    }
    // The selection at level 4, naming the next category ("Birds" at 5).
    ZBLCategorySelection& OpenSelection() {
        auto* selection = meta->ShowUGUIMonolith<ZBLCategorySelection>(false);
        EXPECT_NE(selection, nullptr);
        selection->Init({ZBLCategorySelectionInfo("Animals"), ZBLCategorySelectionInfo("Movies"), ZBLCategorySelectionInfo("Geography")}, false, true);
        Activate();
        return *selection;
    }
    // Matching is exact, so callers pass the category's own name such as "Birds", not the "BIRDS"
    // shown on the labels.
    bool UnlockedEarly(const std::string& name) const {
        // A fresh load of the save, so the unlock must have been written.
        ZBLPlayerPersistenceManager saved(parser);
        // A reference into the local manager, valid only because the search finishes before that
        // manager goes out of scope.
        const auto& list = saved.earlyUnlockedCategories();
        return std::find(list.begin(), list.end(), name) != list.end();
    }
};

TEST_F(EarlyUnlockTest, InitShowsTheNameTheCostAndTheIcon) {
    ZBLCategoryEarlyUnlockPopup& popup = OpenPopup("Movies 90s");
    // Not plain upper-casing: the "s" after the digits stays small, so "Movies 90s" becomes
    // "MOVIES 90s".
    EXPECT_EQ(popup.catText->text(), "MOVIES 90s");
    EXPECT_EQ(popup.unlockCost->text(), std::to_string(ZBLDataParser::Econ().earlyCategoryUnlockCost));
    // Econ hands out a reference, so this changes the economy the popup reads; the second Init
    // must show 75 and not the cost from the first.
    ZBLDataParser::Econ().earlyCategoryUnlockCost = 75;
    popup.Init("Birds");
    EXPECT_EQ(popup.catText->text(), "BIRDS");
    EXPECT_EQ(popup.unlockCost->text(), "75");
    auto icon = ZBLUtils::Instance()->GetCategoryIcon("Birds");
    // Needed before the comparison, as two null icons would otherwise count as equal.
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(popup.catImage->sprite(), icon);
    Shot("early_unlock_popup");
}

TEST_F(EarlyUnlockTest, ShortOfGemsOpensTheGemStoreAndItsCloseReopensThePopup) {
    // One gem short of the price of 50, the closest balance that must still lead to the store.
    App::player->gems = 49;
    ZBLCategoryEarlyUnlockPopup& popup = OpenPopup("Birds");
    // The popup may be destroyed when it closes. The Ref can be tested after that, while the plain
    // reference could not be used.
    engine::Ref<ZBLCategoryEarlyUnlockPopup> first(&popup);
    ASSERT_TRUE(TapCentre(*popup.unlockButton));
    EXPECT_EQ(PurchaseProxy::currentPurchasePoint, TrackerPurchasePoints::CategoryUnlockOOG);
    EXPECT_EQ(GameStoreManager::StoreCategoryFocus, "GEMS");
    Activate();
    // Either outcome counts as closed: the object destroyed, or kept and switched off.
    EXPECT_TRUE(!first || !first->gameObject().activeSelf()) << "the popup closes";
    EXPECT_EQ(Shown(monolith::kFlyoutQueueName), "KVStoreProxy");
    auto* store = dynamic_cast<KVStoreProxy*>(
        JNXWindowQueueController::Instance()->CurrentWindowForQueue(monolith::kFlyoutQueueName)->GetComponent<MXRWindow>());
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->oocFlow);
    // Being sent to the store must leave both the balance and the save as they were.
    EXPECT_EQ(App::player->gems, 49);
    EXPECT_FALSE(UnlockedEarly("Birds"));

    // Leaving the store brings the popup back.
    ASSERT_TRUE(store_exit::LeaveStoreByBackButton([this](int n) { Step(n); }));
    Activate();
    ASSERT_EQ(Shown(monolith::kFlyoutQueueName), "ZBLCategoryEarlyUnlockPopup");
    EXPECT_EQ(Order(monolith::kFlyoutQueueName).size(), 1u) << "one popup, the store gone";
    auto* again = JNXWindowQueueController::Instance()
                      ->CurrentWindowForQueue(monolith::kFlyoutQueueName)
                      ->GetComponent<ZBLCategoryEarlyUnlockPopup>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->catText->text(), "BIRDS") << "the same sub-category";
    // Its unlock button is wired for that name again.
    App::player->gems = 50;
    // With exactly 50 gems the same button now pays instead of opening the store, which shows that
    // the reopened popup kept the raw name as well as the label.
    again->unlockButton->Press();
    EXPECT_TRUE(UnlockedEarly("Birds"));
}

TEST_F(EarlyUnlockTest, PaidUnlockTurnsTheSelectionPanelAndClosesAfterTheGemCount) {
    App::player->SetLevel(4);
    App::player->gems = 50;
    // Opened before the popup, because the unlock looks for a selection already in the main queue
    // and updates that one.
    ZBLCategorySelection& selection = OpenSelection();
    ZBLCategoryEarlyUnlockPopup& popup = OpenPopup("Birds");
    engine::Ref<ZBLCategoryEarlyUnlockPopup> ref(&popup);
    Shot("early_unlock_over_selection");

    ASSERT_TRUE(TapCentre(*popup.unlockButton));
    // The charge, the save and the selection's new panel are all checked straight after the tap,
    // before the gem animation has had time to run.
    EXPECT_EQ(App::player->gems, 0);
    EXPECT_TRUE(UnlockedEarly("Birds"));
    EXPECT_TRUE(parser->ForceUpdateSubCategories) << "the offer's lists are rebuilt";
    EXPECT_EQ(selection.forcedPlayNowCategory, "Birds");
    ASSERT_TRUE(selection.nextCatTransform);
    EXPECT_FLOAT_EQ(selection.nextCatTransform->size().y, ZBLCategorySelection::kUnlockedPanelHeight);
    // The line above ties the panel to the constant; this one pins the constant itself, so
    // changing it fails here even if the panel follows.
    EXPECT_FLOAT_EQ(ZBLCategorySelection::kUnlockedPanelHeight, 262);
    EXPECT_TRUE(selection.newCategoryGroup->activeSelf());
    EXPECT_FALSE(selection.nextCategoryGroup->activeSelf());
    EXPECT_EQ(selection.newCategoryText->text(), "BIRDS");
    // Switched off at once because the popup stays open during the animation, and a second press
    // could otherwise reach the unlock again.
    EXPECT_FALSE(popup.unlockButton->interactable());
    ASSERT_TRUE(popup.gca->IsPlaying()) << "the gem counter counts the payment down";

    Step(6);
    EXPECT_TRUE(ref && ref->gameObject().activeSelf()) << "open while the gems fly";
    Shot("early_unlock_paying");
    // Ends when the popup is destroyed or switched off, or after 600 frames. The Ref is tested
    // before each use because the object may vanish between two steps.
    for (int i = 0; i < 600 && ref && ref->gameObject().activeSelf(); ++i) Step(1);
    EXPECT_TRUE(!ref || !ref->gameObject().activeSelf()) << "closed when the animation ended";
    // This is the text logged when no selection is found, so its absence shows that the lookup
    // succeeded.
    EXPECT_FALSE(log().Contains("MEGA FAIL"));
    EXPECT_TRUE(selection.gameObject().activeSelf()) << "the selection stays";
}

TEST_F(EarlyUnlockTest, WithoutTheSelectionTheUnlockStandsAndThePopupCloses) {
    App::player->gems = 80;
    // The main queue exists but no longer holds the selection: the lookup must
    // not make a new, empty one.
    ZBLCategorySelection& gone = OpenSelection();
    gone.CloseWindow();
    Activate();
    auto* mainQueue = JNXWindowQueueController::Instance()->GetWindowManagerForQueue(monolith::kQueueName);
    ASSERT_NE(mainQueue, nullptr);
    // Confirms the starting point: the queue manager is there, but the selection has really left
    // it.
    ASSERT_EQ(mainQueue->IsWindowInQueue<ZBLCategorySelection>(), nullptr);
    ZBLCategoryEarlyUnlockPopup& popup = OpenPopup("Birds");
    engine::Ref<ZBLCategoryEarlyUnlockPopup> ref(&popup);
    popup.unlockButton->Press();
    EXPECT_TRUE(log().Contains("MEGA FAIL"));
    // The unlock stands without a selection: 80 less the price of 50 leaves 30, and the save holds
    // the category.
    EXPECT_EQ(App::player->gems, 30);
    EXPECT_TRUE(UnlockedEarly("Birds"));
    // With no selection to update there is no gem count to wait for, so the popup can close
    // straight away.
    EXPECT_FALSE(popup.gca->IsPlaying());
    Activate();
    EXPECT_TRUE(!ref || !ref->gameObject().activeSelf());
    EXPECT_EQ(mainQueue->IsWindowInQueue<ZBLCategorySelection>(), nullptr) << "no selection made for the lookup";
}

TEST_F(EarlyUnlockTest, FromTheSelectionsEntryToAPlayableCategory) {
    // A level from 10 on that unlocks nothing itself, with a category still ahead.
    int level = 10;
    // Scans the unlock levels for an exact match. If categories unlocked at 10 and 11 but none at
    // 12, the loop below would settle on 12.
    auto unlocksAt = [&](int l) {
        for (const auto& [name, unlock] : parser->CategoryUnlockLevels())
            if (unlock == l) return true;
        return false;
    };
    while (unlocksAt(level)) ++level;
    App::player->SetLevel(level);
    App::player->gems = 120;
    ZBLCategorySelection& selection = OpenSelection();
    ASSERT_TRUE(selection.earlyUnlockCategoryButton);
    ASSERT_TRUE(selection.earlyUnlockCategoryButton->gameObject().activeInHierarchy()) << "offered from level 10";
    // Copied before the unlock, since the panel it is read from gives way to the new category's
    // panel afterwards.
    const std::string shownNext = selection.nextCategoryText->text();
    ASSERT_TRUE(TapCentre(*selection.earlyUnlockCategoryButton));
    Activate();
    auto* popup = JNXWindowQueueController::Instance()
                      ->CurrentWindowForQueue(monolith::kFlyoutQueueName)
                      ->GetComponent<ZBLCategoryEarlyUnlockPopup>();
    ASSERT_NE(popup, nullptr);
    // The popup names the category the panel announced.
    const std::string name = popup->catText->text();
    // An empty name would be found in any string, which would make the next check pass without
    // proving anything.
    EXPECT_FALSE(name.empty());
    // A search rather than an equality, so the panel's text may hold more words around the name.
    EXPECT_NE(shownNext.find(name), std::string::npos) << shownNext;
    ASSERT_TRUE(TapCentre(*popup->unlockButton));
    EXPECT_EQ(App::player->gems, 120 - ZBLDataParser::Econ().earlyCategoryUnlockCost);
    EXPECT_EQ(selection.newCategoryText->text(), name);
    // Uses the selection's stored name because the label is in capitals and the save is searched
    // by exact name.
    EXPECT_TRUE(UnlockedEarly(selection.forcedPlayNowCategory));
    EXPECT_TRUE(selection.newCategoryButton->gameObject().activeInHierarchy());
}

TEST_F(EarlyUnlockTest, AnAlreadyUnlockedCategoryIsNotPaidForAgain) {
    // The 10 gem case matters most: it is below the price, so a balance check made before the
    // check for an existing unlock would open the store.
    struct Case {
        int gems;
        bool withSelection;
    };
    // Short of gems or not, with the selection open or not: no store, no charge.
    const Case cases[] = {{80, true}, {10, true}, {80, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gems << " gems, selection " << c.withSelection);
        App::player->SetLevel(4);
        // Unlocked through the parser rather than the popup, so no gems are spent and the popup
        // meets a category that is already open.
        parser->UnlockCategoryEarly("Birds");
        App::player->gems = c.gems;
        ZBLCategorySelection* selection = c.withSelection ? &OpenSelection() : nullptr;
        ZBLCategoryEarlyUnlockPopup& popup = OpenPopup("Birds");
        engine::Ref<ZBLCategoryEarlyUnlockPopup> ref(&popup);
        // Emptied in each round, so the check for the logged text covers only this press and not
        // an earlier case or the set-up.
        log().Clear();
        popup.unlockButton->Press();
        EXPECT_EQ(App::player->gems, c.gems);
        // Reaching the store would have set the out-of-gems purchase point, so Unknown shows that
        // path was not taken.
        EXPECT_EQ(PurchaseProxy::currentPurchasePoint, TrackerPurchasePoints::Unknown);
        EXPECT_FALSE(log().Contains("MEGA FAIL"));
        if (selection) {
            EXPECT_EQ(selection->forcedPlayNowCategory, "Birds") << "the selection offers it to play";
        }
        Activate();
        EXPECT_TRUE(!ref || !ref->gameObject().activeSelf());
        EXPECT_TRUE(Shown(monolith::kFlyoutQueueName).empty()) << "no store";
        // Closes the selection left in the main queue, so the last case really runs without one.
        if (selection) selection->CloseWindow();
        Activate();
    }
}

}  // namespace
}  // namespace popups_test
