// The level-complete window's neighbours: the tournament rank display (ordinal
// rank, tier badge, pulse, count to a better rank), the portrait bar's fill
// for the quiz's stars, and the FOMO and new-user sale popups on leaving.
#include <algorithm>
#include <string>
#include <vector>

#include "core/persistence/CPlayerPrefs.h"
#include "engine/media/ParticleSystem.h"
#include "engine/object/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/economy/GameEcon.h"
#include "offers/flashsale/NewUserFlashSaleEventHandler.h"
#include "offers/fomo/FOMOPackEventHandler.h"
#include "social/competition/OMBPortraitCollectionController.h"
#include "social/competition/TournamentLevelCompleteButton.h"
#include "social/competition/TournamentsManager.h"
#include "social/competition/ZBLPortraitCollectionProgressbar.h"
#include "core/util/TweenCoinsText.h"
#include "store/purchases/TrackerPurchasePoints.h"
#include "tests/trivia/levelcomplete/LevelCompleteFixture.h"
#include "trivia/quiz/ZBLEcon.h"

namespace levelcomplete_test {
namespace {

// Checks the features that sit around the level-complete window, mostly without opening the window
// itself. The rank button and the portrait bar are assembled by hand from bare objects, then
// driven through their public calls while time is advanced in small slices. The sale tests install
// local handlers as the static instances and watch the purchase point and the popup requests for
// an effect. Economy values, stored preferences and those statics outlive a single test, so the
// sale tests put back what would disturb others.
class NeighboursTest : public LevelCompleteTest {
protected:
    // The button, with the manager it needs to stay shown.
    TournamentLevelCompleteButton& RankButton() {
        // Adds a manager only if none exists, so a test that needs its own can create it before
        // calling this.
        if (!TournamentsManager::Instance())
            engine::GameObject::Create("Tournaments")->AddComponent<TournamentsManager>();
        auto* go = engine::GameObject::Create<engine::RectTransform>("Rank");
        auto& button = go->AddComponent<TournamentLevelCompleteButton>();
        // One object serves as both the text and the container that swells, while the icon object
        // below is both the badge and the image that pulses. The two animations can therefore be
        // measured apart.
        auto* textGo = engine::GameObject::Create<engine::RectTransform>("Text", go);
        button.text_tournament_place = &textGo->AddComponent<engine::Text>();
        button.rankTextContainer = &textGo->transform();
        auto* iconGo = engine::GameObject::Create<engine::RectTransform>("Tier", go);
        button.buttonIcon = &iconGo->AddComponent<engine::Image>();
        button.buttonImage = &iconGo->transform();
        button.tierSprites = {"tier/master", "tier/diamond", "tier/platinum"};
        button.flourishParticles = &TournamentLevelCompleteButton::AddFlourish(*go);
        return button;
    }
};

TEST_F(NeighboursTest, RankShowsItsOrdinalAndTheTiersBadge) {
    // Created before the button, so that RankButton finds this manager and the tier set on it is
    // the one the button reads.
    auto& tournaments = engine::GameObject::Create("Tournaments")->AddComponent<TournamentsManager>();
    tournaments.currentTournamentInfo = std::make_shared<TournamentInfo>();
    TournamentLevelCompleteButton& button = RankButton();
    struct Case {
        int rank;
        int tier;
        const char* text;
        const char* badge;
    };
    // Badges by tier index, "Master" first; an index past the list takes the last badge.
    const Case cases[] = {{1, 0, "1st", "tier/master"},      {2, 1, "2nd", "tier/diamond"},
                          {3, 2, "3rd", "tier/platinum"},    {11, 2, "11th", "tier/platinum"},
                          {12, 0, "12th", "tier/master"},    {23, 1, "23rd", "tier/diamond"},
                          {1101, 9, "1101st", "tier/platinum"}, {-1, 0, "--", "tier/master"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        // The tier has to be set first, because UpdateRankText refreshes the badge along with the
        // text.
        tournaments.currentTournamentInfo->tierIndex = c.tier;
        button.UpdateRankText(c.rank);
        EXPECT_EQ(button.text_tournament_place->text(), c.text);
        EXPECT_EQ(button.buttonIcon->spriteName(), c.badge);
    }
}

TEST_F(NeighboursTest, PulseScalesTheButtonImageToOneAndAHalfAndBackInThreeTenthsEach) {
    TournamentLevelCompleteButton& button = RankButton();
    engine::Transform& image = *button.buttonImage;
    button.DoButtonPulse();
    // The checks fall at 0.15, 0.30, 0.45 and 0.65 s: half way up, at the peak, half way down, and
    // just after the 0.6 s pulse has ended.
    RunFor(0.15);
    EXPECT_GT(image.localScale().x, 1.1f) << "still growing half way up";
    EXPECT_LT(image.localScale().x, 1.45f);
    RunFor(0.15);
    // The tolerance allows for a frame that does not land exactly on the peak.
    EXPECT_NEAR(image.localScale().x, 1.5f, 0.03f);
    RunFor(0.15);
    EXPECT_GT(image.localScale().x, 1.05f) << "on its way back";
    RunFor(0.2);
    EXPECT_FLOAT_EQ(image.localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(button.transform().localScale().x, 1.0f) << "only the image pulses";
}

TEST_F(NeighboursTest, RankUpSwellsWithAFlourishAndCountsToTheNewRankInHalfASecond) {
    TournamentLevelCompleteButton& button = RankButton();
    engine::Transform& container = *button.rankTextContainer;
    // The old rank must be on the text at once, before a single frame has run.
    button.AnimateRankUp(40, 10);
    EXPECT_EQ(button.text_tournament_place->text(), "40th");
    std::vector<int> seen;
    float biggest = 0;
    bool flourished = false;
    bool pulsed = false;
    // Goes frame by frame, since the peak scale, the flourish and the ranks in between would be
    // missed by one long run.
    for (double t = 0; t < 0.75; t += 1.0 / 60) {
        Step(1);
        // Stores a rank only when it differs from the last one, so the list holds the steps of the
        // count and not its frames.
        if (seen.empty() || seen.back() != button.shownRank()) seen.push_back(button.shownRank());
        biggest = std::max(biggest, container.localScale().x);
        flourished = flourished || button.flourishParticles->isPlaying();
        pulsed = pulsed || button.buttonImage->localScale().x > 1.01f;
        // By now the count must have reached its end although the container is still shrinking
        // back.
        if (t > 0.52 && t < 0.56) EXPECT_EQ(button.text_tournament_place->text(), "10th") << "counted in 0.5 s";
    }
    EXPECT_EQ(button.text_tournament_place->text(), "10th");
    EXPECT_NEAR(biggest, 1.2f, 0.02f);
    EXPECT_FLOAT_EQ(container.localScale().x, 1.0f) << "back after 0.3 s more";
    EXPECT_TRUE(flourished) << "the flourish plays at the top of the swell";
    EXPECT_FALSE(pulsed) << "the count does not pulse the button";
    EXPECT_FALSE(button.IsAnimating());
    ASSERT_GE(seen.size(), 5u) << "it counts, it does not jump";
    // A better rank is a smaller number, so each step from 40 down to 10 has to be lower than the
    // one before.
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_LT(seen[i], seen[i - 1]);
}

TEST_F(NeighboursTest, PortraitBarFillsFromTheCollectedStarsByTheQuizsReward) {
    auto& portraits = PortraitEvent(0);
    auto* go = engine::GameObject::Create<engine::RectTransform>("Bar");
    auto& bar = go->AddComponent<ZBLPortraitCollectionProgressbar>();
    auto* fillGo = engine::GameObject::Create<engine::RectTransform>("Fill", go);
    bar.progressBar = &fillGo->AddComponent<engine::Image>();
    auto* pctGo = engine::GameObject::Create<engine::RectTransform>("Pct", go);
    auto& pct = pctGo->AddComponent<TweenCoinsText>();
    pct.coinText = &pctGo->AddComponent<engine::Text>();
    bar.progressText = &pct;
    // In this mode the bar's text is a percentage and not a count of stars.
    bar.isV2LevelComplete = true;
    const int goal = portraits.GetCollectionNextUnlockCost();
    // The goal is a divisor in the expected fills below.
    ASSERT_GT(goal, 0);
    struct Case {
        int collected;
        std::vector<int> points;
    };
    // The cases start at a quarter of the goal, 10 stars short of it, and empty with a quiz that
    // scored nothing.
    for (const Case& c : {Case{goal / 4, {goal / 4}}, Case{goal - 10, {30}}, Case{0, {0}}}) {
        SCOPED_TRACE(c.collected);
        auto quiz = Quiz(c.points);
        quiz->successfullyCompletedQuiz = true;
        // The reward is taken from the quiz's own calculation, so the expected values do not
        // depend on how points turn into stars.
        quiz->finalStarReward = quiz->GetQuizBaseStarReward();
        quiz->hasCollectedChest = true;
        // The event counted the quiz's stars when they were paid.
        portraits.currentProgress()->starsCollected = c.collected + quiz->finalStarReward;
        // The counter already includes the reward, so the bar has to subtract it to stand where
        // the level began. With a goal of 1000, 250 collected before and any reward on top, it
        // must show 0.25.
        bar.SetCurrentFillState();
        const float before = static_cast<float>(c.collected) / goal;
        EXPECT_NEAR(bar.shownFill(), before, 1e-4);
        // The cast cuts the fraction off, so 0.259 would read 25%.
        EXPECT_EQ(bar.shownText(), std::to_string(static_cast<int>(before * 100)) + "%");
        bar.Init(true);
        RunFor(bar.fillTimer + 0.1);
        // A reward that carries the total past the goal stops at a full bar.
        const float after = std::min(1.0f, static_cast<float>(c.collected + quiz->finalStarReward) / goal);
        EXPECT_NEAR(bar.shownFill(), after, 1e-4);
        EXPECT_EQ(bar.shownText(), std::to_string(static_cast<int>(after * 100)) + "%");
        EXPECT_FALSE(bar.waitingForUnlock);
    }
    // The controller is off below the economy's unlock level and once every collection is done.
    App::player->SetLevel(App::getGameEcon()->portriatCollectionUnlockLevel);
    EXPECT_TRUE(portraits.IsEnabled());
    // Twelve unlocks complete collection "A", after which the event has nothing left to offer.
    for (int i = 0; i < 12; ++i) KVPortraitDataController::Instance()->UnlockNextPortraitInCollection("A");
    EXPECT_FALSE(portraits.IsEnabled());
}

TEST_F(NeighboursTest, LeavingShowsTheFomoPackAtItsLevelIntervalAndTheNewUserSaleOncePerRun) {
    FOMOPackEventHandler fomo;
    // The static points at a local object, so it is cleared again at the end of the test, before
    // that object is gone.
    FOMOPackEventHandler::instance = &fomo;
    auto* econ = dynamic_cast<ZBLEcon*>(App::getGameEcon());
    ASSERT_NE(econ, nullptr);
    // The economy object is shared, so its start level is kept here and put back in the last line.
    const int saleLevel = econ->flashSaleStartLevel;
    // The sale asks for a level above the start level, and the player's 5 is above 4.
    econ->flashSaleStartLevel = 4;
    NewUserFlashSaleEventHandler sale;
    NewUserFlashSaleEventHandler::instance = &sale;
    // A neutral marker: if it changes, the sale was shown.
    NewUserFlashSaleEventHandler::purchasePoint = TrackerPurchasePoints::Unknown;
    sale.hasCompletedLevel = true;
    // The pack unlocks below the player's level 5 here.
    App::getGameEcon()->FOMOPackUnlockedLevel = 1;
    const int interval = App::getGameEcon()->FOMOLevelInterval;
    // The last showing is placed exactly one interval back, the smallest distance that counts as
    // due. With an interval of 3 this would be level 2.
    fomo.progressData.ShowedLevel = 5 - interval;

    auto quiz = Quiz({10, 10, 10});
    quiz->successfullyCompletedQuiz = true;
    controller->ReceivedLevelCompleteReward = true;
    ZBLLevelCompleteV2& w = OpenWindow();
    w.TryShowFomoOnComplete();
    w.TryShowFlashSaleOnComplete();
    // Exactly one request, made with false.
    EXPECT_EQ(fomo.popupRequests, std::vector<bool>{false});
    // The level of the showing is recorded, and the next interval counts from it.
    EXPECT_EQ(fomo.ShowedLevel(), 5);
    EXPECT_EQ(NewUserFlashSaleEventHandler::purchasePoint, TrackerPurchasePoints::New_User_Flash_Sale_Gameplay);

    // Again at the same level: the interval is not met, and the sale showed this
    // run (its window marks it so when it opens).
    sale.setDisplayedSaleThisSession(true);
    NewUserFlashSaleEventHandler::purchasePoint = TrackerPurchasePoints::Unknown;
    // The distance is now 5 - 5 = 0 levels, less than the interval.
    w.TryShowFomoOnComplete();
    w.TryShowFlashSaleOnComplete();
    EXPECT_EQ(fomo.popupRequests.size(), 1u);
    EXPECT_EQ(NewUserFlashSaleEventHandler::purchasePoint, TrackerPurchasePoints::Unknown);

    // A completed event shows nothing, whatever the level.
    App::player->SetLevel(5 + interval);
    // The level is a full interval past the last showing again, so the purchase alone is what
    // holds the popup back.
    fomo.progressData.purchased = true;
    w.TryShowFomoOnComplete();
    EXPECT_EQ(fomo.popupRequests.size(), 1u);
    EXPECT_EQ(fomo.ShowedLevel(), 5);
    FOMOPackEventHandler::instance = nullptr;
    // Drops the static state that still refers to the local sale handler.
    NewUserFlashSaleEventHandler::ResetStatics();
    econ->flashSaleStartLevel = saleLevel;
}

TEST_F(NeighboursTest, NewUserSaleWaitsForItsLevelAndACompletedQuiz) {
    // The default start level is 10: a player who never bought meets it from 11.
    struct Case {
        int level;
        bool completedQuiz;
        bool bought;
        bool shown;
    };
    // The first case meets all three conditions, and each of the others breaks exactly one: the
    // level, the completed quiz, or never having bought.
    for (const Case& c : {Case{11, true, false, true}, Case{10, true, false, false}, Case{11, false, false, false},
                          Case{11, true, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.level << " quiz " << c.completedQuiz << " bought " << c.bought);
        // Stored before the handler is created, so it finds the purchase state whenever it reads
        // it.
        CPlayerPrefs::SetBool(NewUserFlashSaleEventHandler::kPurchasedKey, c.bought);
        NewUserFlashSaleEventHandler::purchasePoint = TrackerPurchasePoints::Unknown;
        NewUserFlashSaleEventHandler sale;
        sale.hasCompletedLevel = c.completedQuiz;
        App::player->SetLevel(c.level);
        // The return value and the purchase point must agree, so a sale cannot be reported without
        // being set up, or the other way round.
        EXPECT_EQ(sale.OnMenuLoaded(), c.shown);
        EXPECT_EQ(NewUserFlashSaleEventHandler::purchasePoint,
                  c.shown ? TrackerPurchasePoints::New_User_Flash_Sale_Gameplay : TrackerPurchasePoints::Unknown);
    }
    // The last case stores a purchase, which would keep the sale hidden in later tests.
    CPlayerPrefs::DeleteKey(NewUserFlashSaleEventHandler::kPurchasedKey);
    NewUserFlashSaleEventHandler::ResetStatics();
}

}  // namespace
}  // namespace levelcomplete_test
