// Ask-an-expert in a whole quiz, played as a player plays it: a returning
// player at level 5 (the powerup's first-use level, where advice is free) with
// 20 gems holds the three default experts and an offer of "Animals", "Pop
// Culture" and "Football". On the first "Animals" question the expert button
// comes with its first-use help; the tap asks Wren Halloway at once, who names
// the right answer, the only one left to tap. On the second question Wren is
// cooling down: the chooser offers her speed-up for 15 gems, and she answers
// again. The third question brings no help back. Headless, against the
// stand-in back-end; the steps are photographed under e2e-shots/ask-expert/.
#include <httplib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/util/ButtonPlayGame.h"
#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "tests/e2e/MainRoadFixture.h"
#include "trivia/progression/ZBLAskExpertButton.h"
#include "trivia/progression/ZBLAskExpertDisplay.h"
#include "trivia/progression/ZBLAskExpertPopup.h"
#include "trivia/progression/ZBLExpertAdvicePopup.h"
#include "trivia/progression/ZBLExpertsController.h"
#include "trivia/progression/ZBLLevelCompleteV2.h"
#include "trivia/progression/ZBLPlayerPersistenceManager.h"
#include "trivia/progression/ZBLQuestionComplete.h"
#include "trivia/quiz/ZBLCategorySelection.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLGameplayUI.h"
#include "trivia/quiz/ZBLQuestionButton.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "ui/widgets/DynamicToolTip.h"
#include "ui/widgets/ftux/GameMaskOverlay.h"

namespace e2e {
namespace {

using engine::Json;

constexpr int kLevel = 5;
constexpr int kGems = 20;
constexpr int kSpeedUp = 15;
const char* const kNever = "01/01/0001 00:00:00";

// Builds one expert's record, which the test writes both to the device and to the back-end. The
// last-help time "lh" starts at kNever, so a different time there at the end of the test proves
// that advice was given. The two "pf" entries differ only in their "sc" name, the category the
// expert knows.
Json Record(const char* name, const char* first, const char* second) {
    return Json{{"n", name},
                {"ul", true},
                {"co", 0},
                {"lh", kNever},
                {"pf", Json::array({{{"c", "1"}, {"sc", first}, {"mp", "3"}}, {{"c", "1"}, {"sc", second}, {"mp", "3"}}})}};
}

class AskExpertRoad : public DeviceTest {
protected:
    void SetUp() override {
        // The name has to be in place before the base set-up runs, so that everything done there
        // already sees this road's name.
        road = "ask-expert";
        DeviceTest::SetUp();
    }

    static ZBLGameplayUI* Screen() { return ZBLGameplayUI::Instance(); }
    // Hands out a pointer it does not own, or null while no parser exists. The test calls it
    // afresh after Restart() and does not keep the pointer, since a relaunch may replace the
    // parser and its save.
    static ZBLPlayerPersistenceManager* TriviaSave() {
        ZBLDataParser* parser = ZBLDataParser::Instance();
        return parser ? parser->playerPersistance.get() : nullptr;
    }
    static ZBLAskExpertButton* Expert() {
        // The cast gives null both when the slot is empty and when it holds another kind of
        // powerup button, so callers need only one null check.
        return Screen() ? dynamic_cast<ZBLAskExpertButton*>(Screen()->expertButton.get()) : nullptr;
    }
    // Without a player the result is -1, which no expected balance equals, so a lost player fails
    // the comparison and does not crash it.
    static int Gems() { return App::Player() ? App::Player()->gems : -1; }
    // Faded in and taking taps.
    static bool Usable(ZBLPowerupButton* b) {
        auto* group = b ? b->GetComponent<engine::CanvasGroup>() : nullptr;
        // Alpha is compared with exactly 1, so a button that is still fading in does not count
        // yet. Being interactable and being tappable are separate conditions: an interactable
        // button under a mask would still miss the tap.
        return b && b->gameObject().activeInHierarchy() && b->IsInteractable() && group && group->alpha() == 1 &&
               Tappable(b->gameObject());
    }
    // Tells whether the countdown's handle is set; it does not look at the time left. A missing
    // screen or timer also reads as a stopped clock.
    static bool ClockRuns() { return Screen() && Screen()->timer && static_cast<bool>(Screen()->timer->timeRemainingTimer); }
    static bool Asked() {
        ZBLQuizProgress* quiz = Quiz();
        // The check on the selected answer rules out the question just answered, whose state may
        // still be current while the next one is being prepared.
        return quiz && quiz->currentGameplayState && !quiz->currentGameplayState->hasSelectedAnswer() &&
               RightAnswerButton() != nullptr;
    }
    // Reads whichever question is current and checks nothing for null, so it may be called only
    // while a quiz has a question. Once the quiz moves on, the same call gives the next question's
    // answer.
    static std::string RightAnswer() { return Quiz()->currentQuestionData->answer; }
    // The answers a tap would still be taken on.
    static std::vector<std::string> TappableAnswers() {
        std::vector<std::string> out;
        for (auto& b : Screen()->questionButtons) {
            engine::Button* widget = b ? b->button() : nullptr;
            // Collects the answers in button order and keeps duplicates, so comparing the result
            // with a one-element list also proves that no second button takes a tap.
            if (widget && widget->enabled() && widget->IsInteractable() && Tappable(b->gameObject()))
                out.push_back(b->myAnswer);
        }
        return out;
    }
    static ZBLQuestionButton* ButtonOf(const std::string& answer) {
        for (auto& b : Screen()->questionButtons)
            if (b && b->myAnswer == answer) return b.get();
        return nullptr;
    }
    // The advice once its CONTINUE takes a tap.
    static ZBLExpertAdvicePopup* AdviceOnScreen() {
        ZBLExpertAdvicePopup* advice = Open<ZBLExpertAdvicePopup>();
        // An open window whose CONTINUE is still covered or moving gives null, the same as no
        // window. That lets the test poll this in RunUntil and tap as soon as it returns
        // something.
        return advice && advice->continueButton && Tappable(advice->continueButton->gameObject()) ? advice : nullptr;
    }
    // A missing text reads as an empty string, so a check on a label fails with a readable
    // difference where a null dereference would end the run.
    static std::string TextOf(const engine::Ref<engine::Text>& t) { return t ? t->text() : std::string(); }

