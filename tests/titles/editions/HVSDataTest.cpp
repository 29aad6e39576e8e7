// The religious edition's question data: availability, the one-category roll,
// the question-file locale, the next question's difficulty, the move to a new
// sub-category and the debug hook that plays a chosen question.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/app/Localization.h"
#include "engine/random/Random.h"
#include "tests/titles/editions/EditionFixture.h"
#include "titles/editions/HVSPlayerPersistenceManager.h"
#include "titles/editions/HVSQuizProgress.h"
#include "trivia/quiz/ZBLSubCategoryData.h"

namespace edition_test {
namespace {

using engine::LogLevel;

class HVSDataTest : public EditionTest {
protected:
    void SetUp() override {
        EditionTest::SetUp();
        // Follows the base SetUp, which creates the player. Level 1 is the default here, and tests
        // that depend on another level set it themselves.
        SetLevel(1);
    }
    // A missing primary and an empty one both come back as an empty list.
    static std::vector<std::string> Names(const ZBLDataParser::CategoryMap& map, const std::string& primary) {
        const auto* list = ZBLSubCategoryDictionary::Find(map, primary);
        return list ? *list : std::vector<std::string>{};
    }
    // A quiz of `sub` as the controller makes it.
    std::shared_ptr<HVSQuizProgress> Quiz(const std::string& sub) {
        // Loads through the parser singleton, so MakeParser must have run. The category is set by
        // hand because later checks watch it change when the quiz moves to another bank.
        auto quiz = std::make_shared<HVSQuizProgress>(ZBLDataParser::Instance()->LoadSubCategoryData(sub, ""));
        quiz->quizCategory = sub;
        return quiz;
    }
};

TEST_F(HVSDataTest, StartMakesTheEditionsSaveAndTheSceneSingletonIsTheEditions) {
    WriteBank("General", "Creation", {3});
    HVSDataParser& parser = MakeParser();
    EXPECT_EQ(ZBLDataParser::Instance(), &parser);
    // The member is read through its base type, so the cast is what shows that the edition's own
    // save was made.
    EXPECT_NE(dynamic_cast<HVSPlayerPersistenceManager*>(parser.playerPersistance.get()), nullptr);
    EXPECT_EQ(parser.categoryChooseThreshold(), 1);
    EXPECT_EQ(parser.categoryNames(), (std::vector<std::string>{"General", "HalvestaQs", "QOTD"}));
}

// Checks each case twice over: no roll may fall outside the allowed set, and across the seeds
// every allowed name must turn up. HalvestaQs is reached only when General has nothing left,
// whether finished, locked or a mix: in the fourth case Creation needs level 5 while the player
// has 1, and Exodus is finished, so only Kings and Prophets remain.
TEST_F(HVSDataTest, TheRollOffersOneSubCategoryByThePlayersPhase) {
    struct Case {
        const char* name;
        std::string unlocks;
        std::vector<std::string> finished;
        int level;
        std::vector<std::string> allowed;
    } cases[] = {
        {"a new player gets General", "Creation\t0\nExodus\t0\nKings\t0\nProphets\t0\n", {}, 1, {"Creation", "Exodus"}},
        {"every General finished", "Creation\t0\nExodus\t0\nKings\t0\nProphets\t0\n", {"Creation", "Exodus"}, 1,
         {"Kings", "Prophets"}},
        {"every General locked", "Creation\t5\nExodus\t5\nKings\t0\nProphets\t0\n", {}, 1, {"Kings", "Prophets"}},
        {"General finished and locked", "Creation\t5\nExodus\t0\nKings\t0\nProphets\t0\n", {"Exodus"}, 1,
         {"Kings", "Prophets"}},
        {"no unlock row is level 0", "Kings\t0\n", {}, 1, {"Creation", "Exodus"}},
        {"a HalvestaQs one above the level stays out", "Creation\t0\nExodus\t0\nKings\t9\nProphets\t0\n",
         {"Creation", "Exodus"}, 1, {"Prophets"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the finished marks saved by the previous case before the new parser is made.
        engine::PlayerPrefs::DeleteAll();
        WriteBank("General", "Creation", {3});
        WriteBank("General", "Exodus", {3});
        WriteBank("HalvestaQs", "Kings", {3});
        WriteBank("HalvestaQs", "Prophets", {3});
        WriteUnlocks("en-us", c.unlocks);
        SetLevel(c.level);
        HVSDataParser& parser = MakeParser();
        for (const std::string& name : c.finished) parser.playerPersistance->GetSubCatProgress(name).isFinished = true;
        std::set<std::string> seen;
        // The seeds are fixed, so a failure repeats, and forty of them give both allowed names
        // room to appear.
        for (int seed = 0; seed < 40; ++seed) {
            engine::Random rng(seed);
            // The parser is handed the address of a local that dies with this pass. The next pass
            // replaces it before rolling, and it is cleared after the loop.
            parser.offerRandom = &rng;
            // Set on each pass so availability is worked out again and not taken from the last
            // pass.
            parser.ForceUpdateSubCategories = true;
            ZBLDataParser::CategoryMap available = *parser.getAvailableSubCategories();
            const std::vector<std::string> roll = parser.RollSelectedCateogries(available);
            // Has to stop the test on an empty roll, because roll[0] is read next.
            ASSERT_EQ(roll.size(), 1u);
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), roll[0]), c.allowed.end()) << roll[0];
            seen.insert(roll[0]);
        }
        parser.offerRandom = nullptr;
        EXPECT_EQ(seen, std::set<std::string>(c.allowed.begin(), c.allowed.end())) << "each allowed one comes up";
        // Removes this case's parser so the next one starts with its own singleton and save.
        engine::Object::DestroyImmediate(&parser.gameObject());
    }
}

TEST_F(HVSDataTest, AvailabilityLeavesOutQotdAndLogsAMissingPrimary) {
    WriteBank("General", "Creation", {3});
    WriteBank("QOTD", "QOTD_AllQuestions", {3});
    HVSDataParser& parser = MakeParser();
    const ZBLDataParser::CategoryMap available = *parser.getAvailableSubCategories();
    // Only General is left: QOTD has a bank but is not offered, and HalvestaQs has no folder at
    // all.
    ASSERT_EQ(available.size(), 1u);
    EXPECT_EQ(available[0].first, "General");
    // Checked before the second refresh below, which could log the same message again.
    EXPECT_EQ(LogCount(LogLevel::Error, "Could Not Find primaryCat: HalvestaQs"), 1);
    // Nothing to roll from HalvestaQs once General is used up.
    parser.playerPersistance->GetSubCatProgress("Creation").isFinished = true;
    // The finished mark was changed directly on the save, so the availability must be asked to
    // refresh before it is read again.
    parser.ForceUpdateSubCategories = true;
    ZBLDataParser::CategoryMap after = *parser.getAvailableSubCategories();
    EXPECT_TRUE(Names(after, "General").empty());
    EXPECT_TRUE(parser.IsFtuxFinished(after));
    // With both primaries exhausted the roll is empty, not a repeat of a finished sub-category.
    EXPECT_TRUE(parser.RollSelectedCateogries(after).empty());
}

// Covers a region swapped for the supported one (pt-PT to pt-br, es-MX to es-419), a region kept
// (en-GB), and a fallback to en-us. A device locale with no region gets us, so "de" is tried as
// de-us, which is unsupported and logged under that name.
TEST_F(HVSDataTest, LocaleOfTheQuestionFiles) {
    struct Case {
        const char* language;
        const char* device;
        const char* locale;
        const char* logged;  // the candidate named in the error, or null
    } cases[] = {
        {"pt", "pt-PT", "pt-br", nullptr}, {"es", "es-MX", "es-419", nullptr}, {"en", "en-GB", "en-gb", nullptr},
        {"fr", "fr-FR", "en-us", "fr-fr"}, {"en", "en", "en-us", nullptr},     {"pt", "pt-BR", "pt-br", nullptr},
        {"de", "de", "en-us", "de-us"},
    };
    HVSDataParser& parser = MakeParser();
    Localization& loc = engine::GameObject::Create("Localization")->AddComponent<Localization>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.device);
        // The language must be in the list before it is selected; the text itself plays no part
        // here.
        loc.languages = {{c.language, "k = v"}};
        loc.SetCurrentLanguage(c.language);
        DeviceProperties::SetLocaleFromDevice(c.device);
        // Starts with a space because the rejected candidate comes right before it in the message.
        const std::string line = " Not A Supported Language/Locale! Using en-us";
        // The log keeps growing over the rows, so only the difference tells whether this row
        // logged. The check with the candidate's name can use the full count, as each candidate
        // occurs in one row.
        const int before = LogCount(LogLevel::Error, line);
        EXPECT_EQ(parser.GetFormattedLangaugeAndLocale(), c.locale);
        EXPECT_EQ(ZBLDataParser::desiredLocale, c.locale);
        EXPECT_EQ(LogCount(LogLevel::Error, line) - before, c.logged ? 1 : 0);
        if (c.logged) EXPECT_EQ(LogCount(LogLevel::Error, std::string(c.logged) + line), 1);
    }
    // The language is still "de" from the last row and the device says French, so es-419 can only
    // come from the override.
    parser.QAHACK_currentHackedLocale = "es-419";
    DeviceProperties::SetLocaleFromDevice("fr-FR");
    EXPECT_EQ(parser.GetFormattedLangaugeAndLocale(), "es-419") << "the test-device override wins";
}

