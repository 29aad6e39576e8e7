// The windows and buttons the between-question window leans on: the menu's
// two ways out, the free-video offer's close action, the leagues entry's two
// actions and the tournaments button's own tap.
#include <memory>
#include <string>

#include "core/util/DateTimeCheat.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/framework/KVFeatureMenu.h"
#include "framework/popups/PlaceholderWindow.h"
#include "offers/gemsale/ZBLGemSaleController.h"
#include "services/KVFreeHintPopup.h"
#include "services/KVRewardedVideoPopup.h"
#include "social/competition/TournamentsButton.h"
#include "social/competition/TournamentsManager.h"
#include "social/competition/TournamentsPopup.h"
#include "social/leagues/LeaguesEntryButton.h"
#include "social/leagues/LeaguesUIManager.h"
#include "tests/trivia/between/BetweenFixture.h"
#include "trivia/progression/ZBLExpertsCollectionPopup.h"
#include "trivia/progression/ZBLExpertsController.h"

namespace between_test {
namespace {

// How a window goes away.
enum class Exit { CloseButton, BackKey, Destroyed };

// Pairs a way out with the count the close action must reach. The close button and the back key
// both run it once. Destroying the object runs it zero times, so a window torn down from outside
// must not act as if the player had closed it.
struct ExitCase {
    Exit exit;
    int expected;  // runs of the close action
};
const ExitCase kExits[] = {{Exit::CloseButton, 1}, {Exit::BackKey, 1}, {Exit::Destroyed, 0}};

// Takes the window away by the chosen route and returns without letting frames pass, so callers
// settle before they check counters. A window that is neither the menu nor the free-video offer
// must carry a PlaceholderWindow component, because the last branch dereferences it unchecked.
void Leave(MXRWindow& window, Exit exit) {
    switch (exit) {
        case Exit::CloseButton:
            // The menu has its own layout; the other windows the shared one.
            if (auto* menu = dynamic_cast<KVFeatureMenu*>(&window))
                menu->closeButton->onClick().Invoke();
            else if (auto* offer = dynamic_cast<KVFreeHintPopup*>(&window))
                offer->Button_Close_FreeHint->onClick().Invoke();
            else
                window.GetComponent<PlaceholderWindow>()->closeButton->onClick().Invoke();
            break;
        case Exit::BackKey: window.HandleBackButtonClose(); break;
        case Exit::Destroyed: engine::Destroy(&window.gameObject()); break;
    }
}

// Counts both callbacks for each exit, so a close routed to the home action fails as clearly as
// one that does nothing. The empty load list shows that leaving the menu this way starts no scene
// change.
TEST_F(BetweenTest, TheMenuRunsItsNonHomeActionOnlyWhenClosed) {
    for (const ExitCase& c : kExits) {
        SCOPED_TRACE(static_cast<int>(c.exit));
        auto* menu = meta->ShowUGUIMonolith<KVFeatureMenu>(false);
        ASSERT_NE(menu, nullptr);
        Settle();
        ASSERT_TRUE(menu->gameObject().activeInHierarchy());
        ASSERT_NE(menu->homeButton, nullptr);
        int home = 0, other = 0;
        // Both counters are locals captured by reference, which is why the exit and the settling
        // stay inside the same loop pass.
        menu->OnGotoHomeAction = [&] { ++home; };
        menu->OnNonHomeCloseAction = [&] { ++other; };
        Leave(*menu, c.exit);
        Settle();
        EXPECT_EQ(other, c.expected);
        EXPECT_EQ(home, 0);
        EXPECT_TRUE(meta->loads.empty());
    }
}

TEST_F(BetweenTest, TheFreeVideoOfferShowsItsOfferAndRunsItsCloseActionOnce) {
    for (const ExitCase& c : kExits) {
        SCOPED_TRACE(static_cast<int>(c.exit));
        auto* popup = meta->ShowUGUIMonolith<KVFreeHintPopup>(false);
        ASSERT_NE(popup, nullptr);
        // The tag and the Gems reward are set before the first settle, so the text read below
        // already reflects them.
        popup->InitWithTag(AdEntryTag::rewarded_level_complete, "ad_seen_rewarded_question_complete",
                           CurrencyRewardType::Gems);
        Settle();
        ASSERT_NE(dynamic_cast<KVRewardedVideoPopup*>(popup), nullptr) << "the window carries the gem form";
        const std::string offer = popup->desc_text->text();
        EXPECT_NE(offer.find("FREE GEMS"), std::string::npos) << offer;
        int closed = 0;
        // Hooked up after the offer has settled, so the count covers just the exit that follows.
        popup->OnClose = [&] { ++closed; };
        Leave(*popup, c.exit);
        Settle();
        EXPECT_EQ(closed, c.expected);
    }
}

// Level 5 must leave both actions unset and level 6 must set both. The level 6 case then makes the
// round trip: the tap closes the window, the leagues scene loads, and leaving that scene brings
// the window back.
TEST_F(BetweenTest, TheLeaguesEntryLeavesAndComesBackOnceLeaguesAreOpen) {
    struct Case {
        int level;
        bool wired;
    };
    for (const Case& c : {Case{5, false}, Case{6, true}}) {
        SCOPED_TRACE(c.level);
        // The test framework has already run SetUp once before the body, so tearing down first
        // gives each level a new fixture and keeps the calls paired for the final TearDown.
        TearDown();
        SetUp();
        SetLevel(c.level);
        Pick();
        Settle();
        ZBLQuestionComplete* w = Shown();
        ASSERT_NE(w, nullptr);
        ASSERT_NE(w->entryButton, nullptr);
        // The casts ask whether a callback is set; neither action is run here.
        EXPECT_EQ(static_cast<bool>(w->entryButton->onLeaguesEntryAction), c.wired);
        EXPECT_EQ(static_cast<bool>(w->entryButton->onExitLeaguesAction), c.wired);
        // With no action set there is nothing further to follow, so the level 5 case ends here.
        if (!c.wired) continue;
        w->entryButton->OnConnectionClick(true);  // the connection check's answer
        Settle();
        EXPECT_EQ(Shown(), nullptr) << "the entry closes the window";
        engine::GameObject* leagues = JNXWindowQueueController::Instance()->CurrentWindowForQueue("queue_main");
        ASSERT_NE(leagues, nullptr);
        EXPECT_EQ(leagues->name(), "KVLeaguesLoadingPopup");
        // The popup brings the leagues in over the window and stays under them.
        const std::string scene = MXR::Social::Leagues::LeaguesUIManager::SceneName();
        // The scene arrives after an unknown number of frames. The loop stops as soon as it is
        // found and gives up after 60 steps, so a scene that never loads fails the assertion below
        // instead of hanging.
        for (int i = 0; i < 60 && !engine::SceneManager::GetSceneByName(scene); ++i) Step();
        ASSERT_NE(engine::SceneManager::GetSceneByName(scene), nullptr);
        Settle();
        EXPECT_EQ(Shown(), nullptr) << "not while the leagues are open";
        MXR::Social::Leagues::LeaguesUIManager::LeaveLeaguesScene();
        Settle();
        EXPECT_EQ(engine::SceneManager::GetSceneByName(scene), nullptr);
        ASSERT_NE(Shown(), nullptr) << "leaving the leagues reopens it";
        // The flag marks the reopened window as one whose animation has been seen, so returning
        // from the leagues must not count as a first showing.
        EXPECT_TRUE(Shown()->HasSeenAnimation);
    }
}

// A tap with no listener opens a popup only when the player is connected and a tournament is
// running; the table drops one condition at a time. The second half adds a listener and repeats
// the tap, which must then open nothing, even in the case that opened a popup before.
TEST_F(BetweenTest, ATournamentsButtonNobodyListensToOpensTheRunningTournament) {
    struct Case {
        bool connected, running, opens;
    };
    const Case cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.connected << c.running);
        TearDown();
        SetUp();
        // The manager exists in all three cases. What "not running" means here is a manager whose
        // currentTournamentInfo was left unset.
        auto& manager = engine::GameObject::Create("TournamentsManager")->AddComponent<TournamentsManager>();
        if (c.running) {
            // The window shows a tournament that holds the player.
            manager.currentTournamentInfo = std::make_shared<TournamentInfo>();
            manager.currentTournamentInfo->me = std::make_shared<TournamentPlayer>();
        }
        auto& button = engine::GameObject::Create("TournamentsButton")->AddComponent<TournamentsButton>();
        button.HandleButtonClicked(c.connected);
        Settle();
        EXPECT_EQ(engine::Object::FindObjectsOfType<TournamentsPopup>().size(), c.opens ? 1u : 0u);
        // Popups from the first tap are closed and settled away, otherwise the emptiness check
        // after the second tap would find them.
        for (TournamentsPopup* popup : engine::Object::FindObjectsOfType<TournamentsPopup>()) popup->CloseWindow();
        Settle();
        // A listener takes the tap over.
        bool heard = !c.connected;
        // The variable starts as the opposite of the expected value, so a listener that is never
        // called fails. For a connected case it starts false and must become true.
        const int token = button.ExternalClickCallback.Add([&](bool connected) { heard = connected; });
        button.HandleButtonClicked(c.connected);
        Settle();
        EXPECT_EQ(heard, c.connected);
        EXPECT_TRUE(engine::Object::FindObjectsOfType<TournamentsPopup>().empty());
        // The listener captures a local of this loop pass, so it is removed before that local goes
        // out of scope.
        button.ExternalClickCallback.Remove(token);
    }
}

