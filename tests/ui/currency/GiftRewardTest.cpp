// The gift reveal: items per reward, one reveal after another payout, rows
// and their scale, a missing gem template, the end with and without a callback.
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Layout.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "tests/ui/currency/CurrencyFixture.h"
#include "ui/currency/CurrencyStatView.h"
#include "ui/currency/GiftRewardUI.h"
#include "ui/currency/GiftRewardUI_Coins.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"

namespace currency_test {
namespace {

using engine::Decimal;

// Takes the gift widget from Setup through its reveals to the final callback, using simulated
// time. Rewards carry a start and an end balance, and where a test sets the player's wallet it
// already holds the end value. Rewards wait in rewardsToReveal, move to revealedRewardObjects when
// shown, and each coin or gem collection holds waitingForCollectAnim up until it ends. The last
// test needs no widget and formats a single coin item.
class GiftRewardTest : public CurrencyTest {
protected:
    GiftRewardUI& Widget() {
        engine::GameObject* go = Make(CurrencyTemplates::kGiftRewardUI);
        EXPECT_NE(go, nullptr);
        return *go->GetComponent<GiftRewardUI>();
    }
    // The end balance is derived, so a reward of 50 from 100 ends at 150.
    static GiftRewardUIParams Reward(GiftRewardType type, int amount, int start) {
        GiftRewardUIParams p;
        p.Reward.Type = type;
        p.Reward.Amount = amount;
        p.StartBalance = start;
        p.EndBalance = start + amount;
        return p;
    }
    static float Scale(const GiftRewardUI& ui) { return ui.upperLayout->transform().localScale().x; }
    int revealed = 0;
};

TEST_F(GiftRewardTest, OneCoinRewardPaysAndCallsBackHalfASecondAfterItsCollection) {
    GiftRewardUI& ui = Widget();
    // Simulated time does not go below zero, so -1 can stand for "not yet happened".
    double collectedAt = -1, calledAt = -1;
    player().credits = 150;
    ui.Setup({Reward(GiftRewardType::COINS, 50, 100)}, [&] { calledAt = engine::Time::timeAsDouble(); });
    // The first reward shows at once; the text area goes with the last one.
    ASSERT_EQ(ui.revealedRewardObjects.size(), 1u);
    EXPECT_FALSE(ui.tapToOpen->gameObject().parent()->activeSelf());
    EXPECT_FALSE(ui.coinAnim->StatView->autoUpdate);
    // The flag must already be up when Setup returns, or the wait for it to drop would end at
    // once.
    EXPECT_TRUE(ui.waitingForCollectAnim);
    auto* item = ui.revealedRewardObjects[0]->GetComponent<GiftRewardUI_Coins>();
    EXPECT_EQ(item->rewardValue->text(), "50");
    RunFor(0.2);
    EXPECT_FLOAT_EQ(ui.revealedRewardObjects[0]->GetComponent<engine::CanvasGroup>()->alpha(), 1);

    ASSERT_TRUE(RunUntilTrue([&] { return !ui.waitingForCollectAnim; }, 8));
    collectedAt = engine::Time::timeAsDouble();
    EXPECT_EQ(Shown(ui.coinAnim->statViewTextTween.get()), "150");
    ASSERT_TRUE(RunUntilTrue([&] { return calledAt >= 0; }, 3));
    // Both times are taken on whole frames, so they may be off by about one; 1.5 frames are 0.025
    // s.
    EXPECT_NEAR(calledAt - collectedAt, GiftRewardUI::kPerItemEndWait, 1.5 / 60);
}

TEST_F(GiftRewardTest, FiveRewardsRevealInTwoRowsScaledForFullAndShortRows) {
    GiftRewardUI& ui = Widget();
    std::vector<GiftRewardUIParams> rewards;
    // The balances form a chain, each reward starting where the one before ended: 100 to 110, 110
    // to 120, up to 140 to 150.
    for (int i = 0; i < 5; ++i) rewards.push_back(Reward(GiftRewardType::COINS, 10, 100 + 10 * i));
    bool done = false;
    ui.Setup(rewards, [&] { done = true; });
    // Setup has already revealed the first of the five rewards, which leaves four.
    EXPECT_EQ(ui.tapToOpen->text(), "REWARDS LEFT (4)");
    std::vector<std::pair<size_t, float>> seen;  // (items on show, scale) at each reveal
    size_t lastCount = 0;
    ASSERT_TRUE(RunUntilTrue(
        [&] {
            // Five minus `left` is the number of reveals so far, and `seen` gets one entry for
            // each. The count on show alone would not do, because it falls when a row is cleared:
            // at the fifth reveal it goes from 4 to 1, and the entry is {1, 1.1}.
            const size_t left = ui.rewardsToReveal.size();
            if (ui.revealedRewardObjects.size() != lastCount || seen.size() < 5 - left) {
                lastCount = ui.revealedRewardObjects.size();
                if (seen.size() < 5 - left) seen.emplace_back(lastCount, Scale(ui));
            }
            return done;
        },
        60));
    ASSERT_EQ(seen.size(), 5u);
    // A row holds four items. Five rewards make a full row at scale 0.9, which has that scale from
    // its first item on, and a row of one at 1.1.
    const std::pair<size_t, float> expected[] = {{1, 0.9f}, {2, 0.9f}, {3, 0.9f}, {4, 0.9f}, {1, 1.1f}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(seen[i].first, expected[i].first) << i;
        EXPECT_FLOAT_EQ(seen[i].second, expected[i].second) << i;
    }
    // The first row was cleared for the second.
    int active = 0;
    // Items of the cleared row can remain as inactive children, so the children are filtered
    // rather than just counted.
    for (int i = 0; i < ui.upperLayout->transform().childCount(); ++i)
        if (ui.upperLayout->transform().GetChild(i)->gameObject().activeSelf()) ++active;
    EXPECT_EQ(active, 1);
}

TEST_F(GiftRewardTest, GemRewardWithoutATemplateIsLoggedAndSkipped) {
    GiftRewardUI& ui = Widget();
    // Without its template the gem reward logs one error and is dropped. Of the four rewards only
    // the two coin ones remain, and the callback still comes.
    ui.gemPrefab = nullptr;
    bool done = false;
    ui.Setup({Reward(GiftRewardType::GEMS, 5, 10), Reward(GiftRewardType::COINS, 20, 30),
              Reward(GiftRewardType::GOLDEN_CURRENCY, 1, 0), Reward(GiftRewardType::COINS, 5, 50)},
             [&] { done = true; });
    EXPECT_EQ(LogCount(engine::LogLevel::Error, "GiftRewardUI gemPrefab or GemAnim hasn't been set up"), 1);
    EXPECT_EQ(ui.upperLayout->transform().childCount(), 2);  // golden is not this widget's
    ASSERT_TRUE(RunUntilTrue([&] { return done; }, 30));
    EXPECT_EQ(ui.revealedRewardObjects.size(), 2u);
}

TEST_F(GiftRewardTest, GemRewardPaysThroughTheGemPayout) {
    GiftRewardUI& ui = Widget();
    // The wallet holds 25, the end of a payout of 15 from 10, so the label must finish on the same
    // number.
    player().gems = 25;
    bool done = false;
    ui.Setup({Reward(GiftRewardType::GEMS, 15, 10)}, [&] { done = true; });
    ASSERT_TRUE(ui.gemAnim->StatView);
    EXPECT_FALSE(ui.gemAnim->StatView->autoUpdate);
    // Switched off, the gem view still moves with its own payout.
    ASSERT_TRUE(RunUntilTrue([&] { return done; }, 5));
    EXPECT_FALSE(ui.gemAnim->IsPlaying());
    EXPECT_EQ(Shown(ui.gemAnim->StatView->getText()), "25");
}

TEST_F(GiftRewardTest, WithoutACallbackTheLastCollectionEndsSilently) {
    GiftRewardUI& ui = Widget();
    ui.Setup({Reward(GiftRewardType::COINS, 10, 0), Reward(GiftRewardType::COINS, 10, 10)}, nullptr);
    // With no callback to wait for, the end is read from the state. Both conditions are needed:
    // the list is already empty while the last reward is still being collected.
    ASSERT_TRUE(RunUntilTrue([&] { return ui.rewardsToReveal.empty() && !ui.waitingForCollectAnim; }, 30));
    // Three more seconds go past the closing wait, where a call through the empty callback would
    // happen.
    RunFor(3);
    EXPECT_EQ(ui.revealedRewardObjects.size(), 2u);
    EXPECT_FALSE(ui.waitingForCollectAnim);
}

TEST_F(GiftRewardTest, CoinItemAmountFormat) {
    struct Case {
        int title;
        const char* shown;
    };
    // The grouping of thousands depends on the title number: 20 writes "12,345" and 17 writes
    // "12345". Only App's game is switched here, before the item is made.
    for (const Case& c : {Case{20, "12,345"}, Case{17, "12345"}}) {
        SCOPED_TRACE(c.title);
        App::SetGame(static_cast<Kavelin::GameNames>(c.title));
        auto* item = Make(CurrencyTemplates::kGiftCoinItem)->GetComponent<GiftRewardUI_Coins>();
        item->Setup(12345);
        EXPECT_EQ(item->rewardValue->text(), c.shown);
    }
}

}  // namespace
}  // namespace currency_test
