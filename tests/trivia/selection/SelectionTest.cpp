/*
 * Drives the category selection window from opening to each way out of it. A test stores an offer
 * in the save, lets the controller open the window, presses a button and then checks where control
 * went: a quiz in controller->currentGame, another window in a queue, or a recorded scene load.
 * Player gems, CPlayerPrefs and the store's static fields outlive a single window, so the looping
 * tests set the ones they check anew for each case. They also wait for the old window to close
 * before opening the next, because windows are looked up by type.
 */
#include <algorithm>

#include "core/app/KVHowToPlayPopup.h"
#include "engine/ui/RectTransform.h"
#include "events/framework/KVFeatureMenu.h"
#include "store/screens/GameStoreManager.h"
#include "store/screens/KVStoreProxy.h"
#include "store/purchases/PurchaseProxy.h"
#include "tests/trivia/selection/SelectionFixture.h"
#include "trivia/progression/ZBLQuestionComplete.h"
#include "trivia/quiz/ZBLCategoryEarlyUnlockPopup.h"
#include "tests/support/LeaveStore.h"

namespace selection_test {
namespace {

class SelectionScreenTest : public SelectionTest {
protected:
    // Every sub-category with an unlock level is available, so the stored
    // offers stay valid at any level.
    void SetUp() override {
        // The base builds the scene with the data parser, which Econ comes from, so it has to run
        // first.
        SelectionTest::SetUp();
        Econ().unlockAllCategories = true;
    }
    // The stored offer is kept (not stale), so it shows at once without a spin.
    ZBLCategorySelection& OpenWithOffer(const std::vector<std::string>& offer) {
        // The controller reads the stored offer while it opens the window, so the offer must be
        // saved before Open.
        Save().setCurrentAvailableCategories(offer);
        ZBLCategorySelection& s = Open();
        Step(2);
        return s;
    }
    // Steps until the window is gone or hidden; false after two seconds.
    bool Closed(ZBLCategorySelection& s) {
        // The window may be destroyed during a step. The Ref then turns false, so the loop does
        // not reach through s to a dead object.
        engine::Ref<ZBLCategorySelection> window(&s);
        for (int i = 0; i < 120; ++i) {
            if (!window || !window->gameObject().activeInHierarchy()) return true;
            Step(1);
        }
        return false;
    }
    static std::string Label(const ZBLCategoryButton& b) { return b.categoryName->text(); }
};

TEST_F(SelectionScreenTest, ShowsLevelQuizLengthAndRerollCost) {
    struct Case {
        int level;
        const char* levelText;
        const char* reroll;
    };
    // Levels 9 and 10 are the two sides of the reroll price: free up to 9, 20 gems from 10.
    const Case cases[] = {{5, "LEVEL 5", "FREE"}, {9, "LEVEL 9", "FREE"}, {10, "LEVEL 10", "20"}, {24, "LEVEL 24", "20"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        SetLevel(c.level);
        ZBLCategorySelection& s = OpenWithOffer({"Animals", "Disney", "Football"});
        EXPECT_EQ(s.levelText->text(), c.levelText);
        // The loop compares with the parser's own answer, as the length may depend on the level.
        // The check after the loop pins the number itself for level 5.
        EXPECT_EQ(s.quizLengthText->text(), std::to_string(parser->GetQuizLength()) + " Questions");
        EXPECT_EQ(s.rerollCostText->text(), c.reroll);
        EXPECT_EQ(s.headerText->text(), "Tap to choose a Category!");
        EXPECT_EQ(s.lastCategoryCostText->text(), "30");
        EXPECT_TRUE(s.rerollCostParent->activeSelf());
        s.Close();
        ASSERT_TRUE(Closed(s));
    }
    SetLevel(5);
    ZBLCategorySelection& s = OpenWithOffer({"Animals", "Disney", "Football"});
    EXPECT_EQ(s.quizLengthText->text(), "3 Questions");
}

TEST_F(SelectionScreenTest, KeptOfferShowsAtOnceWithRanksAndTaps) {
    // Set before opening, because the ranks are put on the buttons as the window fills them. The
    // other two categories have no rank and so show no badge.
    Save().GetSubCatProgress("Disney").rank = 3;
    ZBLCategorySelection& s = OpenWithOffer({"Animals", "Disney", "Football"});
    EXPECT_FALSE(s.animateIn);
    ASSERT_EQ(s.catButtons.size(), 3u);
    const char* labels[] = {"ANIMALS", "DISNEY", "FOOTBALL"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Label(*s.catButtons[i]), labels[i]);
        // The label is upper-cased, but myCat keeps the offered spelling, which is what a tap
        // stores and plays.
        EXPECT_EQ(s.catButtons[i]->myCat, Offered(s)[i]);
        EXPECT_TRUE(Tappable(s.catButtons[i]->MyButton()));
        EXPECT_TRUE(s.catButtons[i]->categoryImage->sprite()) << "icon of " << labels[i];
    }
    EXPECT_TRUE(s.catButtons[1]->categoryRankNotification->activeSelf());
    EXPECT_EQ(s.catButtons[1]->categoryRank->text(), "3");
    EXPECT_FALSE(s.catButtons[0]->categoryRankNotification->activeSelf());
    EXPECT_TRUE(Tappable(s.rerollButton.get()));
    EXPECT_FALSE(s.revealParent->activeSelf());
}

TEST_F(SelectionScreenTest, TapStoresThePlayedCategoryClosesAndOpensTheQuizIntro) {
    ZBLCategorySelection& s = OpenWithOffer({"Animals", "Disney", "Football"});
    // Starts from another entry type, so the check below sees the tap put it back to normal.
    ZBLMainController::entryType = ZBLMainControllerEntry::promoCategory;
    s.catButtons[1]->MyButton()->Press();
    EXPECT_EQ(CPlayerPrefs::GetString("lstCatPlayed"), "Disney");
    EXPECT_EQ(Played("ZBLCategorySelected"), 1);
    EXPECT_EQ(ZBLMainController::entryType, ZBLMainControllerEntry::normal);
    ASSERT_TRUE(controller->currentGame);
    EXPECT_EQ(controller->currentGame->quizCategory, "Disney");
    EXPECT_TRUE(Closed(s));
    // The lookup also finds windows that still wait in the queue, so the intro need not be visible
    // yet.
    EXPECT_NE(Window<ZBLQuestionComplete>(), nullptr) << "the quiz intro opens";
}

TEST_F(SelectionScreenTest, RerollSuccessSpinsANewOfferWithoutTheShownNames) {
    // The offer leaves out rerolled names only under the regular unlocks; at
    // level 9 every primary category has another name left.
    Econ().unlockAllCategories = false;
    // Level 9 is also the last one with a free reroll, so the press works without gems and the
    // count stays at 0.
    SetLevel(9);
    ZBLCategorySelection& s = OpenWithOffer({"Animals", "Disney", "Football"});
    const std::vector<std::string> before = Offered(s);
    engine::Ref<ZBLCategorySelection> window(&s);
    s.rerollButton->Press();
    // The rerolled offer must arrive in the same window. This check stops the test before s is
    // used again if the window was replaced.
    ASSERT_TRUE(window) << "the offer comes back to the shown window";
    EXPECT_TRUE(window->gameObject().activeInHierarchy());
    EXPECT_EQ(Selection(), window.get());
    EXPECT_TRUE(s.animateIn) << "a rerolled offer spins in";
    EXPECT_FALSE(s.rerollButton->interactable()) << "off while spinning";
    ASSERT_EQ(Offered(s).size(), 3u);
    for (const std::string& name : Offered(s))
        EXPECT_EQ(std::count(before.begin(), before.end(), name), 0) << name << " was rerolled away";
    EXPECT_EQ(App::player->gems, 0);
    EXPECT_TRUE(CPlayerPrefs::GetBool("rerollUsed"));
    // Long enough for the spin to settle, the same time OpenSettled allows. Taps and the reroll
    // come back after it.
    RunFor(2.5);
    EXPECT_TRUE(CategoryButtonsTappable(s));
    EXPECT_TRUE(s.rerollButton->interactable());
}

TEST_F(SelectionScreenTest, RerollShortOfGemsOpensTheStoreAndCloses) {
    SetLevel(10);
    // One gem short of the level 10 price of 20. The press must lead to the store and take
    // nothing.
    App::player->gems = 19;
    ZBLCategorySelection& s = OpenWithOffer({"Animals", "Disney", "Football"});
    s.rerollButton->Press();
    EXPECT_TRUE(Closed(s));
    EXPECT_NE(Window<KVStoreProxy>(), nullptr);
    EXPECT_EQ(App::player->gems, 19);
    EXPECT_EQ(Offered(s).size(), 3u);
}

TEST_F(SelectionScreenTest, StoresCloseTheWindowAndTheirCloseBringsTheSelectionBack) {
    struct Case {
        const char* name;
        bool gems;
        TrackerPurchasePoints point;
        const char* focus;
    };
    const Case cases[] = {{"store", false, TrackerPurchasePoints::Category_Select_store, ""},
                          {"gem store", true, TrackerPurchasePoints::Category_Select_store, "GEMS"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both static fields are reset, so values left by an earlier case cannot satisfy the
        // checks after the press.
        PurchaseProxy::currentPurchasePoint = TrackerPurchasePoints::Unknown;
        GameStoreManager::StoreCategoryFocus.clear();
        ZBLCategorySelection& s = OpenWithOffer({"Animals", "Disney", "Football"});
        engine::Ref<ZBLCategorySelection> old(&s);
        (c.gems ? s.gemStoreButton : s.storeButton)->Press();
        EXPECT_EQ(PurchaseProxy::currentPurchasePoint, c.point);
        EXPECT_EQ(GameStoreManager::StoreCategoryFocus, c.focus);
        ASSERT_TRUE(Closed(s));
        KVStoreProxy* store = Window<KVStoreProxy>();
        ASSERT_NE(store, nullptr);
        EXPECT_FALSE(store->oocFlow);
        // The store may still be queued behind the closing selection, and the back button is meant
        // for a visible store.
        for (int i = 0; i < 60 && !store->gameObject().activeInHierarchy(); ++i) Step(1);
        ASSERT_TRUE(store_exit::LeaveStoreByBackButton([this](int n) { Step(n); }));
        Step(30);
        ZBLCategorySelection* back = Selection();
        ASSERT_NE(back, nullptr) << "the store's close reopens the selection";
        // A new window is made instead of showing the old one again. The offer is still stored, so
        // it comes back unchanged and without a spin.
        EXPECT_NE(back, old.get());
        EXPECT_FALSE(back->animateIn);
        EXPECT_EQ(Offered(*back), (std::vector<std::string>{"Animals", "Disney", "Football"}));
        back->Close();
        ASSERT_TRUE(Closed(*back));
    }
}

TEST_F(SelectionScreenTest, CloseLoadsTheLobbyAndHelpOpensHowToPlay) {
    ZBLCategorySelection& s = OpenWithOffer({"Animals", "Disney", "Football"});
    // The help button is found by its object name among the window's children.
    engine::Button* help = nullptr;
    for (auto* b : s.GetComponentsInChildren<engine::Button>())
        if (b->gameObject().name() == "HelpButton") help = b;
    ASSERT_NE(help, nullptr);
    help->Press();
    // The help opens in the flyout queue, so the selection stays open and its close button can be
    // pressed next.
    EXPECT_NE(Flyout<KVHowToPlayPopup>(), nullptr);
    EXPECT_TRUE(meta->loads.empty());
    s.closeButton->Press();
    // The load is recorded by the fixture and not carried out, so the window can still be watched
    // until it closes.
    EXPECT_EQ(meta->loads, (std::vector<SceneType>{SceneType::Lobby}));
    EXPECT_TRUE(Closed(s));
}

TEST_F(SelectionScreenTest, HomeOpensTheFeatureMenuWhoseHomeBringsTheSelectionBack) {
    ZBLCategorySelection& s = OpenWithOffer({"Animals", "Disney", "Football"});
    s.OnHomeButtonPressed();
    EXPECT_TRUE(Closed(s));
    KVFeatureMenu* menu = Window<KVFeatureMenu>();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->OnGotoHomeAction);
    // Nothing reopens by itself. The selection comes back when the menu's callback is called, and
    // the lookup finds it without a step.
    EXPECT_EQ(Selection(), nullptr);
    menu->OnGotoHomeAction();
    ZBLCategorySelection* back = Selection();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Offered(*back), (std::vector<std::string>{"Animals", "Disney", "Football"}));
}

// ---- the new / next category panel ----

struct PanelCase {
    int level;
    // Whether the panel shows at all. When false, both groups must be hidden and the fields below
    // are not read.
    bool panel;
    // True when the current level unlocks a category itself, so the panel offers that one; false
    // when it names the next one to come.
    bool fresh;
    const char* text;  // the new category's name or the next-category sentence
    // Read only for rows that show the next category.
    bool earlyUnlock;
};

// The fixture makes all categories available, yet the panel still goes by the player's level. At
// level 2 it offers Brands, which unlocks there, while level 4 has no category of its own and
// points to Birds at level 5.
TEST_F(SelectionScreenTest, PanelsFollowTheBuiltInUnlockTable) {
    const PanelCase cases[] = {
        {1, false, false, "", false},
        {2, true, true, "BRANDS", false},
        {4, true, false, "Category BIRDS unlocks at Level 5!", false},
        {6, true, false, "Category CELEBRITIES unlocks at Level 7!", false},
        {10, true, true, "MARVEL", false},
        {11, true, true, "BASEBALL", false},
        {13, true, false, "Category BASKETBALL unlocks at Level 14!", true},
    };
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(c.level);
        SetLevel(c.level);
        ZBLCategorySelection& s = OpenWithOffer({"Animals", "Pop Culture", "Football"});
        EXPECT_EQ(s.nextCatTransform->gameObject().activeSelf(), c.panel);
        if (c.panel) {
            EXPECT_EQ(s.newCategoryGroup->activeSelf(), c.fresh);
            EXPECT_EQ(s.nextCategoryGroup->activeSelf(), !c.fresh);
            // Reads the label of the group that is expected to show; the other group is hidden, so
            // its text does not matter.
            EXPECT_EQ((c.fresh ? s.newCategoryText : s.nextCategoryText)->text(), c.text);
            if (!c.fresh) {
                EXPECT_EQ(s.earlyUnlockCategoryButton->gameObject().activeInHierarchy(), c.earlyUnlock);
            }
        } else {
            EXPECT_FALSE(s.newCategoryGroup->activeSelf());
            EXPECT_FALSE(s.nextCategoryGroup->activeSelf());
        }
        s.Close();
        ASSERT_TRUE(Closed(s));
    }
}