TEST_F(BetweenTest, ASideWindowThatCannotOpenLeavesTheScreenInPlace) {
    // Set before the tap, so the experts window is refused when the button asks for it.
    meta->unavailableWindows = {"ZBLExpertsCollectionPopup"};
    engine::GameObject::Create("ZBLExpertsController")->AddComponent<ZBLExpertsController>();
    Pick();
    Settle();
    ZBLQuestionComplete* w = Shown();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->expertsButton->gameObject().activeSelf());
    w->expertsButton->onClick().Invoke();
    Settle();
    // Compares the pointer, so closing the screen and opening a new copy would fail too.
    EXPECT_EQ(Shown(), w);
    EXPECT_TRUE(log().Contains("the side window did not open"));
}

TEST_F(BetweenTest, TheExpertsButtonOpensTheCollectionAndTheScreenComesBackWithoutReplaying) {
    engine::GameObject::Create("ZBLExpertsController")->AddComponent<ZBLExpertsController>();
    Pick();
    Settle();
    ZBLQuestionComplete* w = Shown();
    ASSERT_NE(w, nullptr);
    w->expertsButton->onClick().Invoke();
    Settle();
    ZBLExpertsCollectionPopup* collection = nullptr;
    // The search may return inactive copies as well, so the loop keeps one that is active and
    // enabled.
    for (auto* c : engine::Object::FindObjectsOfType<ZBLExpertsCollectionPopup>())
        if (c->isActiveAndEnabled()) collection = c;
    ASSERT_NE(collection, nullptr);
    EXPECT_EQ(Shown(), nullptr) << "the screen closed for the collection";
    collection->Close();
    Settle();
    ASSERT_NE(Shown(), nullptr);
    // The screen shown after the collection closes must carry the seen flag, which is how the test
    // tells a return from a replay.
    EXPECT_TRUE(Shown()->HasSeenAnimation);
}

