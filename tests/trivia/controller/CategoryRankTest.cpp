// Category ranks through the controller: counting, the rank-up popup and its
// payout, and the question screen's progress bar.
#include <string>

#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "tests/trivia/controller/QuizFlowFixture.h"
#include "trivia/quiz/ZBLCategoryRankController.h"
#include "trivia/quiz/ZBLCategoryRankPopup.h"
#include "ui/currency/CurrencyCollectAnimationInstantiator.h"

namespace controller_test {
namespace {

// Adds a rank controller to the quiz flow. Tests either call it directly with a progress record or
// let an answered question reach the ranks through the running quiz.
class CategoryRankTest : public QuizFlowTest {
protected:
    void SetUp() override {
        QuizFlowTest::SetUp();
        ranks = &Make<ZBLCategoryRankController>("Ranks");
        Step(1);
    }
    ZBLCategoryRankController* ranks = nullptr;
};

// Each case stores a rank and a count, processes one more correct answer and checks the record,
// the save and the popup. Where the rank rises, it goes on through the fade, the payout and the
// closing.
TEST_F(CategoryRankTest, RiseOpensThePopupThatPaysTheNewRank) {
    struct Case {
        int rank, counted;
        int rankAfter, countedAfter;
        const char* description;  // empty: no popup
        int reward;
    };
    // From rank 0 the seventh answer is the step up, so 6 becomes rank 1 with a count of 0, while
    // 3 only becomes 4. From rank 8 the hundredth answer reaches rank 9, which is the top: there a
    // count of 5 stays 5.
    const Case cases[] = {
        {0, 6, 1, 0, "Next Increase In:\n15 Correct Answers", 10},
        {0, 3, 0, 4, "", 0},
        {8, 99, 9, 0, "Congratulations!", 100},
        {9, 5, 9, 5, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rank) + "/" + std::to_string(c.counted));
        ZBLSubCategoryProgress& progress = Save().GetSubCatProgress("Animals");
        progress.rank = c.rank;
        progress.rankProgress = c.counted;
        Save().SaveProgress();
        // Last searches the recorded requests, so the popup of an earlier case would otherwise be
        // found in a case that expects none.
        probe->requests.clear();
        // A change the save has not stored yet shows whether counting saved.
        ++Save().totalSeenQuestions;
        // Taken after the counter was raised but before the call, so the stored text differs
        // afterwards only if the call itself saved.
        const std::string stored = CPlayerPrefs::GetString(Save().GetTriviaPersistanceKey());
        ranks->ProcessCategoryRank("Animals", progress);
        EXPECT_EQ(progress.rank, c.rankAfter);
        EXPECT_EQ(progress.rankProgress, c.countedAfter);
        // Counting without a rise must save too, so the second case expects a change although it
        // opens no popup.
        EXPECT_EQ(CPlayerPrefs::GetString(Save().GetTriviaPersistanceKey()) != stored, c.rank != 9)
            << "the top rank saves nothing";
        auto* popup = probe->Last<ZBLCategoryRankPopup>("ZBLCategoryRankPopup");
        if (!*c.description) {
            EXPECT_EQ(popup, nullptr);
            continue;
        }
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->description->text(), c.description);
        EXPECT_EQ(popup->reward->text(), std::to_string(c.reward));
        EXPECT_EQ(popup->rank->text(), std::to_string(c.rank)) << "the rank before the rise first";
        // The rank text fades out, turns to the new rank and fades back in.
        RunFor(ZBLCategoryRankPopup::kRankFade + 0.05);
        EXPECT_EQ(popup->rank->text(), std::to_string(c.rank + 1));
        auto* group = popup->rank->gameObject().GetComponent<engine::CanvasGroup>();
        ASSERT_NE(group, nullptr);
        EXPECT_LT(group->alpha(), 0.5f);
        RunFor(ZBLCategoryRankPopup::kRankFade + 0.1);
        EXPECT_FLOAT_EQ(group->alpha(), 1.0f);

        // The popup may be destroyed once it closes, so the last check goes through a reference
        // that can turn null and not through the raw pointer.
        engine::Ref<ZBLCategoryRankPopup> ref(popup);
        const engine::Decimal coins = App::player->credits;
        popup->collectButton->Press();
        // The button goes dead and the coins arrive within the press itself, so a second press
        // cannot pay again and the payout does not wait for the animation.
        EXPECT_FALSE(popup->collectButton->interactable());
        EXPECT_EQ(App::player->credits, coins + engine::Decimal(c.reward));
        // The wait is measured from the animation's own watchdog slack, so it follows that
        // constant if it changes.
        RunFor(CurrencyCollectAnimationInstantiator::kWatchdogSlack + 3);
        EXPECT_FALSE(ref && ref->isActiveAndEnabled()) << "the coin animation's end closes it";
    }
}

TEST_F(CategoryRankTest, BarAnimatesOnlyTowardsAHigherShare) {
    struct Case {
        const char* name;
        float previous, from, to;
        float shownAfter;
    };
    // Here `previous` is the fill before the call and differs from `from`, which makes a bar that
    // was left alone visible. In the second case 6/7 to 0 is no increase, so the bar stays at 0.6;
    // in the third it runs up to 1.
    const Case cases[] = {
        {"3 of 7 to 4 of 7", 0.2f, 3.0f / 7, 4.0f / 7, 4.0f / 7},
        {"a rise to ranks 1 to 8 keeps the bar", 0.6f, 6.0f / 7, 0, 0.6f},
        {"the rise to the top rank fills it", 0.3f, 99.0f / 100, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* go = engine::GameObject::Create<engine::RectTransform>("RankDisplay");
        ZBLCategoryRankDisplay& display = ZBLCategoryRankDisplay::Build(*go);
        display.progressBar->SetFillAmount(c.previous);
        display.DisplayCategoryRank(nullptr, c.from, c.to);
        EXPECT_TRUE(go->activeSelf());
        Step(2);
        if (c.from < c.to) {
            // Two frames in, the bar must still be short of its target, which proves that it moves
            // there over time and is not set at once.
            EXPECT_LT(display.progressBar->fillAmount(), c.to);
        }
        RunFor(ZBLCategoryRankDisplay::kBarSeconds + 0.1);
        EXPECT_NEAR(display.progressBar->fillAmount(), c.shownAfter, 1e-4f);
        // The display itself ends fully visible in every case, including the one whose bar does
        // not move.
        EXPECT_FLOAT_EQ(go->GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);
        display.Hide();
        EXPECT_FALSE(go->activeSelf());
        engine::Destroy(go);
    }
}

TEST_F(CategoryRankTest, CorrectAnswerCountsAndRecordsTheStep) {
    // Set before the quiz begins, so the first right answer takes the count from 3 to 4 out of the
    // 7 that rank 0 needs.
    Save().GetSubCatProgress("Animals").rankProgress = 3;
    ZBLQuizProgress& quiz = Begin();
    After(2);
    Answer(Right(quiz));
    ASSERT_TRUE(quiz.categoryRankProgress);
    EXPECT_EQ(quiz.categoryRankProgress->rank, 0);
    // The quiz keeps the share before and after the answer, 3/7 and 4/7, the same kind of pair
    // that the display's bar animates between.
    EXPECT_NEAR(quiz.categoryRankProgress->lastRankProgress, 3.0f / 7, 1e-5f);
    EXPECT_NEAR(quiz.categoryRankProgress->currentRankProgress, 4.0f / 7, 1e-5f);
    EXPECT_EQ(Save().GetSubCatProgress("Animals").rankProgress, 4);
}

}  // namespace
}  // namespace controller_test