// Brands is not in the stored offer. The panel's button plays it anyway and stores it as the last
// played category, just as a tap on an offered one does.
TEST_F(SelectionScreenTest, NewCategoryPanelPlaysItsCategory) {
    SetLevel(2);
    ZBLCategorySelection& s = OpenWithOffer({"Animals", "Pop Culture", "Football"});
    ASSERT_TRUE(s.newCategoryGroup->activeSelf());
    EXPECT_TRUE(s.recentCategoryImage->sprite());
    s.newCategoryButton->Press();
    ASSERT_TRUE(controller->currentGame);
    EXPECT_EQ(controller->currentGame->quizCategory, "Brands");
    EXPECT_EQ(CPlayerPrefs::GetString("lstCatPlayed"), "Brands");
    EXPECT_TRUE(Closed(s));
}

TEST_F(SelectionScreenTest, EarlyUnlockedCategoriesAreSkipped) {
    // This level's own category, unlocked early, is not offered again, and the
    // next one to name is the first still locked.
    SetLevel(5);
    // Birds belongs to level 5 and Celebrities to level 7. With both unlocked early, the search
    // for the next category passes them and stops at Auto Racing, level 9.
    Save().UnlockCategoryEarly("Birds");
    Save().UnlockCategoryEarly("Celebrities");
    ZBLCategorySelection& s = OpenWithOffer({"Animals", "Pop Culture", "Football"});
    EXPECT_FALSE(s.canDisplayPlayCategoryNowButton());
    EXPECT_FALSE(s.newCategoryGroup->activeSelf());
    EXPECT_EQ(s.nextCategoryText->text(), "Category AUTO RACING unlocks at Level 9!");
}

