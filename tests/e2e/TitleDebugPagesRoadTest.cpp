// A tester's phone on the main title: the debug tab opens the title's own
// page; its switch marks the right answer, its category page forces the
// first offered slot, and the quiz that follows offers that category and
// shows its right answer green. Back in the panel, the category page reads
// the save's progress and nearly uses it up, and the root page's complete
// level has no hook in this title. Headless against the stand-in back-end;
// shots under screenshots/title-pages/.
#include <filesystem>
#include <string>

#include "core/persistence/CPlayerPrefs.h"
#include "core/util/ButtonPlayGame.h"
#include "core/net/SettingsHandlerDebugger.h"
#include "devtools/pages/SROptions_ZBL.h"
#include "devtools/pages/SROptions_ZBLCategoryHack.h"
#include "devtools/panel/DebugPages.h"
#include "engine/base/Log.h"
#include "engine/input/TestInput.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Image.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "platform/debugconsole/DebugConsole.h"
#include "trivia/progression/ZBLPlayerPersistenceManager.h"
#include "trivia/quiz/ZBLCategorySelection.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLGameplayUI.h"
#include "trivia/quiz/ZBLQuestionButton.h"
#include "trivia/progression/ZBLQuestionComplete.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "trivia/quiz/ZBLSubCategoryData.h"
#include "tests/e2e/DebugPanelSteps.h"
#include "HbTestPaths.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using platform::debugconsole::DebugService;

// Rows are addressed by the name of the option's member, not by the label on screen, so a reworded
// label does not break the steps.
class TitleDebugPages : public DebugPanelDeviceTest {
protected:
    void SetUp() override {
        road = "title-pages";
        // Set before the base SetUp() so that it finds both values. A fixed start keeps the time
        // of day the same on each run.
        wallClockStart = engine::DateTime(2026, 6, 3, 13, 20, 0, engine::DateTimeKind::Local);
        DebugPanelDeviceTest::SetUp();
    }
    fs::path ShotFolder() const override { return fs::path(HB_BINARY_DIR) / "screenshots" / "title-pages"; }

    ::testing::AssertionResult TapRow(const std::string& member) {
        // Looks the row up on the page now shown, scrolls to it and taps it. A missing row, one
        // out of reach and a refused tap each give their own failure.
        engine::GameObject* row = PanelRow(member);
        if (!row) return ::testing::AssertionFailure() << "no row " << member << "; labels: " << VisibleLabels();
        if (!ScrollIntoView(*row)) return ::testing::AssertionFailure() << "row " << member << " out of reach";
        auto tapped = TapCentreOf(*row);
        // Runs before the result is returned, so the caller can check the effect of the tap, such
        // as a changed page, on its next line.
        RunWithIo(0.3);
        return tapped;
    }
    // Types into a number or text row's field and presses return.
    ::testing::AssertionResult Enter(const std::string& member, const std::string& typed) {
        engine::GameObject* row = PanelRow(member);
        // The field is a child of the row and is found by its full path. That path is built from
        // the member's name, so it changes with the panel's layout.
        engine::GameObject* field = row ? engine::GameObject::Find(
                                              "DebugConsoleRoot/DebugPanel/Scroll/Content/Row_" + member + "/Field")
                                        : nullptr;
        if (!field) return ::testing::AssertionFailure() << "no field on row " << member;
        if (!ScrollIntoView(*field)) return ::testing::AssertionFailure() << "field " << member << " out of reach";
        // The tap puts the field in focus for the typing that follows. If it fails, its own
        // message is passed on.
        if (auto tapped = TapCentreOf(*field); !tapped) return tapped;
        // Empties the field first, or the typed text could join the old value: a 2 typed after a 0
        // would read 02. Doing it without notice keeps the option from being told of an empty
        // value in between.
        field->GetComponent<engine::InputField>()->SetTextWithoutNotify("");
        // The added line break is the return key that submits the value.
        if (!engine::testing::TypeText(typed + "\n")) return ::testing::AssertionFailure() << "typing refused";
        RunWithIo(0.3);
        return ::testing::AssertionSuccess();
    }
    // Null while the tab does not exist, so the wait for it tests the pointer before asking
    // whether it can be tapped.
    static engine::GameObject* Tab() { return engine::GameObject::FindWithTag(DebugService::kTriggerTag); }
    static DebugService& Console() { return *DebugService::Instance(); }
    // Null unless exactly one page is shown. A comparison with a page therefore also proves that
    // no other page is open beside it.
    static platform::debugconsole::OptionContainer* ShownPage() {
        return Console().OptionContainers().size() == 1 ? Console().OptionContainers()[0] : nullptr;
    }

