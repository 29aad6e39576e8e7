// The main title pays a won quiz when the win is decided, before its
// level-complete screen opens; the editions keep paying on their own screen.
#include <memory>
#include <string>
#include <vector>

#include "core/persistence/Player.h"
#include "events/framework/GameEventsManager.h"
#include "tests/trivia/controller/QuizFlowFixture.h"

namespace controller_test {
namespace {

// Keeps what each soft save would have written.
class SavingPlayer : public Player {
public:
    struct Saved {
        int level;
        long long coins;
        int stars;
    };
    // Records level, coins and stars at the moment of the save in place of writing them, so a test
    // can tell whether a payment was already in when the level was saved.
    void SoftSave() override { saves.push_back({level(), credits.ToLong(), stars()}); }
    std::vector<Saved> saves;
};

class WinPaymentTest : public QuizFlowTest {
protected:
    void SetUp() override {
        QuizFlowTest::SetUp();
        // The recording player replaces the one from the base fixture, so this has to follow the
        // base SetUp and come before a quiz is played.
        player = std::make_shared<SavingPlayer>();
        player->SetLevel(5);
        player->SetCredits(engine::Decimal(1000));
        App::player = player;
        events = &Make<GameEventsManager>("GameEventsManager");
    }
    // Counts tracked events with the given source. Events whose data is not an object are passed
    // over, because value can only look up keys in an object.
    int CoinGrants(const std::string& source) const {
        int n = 0;
        for (const auto& e : tracker.events)
            if (e.data.is_object() && e.data.value("Source", "") == source) ++n;
        return n;
    }

    std::shared_ptr<SavingPlayer> player;
    GameEventsManager* events = nullptr;
};

// Wins the same two-question quiz under four setups and follows the balance through three moments:
// the decided win, the request for the level-complete screen, and the screen's own reward. A paid
// quiz must show the full amount at the first and no change at the later two.
TEST_F(WinPaymentTest, WonQuizIsPaidOnceWhenTheWinIsDecided) {
    struct Case {
        const char* name;
        bool v2LevelComplete;
        ZBLMainControllerEntry entry;
        bool challenge;
        bool paid;
    };
    const Case cases[] = {
        {"main title, lobby entry", true, ZBLMainControllerEntry::normal, false, true},
        {"main title, special category", true, ZBLMainControllerEntry::promoCategory, false, true},
        {"main title, challenge", true, ZBLMainControllerEntry::normal, true, false},
        // The editions pay on their card screen.
        {"edition", false, ZBLMainControllerEntry::normal, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        probe->v2LevelComplete = c.v2LevelComplete;
        // The entry type is static and the controller is shared by the cases, so each case sets
        // every switch again.
        ZBLMainController::entryType = c.entry;
        controller->playingChallenge = c.challenge;
        // -1 marks that no balance was noted. A paid win overwrites it with the balance from
        // before the payment; an unpaid one must leave it alone.
        controller->coinsBeforeQuizReward = controller->starsBeforeQuizReward = -1;
        // The player is kept across cases, so expectations are relative. Coins go from 1000 to
        // 1150 and 1300 and then stay, while the level goes 5, 6, 7, 7, 8.
        const long long coins = player->credits.ToLong();
        const int stars = player->stars();
        const int level = player->level();
        const int requestChecks = events->requestChecks;
        player->saves.clear();
        tracker.events.clear();
        // What the level-complete screen finds when it opens.
        long long coinsAtScreen = -1;
        int starsAtScreen = -1;
        // Runs at the moment a popup is requested and copies the balances then, which shows
        // whether the payment came before the screen.
        probe->onRequest = [&](const std::string& type) {
            if (type != "ZBLLevelCompleteV2" && type != "ZBLLevelComplete") return;
            coinsAtScreen = player->credits.ToLong();
            starsAtScreen = player->stars();
        };

        ZBLQuizProgress& quiz = WinTwoQuestions();
        ASSERT_TRUE(quiz.quizCompleted);
        ASSERT_TRUE(quiz.successfullyCompletedQuiz);
        const int points = quiz.totalPointsGained();
        // The two answers bring 25 and 20 points, and a paid quiz turns these 45 points into 45
        // stars beside its 150 coins.
        ASSERT_EQ(points, 25 + 20);
        const long long paidCoins = c.paid ? 150 : 0;
        const int paidStars = c.paid ? points : 0;
        EXPECT_EQ(player->credits.ToLong(), coins + paidCoins);
        EXPECT_EQ(player->stars(), stars + paidStars);
        EXPECT_EQ(quiz.hasCollectedChest, c.paid);
        EXPECT_EQ(CoinGrants("level complete"), c.paid ? 1 : 0);
        if (c.paid) {
            EXPECT_EQ(controller->coinsBeforeQuizReward, coins);
            EXPECT_EQ(controller->starsBeforeQuizReward, stars);
            EXPECT_EQ(quiz.finalCoinReward, 150);
            EXPECT_EQ(quiz.finalStarReward, points);
            // Saved together with the level.
            ASSERT_FALSE(player->saves.empty());
            // The last save must hold both the new level and the payment. In the first case that
            // is level 6 with 1150 coins and 45 more stars.
            EXPECT_EQ(player->saves.back().level, level + 1);
            EXPECT_EQ(player->saves.back().coins, coins + 150);
            EXPECT_EQ(player->saves.back().stars, stars + points);
        } else {
            EXPECT_EQ(controller->coinsBeforeQuizReward, -1);
        }
        // Level and payment are separate: a challenge raises neither, while the edition gains its
        // level without being paid here.
        EXPECT_EQ(player->level(), level + (c.challenge ? 0 : 1));

        controller->ConcludeQuestionComplete();
        // Without the second screen the quiz ends on the card game, which pays.
        ASSERT_EQ(probe->Types().back(), c.v2LevelComplete ? "ZBLLevelCompleteV2" : "ZBLLevelComplete");
        EXPECT_EQ(coinsAtScreen, coins + paidCoins);
        EXPECT_EQ(starsAtScreen, stars + paidStars);

        // The screen's own star reward pays nothing more.
        if (c.paid) controller->RewardStars();
        // RewardStars was called after the win had been paid, so an unchanged balance shows that
        // the quiz is not paid twice.
        EXPECT_EQ(player->stars(), stars + paidStars);
        EXPECT_EQ(player->credits.ToLong(), coins + paidCoins);
        // One event-list request, two seconds after the payment.
        RunFor(2.5);
        EXPECT_EQ(events->requestChecks, requestChecks + (c.paid ? 1 : 0));
        // The flag is reset for the next case, and the callback is removed because it refers to
        // locals of this pass through the loop.
        controller->playingChallenge = false;
        probe->onRequest = nullptr;
    }
}

}  // namespace
}  // namespace controller_test