TEST_F(SelectionScreenTest, EarlyUnlockEntryOpensThePopupForTheNextCategory) {
    SetLevel(13);
    ZBLCategorySelection& s = OpenWithOffer({"Animals", "Pop Culture", "Football"});
    ASSERT_TRUE(Tappable(s.earlyUnlockCategoryButton.get()));
    s.earlyUnlockCategoryButton->Press();
    // The popup opens in the flyout queue and not in the selection's own, which lets the selection
    // stay active below it.
    ZBLCategoryEarlyUnlockPopup* popup = Flyout<ZBLCategoryEarlyUnlockPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->catText);
    EXPECT_EQ(popup->catText->text(), "BASKETBALL");
    EXPECT_TRUE(s.gameObject().activeInHierarchy()) << "the selection stays under the flyout";
}

TEST_F(SelectionScreenTest, EarlyUnlockSwitchOffHidesTheEntry) {
    // A value of -1 turns early unlocking off. Level 13 is used because the entry shows there
    // otherwise, and the next-category text must remain without it.
    Econ().earlyCategoryUnlockLevel = -1;
    SetLevel(13);
    ZBLCategorySelection& s = OpenWithOffer({"Animals", "Pop Culture", "Football"});
    EXPECT_TRUE(s.nextCategoryGroup->activeSelf());
    EXPECT_FALSE(s.earlyUnlockCategoryButton->gameObject().activeInHierarchy());
}

