// The question of the day played as a player plays it: a returning player at
// level 7 taps the lobby's question-of-the-day button at 09:00, plays, wins
// 40 coins, takes the bonus question, wins 20 gems and is back in the lobby
// with the button used up for the day. Headless, against the stand-in
// back-end; every step is photographed under e2e-shots/question-of-the-day/.
#include <cmath>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/DateTime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "services/LocalNotificationsPlugin.h"
#include "tests/e2e/MainRoadFixture.h"
#include "trivia/progression/ZBLQuestionComplete.h"
#include "trivia/quiz/UnlockableUIQOTD.h"
#include "trivia/quiz/ZBLCategorySelection.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLQotdPopup.h"
#include "trivia/quiz/ZBLQotdRewardPopup.h"
#include "trivia/quiz/ZBLQotdStatus.h"
#include "trivia/quiz/ZBLQuestionButton.h"
#include "trivia/quiz/ZBLQuestionOfTheDayManager.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "tests/support/NotificationRecords.h"

namespace e2e {
namespace {

// Given to the prepared player and compared again at the end, because the question of the day pays
// coins and gems but must leave the level alone.
constexpr int kLevel = 7;
// Later expectations hang on this moment: the saved status carries the date 05/14/2026, and the
// reminder is due at 16:00 local time on the same day, seven hours after the start. Moving the
// date or hour means changing both.
const engine::DateTime kMorning(2026, 5, 14, 9, 0, 0, engine::DateTimeKind::Local);

// The helpers look objects up afresh on each call, since the test crosses from the lobby to the
// game scene and back, and a pointer from an earlier scene cannot be relied on.
class QuestionOfTheDayRoad : public DeviceTest {
protected:
    void SetUp() override {
        // Both fields are set before the base SetUp runs, so whatever it derives from them already
        // sees this road's name and morning.
        road = "question-of-the-day";
        wallClockStart = kMorning;
        DeviceTest::SetUp();
    }

    // Gives the first element that is active and enabled, or null when there is none, so pollers
    // must test the result before using it.
    static UnlockableUIQOTD* Element() {
        for (UnlockableUIQOTD* e : engine::Object::FindObjectsOfType<UnlockableUIQOTD>())
            if (e->isActiveAndEnabled()) return e;
        return nullptr;
    }
    static bool BadgeShown(const UnlockableUIQOTD& e) { return e.indicatorBadge && e.indicatorBadge->activeInHierarchy(); }
    // Returns -1 without a player, a value that cannot be mistaken for an empty wallet of 0 gems.
    static int Gems() { return App::Player() ? App::Player()->gems : -1; }
    // The question's text serves as its identity: the test keeps the first one and waits for a
    // different one. Without a quiz or current question it is empty.
    static std::string Question() {
        ZBLQuizProgress* quiz = Quiz();
        return quiz && quiz->currentQuestionData ? quiz->currentQuestionData->question : "";
    }
    // Looks for a part of the text, so one description can be checked for two phrases in turn; a
    // null reference counts as not saying it.
    static bool Says(const engine::Ref<engine::Text>& text, const std::string& wanted) {
        return text && text->text().find(wanted) != std::string::npos;
    }

