// The bet and token events on one device against the stand-in back-end: the
// schedule brings both, the game scene explains them, the offer marks the
// token quiz, the bet comes before the deciding question, and the payout, the
// token reward and the progress window follow the last right answer.
#include <httplib.h>

#include <cctype>
#include <string>

#include "core/app/App.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "core/util/ButtonPlayGame.h"
#include "core/util/UUI_EventsController.h"
#include "engine/json/Json.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/trivia/TriviaMastersEventHandler.h"
#include "events/trivia/ZBLYouBetchaEventHandler.h"
#include "tests/e2e/MainRoadFixture.h"
#include "trivia/progression/ZBLLevelCompleteV2.h"
#include "trivia/progression/ZBLMissionsManager.h"
#include "trivia/progression/ZBLQuestionComplete.h"
#include "trivia/quiz/ZBLCategoryButton.h"
#include "trivia/quiz/ZBLCategorySelection.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLQuestionButton.h"
#include "trivia/quiz/ZBLQuizProgress.h"

namespace e2e {
namespace {

using engine::Json;

// Also the level expected in the bet event's stored data at the end.
constexpr int kStartLevel = 8;
constexpr int kStartCoins = 1000;
constexpr int kBet = 100;
constexpr int kPayout = 150;   // 100 at 1.5x
// Equal to the payout only by value. The two are paid at different moments and stay separate, so
// that either can change alone.
constexpr int kWinCoins = 150;  // the main title's fixed quiz reward
// Goes into the schedule as the reward and comes back in the checks, so the two cannot drift
// apart.
constexpr int kTokenGems = 40;

class BetAndTokenEventsRoad : public DeviceTest {
protected:
    void SetUp() override {
        road = "bet-and-tokens";
        DeviceTest::SetUp();
    }
    // Answers the shown question right and waits until the answer is taken.
    ::testing::AssertionResult AnswerRight(const std::string& shot) {
        ZBLQuestionButton* right = nullptr;
        if (!RunUntil(
                [&] {
                    // The button can be found before the answers are revealed, so the question's
                    // start time must have left its initial value as well. A tap made earlier
                    // might not be taken.
                    right = RightAnswerButton();
                    return right && Quiz()->currentGameplayState->quizStartTime != engine::DateTime::MinValue;
                },
                15.0))
            return ::testing::AssertionFailure() << "the answers were not revealed; labels: " << VisibleLabels();
        if (auto shotOk = Shot(shot); !shotOk) return shotOk;
        // The count is taken before the tap, and one entry more is the proof that the answer was
        // accepted. The helper stops there and does not wait for a screen, because what follows
        // differs: a between screen after most questions, the payout after the last.
        const size_t before = Quiz()->previousQuestions.size();
        if (auto tap = TapCentreOf(right->gameObject()); !tap) return tap;
        if (!RunUntil([&] { return Quiz() && Quiz()->previousQuestions.size() > before; }, 2.0))
            return ::testing::AssertionFailure() << "the right answer was not taken";
        return ::testing::AssertionSuccess();
    }
};

TEST_F(BetAndTokenEventsRoad, BetsOnTheDecidingQuestionAndCollectsATokenReward) {
    PreparedPlayer start;
    start.level = kStartLevel;
    start.coins = kStartCoins;
    // Starting from zero makes the gem balance equal to the sum of the rewards paid on this road.
    start.gems = 0;
    start.device = "an-e2e-bet-and-tokens";
    ASSERT_NO_FATAL_FAILURE(Prepare(start));
    // The schedule must be in place before Boot(), which brings the events in. The negative start
    // and the positive end put the present inside both windows. The "bet" of 100 with "mult" 0.5
    // leads to the expected payout, 100 + 100 * 0.5 = 150, and "tk_req" 1 to the "0/1" in the
    // token window.
    ASSERT_TRUE(ScheduleEvents(Json{
        {"events",
         {{{"id", 108}, {"type", "YouBetcha"}, {"name", "Raz Idavad"}, {"start", -60}, {"end", 7200},
           {"expire", 9000}, {"data", {{"economy", {{"bet", 100}, {"mult", 0.5}, {"cpu_dis", 3}}}}}},
          {{"id", 103}, {"type", "TriviaMasters"}, {"name", "Dirave Ruzidad"}, {"start", -60}, {"end", 7200},
           {"expire", 9000}, {"data", {{"economy", {{"tk_req", 1}, {"rew", {{"g", kTokenGems}}}}}}}}}}}));
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(RunUntil([] { return ZBLYouBetchaEventHandler::Instance && TriviaMastersEventHandler::Instance; },
                         20.0))
        << "the schedule's two events never got their handlers";
    // Shows that the handler took its amount from the schedule, which the coin sums below rely on.
    ASSERT_EQ(ZBLYouBetchaEventHandler::Instance->betAmount, kBet);
    ASSERT_EQ(Coins(), kStartCoins);
    ASSERT_TRUE(CloseNewMissionPopup());
    // The mission drawn for the player may be finished on this road and pay its gems.
    engine::Ref<ZBLMissionsManager> missions(ZBLMissionsManager::Instance());
    const int missionBefore = missions ? missions->missionIndex : -1;
    // Read before the quiz, because finishing the mission may put another one in its place.
    // Without a mission, or with a reward other than gems, the amount is 0.
    const int missionGems =
        missions && missions->CurrentMission() && missions->IsGemReward() ? missions->CurrentMission()->gemReward : 0;
    // Worked out anew at each call, since the mission may finish between two checks. A mission
    // worth 10 gems would make the result 40 before it is finished and 50 after.
    const auto paidGems = [&] {
        return kTokenGems + (missions && missions->missionIndex != missionBefore ? missionGems : 0);
    };

    // ---- the paid entry ----
    ButtonPlayGame* play = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (play = PlayButtonOnScreen()) != nullptr; }, 10.0))
        << "no play button; labels: " << VisibleLabels();
    ASSERT_TRUE(Shot("01-lobby"));
    ASSERT_TRUE(TapCentreOf(play->gameObject()));
    // The price is measured, not assumed, so the final sum holds for whatever the entry costs at
    // this level.
    const long long entryCost = kStartCoins - Coins();
    EXPECT_GT(entryCost, 0) << "the entry was not paid";

    // ---- the game scene explains both events ----
    auto* explainer = Await<ZBLYouBetchaPopup>("02-bet-explainer", 20.0);
    ASSERT_NE(explainer, nullptr);
    EXPECT_EQ(TextOf(explainer->titleText), "Know it all?");
    // The token window comes only after this one has been dismissed, so the two are handled in
    // this order.
    ASSERT_TRUE(TapButton(explainer->okayButton));
    auto* tokens = Await<ZBLTriviaMastersEventPopup>("03-token-progress");
    ASSERT_NE(tokens, nullptr);
    EXPECT_EQ(TextOf(tokens->progressText), "0/1");
    ASSERT_TRUE(TapButton(tokens->continueButton));

    // ---- the offer marks the token quiz with the event icon ----
    ZBLCategorySelection* selection = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (selection = Open<ZBLCategorySelection>()) != nullptr; }, 10.0))
        << "no category selection; labels: " << VisibleLabels();
    std::string marked;
    for (const auto& info : selection->currentCategories)
        for (KVEventHandler* e : info.associatedEvents)
            if (e == TriviaMastersEventHandler::Instance) marked = info.categoryName;
    ASSERT_FALSE(marked.empty()) << "the offer marked no category for the token event (next event level "
                                 << TriviaMastersEventHandler::Instance->eventProgress.NextTMLevel << ", level "
                                 << App::Player()->level() << ", picked \""
                                 << TriviaMastersEventHandler::Instance->eventProgress.SelectedCategory << "\")";
    ASSERT_TRUE(RunUntil([&] { return ButtonLabelled(marked) != nullptr; }, 10.0));
    // The buttons take their names and event icons as the selection finishes
    // showing; on a loaded machine that can be frames after the labels, so wait
    // for the whole row to settle before judging it.
    auto upper = [](std::string t) {
        // The cast to unsigned char is required: toupper is undefined for negative values, which a
        // plain char can hold.
        for (char& ch : t) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        return t;
    };
    auto hasIcon = [](const auto& button) {
        return button->eventIcon && button->eventIcon->gameObject().activeInHierarchy() && button->eventIcon->sprite();
    };
    // The row has settled when each visible button with a name shows an icon exactly if it is the
    // marked one. With the second of three marked, no icons at all gives false, and one icon on
    // the second gives true. The final return keeps a row without the marked button from passing
    // as settled.
    auto settled = [&] {
        bool markedHasIcon = false;
        for (const auto& button : selection->catButtons) {
            if (!button || !button->gameObject().activeInHierarchy() || !button->categoryName) continue;
            // The buttons print their names in capitals.
            const bool isMarked = upper(button->categoryName->text()) == upper(marked);
            if (hasIcon(button) != isMarked) return false;
            markedHasIcon = markedHasIcon || isMarked;
        }
        return markedHasIcon;
    };
    // The outcome is not asserted here, because the loop below repeats the judgement button by
    // button and names the one that is wrong.
    RunUntil(settled, 10.0);
    bool iconShown = false;
    for (const auto& button : selection->catButtons) {
        if (!button || !button->gameObject().activeInHierarchy() || !button->categoryName) continue;
        const bool isMarked = upper(button->categoryName->text()) == upper(marked);
        EXPECT_EQ(hasIcon(button), isMarked) << button->categoryName->text();
        // The loop skips hidden and unnamed buttons, so it could finish without having met the
        // marked one. This flag turns that case into a failure.
        iconShown = iconShown || (isMarked && hasIcon(button));
    }
    EXPECT_TRUE(iconShown) << "the marked category shows no event icon";
    ASSERT_TRUE(Shot("04-selection"));
    ASSERT_TRUE(TapLabelled(marked));

    ASSERT_TRUE(RunUntil([&] { return Open<ZBLQuestionComplete>() && ButtonLabelled("START QUIZ"); }, 10.0))
        << "no intro; labels: " << VisibleLabels();
    ASSERT_NE(Quiz(), nullptr);
    const int questions = Quiz()->quizLength;
    // One question is the deciding one, and at least one more must come before it for the loop
    // below to test that the bet stays away.
    ASSERT_GE(questions, 2);
    ASSERT_TRUE(Shot("05-intro"));
    ASSERT_TRUE(TapLabelled("START QUIZ"));

    // ---- every question but the last ----
    for (int q = 1; q < questions; ++q) {
        SCOPED_TRACE("question " + std::to_string(q));
        ASSERT_TRUE(AnswerRight("06-question-" + std::to_string(q)));
        ASSERT_TRUE(RunUntil([&] { return Open<ZBLQuestionComplete>() && ButtonLabelled("NEXT QUESTION"); }, 15.0))
            << "no between screen; labels: " << VisibleLabels();
        EXPECT_EQ(Open<ZBLYouBetchaBetPopup>() == nullptr, true) << "the bet came before the deciding question";
        ASSERT_TRUE(TapLabelled("NEXT QUESTION"));
        // Skipped on the last pass, where the bet is the very thing that should come next. In a
        // quiz of four that is q = 3, since 3 + 1 < 4 is false.
        if (q + 1 < questions) {
            RunWithIo(0.5);
            EXPECT_EQ(Open<ZBLYouBetchaBetPopup>(), nullptr) << "the bet came before question " << q + 1;
        }
    }

    // ---- the bet before the deciding question ----
    auto* bet = Await<ZBLYouBetchaBetPopup>("07-bet");
    ASSERT_NE(bet, nullptr);
    EXPECT_EQ(TextOf(bet->costText), "100");
    const long long beforeBet = Coins();
    ASSERT_TRUE(TapButton(bet->betButton));
    // Taken right after the tap, so the 0.3 s run before the photograph is part of the delay
    // measured below. Anything slow added in between would count towards it too.
    const double betAt = Now();
    EXPECT_EQ(Coins(), beforeBet - kBet);
    EXPECT_TRUE(UUI_EventsController::InputsDisabled()) << "input stayed on after the bet";
    RunWithIo(0.3);
    ASSERT_TRUE(Shot("08-bet-coins-flying", false));
    ASSERT_TRUE(RunUntil([] { return !UUI_EventsController::InputsDisabled(); }, 3.0));
    EXPECT_NEAR(Now() - betAt, ZBLYouBetchaBetPopup::kBetCloseDelay, 0.05);
    // Input comes back first and the window may take a little longer to go, so its closing is
    // awaited separately before the last question is answered.
    ASSERT_TRUE(RunUntil([&] { return Open<ZBLYouBetchaBetPopup>() == nullptr; }, 3.0));

    // ---- the last answer, right: the payout ----
    ASSERT_TRUE(AnswerRight("09-question-" + std::to_string(questions)));
    auto* payout = Await<ZBLYouBetchaRewardPopup>("10-bet-payout");
    ASSERT_NE(payout, nullptr);
    EXPECT_EQ(TextOf(payout->amountText), std::to_string(kPayout));
    // A fresh baseline just before the tap, so the check covers the payout alone. The coins must
    // be booked when the tap returns.
    const long long beforePayout = Coins();
    ASSERT_TRUE(TapButton(payout->collectButton));
    EXPECT_EQ(Coins(), beforePayout + kPayout);
    ASSERT_TRUE(RunUntil([&] { return Open<ZBLYouBetchaRewardPopup>() == nullptr; }, 10.0));

    // ---- the token reward, then the progress behind it ----
    auto* reward = Await<ZBLTriviaMastersEventRewardPopup>("11-token-reward");
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(TextOf(reward->amountText), std::to_string(kTokenGems));
    // The icon must be the gem one, because the scheduled reward is in gems.
    EXPECT_EQ(reward->rewardIcon->spriteName(), reward->gemSp);
    ASSERT_TRUE(TapButton(reward->collectButton));
    EXPECT_EQ(App::Player()->gems, paidGems());
    RunWithIo(0.4);
    ASSERT_TRUE(Shot("12-gems-flying", false));
    auto* progress = Await<ZBLTriviaMastersEventPopup>("13-token-progress-again");
    ASSERT_NE(progress, nullptr);
    // The count is back at zero: the one token earned was used up by the reward just collected, so
    // the window reads "0/1" and not "1/1".
    EXPECT_EQ(TextOf(progress->progressText), "0/1");
    ASSERT_TRUE(TapButton(progress->continueButton));

    // ---- the quiz ends as usual ----
    ASSERT_TRUE(RunUntil([&] { return Open<ZBLQuestionComplete>() && ButtonLabelled("CONTINUE"); }, 15.0))
        << "no last between screen; labels: " << VisibleLabels();
    ASSERT_TRUE(Shot("14-between-last"));
    ASSERT_TRUE(TapLabelled("CONTINUE"));
    ZBLLevelCompleteV2* complete = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (complete = Open<ZBLLevelCompleteV2>()) != nullptr; }, 10.0))
        << "no level complete; labels: " << VisibleLabels();
    ASSERT_TRUE(WinButtonsReady(*complete));
    ASSERT_TRUE(Shot("15-level-complete"));

    // With an entry price of E the balance is 1000 - E - 100 + 150 + 150 = 1200 - E. Any coins
    // paid twice or left out along the way show up here.
    EXPECT_EQ(Coins(), kStartCoins - entryCost - kBet + kPayout + kWinCoins);
    EXPECT_EQ(App::Player()->gems, paidGems());
    // With nothing stored, the fallback parses to an empty object and the lookup gives -1, which
    // is no real level, so a missing save fails the check.
    const Json stored = engine::ParseJson(CPlayerPrefs::GetString(ZBLYouBetchaEventHandler::kPrefKey, "{}"));
    EXPECT_EQ(stored.value("llba", -1), kStartLevel);
    for (const std::string& step : shots) EXPECT_TRUE(ShotIsThere(step)) << step;
}

}  // namespace
}  // namespace e2e
