// The question-screen powerups in a whole quiz, played as a player plays
// it: a returning player at level 12 with 40 gems meets the hint reminder on
// the first question and takes its free 50/50, pays 30 gems for a reroll on
// the second, and on the third is 20 gems short for a 50/50, goes to the gem
// store and comes back to the running question. Headless, against the
// stand-in back-end; every step is photographed under e2e-shots/powerups/.
#include <string>
#include <vector>

#include "services/KVFreeHintPopup.h"
#include "core/app/App.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "core/util/ButtonPlayGame.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "store/screens/GameStoreUI.h"
#include "store/screens/KVStoreProxy.h"
#include "tests/e2e/MainRoadFixture.h"
#include "trivia/progression/ZBLLevelCompleteV2.h"
#include "trivia/progression/ZBLQuestionComplete.h"
#include "trivia/quiz/ZBLCategorySelection.h"
#include "trivia/quiz/ZBLEcon.h"
#include "trivia/quiz/ZBLGameplayUI.h"
#include "trivia/quiz/ZBLHintButton.h"
#include "trivia/quiz/ZBLHintReminderPopup.h"
#include "trivia/quiz/ZBLPowerup.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLQuestionButton.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "trivia/quiz/ZBLRerollQuestionButton.h"
#include "ui/widgets/DynamicToolTip.h"

namespace e2e {
namespace {

constexpr int kLevel = 12;
constexpr int kGems = 40;
constexpr int kPowerupCost = 30;

class PowerupsRoad : public DeviceTest {
protected:
    void SetUp() override {
        road = "powerups";
        DeviceTest::SetUp();
    }

    static ZBLGameplayUI* Screen() { return ZBLGameplayUI::Instance(); }
    static ZBLHintButton* Hint() { return Screen() ? Screen()->hintButton.get() : nullptr; }
    static ZBLRerollQuestionButton* Reroll() { return Screen() ? Screen()->rerollButton.get() : nullptr; }
    static std::string Cost(ZBLPowerupButton* b) { return b && b->costText ? b->costText->text() : "<none>"; }
    static int Gems() { return App::Player() ? App::Player()->gems : -1; }
    static int AnswersLeft() {
        ZBLQuizProgress* quiz = Quiz();
        return quiz && quiz->currentGameplayState ? static_cast<int>(quiz->currentGameplayState->activeButtons.size())
                                                  : -1;
    }
    // The countdown routine runs (a stopped clock keeps its display enabled).
    static bool ClockRuns() { return Screen() && Screen()->timer && Screen()->timer->timeRemainingTimer; }
    // The powerup's button takes a tap at its centre.
    static bool Usable(ZBLPowerupButton* b) {
        return b && b->IsInteractable() && b->GetComponent<engine::CanvasGroup>() &&
               b->GetComponent<engine::CanvasGroup>()->alpha() == 1 && Tappable(b->gameObject());
    }
    static std::string Question() {
        ZBLQuizProgress* quiz = Quiz();
        return quiz && quiz->currentQuestionData ? quiz->currentQuestionData->question : "";
    }
    // The question's answers are up and its clock runs.
    static bool Asked() { return RightAnswerButton() && ClockRuns(); }