TEST_F(SelectionScreenTest, UnlockedEarlyPanelBecomesTheNewCategoryPanel) {
    SetLevel(4);
    ZBLCategorySelection& s = OpenWithOffer({"Animals", "Pop Culture", "Football"});
    // Taken before the update, which changes the panel's height and must leave its width alone.
    const float width = s.nextCatTransform->sizeDelta().x;
    // Birds normally unlocks at level 5 and the player is at 4, and the save is not changed here.
    // The window keeps the name in forcedPlayNowCategory, so the button offers and plays it
    // although the level has no category of its own.
    s.UpdateCategoryUnlockButton("Birds");
    EXPECT_EQ(s.nextCatTransform->rect().height, 262);
    EXPECT_EQ(s.nextCatTransform->sizeDelta().x, width);
    EXPECT_TRUE(s.newCategoryGroup->activeSelf());
    EXPECT_FALSE(s.nextCategoryGroup->activeSelf());
    EXPECT_EQ(s.newCategoryText->text(), "BIRDS");
    EXPECT_EQ(s.forcedPlayNowCategory, "Birds");
    s.newCategoryButton->Press();
    ASSERT_TRUE(controller->currentGame);
    EXPECT_EQ(controller->currentGame->quizCategory, "Birds");
}

// ---- the last category ----

