// The sports edition from its own lobby to its level complete: a returning
// player at level 5 with 1,000 coins pays the entry, picks BASKETBALL on the
// sport window, answers the three questions right, opens the chest, picks a
// card, watches the coins fly in, sees NEW QUIZ and goes home through the
// menu. The outcome survives a restart and is what the back-end holds. Every
// screen is photographed under e2e-shots/sports-road/.
#include <string>

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "core/util/ButtonPlayGame.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/framework/KVFeatureMenu.h"
#include "tests/e2e/MainRoadFixture.h"
#include "titles/editions/BKVCategorySelection.h"
#include "titles/editions/BKVEcon.h"
#include "titles/editions/BKVGameplayUI.h"
#include "titles/editions/BKVLevelComplete.h"
#include "titles/editions/BKVMainController.h"
#include "trivia/progression/ZBLPickerGameButton.h"
#include "trivia/progression/ZBLPlayerPersistenceManager.h"
#include "trivia/progression/ZBLQuestionComplete.h"
#include "trivia/quiz/ZBLQuestionButton.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "ui/widgets/MultiGraphicButton.h"

namespace e2e {
namespace {

// The "LEVEL 5" label and the stored level of 6.0 are checked as literals further down, so a
// different start level means changing those checks too.
constexpr int kStartLevel = 5;
constexpr int kStartCoins = 1000;
// Compared with the economy's own price before the play button is tapped. If the price changes,
// the case stops there and not later in a coin sum that no longer adds up.
constexpr int kEntry = 100;

// Each step follows one pattern: poll until the screen is ready, photograph it, then tap. The
// helpers look widgets up afresh on each call, because screens are replaced as the quiz moves on.
class SportsRoad : public DeviceTest {
protected:
    void SetUp() override {
        road = "sports-road";
        DeviceTest::SetUp();
        UseTitle(Kavelin::GameNames::Brockvale);
    }
    // The null checks come before the calls, so this can be polled while the window is still
    // building its page. The scale must be above 0.999, not equal to 1, so a button still growing
    // is refused and a rounding difference is not.
    static bool NextReady(BKVLevelComplete& w) {
        return w.settled() && w.postMinigameNextButton && w.postMinigameNextButton->IsInteractable() &&
               w.postMinigameNextButtonParent && w.postMinigameNextButtonParent->localScale().x > 0.999f &&
               Tappable(w.postMinigameNextButton->gameObject());
    }
    // Taps the right answer once it shows and waits for the screen after it;
    // `next` gets its way on: "NEXT QUESTION", or "YOU WIN!" after the last.
    ::testing::AssertionResult AnswerRight(std::string& next) {
        ZBLQuestionButton* right = nullptr;
        if (!RunUntil([&] { return (right = RightAnswerButton()) != nullptr; }, 15.0))
            return ::testing::AssertionFailure() << "the right answer cannot be tapped; labels: " << VisibleLabels();
        // The list of past questions is the sign that the tap was taken. On the second question it
        // holds 1 entry before the tap, and the wait ends when it holds 2. It therefore has to be
        // measured before the tap.
        const size_t before = Quiz()->previousQuestions.size();
        if (auto tapped = TapCentreOf(right->gameObject()); !tapped) return tapped;
        if (!RunUntil([&] { return Quiz() && Quiz()->previousQuestions.size() > before; }, 2.0))
            return ::testing::AssertionFailure() << "the answer was not taken";
        // The wait above saw the list grow, so it is not empty and its last entry is the answer
        // just given.
        if (!Quiz()->previousQuestions.back().answeredCorrectly())
            return ::testing::AssertionFailure() << "the answer was not counted right";
        // The caller passes the same string for each question, so it still holds the last caption.
        // Uncleared, the wait below would end as soon as the window opened, before its button
        // showed, and the caller would tap a stale caption.
        next.clear();
        if (!RunUntil(
                [&] {
                    if (!Open<ZBLQuestionComplete>()) return false;
                    for (const char* caption : {"NEXT QUESTION", "YOU WIN!"})
                        if (ButtonLabelled(caption)) next = caption;
                    return !next.empty();
                },
                15.0))
            return ::testing::AssertionFailure() << "no screen after the answer; labels: " << VisibleLabels();
        return ::testing::AssertionSuccess();
    }
    // Returns -1 when there is no save, which no check can mistake for a count of 0 or 1.
    static int BasketballQuizzes() {
        ZBLPlayerPersistenceManager* save = ZBLDataParser::CurrentSave();
        return save ? save->GetSubCatProgress("BasketballQS").quizzesComplete : -1;
    }
};

TEST_F(SportsRoad, PlaysOneQuizFromTheLobby) {
    PreparedPlayer start;
    start.level = kStartLevel;
    start.coins = kStartCoins;
    start.device = "an-e2e-sports-road";
    ASSERT_NO_FATAL_FAILURE(Prepare(start));
    ASSERT_TRUE(Boot());
    ASSERT_EQ(App::Game(), Kavelin::GameNames::Brockvale);
    ASSERT_NE(App::GetGameSpecificEcon<BKVEcon>(), nullptr);
    ASSERT_TRUE(CloseNewMissionPopup());
    // The prepared player sets only level, coins and device here, so stars and gems are read after
    // the launch and later checks are relative to them.
    const int startStars = App::Player()->stars();
    const int startGems = App::Player()->gems;

    // ---- the lobby's paid entry ----
    ButtonPlayGame* play = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (play = PlayButtonOnScreen()) != nullptr; }, 10.0))
        << "no tappable play button in the sports lobby; labels: " << VisibleLabels();
    ASSERT_TRUE(Shot("01-lobby"));
    ASSERT_EQ(ZBLDataParser::Econ().dynamicQuizEntryCost(), kEntry);
    ASSERT_TRUE(TapCentreOf(play->gameObject()));
    // The fee is gone as soon as the lobby button is tapped, before a sport is chosen: 1000 - 100
    // = 900.
    EXPECT_EQ(Coins(), kStartCoins - kEntry);

    // ---- the sport window: four sports, BASKETBALL tapped ----
    BKVCategorySelection* sports = nullptr;
    // An open window is not enough: its buttons are wired separately, and a tap is worth making
    // only once all four are. The null test comes first because the pointer is set in the same
    // expression.
    ASSERT_TRUE(RunUntil([&] { return (sports = Open<BKVCategorySelection>()) != nullptr && sports->wiredButtons == 4; },
                         15.0))
        << "no sport window; labels: " << VisibleLabels();
    ASSERT_TRUE(RunUntil([&] { return ButtonLabelled("BASKETBALL") != nullptr; }, 5.0)) << VisibleLabels();
    for (const char* sport : {"BASEBALL", "FOOTBALL", "SOCCER"}) EXPECT_NE(ButtonLabelled(sport), nullptr) << sport;
    EXPECT_EQ(TextOf(sports->levelText), "LEVEL 5");
    ASSERT_TRUE(Shot("02-sports"));
    ASSERT_TRUE(TapLabelled("BASKETBALL"));
    ASSERT_TRUE(RunUntil([&] { return Open<ZBLQuestionComplete>() && ButtonLabelled("START QUIZ"); }, 10.0))
        << "no intro; labels: " << VisibleLabels();
    ZBLQuizProgress* quiz = Quiz();
    ASSERT_NE(quiz, nullptr);
    EXPECT_EQ(quiz->quizCategory, "BasketballQS");
    EXPECT_EQ(quiz->quizLength, 3);
    ASSERT_TRUE(Shot("03-intro"));
    ASSERT_TRUE(TapLabelled("START QUIZ"));

    // ---- three right answers ----
    std::string next;
    // The loop runs on the caption, not on a count. Two answers give "NEXT QUESTION", the third
    // gives "YOU WIN!", and the tap at the end of that pass leaves the quiz. The limit on q stops
    // a quiz that never reports its end.
    for (int q = 1; next != "YOU WIN!"; ++q) {
        SCOPED_TRACE("question " + std::to_string(q));
        ASSERT_LE(q, 3) << "the quiz ran past its three questions";
        ASSERT_TRUE(RunUntil([&] { return RightAnswerButton() != nullptr; }, 15.0)) << VisibleLabels();
        ASSERT_NE(Open<BKVGameplayUI>(), nullptr) << "the edition's question screen";
        ASSERT_TRUE(Shot("04-question-" + std::to_string(q)));
        ASSERT_TRUE(AnswerRight(next));
        ASSERT_TRUE(Shot("05-answered-" + std::to_string(q)));
        ASSERT_TRUE(TapLabelled(next));
    }
    // Looked up again after the questions, because the level-complete checks below read the
    // multiplier and rewards through this pointer.
    quiz = Quiz();
    ASSERT_NE(quiz, nullptr);
    EXPECT_EQ(quiz->previousQuestions.size(), 3u);

    // ---- the level complete: chest, cards, reveal, post-game page ----
    BKVLevelComplete* w = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (w = Open<BKVLevelComplete>()) != nullptr; }, 10.0))
        << "the edition's level complete did not open; labels: " << VisibleLabels();
    ASSERT_TRUE(RunUntil([&] { return Tappable(w->pregameOpenButton->gameObject()); }, 5.0));
    // The level has already gone up when the chest appears, before a card is picked, so the reward
    // steps do not decide it.
    EXPECT_EQ(App::Player()->level(), kStartLevel + 1);
    ASSERT_TRUE(Shot("06-chest"));
    ASSERT_TRUE(TapCentreOf(w->pregameOpenButton->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return !w->gameButtons.empty(); }, 5.0)) << "no cards; labels: " << VisibleLabels();
    RunWithIo(0.6);
    ASSERT_TRUE(Shot("07-cards"));
    // Each entry pairs a card with its multiplier. The check compares the quiz with whatever value
    // the tapped card carries, so it holds however the cards are dealt.
    auto [card, m] = w->gameButtons.front();
    ASSERT_TRUE(card);
    ASSERT_TRUE(TapCentreOf(card->gameObject()));
    EXPECT_EQ(quiz->selectedMulitplier, m);
    // Read after the card is picked and kept as plain numbers, since the sums at the end are made
    // in the lobby and after a restart, when the quiz pointer must not be relied on.
    const int coinReward = quiz->finalCoinReward;
    const int starReward = quiz->finalStarReward;
    ASSERT_GT(coinReward, 0);
    ASSERT_GT(starReward, 0);
    RunWithIo(1.6);  // the counts and the coins' flight
    // Integer division: a reward of 255 coins would mean 25 particles.
    EXPECT_EQ(w->coinParticlesPlayed, coinReward / 10) << "one coin particle per 10 coins";
    ASSERT_TRUE(Shot("08-reveal", false));
    ASSERT_TRUE(RunUntil([&] { return NextReady(*w); }, 20.0)) << "no next button; labels: " << VisibleLabels();
    EXPECT_EQ(TextOf(w->postMinigameNextGameText), "NEW QUIZ");
    EXPECT_EQ(TextOf(w->postMinigameTryAgainCost), std::to_string(kEntry));
    EXPECT_EQ(TextOf(w->postMinigameChapterProgressText), "5 / 10");
    ASSERT_TRUE(Shot("09-post-game"));

    // ---- home, then the menu's HOME, to the lobby ----
    ASSERT_TRUE(TapButton(w->homeButton));
    KVFeatureMenu* menu = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            // The menu is looked up on every poll and tested for null before its button is,
            // because it may not be open on the first passes.
            menu = Open<KVFeatureMenu>();
            return menu && menu->homeButton && Tappable(menu->homeButton->gameObject());
        },
        5.0))
        << "home opened no menu; labels: " << VisibleLabels();
    RunWithIo(0.5);
    ASSERT_TRUE(Shot("10-menu"));
    ASSERT_TRUE(TapCentreOf(menu->homeButton->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "LaunchScene" && PlayButtonOnScreen(); }, 20.0))
        << "the menu's HOME did not lead to the lobby; scene " << ActiveScene() << "; labels: " << VisibleLabels();
    ASSERT_TRUE(Shot("11-lobby-again"));

    // ---- the outcome, in the game, after a restart and on the back-end ----
    const long long coins = kStartCoins - kEntry + coinReward;
    const int stars = startStars + starReward;
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(App::Player()->stars(), stars);
    EXPECT_EQ(App::Player()->level(), kStartLevel + 1);
    EXPECT_EQ(BasketballQuizzes(), 1);
    // The same values are checked on both sides of the restart: before it they come from the
    // running game, after it from what was saved.
    ASSERT_TRUE(Restart());
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(App::Player()->stars(), stars);
    EXPECT_EQ(App::Player()->level(), kStartLevel + 1);
    EXPECT_EQ(App::Player()->gems, startGems);
    // Without this wait the count below could be read before the save is loaded and give -1.
    ASSERT_TRUE(RunUntil([&] { return ZBLDataParser::CurrentSave() != nullptr; }, 5.0));
    EXPECT_EQ(BasketballQuizzes(), 1);
    engine::Json stored;
    EXPECT_TRUE(RunUntil(
        [&] {
            // Kept outside the lambda so that a timeout prints the last answer received. All three
            // numbers must match in one answer; a half-updated user keeps the poll going.
            stored = StoredUser();
            return NumberIn(stored, "credits") == static_cast<double>(coins) &&
                   NumberIn(stored, "stars") == static_cast<double>(stars) && NumberIn(stored, "level") == 6.0;
        },
        20.0))
        << engine::Dump(stored);

    // Three shots before the questions, two for each of the three questions, and six from the
    // chest to the lobby: 3 + 6 + 6 = 15. A new shot changes this sum.
    EXPECT_EQ(shots.size(), 15u);
    for (const std::string& step : shots) EXPECT_TRUE(ShotIsThere(step)) << step;
}

}  // namespace
}  // namespace e2e
