// The religious edition on its shipped content, headless through controller
// calls: a new player's quiz is rolled, themed by its chapter and played to
// its end with the answers tracked.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "core/persistence/CPlayerPrefs.h"
#include "tests/titles/editions/EditionFixture.h"
#include "tests/trivia/TriviaSceneFixture.h"
#include "ui/themes/HBHotSwapperManager.h"
#include "ui/themes/HVSHotSwapLookup.h"
#include "HbTestPaths.h"

namespace edition_test {
namespace {

// Drives the quiz controller directly on the shipped content, with the wall clock pinned in SetUp
// and moved through After, so that points follow from known seconds. SetUp stores the title's knob
// section in the preferences, has the shared economy read it and builds the style manager. Each
// test then makes its parser before its controller and calls Init. One test follows a single quiz
// from Init through three right answers to the level complete; the other walks Init over chapter
// indexes and compares the chosen style and answer sprites.
class ReligiousQuiz : public EditionTest {
protected:
    bool UseRealContent() const override { return true; }
    void SetUp() override {
        EditionTest::SetUp();
        engine::WallClock::SetFixed(engine::DateTime(2026, 5, 6, 9, 0, 0, engine::DateTimeKind::Utc));
        // The title's own knobs, as the back-end serves them.
        std::ifstream in(HB_SOURCE_DIR "/backend/knobs/Halvesta.json");
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Parsing runs with exceptions off: a file that cannot be read or parsed gives a value
        // that is no object, so the next check reports it instead of a throw.
        const engine::Json knobs = engine::Json::parse(text, nullptr, false);
        ASSERT_TRUE(knobs.is_object() && knobs.contains("zezi_daraplay"));
        // The section must be in the preferences before ReadFromKnobs, which takes it from there;
        // the cost of 40 and level 3 checked later depend on this order.
        engine::PlayerPrefs::SetString("zezi_daraplay", knobs["zezi_daraplay"].dump());
        Econ().ReadFromKnobs();
        styles = HBHotSwapperManager::BuildSceneContent();
        trivia_scene::AddSilentAudio({"ZBLQuestionCorrect", "ZBLQuestionIncorrect", "ZBLCategorySelected"});
        Step(1);
    }
    void After(double seconds) { engine::WallClock::Advance(engine::TimeSpan::FromSeconds(seconds)); }