TEST_F(SelectionScreenTest, LastCategoryPlaysForGemsOrOpensTheGemStore) {
    struct Case {
        int gems;
        bool plays;
        int gemsAfter;
    };
    // The price is 30 gems: exactly enough leaves 0, 45 leaves 15, and 29 is one short, so nothing
    // is taken and the gem store opens.
    const Case cases[] = {{30, true, 0}, {45, true, 15}, {29, false, 29}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gems);
        // Set again for each case, because playing a category writes this key.
        CPlayerPrefs::SetString("lstCatPlayed", "Food");
        App::player->gems = c.gems;
        // Clears the quiz of the previous case, which would otherwise hide a press that starts
        // none, or pass for one that does.
        controller->currentGame.reset();
        PurchaseProxy::currentPurchasePoint = TrackerPurchasePoints::Unknown;
        GameStoreManager::StoreCategoryFocus.clear();
        ZBLCategorySelection& s = OpenWithOffer({"Animals", "Pop Culture", "Football"});
        EXPECT_TRUE(s.lastCategoryUnlockedGroup->activeSelf());
        EXPECT_FALSE(s.lastCategoryLockedGroup->activeSelf());
        EXPECT_EQ(s.lastCategoryText->text(), "FOOD");
        ASSERT_TRUE(Tappable(s.lastCategoryButton.get()));
        s.lastCategoryButton->Press();
        EXPECT_EQ(App::player->gems, c.gemsAfter);
        EXPECT_TRUE(Closed(s));
        if (c.plays) {
            ASSERT_TRUE(controller->currentGame);
            EXPECT_EQ(controller->currentGame->quizCategory, "Food");
        } else {
            EXPECT_FALSE(controller->currentGame);
            // The purchase point differs from the one set by the window's own store buttons, so
            // the two ways into the store can be told apart.
            EXPECT_EQ(PurchaseProxy::currentPurchasePoint, TrackerPurchasePoints::Last_Category_OOG);
            EXPECT_EQ(GameStoreManager::StoreCategoryFocus, "GEMS");
            KVStoreProxy* store = Window<KVStoreProxy>();
            ASSERT_NE(store, nullptr);
            store->CloseWindow();
        }
        // Whatever opened next goes before the next case.
        for (int i = 0; i < 10; ++i) {
            // Closing one window can let a queued one open, hence the repeated closing with some
            // frames in between.
            if (JNXWindowQueueController* q = JNXWindowQueueController::Instance())
                q->CloseCurrentWindowForQueue(monolith::kQueueName);
            Step(20);
        }
        Save().setCurrentAvailableCategories({});
    }
}