    Json StoredExperts() const {
        httplib::Client client(backend.Host(), backend.Port());
        auto res = client.Get("/test/players/" + playerId + "/experts");
        // When the request itself fails the result is a null Json, so a caller that polls just
        // tries again.
        return res ? engine::ParseJson(res->body)["experts"] : Json();
    }
    // Continues from the advice, checks that only the right answer is left
    // and carries Wren's portrait, then taps it and waits for what follows.
    ::testing::AssertionResult ContinueToTheRightAnswer(const std::string& portrait, std::string& next) {
        ZBLExpertAdvicePopup* advice = AdviceOnScreen();
        if (!advice) return ::testing::AssertionFailure() << "no advice on screen";
        // The helper's own failure is passed on unchanged, so the message says why the tap missed.
        if (auto tapped = TapCentreOf(advice->continueButton->gameObject()); !tapped) return tapped;
        if (!RunUntil([] { return Open<ZBLExpertAdvicePopup>() == nullptr; }, 3.0))
            return ::testing::AssertionFailure() << "the advice stayed after CONTINUE";
        RunWithIo(0.3);  // the other answers fade to locked
        const std::vector<std::string> left = TappableAnswers();
        // Comparing the whole list checks two things at once: the right answer can still be
        // tapped, and each of the others is locked. It also guarantees that the lookup below finds
        // a button, which is why its result is used without a null check.
        if (left != std::vector<std::string>{RightAnswer()})
            return ::testing::AssertionFailure() << "tappable answers: " << ::testing::PrintToString(left);
        ZBLQuestionButton* right = ButtonOf(RightAnswer());
        if (!right->expertSprite || !right->expertSprite->gameObject().activeInHierarchy() ||
            right->expertSprite->spriteName() != portrait)
            return ::testing::AssertionFailure() << "the right answer does not show the expert's portrait";
        // Fills the caller's string with the label of the button that comes next. The caller taps
        // that label itself, so it can still look at the finished question first.
        return AnswerRightUntilNext(next, 2.0);
    }
};

// The steps build on each other and cannot be reordered: the first advice starts the cooldown that
// the second question needs. The gems go from 20 to 20 after the free advice, then to 5 after the
// speed-up, and stay there through the win.
TEST_F(AskExpertRoad, FirstUseAdviceThenASpedUpExpert) {
    PreparedPlayer start;
    start.level = kLevel;
    start.coins = 1000;
    start.gems = kGems;
    start.device = "an-e2e-ask-expert";
    // A fatal failure inside Prepare() only leaves that function. The macro makes it end the test
    // too, so nothing runs on a half-prepared player.
    ASSERT_NO_FATAL_FAILURE(Prepare(start));
    // The three default experts, each knowing one of the offered categories.
    const Json records = Json::array({Record("Wren Halloway", "Animals", "Birds"),
                                      Record("Lulu Marquee", "Pop Culture", "Celebrities"),
                                      Record("Benny Fastbreak", "Basketball", "Football")});
    Json saved = Json::object();
    // Each record is stored as a JSON string inside the outer object, so it is encoded twice: once
    // here and once more when the whole object is dumped. Storing the record as a plain nested
    // object would change the saved format.
    for (const Json& r : records) saved[r["n"].get<std::string>()] = engine::Dump(r);
    engine::PlayerPrefs::SetString(ZBLExpertsController::kSaveKey, engine::Dump(saved));
    // The save has to be written before Boot(), because the launch is what reads it.
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    {
        httplib::Client client(backend.Host(), backend.Port());
        // The back-end gets the same records as the device, here as a plain array, so both sides
        // start from equal data and neither has a reason to overwrite the other.
        auto put = client.Put("/test/players/" + playerId + "/experts", engine::Dump(Json{{"experts", records}}),
                              "application/json");
        // The result is empty when the request did not go through, so this must hold before the
        // status is read.
        ASSERT_TRUE(put);
        ASSERT_EQ(put->status, 200) << put->body;
    }
    ASSERT_TRUE(Boot());

    // ---- the trivia save's offer, read by the next launch ----
    const std::vector<std::string> offer = {"Animals", "Pop Culture", "Football"};
    ASSERT_NE(TriviaSave(), nullptr);
    // The offer can only be set through the running app's save, hence a first launch, a write to
    // storage and a restart. The comparison after the restart then proves that the offer came from
    // storage and not from memory.
    TriviaSave()->setCurrentAvailableCategories(offer);
    TriviaSave()->SaveProgress();
    ASSERT_TRUE(Restart());
    ASSERT_EQ(TriviaSave()->getCurrentAvailableCategories(), offer);
    ASSERT_EQ(App::Player()->level(), kLevel);
    ASSERT_EQ(Gems(), kGems);
    ASSERT_EQ(engine::PlayerPrefs::GetInt("", 0), 0) << "the first-use flag was set before the run";

    // ---- lobby, paid entry, the offer, the intro ----
    ASSERT_TRUE(CloseNewMissionPopup());
    ButtonPlayGame* play = nullptr;
    // The search assigns the pointer inside the condition, so the button that ended the wait is
    // the same one that gets tapped.
    ASSERT_TRUE(RunUntil([&] { return (play = PlayButtonOnScreen()) != nullptr; }, 10.0))
        << "no tappable play button in the lobby; labels: " << VisibleLabels();
    ASSERT_TRUE(Shot("01-lobby"));
    ASSERT_TRUE(TapCentreOf(play->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Game"; }, 10.0)) << "the game scene never came";
    ZBLCategorySelection* selection = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (selection = Open<ZBLCategorySelection>()) != nullptr; }, 10.0));
    std::vector<std::string> offered;
    for (const auto& c : selection->currentCategories) offered.push_back(c.categoryName);
    ASSERT_EQ(offered, offer) << "the selection did not show the stored offer";
    // The selection can be open before its labels are on screen, so the label gets a wait of its
    // own.
    ASSERT_TRUE(RunUntil([&] { return ButtonLabelled("Animals") != nullptr; }, 10.0)) << VisibleLabels();
    ASSERT_TRUE(Shot("02-selection"));
    ASSERT_TRUE(TapLabelled("Animals"));
    ASSERT_TRUE(RunUntil([&] { return Open<ZBLQuestionComplete>() && ButtonLabelled("START QUIZ"); }, 10.0))
        << VisibleLabels();
    ASSERT_EQ(Quiz()->quizCategory, "Animals");
    ASSERT_TRUE(TapLabelled("START QUIZ"));
    ZBLExpertsController* experts = ZBLExpertsController::Instance();
    ASSERT_NE(experts, nullptr);
    // Kept now so that both questions are compared with the same portrait name. The controller
    // pointer is also used again at the very end, which works because the app is not restarted
    // after this point.
    const std::string wrenPortrait = experts->getExpertBaseData("Wren Halloway")->mySprite;