    // Taps the right answer and waits for the screen after it; true when that
    // screen leads on to another question.
    ::testing::AssertionResult AnswerRight(const std::string& shot, bool& more) {
        std::string next;
        if (auto answered = AnswerRightUntilNext(next); !answered) return answered;
        if (auto s = Shot(shot); !s) return s;
        more = next == "NEXT QUESTION";
        return TapLabelled(next);
    }
};

TEST_F(PowerupsRoad, ReminderFiftyFiftyRerollAndGemStore) {
    PreparedPlayer start;
    start.level = kLevel;
    start.coins = 1000;
    start.gems = kGems;
    start.device = "an-e2e-powerups-road";
    ASSERT_NO_FATAL_FAILURE(Prepare(start));
    ASSERT_TRUE(Boot());
    ASSERT_NE(App::Player(), nullptr);
    ASSERT_EQ(App::Player()->level(), kLevel);
    ASSERT_EQ(Gems(), kGems);
    // Both powerups are off in the shipped tuning.
    auto& powerups = App::GetGameSpecificEcon<ZBLEcon>()->PowerupData;
    powerups[ZBLPowerupType::REMOVE_WRONG_ANSWERS] = PowerupEcon(1, 3, 5, 12, kPowerupCost);
    powerups[ZBLPowerupType::REROLL_QUESTION] = PowerupEcon(1, 7, 10, 13, kPowerupCost);

    // ---- lobby, paid entry, selection, intro ----
    ASSERT_TRUE(CloseNewMissionPopup());
    ButtonPlayGame* play = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (play = PlayButtonOnScreen()) != nullptr; }, 10.0))
        << "no tappable play button in the lobby; labels: " << VisibleLabels();
    ASSERT_TRUE(Shot("01-lobby"));
    ASSERT_TRUE(TapCentreOf(play->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Game"; }, 10.0)) << "the game scene never came";
    ZBLCategorySelection* selection = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (selection = Open<ZBLCategorySelection>()) != nullptr; }, 10.0));
    ASSERT_FALSE(selection->currentCategories.empty());
    const std::string played = selection->currentCategories.front().categoryName;
    ASSERT_TRUE(RunUntil([&] { return ButtonLabelled(played) != nullptr; }, 10.0)) << VisibleLabels();
    ASSERT_TRUE(Shot("02-selection"));
    ASSERT_TRUE(TapLabelled(played));
    ASSERT_TRUE(RunUntil([&] { return Open<ZBLQuestionComplete>() && ButtonLabelled("START QUIZ"); }, 10.0))
        << VisibleLabels();
    ASSERT_TRUE(TapLabelled("START QUIZ"));

    // ---- question 1: the reminder, every powerup free; the free 50/50 ----
    ZBLHintReminderPopup* reminder = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (reminder = Open<ZBLHintReminderPopup>()) != nullptr && Usable(Hint()); }, 15.0))
        << "no hint reminder on the first question; labels: " << VisibleLabels();
    EXPECT_EQ(reminder->toolTipText->text(), "Don\u2019t forget to use Hints. Try one now!");
    for (ZBLPowerupButton* b : Screen()->getPowerupButtons()) EXPECT_EQ(Cost(b), "FREE");
    ASSERT_EQ(Screen()->getPowerupButtons().size(), 3u) << "the 50/50, the reroll and ask-an-expert";
    EXPECT_FALSE(ClockRuns()) << "the clock ran under the reminder";
    ASSERT_TRUE(Shot("03-reminder"));
    ASSERT_TRUE(Usable(Reroll())) << "the reroll is not offered under the mask";
    ASSERT_TRUE(TapCentreOf(Hint()->gameObject()));
    EXPECT_EQ(AnswersLeft(), 2);
    EXPECT_EQ(Gems(), kGems);
    EXPECT_EQ(Cost(Reroll()), "30");
    ASSERT_TRUE(RunUntil([] { return Asked(); }, 3.0)) << "the question did not go on after the 50/50";
    ASSERT_TRUE(Shot("04-fifty-fifty"));
    bool more = false;
    ASSERT_TRUE(AnswerRight("05-between-1", more));
    ASSERT_TRUE(more);

    // ---- question 2: a paid reroll gives a new question, once ----
    ASSERT_TRUE(RunUntil([] { return Asked() && Usable(Reroll()); }, 15.0))
        << "the second question did not offer the reroll; labels: " << VisibleLabels();
    EXPECT_EQ(Open<ZBLHintReminderPopup>(), nullptr) << "a second reminder in the same level";
    EXPECT_EQ(Cost(Reroll()), "30");
    const std::string rerolled = Question();
    ASSERT_TRUE(TapCentreOf(Reroll()->gameObject()));
    EXPECT_EQ(Gems(), kGems - kPowerupCost);
    ASSERT_TRUE(RunUntil([&] { return Asked() && Question() != rerolled && Reroll()->gameObject().activeSelf(); }, 15.0))
        << "the reroll gave no new question";
    RunWithIo(0.3);
    EXPECT_FALSE(Reroll()->IsInteractable()) << "the reroll was offered twice for one question";
    ASSERT_TRUE(Shot("06-rerolled"));
    ASSERT_TRUE(AnswerRight("07-between-2", more));
    ASSERT_TRUE(more);

    // ---- question 3: short of gems, the store, and back ----
    ASSERT_TRUE(RunUntil([] { return Asked() && Usable(Hint()); }, 15.0)) << VisibleLabels();
    ASSERT_EQ(Gems(), kGems - kPowerupCost);
    ASSERT_TRUE(TapCentreOf(Hint()->gameObject()));
    ASSERT_TRUE(Hint()->notEnoughCoinsTooltip) << "no NOT ENOUGH GEMS! hint";
    auto* tip = Hint()->notEnoughCoinsTooltip->GetComponent<DynamicToolTip>();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->topToolTipText->text(), "NOT ENOUGH GEMS!");
    EXPECT_FALSE(ClockRuns());
    ASSERT_TRUE(RunUntil([] { return Open<KVStoreProxy>() != nullptr; }, 3.0)) << "the gem store did not open";
    ASSERT_TRUE(RunUntil([] { return GameStoreUI::Instance() && GameStoreUI::Instance()->button_back; }, 3.0))
        << "the store scene did not load";
    ASSERT_TRUE(Shot("08-gem-store"));
    const float left = Hint()->powerup().remainingTime;
    ASSERT_TRUE(TapCentreOf(GameStoreUI::Instance()->button_back->gameObject()));
    // Leaving the store without buying offers a free video (videos are on at
    // this level): the player closes it.
    if (RunUntil([] { return Open<KVFreeHintPopup>() != nullptr; }, 1.0)) {
        KVFreeHintPopup* offer = Open<KVFreeHintPopup>();
        ASSERT_TRUE(offer->Button_Close_FreeHint);
        ASSERT_TRUE(TapButton(offer->Button_Close_FreeHint)) << VisibleLabels();
    }
    ASSERT_TRUE(RunUntil([] { return Asked() && Screen()->gameplayCanvasGroup->alpha() == 1; }, 3.0))
        << "the question did not come back after the store";
    EXPECT_FLOAT_EQ(Quiz()->currentGameplayState->quizDuration, left);
    EXPECT_EQ(AnswersLeft(), 4) << "the 50/50 was used without gems";
    EXPECT_EQ(Gems(), kGems - kPowerupCost);
    ASSERT_TRUE(Shot("09-back-from-store"));
    ASSERT_TRUE(AnswerRight("10-between-3", more));

    // ---- any further questions, then the win ----
    for (int q = 4; more; ++q) {
        SCOPED_TRACE("question " + std::to_string(q));
        ASSERT_TRUE(RunUntil([] { return Asked(); }, 15.0)) << VisibleLabels();
        ASSERT_TRUE(AnswerRight("1" + std::to_string(q) + "-between-" + std::to_string(q), more));
    }
    ASSERT_TRUE(RunUntil([&] { return Open<ZBLLevelCompleteV2>() != nullptr; }, 10.0))
        << "the quiz was not won; labels: " << VisibleLabels();
    EXPECT_EQ(App::Player()->level(), kLevel + 1);

    EXPECT_EQ(tracker.Count("hint_used"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PurchasedHint", 0), 0);
    EXPECT_EQ(CPlayerPrefs::GetInt("hintReminderNum"), 1);
    EXPECT_EQ(CPlayerPrefs::GetInt("lastPowerupUsedLevel"), kLevel);
    EXPECT_EQ(Gems(), kGems - kPowerupCost);

    for (const std::string& step : shots) EXPECT_TRUE(ShotIsThere(step));
    EXPECT_GE(shots.size(), 10u);
}

}  // namespace
}  // namespace e2e