    HBHotSwapperManager* styles = nullptr;
};

TEST_F(ReligiousQuiz, RollsAndPlaysOneSubCategory) {
    ASSERT_NE(styles, nullptr);
    EXPECT_TRUE(Econ().shouldTrackPlayerAnswers);
    EXPECT_EQ(Econ().HintPowerupEcon.cost, 40);
    EXPECT_EQ(Econ().HintPowerupEcon.ftuxLevel, 3);
    SetLevel(5);
    ASSERT_EQ(HVSMainController::currentChapterIndex(), 0);
    RecordingHVSTracker& tracker = MakeTracker();
    HVSDataParser& parser = MakeParser();
    HVSMainController& controller = MakeController();
    // The roll may land on either sub-category of the chapter, so the test accepts both and
    // compares everything later with the one actually played.
    const std::set<std::string> general = {"FTUXQs", "Bible Basics"};
    ASSERT_EQ(*ZBLSubCategoryDictionary::Find(*parser.getAvailableSubCategories(), "General"),
              (std::vector<std::string>{"Bible Basics", "FTUXQs"}));

    controller.Init(std::nullopt, false, false);

    ASSERT_NE(controller.currentGame, nullptr);
    ZBLQuizProgress& quiz = *controller.currentGame;
    const std::string played = CPlayerPrefs::GetString("lstCatPlayed", "");
    EXPECT_TRUE(general.count(played)) << played;
    EXPECT_EQ(quiz.quizCategory, played);
    // No selection window was requested: Init itself chose the sub-category.
    EXPECT_EQ(probe->Count("ZBLCategorySelection"), 0);
    EXPECT_EQ(probe->Count("ZBLQuestionComplete"), 1) << "the quiz's intro";
    EXPECT_EQ(styles->currentLookup, styles->GetDicLookup("chapter_01"));
    ASSERT_EQ(quiz.quizLength, 3);

    std::vector<std::string> asked;
    for (int i = 0; i < quiz.quizLength; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(quiz.currentQuestionData, nullptr);
        EXPECT_EQ(quiz.currentQuestionData->category, played);
        EXPECT_EQ(quiz.currentQuestionData->difficulty, 0) << "below level 15";
        // The id is copied now because concluding the question moves the quiz on to its next one.
        asked.push_back(quiz.currentQuestionData->questionID);
        // The question screen starts the clock; the answer button reports the tap.
        controller.StartQuiz();
        // Three seconds of a thirty second question leave 27, the points expected below. Only the
        // wall clock moves here; RunFor then lets the work that follows the tap finish.
        After(3);
        controller.OnAnswerClicked(quiz.currentQuestionData->answer);
        RunFor(1.8);
        EXPECT_EQ(quiz.previousQuestions.back().pointsGained, 27);
        // The between-question window's continue.
        controller.ConcludeQuestionComplete();
    }

    EXPECT_TRUE(quiz.quizCompleted);
    EXPECT_EQ(App::player->level(), 6);
    // The finished quiz clears the saved offer, so nothing of this roll is left for the next
    // start.
    EXPECT_TRUE(Save().getCurrentAvailableCategories().empty());
    EXPECT_EQ(probe->Count("ZBLLevelComplete"), 1);
    EXPECT_EQ(probe->Count("ZBLCategorySelection"), 0);
    ASSERT_EQ(tracker.records.size(), 3u);
    for (size_t i = 0; i < asked.size(); ++i) {
        EXPECT_EQ(tracker.records[i]["id"], asked[i]);
        // Every tap above gave the right answer, so the reported answer and the correct one must
        // agree in each record.
        EXPECT_EQ(tracker.records[i]["user_answer"], tracker.records[i]["answer"]);
    }
    EXPECT_EQ(std::set<std::string>(asked.begin(), asked.end()).size(), 3u) << "three different questions";
}

TEST_F(ReligiousQuiz, EachChapterSetsItsOwnStyleAndAnswerArt) {
    ASSERT_NE(styles, nullptr);
    MakeParser();
    HVSMainController& controller = MakeController();
    // Sprites are compared by address, so two chapters sharing one picture would shrink the set.
    std::set<const void*> answerArt;
    // The ten styles repeat by index: 10 wraps round to the first chapter's style and 19 to the
    // tenth's.
    struct Case {
        int index;
        const char* style;
    } cases[] = {{0, "chapter_01"}, {1, "chapter_02"}, {2, "chapter_03"}, {3, "chapter_04"},  {4, "chapter_05"},
                 {5, "chapter_06"}, {6, "chapter_07"}, {7, "chapter_08"}, {8, "chapter_09"},  {9, "chapter_10"},
                 {10, "chapter_01"}, {19, "chapter_10"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // The index has to be set before Init, which picks the style from it.
        HVSMainController::setCurrentChapterIndex(c.index);
        controller.Init(std::nullopt, false, false);
        auto style = std::dynamic_pointer_cast<HVSHotSwapLookup>(styles->GetDicLookup(c.style));
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(styles->currentLookup, style);
        const auto regular = styles->GetSpriteForCurrentStyleByType(HotSwapSpriteType::answerBGSpriteRegular);
        const auto pressed = styles->GetSpriteForCurrentStyleByType(HotSwapSpriteType::answerBGSpritePress);
        ASSERT_NE(regular, nullptr);
        ASSERT_NE(pressed, nullptr);
        EXPECT_EQ(regular, styles->GetDicSprite(std::string(c.style) + "_answer"));
        EXPECT_EQ(pressed, styles->GetDicSprite(std::string(c.style) + "_answer_pressed"));
        EXPECT_NE(regular, pressed);
        answerArt.insert(regular.get());
    }
    // Twelve rows were inserted, but indexes 10 and 19 reuse art already in the set, which leaves
    // ten.
    EXPECT_EQ(answerArt.size(), 10u) << "ten chapters, ten answer backgrounds";
}

}  // namespace
}  // namespace edition_test
