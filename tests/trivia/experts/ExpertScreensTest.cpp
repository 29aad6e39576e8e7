// The expert card, the category rows and the experts screens on the engine's
// simulated clock, with the controller on the packaged catalogue.
#include "tests/trivia/experts/ExpertsFixture.h"

#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "store/screens/GameStoreUI.h"
#include "store/screens/KVStoreProxy.h"
#include "trivia/progression/ZBLExpertDisplay.h"
#include "trivia/progression/ZBLExpertsCollectionPopup.h"
#include "ui/windows/JNXWindowManager.h"
#include "ui/windows/JNXWindowQueueController.h"

namespace experts_test {
namespace {

// Puts experts into a known state by writing straight to the controller's progress records and the
// player's credits, then builds a card or opens a window and reads its widgets back. SetUp gives
// each test a synced session, a scene with a canvas and a running controller. Taps are made by
// invoking the buttons, and a window opened by a tap is looked up with Shown once some frames have
// been stepped. Timed effects are checked by stopping shortly before and shortly after they are
// due, so the order and length of the steps are part of what is tested.
class ExpertScreensTest : public ExpertsTest {
protected:
    // The order matters: the session is synced before the controller starts, and the canvas exists
    // before a test can call NewCard, which parents to it. Draining last keeps start-up traffic
    // out of what a test does next.
    void SetUp() override {
        ExpertsTest::SetUp();
        Sync();
        trivia_scene::AddSceneBase();
        canvas = trivia_scene::AddPortraitCanvas();
        controller = &StartController();
        Drain();  // the first start's records are on the stand-in and back
    }
    // Uses EXPECT because gtest's ASSERT macros return void and so can't be used in a function
    // that returns a reference.
    ZBLExpertDisplay& NewCard() {
        engine::GameObject* go = engine::Templates::Instantiate(ZBLExpertDisplay::kTemplatePath, &canvas->transform());
        EXPECT_NE(go, nullptr);
        return *go->GetComponent<ZBLExpertDisplay>();
    }
    // The name must be in the catalogue, since the result is dereferenced unchecked. Tests also
    // compare the address of this reference with a popup's displayingExpert, so repeated lookups
    // of one name have to give the same object.
    const ZBLExpert& Expert(const std::string& name) { return *controller->getExpertBaseData(name); }
    // Gives the live record, so a write through it changes what the controller and the screens
    // read. Null stands for an expert the player does not own.
    ZBLExpertProgressData* Progress(const std::string& name) { return controller->GetProgressData(name); }
    // Sets stars by position and stops at the shorter of the two lists; proficiencies beyond it
    // keep their stars, and cardsOwned is untouched. The level is the sum of the stars, so {1, 2}
    // makes level 3.
    void SetStars(const std::string& name, std::vector<int> stars) {
        auto& profs = Progress(name)->proficiencies;
        for (size_t i = 0; i < stars.size() && i < profs.size(); ++i) profs[i].currentPotential = stars[i];
    }
    // An unset reference counts as off, so a false result covers both a hidden widget and one that
    // was never assigned. Only the object's own flag is read, through activeSelf.
    static bool On(const engine::Ref<engine::Image>& i) { return i && i->gameObject().activeSelf(); }
    static bool On(const engine::Ref<engine::Text>& t) { return t && t->gameObject().activeSelf(); }
    static bool On(const engine::Ref<engine::Button>& b) { return b && b->gameObject().activeSelf(); }
    // The placeholder turns an unset label into a readable mismatch instead of a crash. A hidden
    // label still gives its text, so visibility needs a separate On check.
    static std::string TextOf(const engine::Ref<engine::Text>& t) { return t ? t->text() : "<none>"; }
    // Frames of the simulated 1/60 s clock.
    void Seconds(double s) { Step(static_cast<int>(s * 60 + 0.5)); }
    // Skips instances that exist but are not active and enabled, so null means that no such window
    // is up, not that none was created.
    template <class T>
    static T* Shown() {
        for (T* w : engine::Object::FindObjectsOfType<T>())
            if (w->isActiveAndEnabled()) return w;
        return nullptr;
    }