    // Taps the right answer and waits for the reward popup, shown with its prize.
    ::testing::AssertionResult AnswerRightForReward(ZBLQotdRewardPopup*& popup) {
        // Filled inside the wait's predicate, so after success it holds the button seen in the
        // last poll.
        ZBLQuestionButton* right = nullptr;
        if (!RunUntil([&] { return (right = RightAnswerButton()) != nullptr; }, 15.0))
            return ::testing::AssertionFailure() << "the right answer cannot be tapped; labels: " << VisibleLabels();
        if (auto tapped = TapCentreOf(right->gameObject()); !tapped) return tapped;
        // COLLECT is required as well as the open popup, because the same popup later offers the
        // bonus question under another label. The caller's pointer is overwritten at each poll and
        // may be null on failure.
        if (!RunUntil([&] { return (popup = Open<ZBLQotdRewardPopup>()) && ButtonLabelled("COLLECT"); }, 15.0))
            return ::testing::AssertionFailure() << "no reward popup after the answer; labels: " << VisibleLabels();
        return ::testing::AssertionSuccess();
    }
};

TEST_F(QuestionOfTheDayRoad, PlaysBothQuestionsFromTheLobby) {
    PreparedPlayer start;
    start.level = kLevel;
    start.coins = 1000;
    start.gems = 0;
    start.device = "an-e2e-question-of-the-day";
    ASSERT_NO_FATAL_FAILURE(Prepare(start));
    ASSERT_TRUE(Boot());
    ASSERT_NE(App::Player(), nullptr);
    ASSERT_EQ(App::Player()->level(), kLevel);
    // Starting from exactly 0 makes the later 20 the prize itself, and it also rules out the -1
    // for a missing player.
    ASSERT_EQ(Gems(), 0);
    ASSERT_NE(ZBLQuestionOfTheDayManager::Instance(), nullptr) << "the manager loader made no question-of-the-day manager";

    // ---- the lobby: the button with its badge; the start popup ----
    ASSERT_TRUE(CloseNewMissionPopup());
    UnlockableUIQOTD* element = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Fetched again at each poll; the value from the successful poll is the one tapped
            // below. Interactable, badge and tappable must hold in the same poll.
            element = Element();
            return element && element->button->IsInteractable() && BadgeShown(*element) &&
                   Tappable(element->gameObject());
        },
        10.0))
        << "no open question-of-the-day button in the lobby; labels: " << VisibleLabels();
    ASSERT_TRUE(Shot("01-lobby-badge"));
    ASSERT_TRUE(TapCentreOf(element->gameObject()));
    ZBLQotdPopup* startPopup = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (startPopup = Open<ZBLQotdPopup>()) && ButtonLabelled("PLAY"); }, 10.0))
        << "no start popup; labels: " << VisibleLabels();
    ASSERT_TRUE(Shot("02-start-popup"));
    ASSERT_TRUE(TapLabelled("PLAY"));

    // ---- question 1: straight in, no selection and no intro ----
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Game"; }, 10.0)) << "the game scene never came";
    ASSERT_TRUE(RunUntil([] { return RightAnswerButton() != nullptr; }, 15.0)) << VisibleLabels();
    EXPECT_EQ(Open<ZBLCategorySelection>(), nullptr) << "a category selection in the question of the day";
    EXPECT_EQ(Open<ZBLQuestionComplete>(), nullptr) << "an intro in the question of the day";
    EXPECT_EQ(ZBLMainController::entryType, ZBLMainControllerEntry::questionOfTheDay);
    // The playing state was set in the lobby and is read here in the game scene, so it has to
    // survive the scene load.
    ASSERT_TRUE(ZBLQuestionOfTheDayManager::Instance()->IsPlaying()) << "the lobby's start was lost at the scene load";
    EXPECT_EQ(Quiz()->quizCategory, "QOTD_AllQuestions");
    ASSERT_TRUE(Shot("03-question-1"));
    // Kept before answering, because the wait for the bonus question needs a text to differ from;
    // a tappable right answer alone could still belong to question 1.
    const std::string first = Question();

    ZBLQotdRewardPopup* reward = nullptr;
    ASSERT_TRUE(AnswerRightForReward(reward));
    EXPECT_TRUE(Says(reward->description, "Great job!"));
    EXPECT_TRUE(Says(reward->description, "Here's your prize!"));
    EXPECT_EQ(reward->rewardValue->text(), "40");
    EXPECT_EQ(reward->rewardImg->spriteName(), reward->coinSp);
    ASSERT_TRUE(Shot("04-reward-coins"));
    ASSERT_TRUE(TapLabelled("COLLECT"));
    // 1000 + 40, read straight after the tap with no wait of its own, so the payment may not
    // depend on a later animation.
    EXPECT_EQ(Coins(), 1040);
    // With the button shut, a second tap on COLLECT cannot pay the 40 coins again while the popup
    // stays open.
    EXPECT_FALSE(reward->collectButton->IsInteractable());
    ASSERT_TRUE(RunUntil([&] { return ButtonLabelled("BONUS QUESTION") != nullptr; }, 15.0))
        << "no bonus offer after the coins; labels: " << VisibleLabels();
    EXPECT_TRUE(Says(reward->description, "Answer a Bonus Question for another reward!"));
    ASSERT_TRUE(Shot("05-bonus-offer"));
    ASSERT_TRUE(TapLabelled("BONUS QUESTION"));

    // ---- question 2, the bonus ----
    ASSERT_TRUE(RunUntil([&] { return RightAnswerButton() != nullptr && Question() != first; }, 15.0))
        << "the bonus question did not come; labels: " << VisibleLabels();
    ASSERT_TRUE(Shot("06-question-2"));
    ASSERT_TRUE(AnswerRightForReward(reward));
    EXPECT_EQ(reward->rewardValue->text(), "20");
    EXPECT_EQ(reward->rewardImg->spriteName(), reward->gemSp);
    ASSERT_TRUE(Shot("07-reward-gems"));
    ASSERT_TRUE(TapLabelled("COLLECT"));
    EXPECT_EQ(Gems(), 20);

    // ---- back in the lobby, the button used up for today ----
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "LaunchScene"; }, 20.0)) << "the lobby did not come back";
    // The lobby has been loaded again, so the element is looked up anew, and the wait gives it
    // time to show its closed state.
    ASSERT_TRUE(RunUntil(
        [&] {
            element = Element();
            return element && !element->button->IsInteractable() && !BadgeShown(*element);
        },
        10.0))
        << "the lobby's button is still open after today's question";
    ASSERT_TRUE(Shot("08-lobby-used"));
    EXPECT_FALSE(ZBLQuestionOfTheDayManager::Instance()->IsPlaying());

    // The wallet is compared once more after the return, so a prize paid twice or lost on the way
    // to the lobby shows up here.
    EXPECT_EQ(Coins(), 1040);
    EXPECT_EQ(Gems(), 20);
    EXPECT_EQ(App::Player()->level(), kLevel);
    // The whole string is compared: the finishing day is stored with its time at midnight, not the
    // hour of play.
    EXPECT_EQ(engine::PlayerPrefs::GetString(ZBLQotdStatus::PREF_ZBL_QOTD_STATUS),
              R"({"last_finished_time":"05/14/2026 00:00:00"})");
    const auto pending = hbtest::PendingOf(NotificationType::ZBL_QUESTION_OF_THE_DAY);
    // Exactly one reminder may be pending; this also guards the index below.
    ASSERT_EQ(pending.size(), 1u);
    // The device counts whole seconds from its clock, which runs with the frames.
    EXPECT_LE(std::abs((pending[0].time - engine::DateTime(2026, 5, 14, 16, 0, 0).ToUniversalTime()).TotalSeconds()), 1.0);

    for (const std::string& step : shots) EXPECT_TRUE(ShotIsThere(step));
    // One entry for each of the shots 01 to 08; a step added or dropped must change this number
    // too.
    EXPECT_EQ(shots.size(), 8u);
}

}  // namespace
}  // namespace e2e
