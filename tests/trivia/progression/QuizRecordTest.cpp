// The quiz record: slot tables, the tier bump, question picks per slot,
// derived counts, tracking injection and the base coin reward.
#include <gtest/gtest.h>

#include "core/persistence/CPlayerPrefs.h"
#include "engine/json/Json.h"
#include "engine/random/Random.h"
#include "tests/trivia/quiz/TriviaQuizFixture.h"
#include "trivia/progression/ZBLPlayerPersistenceManager.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "trivia/quiz/ZBLSubCategoryData.h"

namespace {

using engine::LogLevel;
using trivia_test::TriviaTest;

// Builds quiz records from generated question banks and compares their slots, picks and totals
// with tables. SetTier and entryType write static controller state, which outlives a test unless
// the teardown clears it.
class QuizRecordTest : public TriviaTest {
protected:
    // The controller statics go first, then the base fixture is torn down. Without the reset, a
    // tier of 2 left by SlotTables would reach the next test's quiz and change its slots.
    void TearDown() override {
        ZBLMainController::ResetStatics();
        TriviaTest::TearDown();
    }
    // `perDifficulty` questions of each listed difficulty.
    static std::shared_ptr<ZBLSubCategoryData> Bank(const std::vector<int>& difficulties, int perDifficulty = 10) {
        // Builds tab-separated question lines whose ids carry difficulty and index, so the fourth
        // question of difficulty 1 is "Q1-3". Ten per difficulty covers the longest run here,
        // seven picks of difficulty 0 at level 10.
        std::string text;
        for (int d : difficulties)
            for (int i = 0; i < perDifficulty; ++i)
                text += "Q" + std::to_string(d) + "-" + std::to_string(i) + "\tBank\t" + std::to_string(d) +
                        "\tq\ta\tb\tc\tright\n";
        return std::make_shared<ZBLSubCategoryData>(std::string_view(text), "Bank");
    }
    // Replaces the whole length table with a single row starting at -1, so the given length
    // applies at whatever level the test uses.
    static void SetLength(int length) { Econ().quizLengthUpdate = {{-1, length}}; }
    static void SetTier(int tier) {
        Econ().variableEntryUnlock = 1;
        ZBLMainController::setCurrentMultiplier(tier);
    }
    // The difficulties of the next `n` picks.
    static std::vector<int> Picks(ZBLQuizProgress& quiz, int n) {
        // A missing question is recorded as -1, so it shows up as a mismatch in the compared list
        // instead of a null dereference.
        std::vector<int> picked;
        for (int i = 0; i < n; ++i) {
            quiz.AdvanceQuiz(false);
            picked.push_back(quiz.currentQuestionData ? quiz.currentQuestionData->difficulty : -1);
        }
        return picked;
    }
};

// At level 60 the row starting at 51 applies, which gives five slots, four of difficulty 0 and a
// last one of 1. A normal entry at tier 2 raises one of the zeros; the three other entry types
// keep the plain table at the same tier.
TEST_F(QuizRecordTest, SlotTables) {
    MakeParser();
    const struct {
        const char* name;
        int level;
        int length;  // 0 = the economy's table
        int tier;
        ZBLMainControllerEntry entry;
        std::vector<int> slots;  // expected, -1 = "one of the zeros became 1"
    } cases[] = {
        {"length 5 at level 60", 60, 0, 0, ZBLMainControllerEntry::normal, {0, 0, 0, 0, 1}},
        {"length 9 uses the 7 table", 60, 9, 0, ZBLMainControllerEntry::normal, {0, 0, 0, 0, 0, 1, 1}},
        {"tier 2 normal entry", 60, 0, 2, ZBLMainControllerEntry::normal, {-1}},
        {"tier 2 question of the day", 60, 0, 2, ZBLMainControllerEntry::questionOfTheDay, {0, 0, 0, 0, 1}},
        {"tier 2 special category", 60, 0, 2, ZBLMainControllerEntry::promoCategory, {0, 0, 0, 0, 1}},
        {"tier 2 quiz show", 60, 0, 2, ZBLMainControllerEntry::dailyQuizShow, {0, 0, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetLevel(c.level);
        // Written again for each case because SetLength replaces the table; the length 9 row would
        // otherwise carry into the tier 2 rows after it.
        Econ().quizLengthUpdate = {{-1, 3}, {0, 3}, {21, 4}, {51, 5}, {201, 6}, {501, 7}};
        if (c.length) SetLength(c.length);
        SetTier(c.tier);
        ZBLMainController::entryType = c.entry;
        // Which zero is raised depends on the random draw, so that case runs with 20 seeds. A case
        // with exact slots needs one run.
        for (int seed = 0; seed < (c.slots == std::vector<int>{-1} ? 20 : 1); ++seed) {
            engine::Random seeded(seed);
            // The slots are drawn while the quiz is constructed, so the seeded generator has to be
            // in place before that. It is a local of this loop pass, so the shared pointer is
            // cleared before it goes out of scope.
            engine::Random::SetShared(&seeded);
            ZBLQuizProgress quiz(Bank({0, 1}));
            engine::Random::SetShared(nullptr);
            EXPECT_EQ(quiz.quizCategory, "Bank");
            // The requirement follows the full length, not the slot count: a quiz of length 9
            // needs 9 correct answers although it has 7 slots.
            EXPECT_EQ(quiz.correctAnswerRequirement, quiz.quizLength);
            EXPECT_EQ(quiz.starMultiplierIndex, c.tier);
            EXPECT_EQ(quiz.quizLevel, c.level);
            if (c.slots == std::vector<int>{-1}) {
                ASSERT_EQ(quiz.myArrayIndex.size(), 5u);
                int bumped = 0;
                // A sum of 1 over the first four slots means one zero was raised, for example {0,
                // 1, 0, 0, 1}. The last slot is checked apart, as it must stay at 1.
                for (int i = 0; i < 4; ++i) bumped += quiz.myArrayIndex[static_cast<std::size_t>(i)];
                EXPECT_EQ(bumped, 1);
                EXPECT_EQ(quiz.myArrayIndex[4], 1);
            } else {
                EXPECT_EQ(quiz.myArrayIndex, c.slots);
            }
        }
    }
}

// With length 9 the seven slots give 0, 0, 0, 0, 0, 1, 1, and picks eight and nine reuse the last
// slot's 1. In the third case the last slot wants a 1 that the bank lacks, and the pick falls to 0
// although 2 is present.
TEST_F(QuizRecordTest, PicksFollowTheSlots) {
    ZBLDataParser& parser = MakeParser();
    const struct {
        const char* name;
        int level;
        int length;
        std::vector<int> bank;
        std::vector<int> difficulties;
    } cases[] = {
        {"length 9 repeats the last slot", 60, 9, {0, 1}, {0, 0, 0, 0, 0, 1, 1, 1, 1}},
        {"below the very-easy limit all are 0", 10, 7, {0, 1}, {0, 0, 0, 0, 0, 0, 0}},
        {"missing 1 lowers to 0, not up to 2", 60, 5, {0, 2}, {0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetLevel(c.level);
        SetLength(c.length);
        // Seen counts live in the parser's save and outlast a quiz. Without the reset, the five 0s
        // picked in the first case and the seven of the second would exceed the ten in the bank.
        parser.playerPersistance->ResetSubCat("Bank", false);
        ZBLQuizProgress quiz(Bank(c.bank));
        EXPECT_EQ(Picks(quiz, static_cast<int>(c.difficulties.size())), c.difficulties);
        // The index stops at the last slot even when there are more picks than slots: nine picks
        // over seven slots end at 6.
        EXPECT_EQ(quiz.quizProgressIndex, static_cast<int>(quiz.myArrayIndex.size()) - 1);
    }
}

// Four advances reach index 3, so the first one lands on slot 0. Passing true asks for another
// question in the current slot; passing false moves to the next slot.
TEST_F(QuizRecordTest, ReplacementAfterAnExtraLifeKeepsItsSlot) {
    MakeParser();
    SetLevel(60);
    ZBLQuizProgress quiz(Bank({0, 1}));
    Picks(quiz, 4);
    ASSERT_EQ(quiz.quizProgressIndex, 3);
    const std::string before = quiz.currentQuestionData->questionID;
    quiz.AdvanceQuiz(true);
    EXPECT_EQ(quiz.quizProgressIndex, 3);
    EXPECT_EQ(quiz.currentQuestionData->difficulty, 0);
    EXPECT_NE(quiz.currentQuestionData->questionID, before);
    quiz.AdvanceQuiz(false);
    EXPECT_EQ(quiz.quizProgressIndex, 4);
    EXPECT_EQ(quiz.currentQuestionData->difficulty, 1);
}

TEST_F(QuizRecordTest, UsingUpADifficultyIsRemembered) {
    ZBLDataParser& parser = MakeParser();
    SetLevel(60);
    // With two questions per difficulty, the second pick takes the last 0 and sets the flag. The
    // third slot wants a 0 again, finds none left, and its pick still counts towards the total
    // seen.
    ZBLQuizProgress quiz(Bank({0, 1}, 2));
    Picks(quiz, 1);
    EXPECT_FALSE(quiz.justCompletedDifficulty);
    Picks(quiz, 1);
    EXPECT_TRUE(quiz.justCompletedDifficulty);
    Picks(quiz, 1);  // stays set
    EXPECT_TRUE(quiz.justCompletedDifficulty);
    EXPECT_EQ(parser.playerPersistance->totalSeenQuestions, 3);
}

ZBLQuestionHistory Entry(int points, int extraLives = 0) {
    ZBLQuestionHistory h;
    h.pointsGained = points;
    h.extraLivesUsed = extraLives;
    return h;
}

// An entry with an extra life is left out of the counted data, and a correct answer needs points
// above zero. In "mix" the 0-point entry adds to both lives and incorrect, leaving three counted
// answers worth 150.
TEST_F(QuizRecordTest, DerivedCounts) {
    const struct {
        const char* name;
        std::vector<ZBLQuestionHistory> history;
        int quizLength;
        int counted, incorrect, points, lives;
        // An empty history gives no list at all, while a history holding just an extra life entry
        // gives a list of size 0.
        int countedData;  // -1 = no list
        bool success;
    } cases[] = {
        {"empty", {}, 7, 0, 0, 0, 0, -1, false},
        {"extra life entry neither counted nor correct", {Entry(100, 1)}, 1, 0, 0, 100, 1, 0, false},
        {"zero points is incorrect", {Entry(0)}, 1, 0, 1, 0, 0, 1, false},
        {"wrong answer stays in the counted data", {Entry(50), Entry(-1), Entry(70)}, 2, 2, 1, 119, 0, 3, true},
        {"mix", {Entry(50), Entry(0, 1), Entry(60), Entry(40)}, 4, 3, 1, 150, 1, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZBLQuizProgress quiz;
        quiz.quizLength = c.quizLength;
        quiz.previousQuestions = c.history;
        EXPECT_EQ(quiz.countedAnswers(), c.counted);
        EXPECT_EQ(quiz.correctAnswers(), c.counted);
        EXPECT_EQ(quiz.incorrecctAnswers(), c.incorrect);
        EXPECT_EQ(quiz.totalPointsGained(), c.points);
        EXPECT_EQ(quiz.GetQuizBaseStarReward(), c.points);
        EXPECT_EQ(quiz.extraLivesUsedThisQuiz(), c.lives);
        auto data = quiz.countedAnswerData();
        EXPECT_EQ(data ? static_cast<int>(data->size()) : -1, c.countedData);
        if (data) {
            for (const auto& h : *data) EXPECT_LE(h.extraLivesUsed, 0);
        }
        // Success compares correct answers with the quiz length, and a wrong answer in between
        // does not block it: 2 of 2 passes with one wrong, 3 of 4 fails. Negative points do enter
        // the sum, 50 - 1 + 70 = 119.
        EXPECT_EQ(quiz.SuccessfullyCompleted(), c.success);
    }
}

TEST_F(QuizRecordTest, HistoryCopiesTheLiveState) {
    ZBLGameplayState state;
    state.selectedAnswer = "!";
    state.hintsUsed = 2;
    state.freehintsUsed = 1;
    state.pointsEarned = 0;
    state.rerollQuestionPowerupUsed = true;
    state.quizDuration = 30;
    state.quizStartTime = engine::DateTime(2025, 1, 1, 10, 0, 0, engine::DateTimeKind::Utc);
    // The clock stands 12 seconds after the start while the entry is built and is released before
    // the checks. The time taken must therefore be stored at construction; read later, it would
    // follow the real clock.
    engine::WallClock::SetFixed(state.quizStartTime.AddSeconds(12));
    QuestionData q;
    q.questionID = "GEN-1";
    q.difficulty = 2;
    const ZBLQuestionHistory h(state, q);
    engine::WallClock::Reset();
    EXPECT_EQ(h.questionID(), "GEN-1");
    EXPECT_EQ(h.questionDifficulty, 2);
    // Just 12 of the 30 seconds have passed, so this flag does not come from comparing elapsed
    // time with the duration.
    EXPECT_TRUE(h.ranOutOfTime);
    EXPECT_TRUE(h.hintUsed());
    EXPECT_TRUE(h.freehintUsed());
    EXPECT_FALSE(h.answeredCorrectly());
    EXPECT_FALSE(h.expertAnswerUsed);
    EXPECT_DOUBLE_EQ(h.questionTimeTaken(), 12.0);
    const engine::Json data = h.GetTrackingData();
    std::vector<std::string> keys;
    for (const auto& [k, v] : data.items()) keys.push_back(k);
    // Comparing vectors checks the order of the tracking keys as well as their names, so inserting
    // a key elsewhere in the list fails here.
    EXPECT_EQ(keys, (std::vector<std::string>{"Question ID", "Difficulty", "Correct", "Hint Used", "Free Hint Used",
                                              "Reroll Used", "Free Reroll Used", "Extra Life Used", "Stars Earned",
                                              "Extra Life Purchased"}));
    EXPECT_EQ(data["Reroll Used"], true);
}

TEST_F(QuizRecordTest, DuplicateInjectionKeepsTheFirstValue) {
    ZBLQuizProgress quiz;
    // Before the first injection there is no object, so callers must expect null and not an empty
    // document.
    EXPECT_EQ(quiz.GetAdditionalTrackingInfo(), nullptr);
    quiz.InjectTrackingInfo("Event", "first");
    quiz.InjectTrackingInfo("Other", 3);
    quiz.InjectTrackingInfo("Event", "second");
    auto info = quiz.GetAdditionalTrackingInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ((*info)["Event"], "first");
    EXPECT_EQ((*info)["Other"], 3);
    EXPECT_EQ(LogCount(LogLevel::Error, "Attempting to inject duplicate key of Event to level compelte tracking"), 1);
    // A copy: changing it leaves the record alone.
    (*info)["Event"] = "changed";
    EXPECT_EQ((*quiz.GetAdditionalTrackingInfo())["Event"], "first");
}

// Title 17 pays 150 whatever the constant of 0.5 would give. In the other rows the reward is 100
// times the constant, so 0.25 pays 25, except that a constant of 0 logs an error and pays 50.
TEST_F(QuizRecordTest, BaseCoinReward) {
    const struct {
        int title;
        float constant;
        bool variable;
        int reward;
        bool logged;
    } cases[] = {
        {17, 0.5f, false, 150, false}, {24, 0.5f, false, 50, false}, {24, 0.0f, false, 50, true},
        {24, 1.5f, true, 150, false},  {26, 0.25f, false, 25, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        App::myBehavior = std::make_unique<GameBehavior>(static_cast<Kavelin::GameNames>(c.title));
        Econ().quizRewardConstant = c.constant;
        Econ().variableLevelCompleteRewardEnabled = c.variable;
        // The log keeps its entries from row to row, so each row compares the count with the one
        // taken before its own reward call.
        const int before = LogCount(LogLevel::Error, "Quiz Base Reward is being calcuated as zero");
        ZBLQuizProgress quiz;
        EXPECT_EQ(quiz.GetQuizBaseReward(), c.reward);
        EXPECT_EQ(LogCount(LogLevel::Error, "Quiz Base Reward is being calcuated as zero") - before,
                  c.logged ? 1 : 0);
    }
}

}  // namespace