    // Pure-green pixels of the shot inside the object's screen rectangle.
    int GreenPixels(const std::string& step, const engine::GameObject& object) const {
        auto image = engine::render::LoadImageFile((ShotFolder() / (step + ".png")).string());
        auto* rect = dynamic_cast<const engine::RectTransform*>(&object.transform());
        if (!image || !rect || !rect->GetCanvas()) return -1;
        const engine::Canvas* root = rect->GetCanvas()->rootCanvas();
        const engine::Rect box = engine::RectTransformUtility::ScreenRect(*rect, root ? root->eventCamera() : nullptr);
        // Screen points grow upwards and picture rows grow downwards, so the box's upper edge
        // gives the smaller row. In a picture 1000 rows high, at scale one, a box from 200 to 300
        // covers rows 700 to 800.
        const engine::Vector2 top = engine::Screen::ToFramePixel({box.x, box.y + box.height});
        const engine::Vector2 bottom = engine::Screen::ToFramePixel({box.x + box.width, box.y});
        int count = 0;
        // Both ranges are cut to the picture, so a label partly off screen reads no pixel outside
        // it. A box from -20 to 50 across is scanned from 0 to 49, and one wholly outside counts
        // 0.
        for (int y = std::max(0, static_cast<int>(top.y)); y < std::min(image->height, static_cast<int>(bottom.y)); ++y)
            for (int x = std::max(0, static_cast<int>(top.x)); x < std::min(image->width, static_cast<int>(bottom.x));
                 ++x) {
                const uint8_t* p = image->at(x, y);
                // Green must be strong while red and blue stay weak. Pure green (0, 255, 0)
                // counts; white fails on red and blue, and so does a soft edge of green on white
                // such as (128, 255, 128).
                if (p[1] > 180 && p[0] < 90 && p[2] < 90) ++count;
            }
        return count;
    }
    // Builds the text the category page should show. With category Rivers, difficulty 2, 3 seen
    // and 40 questions it gives "Rivers:2 3/40 Completed". The quiz must have a current question
    // and its data, and at() throws for a difficulty the data lacks.
    static std::string ProgressText(const ZBLQuizProgress& quiz, int seen) {
        const int difficulty = quiz.currentQuestionData->difficulty;
        const int n = static_cast<int>(quiz.myData->questionData.at(difficulty).size());
        return quiz.quizCategory + ":" + std::to_string(difficulty) + " " + std::to_string(seen) + "/" +
               std::to_string(n) + " Completed";
    }
};