TEST_F(HVSDataTest, TakingAQuestionStepsUpOnlyWhileAHarderListExists) {
    // Two questions at difficulty 0 and one at 1, with nothing above.
    WriteBank("General", "Creation", {2, 1});
    HVSDataParser& parser = MakeParser();
    auto data = parser.LoadSubCategoryData("Creation", "");
    ASSERT_NE(data, nullptr);
    ZBLPlayerPersistenceManager& save = *parser.playerPersistance;
    // Each call asks for difficulty 0. The second question empties that list and reports it used
    // up, the third therefore comes from difficulty 1 and empties that too, and the fourth finds
    // no harder list and returns none.
    struct Step {
        const char* id;  // null: none
        bool usedUp;
    } steps[] = {{"Creation-0-1", false}, {"Creation-0-2", true}, {"Creation-1-1", true}, {nullptr, false}};
    int seen = save.totalSeenQuestions;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.id ? step.id : "none");
        bool usedUp = false;
        const auto q = save.GetQuestion(*data, "Creation", 0, usedUp);
        ASSERT_EQ(q.has_value(), step.id != nullptr);
        // Leaves before q is dereferenced; the step without a question must not raise the seen
        // count either.
        if (!q) break;
        EXPECT_EQ(q->questionID, step.id);
        EXPECT_EQ(usedUp, step.usedUp);
        EXPECT_EQ(save.totalSeenQuestions, ++seen);
    }
    // Seen counts are kept per difficulty, and the third question is booked under 1, where it came
    // from, not under the 0 that was asked for.
    EXPECT_EQ(save.GetSubCatProgress("Creation").seenQuestions[0], 2);
    EXPECT_EQ(save.GetSubCatProgress("Creation").seenQuestions[1], 1);
}