    // ---- question 1: the first-use help, then Wren at once and for free ----
    ASSERT_TRUE(RunUntil([] { return Expert() && Expert()->ftuxTooltip && Tappable(Expert()->gameObject()); }, 15.0))
        << "no first-use help for ask-an-expert; labels: " << VisibleLabels();
    auto* tip = Expert()->ftuxTooltip->GetComponent<DynamicToolTip>();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(TextOf(tip->topToolTipText), "Ask an Expert when you are not sure. Try for free!");
    ASSERT_NE(GameMaskOverlay::Instance(), nullptr);
    EXPECT_TRUE(GameMaskOverlay::Instance()->BlockRaycasts()) << "no mask under the help";
    EXPECT_TRUE(TappableAnswers().empty()) << "the answers took taps under the mask";
    EXPECT_EQ(TextOf(Expert()->costText), "FREE");
    // The clock gets a full second in which it could start; checking right after the help appears
    // would prove nothing.
    RunWithIo(1.0);
    EXPECT_FALSE(ClockRuns()) << "the clock ran under the first-use help";
    ASSERT_TRUE(Shot("03-first-use-help"));
    ASSERT_TRUE(TapCentreOf(Expert()->gameObject()));
    // Taken straight after the tap, as the start of the cooldown that the chooser's countdown is
    // measured against on the second question.
    const double askedAt = Now();
    ZBLExpertAdvicePopup* advice = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (advice = AdviceOnScreen()) != nullptr; }, 5.0))
        << "no advice after the tap; labels: " << VisibleLabels();
    EXPECT_EQ(Open<ZBLAskExpertPopup>(), nullptr) << "the chooser opened with Wren available";
    EXPECT_EQ(TextOf(advice->expertName), "WREN HALLOWAY");
    EXPECT_EQ(TextOf(advice->expertAdvice), "I am confident the answer is " + RightAnswer());
    EXPECT_EQ(Gems(), kGems) << "the first advice was not free";
    EXPECT_TRUE(ClockRuns()) << "the question did not go on after the help";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("", 0), 1) << "the first-use flag was not set";
    ASSERT_TRUE(Shot("04-advice"));
    std::string next;
    ASSERT_TRUE(ContinueToTheRightAnswer(wrenPortrait, next));
    ASSERT_EQ(next, "NEXT QUESTION");
    ASSERT_TRUE(Shot("05-between-1"));
    ASSERT_TRUE(TapLabelled(next));

    // ---- question 2: Wren cools down; the chooser's speed-up ----
    ASSERT_TRUE(RunUntil([] { return Asked() && Usable(Expert()); }, 15.0))
        << "the second question did not offer the expert; labels: " << VisibleLabels();
    EXPECT_FALSE(Expert()->ftuxTooltip) << "the first-use help came again";
    ASSERT_TRUE(TapCentreOf(Expert()->gameObject()));
    ZBLAskExpertPopup* chooser = nullptr;
    ZBLAskExpertDisplay* row = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Both pointers are looked up again on each pass, so neither can outlive a window that
            // closed in between. The first row in the list is taken, and the name check below
            // confirms that it is Wren's.
            chooser = Open<ZBLAskExpertPopup>();
            row = chooser ? chooser->expertListParent->GetComponentInChildren<ZBLAskExpertDisplay>() : nullptr;
            return row && row->speedUpButton && Tappable(row->speedUpButton->gameObject());
        },
        5.0))
        << "no chooser with a speed-up; labels: " << VisibleLabels();
    EXPECT_EQ(TextOf(row->expertName), "WREN HALLOWAY");
    // The four hours since the first advice, counted down as h:m:s.
    const double since = Now() - askedAt;
    // The countdown reads 3:59 plus seconds only during the first minute after the advice. A
    // slower run stops here with a clear cause, before the hour and minute checks could mislead.
    ASSERT_LT(since, 60.0);
    int hours = -1, minutes = -1, seconds = -1;
    // All three numbers must be read; the starting values of -1 cannot pass for a real time.
    ASSERT_EQ(std::sscanf(TextOf(row->timerText).c_str(), "%d:%d:%d", &hours, &minutes, &seconds), 3)
        << TextOf(row->timerText);
    EXPECT_EQ(hours, 3);
    EXPECT_EQ(minutes, 59);
    // With 12 seconds gone since the advice, the row should read 3:59:48, as 60 - 12 = 48. The
    // tolerance of 1.5 covers whole-second display and the short gap between the tap and the
    // moment the advice was recorded.
    EXPECT_NEAR(seconds, 60 - since, 1.5) << TextOf(row->timerText) << " " << since << " s after the advice";
    EXPECT_EQ(TextOf(row->speedupCostText), std::to_string(kSpeedUp));
    EXPECT_FALSE(row->askExpertButton->IsInteractable());
    ASSERT_TRUE(Shot("06-chooser"));
    ASSERT_TRUE(TapCentreOf(row->speedUpButton->gameObject()));
    // There is no wait here: the charge must already be booked when the tap returns, leaving 20 -
    // 15 = 5 gems.
    EXPECT_EQ(Gems(), kGems - kSpeedUp);
    ASSERT_TRUE(RunUntil([&] { return (advice = AdviceOnScreen()) != nullptr; }, 5.0))
        << "no advice after the speed-up; labels: " << VisibleLabels();
    EXPECT_EQ(Open<ZBLAskExpertPopup>(), nullptr) << "the chooser stayed under the advice";
    EXPECT_EQ(TextOf(advice->expertName), "WREN HALLOWAY");
    EXPECT_EQ(TextOf(advice->expertAdvice), "I am confident the answer is " + RightAnswer())
        << "the first-use level always gets the answer";
    ASSERT_TRUE(Shot("07-sped-up-advice"));
    ASSERT_TRUE(ContinueToTheRightAnswer(wrenPortrait, next));
    // The helper has just had question 2 answered, so the last entry is that question. Reading it
    // before the tap on the next label keeps it the last one.
    EXPECT_FALSE(Quiz()->previousQuestions.back().closedExpertsWithoutUsingSpeedup);
    ASSERT_TRUE(TapLabelled(next));

    // ---- question 3 and any further: no help again; the win ----
    bool helpChecked = false;
    // The second condition forces at least one pass, so the quiz needs three questions or more.
    // With exactly three, the single pass checks the help, answers, gets a label other than "NEXT
    // QUESTION", taps it and ends the loop. The tap inside the loop therefore also leaves the last
    // between screen.
    while (next == "NEXT QUESTION" || !helpChecked) {
        ASSERT_TRUE(RunUntil([] { return Asked() && Expert() && Expert()->gameObject().activeInHierarchy(); }, 15.0))
            << VisibleLabels();
        if (!helpChecked) {
            // Gives the help time to appear, so that its absence means something.
            RunWithIo(0.5);
            EXPECT_FALSE(Expert()->ftuxTooltip) << "the first-use help came back on question 3";
            EXPECT_TRUE(ClockRuns());
            ASSERT_TRUE(Shot("08-question-3"));
            helpChecked = true;
        }
        ASSERT_TRUE(AnswerRightUntilNext(next, 2.0));
        ASSERT_TRUE(TapLabelled(next));
    }
    ASSERT_TRUE(RunUntil([&] { return Open<ZBLLevelCompleteV2>() != nullptr; }, 10.0))
        << "the quiz was not won; labels: " << VisibleLabels();
    EXPECT_EQ(App::Player()->level(), kLevel + 1);
    EXPECT_EQ(Gems(), kGems - kSpeedUp);
    std::vector<std::string> sinks;
    // The name is taken from "Source", or from "Sink" when the event has no "Source". Comparing
    // the full list catches an extra charge as well as a repeated one.
    for (const Json& spent : tracker.Data("Gems Spent"))
        sinks.push_back(spent.value("Source", spent.value("Sink", std::string())));
    EXPECT_EQ(sinks, std::vector<std::string>{"ExpertSpeedUp"}) << "a charge besides the speed-up";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("", 0), 1);

    // ---- the stand-in holds Wren's last advice ----
    const std::string lastHelp = experts->GetProgressData("Wren Halloway")
                                     ? ZBLExpertProgressData::FormatHelpTime(experts->GetProgressData("Wren Halloway")->lastHelpUsed)
                                     : std::string();
    ASSERT_NE(lastHelp, kNever);
    Json stored;
    EXPECT_TRUE(RunUntil(
        [&] {
            stored = StoredExperts()["Wren Halloway"];
            return stored.is_object() && stored.value("lh", std::string()) == lastHelp;
        },
        10.0))
        << "the stand-in holds " << engine::Dump(stored) << ", the device " << lastHelp;

    for (const std::string& step : shots) EXPECT_TRUE(ShotIsThere(step)) << step;
    // One photograph per numbered step; a step added to or dropped from the test must change this
    // count too.
    EXPECT_EQ(shots.size(), 8u);
}

}  // namespace
}  // namespace e2e