    // The player leaves the store by its back button: the scene slides out and
    // the proxy closes with it, running the opener's action.
    void LeaveStore() {
        // A failed ASSERT returns from this helper only and the calling test goes on, so callers
        // check for themselves that the window they expect next has appeared.
        GameStoreUI* store = GameStoreUI::Instance();
        ASSERT_NE(store, nullptr) << "the store scene is up";
        Seconds(0.6);  // the top bar has slid in
        store->button_back->Press();
        Seconds(1);
        EXPECT_EQ(GameStoreUI::Instance(), nullptr);
        EXPECT_EQ(Shown<KVStoreProxy>(), nullptr);
    }

    engine::GameObject* canvas = nullptr;
    // Not owned here. One test destroys its object, and after that Expert and Progress must not be
    // called.
    ZBLExpertsController* controller = nullptr;
};

// ---- the card ----

TEST_F(ExpertScreensTest, ACardShowsTheCardsLevelAndBarOfEveryState) {
    // One card goes through the whole table, so each case also proves that Init clears what the
    // case before it left behind.
    ZBLExpertDisplay& card = NewCard();
    struct Case {
        const char* what;
        std::vector<int> stars;
        int cards;
        // Owned over needed: level 2 needs 2 cards and level 3 needs 4, hence "0/2" and "2/4".
        // Level 6 has no further step and shows "MAX" instead.
        const char* label;
        // Owned divided by needed, held at 1: 2/4 gives 0.5, while 3/2 gives 1. At the top level
        // the bar is full with cards left and empty with none.
        float fill;
        bool pink;
        // Needs both enough cards and a step to spend them on, so the top level with 4 cards has a
        // pink bar but no mark.
        bool mark;
    } cases[] = {
        {"top level, cards left", {3, 3}, 4, "MAX", 1, true, false},
        {"top level, none", {3, 3}, 0, "MAX", 0, false, false},
        {"no cards", {1, 1}, 0, "0/2", 0, false, false},
        {"short", {1, 2}, 2, "2/4", 0.5f, false, false},
        {"ready", {1, 1}, 3, "3/2", 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetStars("Wren Halloway", c.stars);
        Progress("Wren Halloway")->cardsOwned = c.cards;
        // Init leaves the colour of an empty bar alone. Without this reset the second case would
        // still carry the pink of the first, and the check for white would fail.
        card.fillBarMask->SetColor(engine::Color::white());
        card.Init(Expert("Wren Halloway"), Progress("Wren Halloway"), false, true, false);
        EXPECT_EQ(TextOf(card.expertCards), c.label);
        EXPECT_EQ(TextOf(card.expertLevel), std::to_string(c.stars[0] + c.stars[1]));
        EXPECT_FLOAT_EQ(card.fillBarMask->fillAmount(), c.fill);
        if (c.fill == 0) EXPECT_EQ(card.fillBarMask->color(), engine::Color::white()) << "an empty bar keeps its colour";
        else EXPECT_EQ(card.fillBarMask->color(), c.pink ? card.barPink : card.barBlue);
        EXPECT_EQ(On(card.upgradeImage), c.mark);
        EXPECT_FALSE(On(card.lockImage));
        EXPECT_TRUE(card.levelUpBar->activeSelf());
        EXPECT_EQ(TextOf(card.expertName), "WREN HALLOWAY");
        EXPECT_TRUE(On(card.expertName));
    }
}

TEST_F(ExpertScreensTest, AnExpertNotOwnedIsGreyLockedAndShowsItsFirstStep) {
    ZBLExpertDisplay& card = NewCard();
    // Magnus (Epic) starts at level 3; his first step at or above it takes 3 cards.
    card.Init(Expert("Magnus Orrery"), nullptr, false, false, false);
    EXPECT_EQ(TextOf(card.expertCards), "0/3");
    EXPECT_EQ(TextOf(card.expertLevel), "3");
    EXPECT_TRUE(On(card.lockImage));
    EXPECT_EQ(card.backgroundImage->color(), ZBLExpertDisplay::kLockedTint);
    EXPECT_EQ(card.expertImage->color(), ZBLExpertDisplay::kLockedTint);
    EXPECT_FALSE(card.levelUpBar->activeSelf());
    EXPECT_FALSE(On(card.expertName));
    EXPECT_FLOAT_EQ(card.backgroundImage->transform().localScale().x, 1.25f) << "an Epic background is larger";
    // Three catalogue proficiencies, the other two slots hidden.
    int shown = 0;
    // Adds up booleans, so the sum is the number of visible slots.
    for (const auto& slot : card.proficiencyDisplays) shown += slot->gameObject().activeSelf();
    EXPECT_EQ(shown, 3);

    // Unlocked since: the same card returns to its colours and its bar.
    card.Init(Expert("Wren Halloway"), Progress("Wren Halloway"), false, false, false);
    EXPECT_FALSE(On(card.lockImage));
    EXPECT_EQ(card.backgroundImage->color(), engine::Color::white());
    EXPECT_TRUE(card.levelUpBar->activeSelf());
    // Init has to set the scale for the other rarities too, or a reused card would keep the 1.25
    // of the Epic expert it showed before.
    EXPECT_FLOAT_EQ(card.backgroundImage->transform().localScale().x, 1.0f);
}

TEST_F(ExpertScreensTest, TheNewMarkShowsOncePerExpert) {
    // Scripted draws make the gift land on Otto, which the assertion on his record confirms before
    // the cards are tried.
    rng.Script({kUncommon, 0});
    bool ready = false;
    std::vector<const ZBLExpert*> list;
    controller->DetermineExpertCards(GiftRewardSource::Other, ready, list, 1, "");
    ASSERT_TRUE(Progress("Otto Brambleton")->recentlyObtained);
    ZBLExpertDisplay& first = NewCard();
    ZBLExpertDisplay& second = NewCard();
    // The last argument asks for the mark. This call passes false and must leave recentlyObtained
    // set, or the next one would have nothing to show.
    first.Init(Expert("Otto Brambleton"), Progress("Otto Brambleton"), false, false, false);
    EXPECT_FALSE(On(first.newText)) << "only when asked";
    first.Init(Expert("Otto Brambleton"), Progress("Otto Brambleton"), false, false, true);
    EXPECT_TRUE(On(first.newText));
    EXPECT_FALSE(Progress("Otto Brambleton")->recentlyObtained);
    // The flag sits on the progress record and the first card has used it up, so a different card
    // for the same expert shows no mark.
    second.Init(Expert("Otto Brambleton"), Progress("Otto Brambleton"), false, false, true);
    EXPECT_FALSE(On(second.newText));
}

TEST_F(ExpertScreensTest, TheCardThatCompletesAStepFillsThenFadesTheMarkThenCompletes) {
    ZBLExpertDisplay& card = NewCard();
    card.Init(Expert("Wren Halloway"), Progress("Wren Halloway"), false, false, false);
    // The record must already hold the new card when the animation starts, as the starting fill is
    // worked out backwards from it: (2 - 1) / 2 = 0.5, rising to 2 / 2 = 1.
    Progress("Wren Halloway")->cardsOwned = 2;
    bool done = false;
    card.AnimateCardProgress(Expert("Wren Halloway"), Progress("Wren Halloway"), [&] { done = true; });
    EXPECT_FLOAT_EQ(card.fillBarMask->fillAmount(), 0.5f) << "from (needed - 1) / needed";
    EXPECT_EQ(card.fillBarMask->color(), card.barBlue);
    EXPECT_TRUE(On(card.upgradeImage));
    // The mark is switched on at once but fully transparent, so On alone can't tell whether it is
    // visible and the alpha has to be checked as well.
    EXPECT_FLOAT_EQ(card.upgradeImage->color().a, 0);
    EXPECT_EQ(TextOf(card.expertCards), "2/2");
    Seconds(0.25);
    EXPECT_GT(card.fillBarMask->fillAmount(), 0.5f);
    EXPECT_LT(card.fillBarMask->fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(card.upgradeImage->color().a, 0) << "the mark waits 0.4 s";
    // Now 0.55 s in: the bar is full, and the mark, which began at 0.4 s, is partly faded in.
    Seconds(0.3);
    EXPECT_FLOAT_EQ(card.fillBarMask->fillAmount(), 1);
    EXPECT_GT(card.upgradeImage->color().a, 0);
    EXPECT_LT(card.upgradeImage->color().a, 1);
    EXPECT_FALSE(done) << "not before the mark has faded in";
    // At 0.65 s the fade is over, and the callback comes with its end, not with the end of the
    // fill.
    Seconds(0.1);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(card.upgradeImage->color().a, 1);
}

TEST_F(ExpertScreensTest, ACardThatLeavesTheExpertShortCompletesWhileTheBarStillFills) {
    ZBLExpertDisplay& card = NewCard();
    Progress("Lulu Marquee")->cardsOwned = 1;
    bool done = false;
    // One card of the two needed moves the bar from 0 to 0.5. With no mark to fade in, the
    // callback runs on its own 0.3 s delay and does not wait for the bar.
    card.AnimateCardProgress(Expert("Lulu Marquee"), Progress("Lulu Marquee"), [&] { done = true; });
    EXPECT_FLOAT_EQ(card.fillBarMask->fillAmount(), 0);
    Seconds(0.25);
    EXPECT_FALSE(done);
    Seconds(0.1);
    EXPECT_TRUE(done) << "0.3 s after the card";
    EXPECT_LT(card.fillBarMask->fillAmount(), 0.5f) << "the bar is still on its way";
    Seconds(0.3);
    EXPECT_FLOAT_EQ(card.fillBarMask->fillAmount(), 0.5f);
    // An expert at the top: no fill, the completion after 0.3 s as well.
    SetStars("Wren Halloway", {3, 3});
    // Reset first, as the earlier animation has already set it and the check below would pass
    // without a new callback.
    done = false;
    card.AnimateCardProgress(Expert("Wren Halloway"), Progress("Wren Halloway"), [&] { done = true; });
    Seconds(0.35);
    EXPECT_TRUE(done);
}

TEST_F(ExpertScreensTest, ARowOrdersItsCardsByRarityThenNameAndOpensOwnedExperts) {
    ZBLCategoryExpertEcon row;
    row.Category = "Mixed";
    for (const char* name : {"Otto Brambleton", "Wren Halloway", "Benny Fastbreak", "Lulu Marquee"})
        row.experts.push_back(Expert(name));
    engine::GameObject* go = engine::Templates::Instantiate(ZBLExpertCategoryDisplay::kTemplatePath, &canvas->transform());
    ASSERT_NE(go, nullptr);
    auto& display = *go->GetComponent<ZBLExpertCategoryDisplay>();
    display.Init(ZBLExpertDisplay::kTemplatePath, row, nullptr);
    EXPECT_EQ(TextOf(display.titleText), "MIXED");
    std::vector<std::string> names;
    // Names are read from the labels whether or not these are visible, so an expert who is not
    // owned still takes part in the order check.
    for (ZBLExpertDisplay* card : display.Cards()) names.push_back(TextOf(card->expertName));
    // By name alone Otto would come third, ahead of Wren. His last place shows that rarity is
    // compared first and the name only settles ties.
    EXPECT_EQ(names, (std::vector<std::string>{"BENNY FASTBREAK", "LULU MARQUEE", "WREN HALLOWAY", "OTTO BRAMBLETON"}));
    ASSERT_EQ(display.grid->transform().childCount(), 4);
    // An owned expert's card answers taps; one not owned has no button.
    EXPECT_NE(display.Cards()[0]->GetComponent<engine::Button>(), nullptr);
    // The component is absent altogether, not merely disabled, so code that handles a card's
    // button has to allow for null.
    EXPECT_EQ(display.Cards()[3]->GetComponent<engine::Button>(), nullptr);
}

// ---- the screens ----

TEST_F(ExpertScreensTest, TheCollectionLeadsWithTheReadyExpertsAndCountsEveryListing) {
    Progress("Wren Halloway")->cardsOwned = 2;
    // An expert listed in two rows counts twice in the total.
    controller->getEcon().econs[1].experts.push_back(Expert("Wren Halloway"));
    // Emptied after the catalogue rows were edited, so that no entry looked up before the edit is
    // used by the collection.
    controller->expertBaseData.clear();
    auto* w = dynamic_cast<ZBLExpertsCollectionPopup*>(
        MetaGameBehavior::Current().ShowUGUIMonolith("ZBLExpertsCollectionPopup", false));
    ASSERT_NE(w, nullptr);
    Step(20);
    ASSERT_NE(w->upgradeDisplay, nullptr);
    EXPECT_EQ(TextOf(w->upgradeDisplay->titleText), "UPGRADE READY!");
    // Wren is now listed in two rows but gets a single card here, so the ready row does not repeat
    // an expert.
    EXPECT_EQ(w->upgradeDisplay->Cards().size(), 1u);
    ASSERT_EQ(w->catDisplays.size(), 3u);
    EXPECT_EQ(TextOf(w->catDisplays[0]->titleText), "GENERAL");
    // The first sibling place puts the ready row ahead of the category rows.
    EXPECT_EQ(w->upgradeDisplay->transform().GetSiblingIndex(), 0);
    // Both of Wren's listings go into the 13, while the 3 counts each owned expert once.
    EXPECT_EQ(TextOf(w->progressText), "3/13");
    EXPECT_EQ(TextOf(w->infoCooldownText), "Each expert can only be asked once every 4 hours.");
    EXPECT_FALSE(On(w->coinStoreButton));
    EXPECT_FALSE(w->infoPopup->activeSelf());
    w->infoButton->onClick().Invoke();
    EXPECT_TRUE(w->infoPopup->activeSelf());
}

TEST_F(ExpertScreensTest, TheProfileUpgradesRefreshesTheCollectionAndPushesOnClose) {
    Progress("Wren Halloway")->cardsOwned = 2;
    auto* w = dynamic_cast<ZBLExpertsCollectionPopup*>(
        MetaGameBehavior::Current().ShowUGUIMonolith("ZBLExpertsCollectionPopup", false));
    ASSERT_NE(w, nullptr);
    Step(20);
    ASSERT_NE(w->upgradeDisplay, nullptr);
    // Kept so that the same card can be read after the upgrade; the collection refreshes its cards
    // in place.
    ZBLExpertDisplay* readyCard = w->upgradeDisplay->Cards().at(0);
    readyCard->GetComponent<engine::Button>()->onClick().Invoke();
    Step(20);
    auto* profile = Shown<ZBLExpertsProfilePopup>();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->myQueueName, JNXWindowQueueController::kFlyoutQueue);
    EXPECT_EQ(TextOf(profile->upgradeCostText), "100");
    EXPECT_EQ(TextOf(profile->upgradeCardText), "2/2");
    EXPECT_TRUE(On(profile->upgradeButton));
    EXPECT_FALSE(On(profile->storeButton));
    // Cleared before the upgrade, so the single PUT expected below covers the upgrade and the
    // close together.
    ClearJournal();
    profile->upgradeButton->onClick().Invoke();
    // One star is added, taking level 2 to 3, and the 100 coins come off a balance of 1000.
    EXPECT_EQ(Progress("Wren Halloway")->level(), 3);
    EXPECT_EQ(player->credits.ToString(), "900");
    EXPECT_TRUE(profile->upgradedExpert);
    EXPECT_FALSE(On(profile->upgradeButton)) << "short of cards for the next step";
    EXPECT_EQ(profile->upgradeCardText->color(), ZBLExpertsProfilePopup::kShortColour);
    // Only the missing resource is coloured: 900 coins cover the next step, but its cards have run
    // out.
    EXPECT_NE(profile->upgradeCostText->color(), ZBLExpertsProfilePopup::kShortColour);
    profile->closeButton->onClick().Invoke();
    // The push started by closing has to reach the server and return before the requests and the
    // stored data are read.
    Drain();
    const std::vector<Json> pushes = ExpertRequests();
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(pushes[0]["method"], "PUT");
    EXPECT_EQ(Stored()["Wren Halloway"]["co"], 0);
    // The row is hidden, not destroyed, which is why its pointer and the card taken from it can
    // still be read here.
    EXPECT_FALSE(w->upgradeDisplay->gameObject().activeSelf()) << "no expert is ready any more";
    EXPECT_EQ(TextOf(readyCard->expertLevel), "3");
}

TEST_F(ExpertScreensTest, AProfileAtTheLastStepOrShortChangesNothing) {
    SetStars("Wren Halloway", {3, 3});
    auto* profile = MetaGameBehavior::Current().ShowUGUIFlyOut<ZBLExpertsProfilePopup>(false);
    ASSERT_NE(profile, nullptr);
    profile->Init(Expert("Wren Halloway"), Progress("Wren Halloway"));
    EXPECT_FALSE(profile->upgradeSection->activeSelf());
    EXPECT_FALSE(On(profile->upgradeButton));

    SetStars("Wren Halloway", {1, 1});
    Progress("Wren Halloway")->cardsOwned = 2;
    // Below the cost of 100 while the cards are sufficient, the reverse of the shortage in the
    // test above.
    player->SetCredits(50);
    profile->Init(Expert("Wren Halloway"), Progress("Wren Halloway"));
    EXPECT_TRUE(profile->upgradeSection->activeSelf());
    EXPECT_FALSE(On(profile->upgradeButton));
    EXPECT_EQ(profile->upgradeCostText->color(), ZBLExpertsProfilePopup::kShortColour);
    EXPECT_NE(profile->upgradeCardText->color(), ZBLExpertsProfilePopup::kShortColour);
    // Called directly, past the hidden button: Upgrade must check the coins itself and take
    // neither cards nor credits when it can't go through.
    profile->Upgrade();  // as a stale button would
    EXPECT_EQ(Progress("Wren Halloway")->cardsOwned, 2);
    EXPECT_FALSE(profile->upgradedExpert);
    EXPECT_EQ(player->credits.ToString(), "50");
}

TEST_F(ExpertScreensTest, TheUpgradePopupWalksItsListAndCarriesItThroughTheStore) {
    Progress("Wren Halloway")->cardsOwned = 2;
    Progress("Lulu Marquee")->cardsOwned = 2;
    SetStars("Benny Fastbreak", {3, 3});
    // Benny is at the top level and sits in the middle, so the walk has to stop at an expert with
    // nothing to upgrade and still reach Lulu.
    const std::vector<const ZBLExpert*> list{&Expert("Wren Halloway"), &Expert("Benny Fastbreak"), &Expert("Lulu Marquee")};
    auto* popup = MetaGameBehavior::Current().ShowUGUIMonolith<ZBLExpertUpgradePopup>(false);
    ASSERT_NE(popup, nullptr);
    popup->Init(&list);
    Step(10);
    EXPECT_EQ(TextOf(popup->popupDesc), "WREN HALLOWAY is ready to Upgrade!");
    EXPECT_TRUE(On(popup->upgradeButton));
    const std::vector<const ZBLExpert*> other{&Expert("Lulu Marquee")};
    popup->Init(&other);
    // The second Init is ignored because the popup is still working through its first list. The
    // count of 3 includes the expert on display.
    EXPECT_EQ(popup->myExpertStack.size(), 3u) << "a popup keeps the list it holds";

    // Upgraded and now short: the buttons go and the next expert comes 3.2 s later.
    popup->upgradeButton->onClick().Invoke();
    EXPECT_EQ(Progress("Wren Halloway")->level(), 3);
    EXPECT_FALSE(On(popup->upgradeButton));
    EXPECT_FALSE(On(popup->laterButton));
    EXPECT_FALSE(On(popup->storeButton));
    // 3.1 s and then 0.2 s more put one check on each side of the 3.2 s delay.
    Seconds(3.1);
    EXPECT_EQ(popup->displayingExpert, &Expert("Wren Halloway"));
    Seconds(0.2);
    EXPECT_EQ(popup->displayingExpert, &Expert("Benny Fastbreak"));
    EXPECT_FALSE(On(popup->upgradeButton)) << "at the last step";

    // LATER moves on; a store visit takes the rest of the list along.
    popup->laterButton->onClick().Invoke();
    // No frames are stepped here: LATER moves on at once, unlike the delayed move after an
    // upgrade.
    EXPECT_EQ(popup->displayingExpert, &Expert("Lulu Marquee"));
    popup->storeButton->onClick().Invoke();
    Step(20);
    auto* store = Shown<KVStoreProxy>();
    ASSERT_NE(store, nullptr);
    // A visit the player chose is not flagged as running out of coins.
    EXPECT_FALSE(store->oocFlow);
    LeaveStore();
    Step(20);
    auto* again = Shown<ZBLExpertUpgradePopup>();
    ASSERT_NE(again, nullptr);
    // The popup is looked up afresh after the store. Its list starts at the expert who was on
    // display, so those already passed do not come back.
    EXPECT_EQ(again->myExpertStack, std::vector<const ZBLExpert*>{&Expert("Lulu Marquee")});
    EXPECT_EQ(again->displayingExpert, &Expert("Lulu Marquee"));
}

TEST_F(ExpertScreensTest, AFailedUpgradeInThePopupOpensTheStoreFlaggedOnlyWhenCoinsAreShort) {
    struct Case {
        const char* what;
        int coins;
        // Also the expected oocFlow of the store, and the switch that decides which way the
        // upgrade is made to fail.
        bool outOfCoins;
    } cases[] = {{"coins short", 20, true}, {"coins enough, no star left to raise", 5000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Progress("Wren Halloway")->cardsOwned = 2;
        player->SetCredits(c.coins);
        // The lowered maximums stay on the record and are not put back, so this case has to come
        // last in the table.
        if (!c.outOfCoins)  // every star at its maximum but the level still below a step
            for (auto& p : Progress("Wren Halloway")->proficiencies) p.maxPotential = p.currentPotential;
        const std::vector<const ZBLExpert*> list{&Expert("Wren Halloway")};
        auto* popup = MetaGameBehavior::Current().ShowUGUIMonolith<ZBLExpertUpgradePopup>(false);
        ASSERT_NE(popup, nullptr);
        popup->Init(&list);
        Step(10);
        EXPECT_TRUE(On(popup->upgradeButton)) << "shown on the cards alone";
        EXPECT_EQ(popup->upgradeCostText->color() == ZBLExpertsProfilePopup::kShortColour, c.outOfCoins);
        popup->upgradeButton->onClick().Invoke();
        Step(20);
        auto* store = Shown<KVStoreProxy>();
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->oocFlow, c.outOfCoins);
        // A failed upgrade must not spend cards, whichever reason stopped it.
        EXPECT_EQ(Progress("Wren Halloway")->cardsOwned, 2);
        // Dropped before closing so that the opener's action does not run and bring the upgrade
        // popup back into the next case.
        store->onClose = nullptr;
        store->CloseWindow();
        Step(20);
    }
}

TEST_F(ExpertScreensTest, TheEntryArrowFollowsReadinessWhenTheCollectionCloses) {
    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>("Entry", canvas);
    // Fills the bare object with the button's parts and component, so it must run before
    // GetComponent.
    ZBLExpertEntryButton::BuildTemplate(*go);
    auto* entry = go->GetComponent<ZBLExpertEntryButton>();
    Progress("Wren Halloway")->cardsOwned = 2;
    Step(2);
    EXPECT_TRUE(entry->upgradeArrow->gameObject().activeSelf());
    entry->entryButton->onClick().Invoke();
    Step(10);
    auto* w = Shown<ZBLExpertsCollectionPopup>();
    ASSERT_NE(w, nullptr);
    // Written straight to the record while the collection is open; the arrow keeps its old state
    // because closing the collection is what makes it look again.
    Progress("Wren Halloway")->cardsOwned = 0;
    EXPECT_TRUE(entry->upgradeArrow->gameObject().activeSelf()) << "until the collection closes";
    w->homeButton->onClick().Invoke();
    Step(20);
    EXPECT_EQ(Shown<ZBLExpertsCollectionPopup>(), nullptr);
    EXPECT_FALSE(entry->upgradeArrow->gameObject().activeSelf());
}

TEST_F(ExpertScreensTest, WithoutTheExpertsTheEntryButtonHidesItself) {
    // The frames after this let the controller go before the entry button is built, so the button
    // starts up without one.
    engine::Destroy(&controller->gameObject());
    Step(2);
    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>("Entry", canvas);
    ZBLExpertEntryButton::BuildTemplate(*go);
    Step(2);
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(ExpertScreensTest, TheReadyNoticeOpensTheCollectionWhereItSits) {
    auto* flyout = MetaGameBehavior::Current().ShowUGUIFlyOut<ZBLExpertReadyPopup>(false);
    ASSERT_NE(flyout, nullptr);
    Step(20);
    flyout->continueButton->onClick().Invoke();
    Step(20);
    auto* w = Shown<ZBLExpertsCollectionPopup>();
    ASSERT_NE(w, nullptr);
    // The notice hands its own queue on to the collection, so the player stays in the flyout
    // layer.
    EXPECT_EQ(w->myQueueName, JNXWindowQueueController::kFlyoutQueue);
    EXPECT_EQ(Shown<ZBLExpertReadyPopup>(), nullptr);
    // Closed so that the lookups in the second half can't find this collection.
    w->Close();
    Step(20);

    // From the main queue: the collection goes to the head of the main queue.
    MetaGameBehavior::Current().ShowUGUIMonolith<KVStoreProxy>(false);
    // Queued behind the store, so the notice appears only after LeaveStore has closed the window
    // ahead of it.
    auto* main = MetaGameBehavior::Current().ShowUGUIMonolith<ZBLExpertReadyPopup>(false);
    Step(20);
    LeaveStore();
    ASSERT_NE(Shown<ZBLExpertReadyPopup>(), nullptr);
    (void)main;
    Shown<ZBLExpertReadyPopup>()->continueButton->onClick().Invoke();
    Step(20);
    w = Shown<ZBLExpertsCollectionPopup>();
    ASSERT_NE(w, nullptr);
    // The same button now leads to the main queue, which shows that the target follows the notice
    // and is not fixed.
    EXPECT_EQ(w->myQueueName, JNXWindowQueueController::kMainQueue);
}

}  // namespace
}  // namespace experts_test