TEST_F(TitleDebugPages, ForcesACategoryAndMarksTheAnswerByTaps) {
    // A failed ASSERT inside a helper only leaves that helper; this wrapper makes it end the test
    // too.
    ASSERT_NO_FATAL_FAILURE(Prepare(PreparedPlayer{}));
    // The ask-an-expert help (its flag has the empty key) was seen on an earlier
    // level 5, so the question comes up without its mask.
    engine::PlayerPrefs::SetInt("", 1);
    // Written out before Boot(), so that the app finds the flag from its start.
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(CloseNewMissionPopup());
    ASSERT_NE(DebugService::Instance(), nullptr) << "no console on a listed device";
    ASSERT_TRUE(RunUntil([&] { return Tab() && Tappable(*Tab()); }, 5.0));

    // ---- the title's page ----
    ASSERT_TRUE(TapCentreOf(*Tab()));
    RunWithIo(0.3);
    ASSERT_TRUE(Console().IsDebugPanelVisible());
    ASSERT_EQ(ShownPage(), &SROptions_ZBL::Instance()) << VisibleLabels();
    ASSERT_TRUE(Shot("01-title-page"));
    // The row is a switch, so it has to be off beforehand for the next check to prove that the tap
    // turned it on.
    ASSERT_FALSE(CPlayerPrefs::GetBool("hackAnswer"));
    ASSERT_TRUE(TapRow("HighlightCorrectAnswer"));
    EXPECT_TRUE(CPlayerPrefs::GetBool("hackAnswer"));
    ASSERT_TRUE(Shot("02-highlight-on"));
    // These rows are only scrolled to, not tapped. They serve as stops for pictures of a page too
    // long for one shot, and its options stay as set above.
    for (const char* member : {"AutoAnswer", "Add10ExpertCards", "DynamicLogBanner"}) {
        engine::GameObject* row = PanelRow(member);
        ASSERT_TRUE(row && ScrollIntoView(*row)) << member;
        ASSERT_TRUE(Shot(std::string("02-title-page-to-") + member));
    }
    EXPECT_TRUE(Labelled("Answer %: ")) << VisibleLabels();

    // ---- the category page: no quiz in the lobby; 2 forces the second General name ----
    ASSERT_TRUE(TapRow("CategoryHack"));
    SROptions_ZBLCategoryHack& categories = SROptions_ZBLCategoryHack::Instance();
    ASSERT_EQ(ShownPage(), &categories);
    EXPECT_TRUE(Labelled("Current Category:Difficulty: no current quiz")) << VisibleLabels();
    ASSERT_TRUE(Shot("03-category-page"));
    const std::vector<std::string>* general = ZBLSubCategoryDictionary::Find(categories.availableSubCategories, "General");
    ASSERT_TRUE(general && general->size() >= 2) << "the main title lists General sub-categories";
    // The typed number counts from 1 and the list from 0, so entering 2 forces the name at index
    // 1. That is why at least two names are needed above.
    const std::string forced = (*general)[1];
    ASSERT_TRUE(Enter("General", "2"));
    EXPECT_EQ(categories.generalCategorySelected, 2);
    ASSERT_NE(ZBLDataParser::Instance(), nullptr);
    // One place for each offered slot, with General first; the two empty strings show that the
    // other slots were left alone.
    EXPECT_EQ(ZBLDataParser::Instance()->HackCategories(), (std::vector<std::string>{forced, "", ""}));
    ASSERT_TRUE(Shot("04-general-forced"));
    ASSERT_TRUE(TapRow("Back"));
    EXPECT_EQ(ShownPage(), &SROptions_ZBL::Instance());
    engine::GameObject* close = engine::GameObject::Find("DebugConsoleRoot/DebugPanel/Header/CloseButton");
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(TapCentreOf(*close));
    RunWithIo(0.3);
    ASSERT_FALSE(Console().IsDebugPanelVisible());

    // ---- play: the forced name is offered first; its quiz starts ----
    ButtonPlayGame* play = nullptr;
    // Assigning inside the condition keeps the very button the wait found, with no second search
    // after it. The waits below for the selection and the right answer do the same.
    ASSERT_TRUE(RunUntil([&] { return (play = PlayButtonOnScreen()) != nullptr; }, 10.0)) << VisibleLabels();
    ASSERT_TRUE(TapCentreOf(play->gameObject()));
    ZBLCategorySelection* selection = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (selection = Open<ZBLCategorySelection>()) != nullptr; }, 15.0))
        << VisibleLabels();
    ASSERT_FALSE(selection->currentCategories.empty());
    EXPECT_EQ(selection->currentCategories.front().categoryName, forced);
    // The check above reads the selection's data; this one waits until the name also stands on a
    // button that can be tapped.
    ASSERT_TRUE(RunUntil([&] { return ButtonLabelled(forced) != nullptr; }, 10.0)) << VisibleLabels();
    ASSERT_TRUE(Shot("05-selection"));
    ASSERT_TRUE(TapLabelled(forced));
    ASSERT_TRUE(RunUntil([&] { return Open<ZBLQuestionComplete>() && ButtonLabelled("START QUIZ"); }, 10.0))
        << VisibleLabels();
    ASSERT_NE(Quiz(), nullptr);
    EXPECT_EQ(Quiz()->quizCategory, forced);
    ASSERT_TRUE(TapLabelled("START QUIZ"));

    // ---- question 1: the right answer is painted green, the others are not ----
    ZBLQuestionButton* right = nullptr;
    // Finding the button is not enough: a start time still at MinValue means the quiz has not
    // started its clock, and a picture taken then could be too early.
    ASSERT_TRUE(RunUntil(
        [&] {
            right = RightAnswerButton();
            return right && Quiz()->currentGameplayState->quizStartTime != engine::DateTime::MinValue;
        },
        15.0))
        << VisibleLabels();
    // The settings read-out of test devices lies over the lower answers; the
    // shot is of the answers.
    if (auto* readout = engine::Object::FindObjectOfType<SettingsHandlerDebugger>())
        if (readout->canvas) readout->canvas->SetEnabled(false);
    // The picture has to be saved before GreenPixels() is called, because the counts are taken
    // from the file and not from the live screen.
    ASSERT_TRUE(Shot("06-question-one-marked"));
    const int rightGreen = GreenPixels("06-question-one-marked", right->gameObject());
    EXPECT_GT(rightGreen, 100) << "the right answer's label is green";
    for (auto& b : ZBLGameplayUI::Instance()->questionButtons) {
        if (!b || b.get() == right || !b->gameObject().activeInHierarchy()) continue;
        // The limit is relative, so a little green elsewhere on a button does no harm: with 1500
        // green pixels on the right answer, each other one must stay below 150.
        EXPECT_LT(GreenPixels("06-question-one-marked", b->gameObject()), rightGreen / 10) << b->myAnswer;
    }

    // ---- the panel again: the save's progress at this difficulty, then nearly used up ----
    ASSERT_TRUE(TapCentreOf(*Tab()));
    RunWithIo(0.3);
    ASSERT_TRUE(Console().IsDebugPanelVisible());
    ASSERT_TRUE(TapRow("CategoryHack"));
    ASSERT_EQ(ShownPage(), &categories);
    ZBLQuizProgress* quiz = Quiz();
    // ProgressText() and the lines below follow both pointers unchecked, so the road ends here if
    // either is missing.
    ASSERT_TRUE(quiz && quiz->currentQuestionData && quiz->myData);
    ZBLPlayerPersistenceManager* save = ZBLDataParser::CurrentSave();
    ASSERT_NE(save, nullptr);
    const int difficulty = quiz->currentQuestionData->difficulty;
    const int seen = save->GetSubCatProgress(quiz->quizCategory).SeenQuestionsPerDifficulty(difficulty);
    // No answer has been tapped yet, so a count of 1 or more shows that a question counts as seen
    // once it is put on screen.
    EXPECT_GE(seen, 1) << "the question on screen was counted";
    EXPECT_TRUE(Labelled("Current Category:Difficulty: " + ProgressText(*quiz, seen))) << VisibleLabels();
    ASSERT_TRUE(Shot("07-category-progress"));
    const int n = static_cast<int>(quiz->myData->questionData.at(difficulty).size());
    ASSERT_TRUE(TapRow("NearlyExhaustCategoryDifficulty"));
    // Two questions stay unseen: with 40 at this difficulty the save must now say 38. The progress
    // is asked for again, so the check reads what the row wrote.
    EXPECT_EQ(save->GetSubCatProgress(quiz->quizCategory).SeenQuestionsPerDifficulty(difficulty), n - 2);
    // The page was not reopened, so its label has to follow the new count by itself.
    EXPECT_TRUE(Labelled("Current Category:Difficulty: " + ProgressText(*quiz, n - 2))) << VisibleLabels();
    ASSERT_TRUE(Shot("08-nearly-exhausted"));

    // ---- the root page's complete level: the main title keeps the base hook ----
    ASSERT_TRUE(TapLabelled("More"));
    RunWithIo(0.2);
    ASSERT_TRUE(TapLabelled("Main"));
    RunWithIo(0.3);
    ASSERT_EQ(ShownPage(), &MaxaroonSROptionsMain::Instance());
    // Emptied just before the tap, so the error found below can only have been logged after this
    // point.
    log().Clear();
    ASSERT_TRUE(TapRow("CompleteLevel"));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Complete Level Hack Not Implemented"));
    ASSERT_TRUE(Shot("09-root-page"));

    for (const std::string& step : shots) EXPECT_TRUE(ShotIsThere(step)) << step;
}

}  // namespace
}  // namespace e2e