TEST_F(SelectionScreenTest, LastCategoryButtonLooks) {
    struct Case {
        const char* label;
        int level;
        const char* stored;
        bool shown;
        bool tappable;
    };
    // Hidden at level 1, with nothing stored, or with a name that is no sub-category. A category
    // that is already in the offer keeps the button visible but dead, since it can be tapped there
    // for free.
    const Case cases[] = {
        {"level 1", 1, "Food", false, false},
        {"nothing stored", 5, "", false, false},
        {"not a sub-category", 5, "Knitting", false, false},
        {"in the offer", 5, "Animals", true, false},
        {"playable", 5, "Food", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SetLevel(c.level);
        CPlayerPrefs::SetString("lstCatPlayed", c.stored);
        App::player->gems = 100;
        ZBLCategorySelection& s = OpenWithOffer({"Animals", "Pop Culture", "Football"});
        EXPECT_EQ(s.lastCategoryButton->gameObject().activeSelf(), c.shown);
        EXPECT_EQ(s.lastCategoryUnlockedGroup->activeSelf(), c.shown);
        // The locked and unlocked groups are opposites: exactly one shows in each case.
        EXPECT_EQ(s.lastCategoryLockedGroup->activeSelf(), !c.shown);
        EXPECT_EQ(s.lastCategoryButton->interactable(), c.tappable);
        // A press where the button may not play takes nothing.
        s.PressLastCategoryButton();
        // The handler was called directly, past the button's interactable state, so it has to
        // refuse by itself. In the playable case it takes 30 of the 100 gems.
        EXPECT_EQ(App::player->gems, c.tappable ? 70 : 100);
        // A press that plays closes the window itself; in the other cases it is still open and
        // must be closed here.
        if (!c.tappable) {
            s.Close();
        }
        ASSERT_TRUE(Closed(s));
        Save().setCurrentAvailableCategories({});
    }
}

}  // namespace
}  // namespace selection_test