TEST_F(BetweenTest, TheExpertsArrowShowsExactlyWhenAnExpertCanBeUpgraded) {
    // One expert whose next step takes 2 cards.
    auto econ = std::make_shared<ZBLExpertEcon>();
    ZBLExpert wren;
    wren.expertName = "Wren Halloway";
    wren.totalDefault = 1;
    ZBLCategoryProficiencies animals;
    animals.subCat = "Animals";
    animals.defaultPotential = animals.currentPotential = 1;
    animals.maxPotential = 3;
    wren.myProfs = {animals};
    econ->econs.push_back(ZBLCategoryExpertEcon{"General", {wren}, false});
    ExpertCardEcon steps;
    steps.myReqs = {{2, 2, 0}, {3, 4, 0}};
    econ->expertLevelUpEcon = {steps};
    econ->defaultUnlockedExperts = {"Wren Halloway"};
    engine::GameObject* go = engine::GameObject::Create("ZBLExpertsController");
    // The object stays inactive while the component is added and given its data, so it first
    // becomes active with myEcon already in place.
    go->SetActive(false);
    auto& experts = go->AddComponent<ZBLExpertsController>();
    experts.myEcon = econ;
    go->SetActive(true);
    Step(1);
    // The loop below writes through this lookup without checking it, so a missing entry has to
    // stop the test here.
    ASSERT_NE(experts.GetProgressData("Wren Halloway"), nullptr);

    Pick();
    Settle();
    ZBLQuestionComplete* w = Shown();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->expertsButton->gameObject().activeSelf());
    EXPECT_FALSE(w->upgradeArrow->activeSelf());
    // The arrow starts hidden and the cases alternate, so it must switch both ways. Two cards meet
    // the cost exactly and show it, one card hides it, five show it again and zero hides it.
    struct Case {
        int cards;
        bool arrow;
    } cases[] = {{2, true}, {1, false}, {5, true}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cards);
        experts.GetProgressData("Wren Halloway")->cardsOwned = c.cards;
        w->gameObject().SetActive(false);
        w->gameObject().SetActive(true);  // each showing reads the cards again
        EXPECT_EQ(w->upgradeArrow->activeSelf(), c.arrow);
    }
}

// Leftover seconds are dropped: 105.5 minutes is 1 hour and 45.5 minutes, shown as 01H45M. Hours
// run past a day, so 1565.5 minutes gives 26H05M, and an end time 30 minutes ago shows 00H00M
// rather than a negative value. The half minutes also leave slack for time passing between setting
// the end and reading it.
TEST_F(BetweenTest, TheGemSaleTimerShowsHoursAndMinutesLeft) {
    struct Case {
        double minutesLeft;
        const char* text;
    };
    const Case cases[] = {{105.5, "01H45M"}, {26 * 60 + 5.5, "26H05M"}, {0.5, "00H00M"}, {-30, "00H00M"}};
    Pick();
    Settle();
    ZBLQuestionComplete* w = Shown();
    ASSERT_NE(w, nullptr);
    auto& sale = engine::GameObject::Create("ZBLGemSaleController")->AddComponent<ZBLGemSaleController>();
    auto* label = engine::GameObject::Create<engine::RectTransform>("GemSaleTimer", &w->gameObject());
    // The label is built by hand as a child of the window and assigned to its field, so the update
    // has a text to write to.
    w->gemSaleTimerText = &label->AddComponent<engine::Text>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        sale.endTime = DateTimeCheat::Now().AddMinutes(c.minutesLeft);
        w->UpdateGemSaleTimer();
        EXPECT_EQ(w->gemSaleTimerText->text(), c.text);
    }
}

}  // namespace
}  // namespace between_test