TEST_F(HVSDataTest, BelowTheVeryEasyLimitDifficultyOneFollowsOnceZeroIsUsedUp) {
    WriteBank("General", "Creation", {2, 3});
    SetLevel(5);
    MakeParser();
    auto quiz = Quiz("Creation");
    // This order asks for 2 first, which the bank lacks. Were it applied at level 5, the first
    // question would be lowered to difficulty 1; getting 0 shows that it is ignored.
    quiz->myArrayIndex = {2, 3, 1, 2};
    std::vector<int> difficulties;
    for (int i = 0; i < 4; ++i) {
        quiz->GetNextQuestion(false);
        ASSERT_NE(quiz->currentQuestionData, nullptr);
        difficulties.push_back(quiz->currentQuestionData->difficulty);
    }
    EXPECT_EQ(difficulties, (std::vector<int>{0, 0, 1, 1}));
}

TEST_F(HVSDataTest, TheDifficultyOrderAppliesFromTheVeryEasyLimit) {
    struct Case {
        // The limit falls between 14 and 15: at 14 the order is ignored and all three questions
        // have difficulty 0, at 15 they follow the order 2, 3, 1.
        int level;
        std::vector<int> difficulties;
    } cases[] = {{14, {0, 0, 0}}, {15, {2, 3, 1}}, {40, {2, 3, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        engine::PlayerPrefs::DeleteAll();
        // Five per difficulty, so three questions cannot empty a list and change the difficulty
        // for that reason.
        WriteBank("General", "Creation", {5, 5, 5, 5});
        SetLevel(c.level);
        HVSDataParser& parser = MakeParser();
        auto quiz = Quiz("Creation");
        quiz->myArrayIndex = {2, 3, 1};
        std::vector<int> got;
        for (int i = 0; i < 3; ++i) {
            quiz->GetNextQuestion(false);
            ASSERT_NE(quiz->currentQuestionData, nullptr);
            got.push_back(quiz->currentQuestionData->difficulty);
        }
        EXPECT_EQ(got, c.difficulties);
        // The first question leaves the index at 0, so three questions end at 2.
        EXPECT_EQ(quiz->quizProgressIndex, 2);
        engine::Object::DestroyImmediate(&parser.gameObject());
    }
}

TEST_F(HVSDataTest, AMissingDifficultyIsTakenLowerAndARunDryBankChangesSubCategory) {
    // Lists at 0, 1 and 3; the wanted 2 has none.
    WriteBank("General", "Sparse", {3, 2, 0, 3});
    WriteBank("HalvestaQs", "Kings", {4, 4, 4, 4});
    // Level 15 is where the difficulty order starts to apply, so the wanted 2 is really asked for.
    SetLevel(15);
    HVSDataParser& parser = MakeParser();
    MakeController();
    parser.playerPersistance->GetSubCatProgress("Kings");
    auto quiz = Quiz("Sparse");
    quiz->myArrayIndex = {2, 2, 2, 2};
    quiz->GetNextQuestion(false);
    ASSERT_NE(quiz->currentQuestionData, nullptr);
    // The wanted 2 has no list and drops to 1, which holds just two questions.
    EXPECT_EQ(quiz->currentQuestionData->difficulty, 1);
    quiz->GetNextQuestion(false);
    ASSERT_NE(quiz->currentQuestionData, nullptr);
    EXPECT_EQ(quiz->currentQuestionData->difficulty, 1);
    // The second question was the last at difficulty 1.
    EXPECT_TRUE(quiz->justCompletedDifficulty);
    // Difficulty 1 is used up and no list exists at 2: a new sub-category.
    quiz->GetNextQuestion(false);
    // Sparse was the only General sub-category, so once it is finished Kings is the only one left
    // to move to.
    EXPECT_EQ(quiz->quizCategory, "Kings");
    ASSERT_NE(quiz->currentQuestionData, nullptr);
    EXPECT_EQ(quiz->currentQuestionData->category, "Kings");
    EXPECT_EQ(quiz->currentQuestionData->difficulty, 1) << "the wanted difficulty as lowered for the old bank";
    // Leaving the bank marks it finished and clears its seen counts, although the questions at 0
    // and 3 were not asked.
    EXPECT_TRUE(parser.playerPersistance->GetSubCatProgress("Sparse").isFinished);
    EXPECT_TRUE(parser.playerPersistance->GetSubCatProgress("Sparse").seenQuestions.empty());
}

TEST_F(HVSDataTest, AnExtraLifeQuestionKeepsTheProgressIndex) {
    // Six questions for six steps, so the bank lasts even if each step takes one.
    WriteBank("General", "Creation", {6});
    MakeParser();
    auto quiz = Quiz("Creation");
    // The index moves only on a normal question after the first: the opening one stays at 0,
    // extra-life ones repeat the current index, and two in a row still leave it at 1.
    struct Step {
        bool extraLife;
        int index;
    } steps[] = {{false, 0}, {true, 0}, {false, 1}, {true, 1}, {true, 1}, {false, 2}};
    for (const Step& step : steps) {
        quiz->GetNextQuestion(step.extraLife);
        EXPECT_EQ(quiz->quizProgressIndex, step.index);
        EXPECT_NE(quiz->currentQuestionData, nullptr);
    }
}

// The chosen id is found by its text, whatever its case, and its place is counted from 0 within
// its difficulty: halvestaqs-1-2 is the second question at difficulty 1, so index 1. Creation-0-2
// does exist in a bank, yet the hook does not find it and the quiz goes on as normal.
TEST_F(HVSDataTest, TheDebugHookPlaysTheChosenQuestionAndLogsItsPlace) {
    WriteBank("General", "FTUXQs", {3});
    WriteBank("General", "Creation", {3});
    WriteBank("HalvestaQs", "HalvestaQs", {2, 3});
    WriteBank("QOTD", "QOTD_AllQuestions", {3});
    HVSDataParser& parser = MakeParser();
    ZBLPlayerPersistenceManager& save = *parser.playerPersistance;
    struct Case {
        const char* wanted;
        const char* category;  // null: the hook fails
        int difficulty;
        int index;
    } cases[] = {{"halvestaqs-1-2", "HalvestaQs", 1, 1},
                 {"QOTD_ALLQUESTIONS-0-3", "QOTD_AllQuestions", 0, 2},
                 {"FTUXQs-0-1", "FTUXQs", 0, 0},
                 {"Creation-0-2", nullptr, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wanted);
        // A fresh quiz for each case, because a successful hook swaps both the category and the
        // loaded data.
        auto quiz = Quiz("Creation");
        // Switched on again each time, since a successful hook turns itself off.
        save.UseQuestionIndexHack = true;
        save.QuestionIDHack = c.wanted;
        quiz->GetNextQuestion(false);
        ASSERT_NE(quiz->currentQuestionData, nullptr);
        if (!c.category) {
            // Counts over the whole log, so this also shows that none of the earlier cases failed.
            EXPECT_EQ(LogCount(LogLevel::Error,
                               "HVSPlayerPersistenceManager>GetQuestion(): Use Question Index Hack Failed. Returning to "
                               "normal Progress."),
                      1);
            EXPECT_EQ(quiz->quizCategory, "Creation");
            // The first question is still unused: the earlier cases loaded Creation but took their
            // questions from other banks.
            EXPECT_EQ(quiz->currentQuestionData->questionID, "Creation-0-1") << "the normal progress";
            continue;
        }
        EXPECT_EQ(quiz->quizCategory, c.category);
        // The data has to change along with the name, or later questions would still come from
        // Creation.
        EXPECT_EQ(quiz->myData->subCategory, c.category);
        std::string id = quiz->currentQuestionData->questionID, wanted = c.wanted;
        // Lowers copies of both ids for the comparison. The cast to unsigned char is needed
        // because tolower is undefined for negative char values.
        for (std::string* s : {&id, &wanted})
            for (char& ch : *s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_EQ(id, wanted) << "the id matches ignoring case";
        EXPECT_FALSE(save.UseQuestionIndexHack);
        // The seen count is set to the question's own index, so QOTD_ALLQUESTIONS-0-3 leaves 2 and
        // not 3.
        EXPECT_EQ(save.GetSubCatProgress(c.category).seenQuestions[c.difficulty], c.index);
        // The message repeats the id as the test typed it, not as the bank spells it.
        EXPECT_EQ(LogCount(LogLevel::Error, std::string("HVSPlayerPersistenceManager>GetQuestion(): ") + c.wanted +
                                                " is at index " + std::to_string(c.index) + " in category " + c.category),
                  1);
    }
}

}  // namespace
}  // namespace edition_test
