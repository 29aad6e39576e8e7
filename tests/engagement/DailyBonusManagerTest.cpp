// The daily bonus rules without its screens: the stored collect time and its
// fallbacks, the popup states and the priority-mode opening, the bonus coins,
// the gifts the gift reward manager rolls and grants, what a collection
// stores and schedules, and the offers shown after the bonus.
#include "tests/engagement/DailyBonusFixture.h"

#include <algorithm>
#include <optional>

#include "core/app/NotificationCenter.h"
#include "engagement/GLFGiftRewardManager.h"
#include "engine/text/Culture.h"
#include "framework/economy/GiftRewardDraw.h"
#include "framework/popups/PopupPriorityQueue.h"
#include "services/KVFreeHintPopup.h"
#include "services/LocalNotificationsPlugin.h"
#include "store/subscriptions/KVSubscriptionManager.h"
#include "store/subscriptions/KVSubscriptionPopup.h"
#include "store/subscriptions/SubscriptionHandler.h"
#include "tests/support/NotificationRecords.h"

namespace daily_bonus_test {
namespace {

using engine::DateTime;
using S = DailyBonusUIState;
using T = GiftRewardType;
using Src = GiftRewardSource;

// Text in the stored format holds whole seconds, as in "2026-12-27T18:05:09Z". Comparing two times
// through it ignores the fraction of a second that a clock driven by frames can carry.
std::string Iso(const DateTime& t) { return t.ToString(KVDailyBonusManager::kTimeFormat, engine::Culture::Invariant()); }

GiftReward Reward(T type, int amount) {
    GiftReward r;
    r.Type = type;
    r.Amount = amount;
    return r;
}

GLFGiftRewardManager& Gifts() { return *GLFGiftRewardManager::Instance(); }

using DailyBonusManagerTest = DailyBonusTest;

// ---- the collect time ----

TEST_F(DailyBonusManagerTest, AFirstStartStoresTwoDaysBackAndVersionTwoAndIsReady) {
    // The fallback under test runs on a missing key, so a value left by something else would make
    // the checks below meaningless.
    ASSERT_FALSE(CPlayerPrefs::HasKey(KVDailyBonusManager::kLastCollectPref));
    const DateTime read = KVDailyBonusManager::LastCollectTime();
    // Exact equality works because the clock moves with frames and no frame runs between the read
    // and this second look. The 48 hours back exceed the 24-hour period set in SetUp, which is why
    // the bonus is ready at the end.
    EXPECT_EQ(read, Now().AddDays(-2));
    EXPECT_EQ(CPlayerPrefs::GetString(KVDailyBonusManager::kLastCollectPref), Iso(Now().AddDays(-2)));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(KVDailyBonusManager::kVersionPref, 0), 2);
    EXPECT_TRUE(KVDailyBonusManager::isReadyToCollect());
}

// A version below 2 makes the first read ignore a perfectly readable text and answer two days
// back. That read also raises the version to 2, so the second one trusts the text again.
TEST_F(DailyBonusManagerTest, AnOlderVersionReadsTwoDaysBackOnceThenTheStoredText) {
    const DateTime stored = Now().AddHours(-3);
    struct Case {
        const char* name;
        std::optional<int> version;
    };
    for (const Case& c : {Case{"no version", std::nullopt}, Case{"version 1", 1}}) {
        SCOPED_TRACE(c.name);
        // Both prefs are written again in each pass, since the first read of the previous pass has
        // already moved the version to 2.
        CPlayerPrefs::SetString(KVDailyBonusManager::kLastCollectPref, Iso(stored));
        engine::PlayerPrefs::DeleteKey(KVDailyBonusManager::kVersionPref);
        if (c.version) engine::PlayerPrefs::SetInt(KVDailyBonusManager::kVersionPref, *c.version);
        EXPECT_EQ(KVDailyBonusManager::LastCollectTime(), DateTime::UtcNow().AddDays(-2));
        EXPECT_EQ(engine::PlayerPrefs::GetInt(KVDailyBonusManager::kVersionPref, 0), 2);
        EXPECT_EQ(CPlayerPrefs::GetString(KVDailyBonusManager::kLastCollectPref), Iso(stored)) << "not rewritten";
        // The stored time came from the running clock and may have lost its fraction in the text,
        // so the two are compared as text. Three hours of the 24 have passed, hence the bonus is
        // not ready.
        EXPECT_EQ(Iso(KVDailyBonusManager::LastCollectTime()), Iso(stored));
        EXPECT_FALSE(KVDailyBonusManager::isReadyToCollect());
    }
}

TEST_F(DailyBonusManagerTest, TheSetterStoresInvariantTextAndCopiesToThePlayer) {
    // The single-digit minute and second show the zero padding (18:05:09), and a time on a whole
    // second survives the trip through text, so the read back can be compared exactly.
    const DateTime when(2026, 12, 27, 18, 5, 9, engine::DateTimeKind::Utc);
    KVDailyBonusManager::SetLastCollectTime(when);
    EXPECT_EQ(CPlayerPrefs::GetString(KVDailyBonusManager::kLastCollectPref), "2026-12-27T18:05:09Z");
    EXPECT_EQ(ThePlayer().last_daily_credits, when);
    EXPECT_EQ(KVDailyBonusManager::LastCollectTime(), when);
}

TEST_F(DailyBonusManagerTest, ADeviceCultureTextIsReadAndRewrittenSoALanguageChangeKeepsIt) {
    const DateTime when(2026, 12, 28, 7, 15, 0, engine::DateTimeKind::Utc);
    // ToString() without arguments writes in the current culture, so the culture must be in place
    // before the text is made.
    ASSERT_TRUE(engine::Culture::SetCurrent("en-US"));
    CPlayerPrefs::SetString(KVDailyBonusManager::kLastCollectPref, when.ToString());
    // With version 2 already stored, the read has to parse the text. Otherwise the old-version
    // path would answer two days back without looking at it.
    engine::PlayerPrefs::SetInt(KVDailyBonusManager::kVersionPref, 2);
    EXPECT_EQ(KVDailyBonusManager::LastCollectTime(), when);
    EXPECT_EQ(CPlayerPrefs::GetString(KVDailyBonusManager::kLastCollectPref), Iso(when)) << "written back as ISO";
    // The device speaks another language now: the time still reads, the bonus stays collected.
    ASSERT_TRUE(engine::Culture::SetCurrent("de-DE"));
    // This read depends on the rewrite checked just above: the text is ISO by now, so the German
    // culture has no part in it. 07:15 is two and a quarter hours before the stage's 09:30, well
    // inside the 24-hour period.
    EXPECT_EQ(KVDailyBonusManager::LastCollectTime(), when);
    EXPECT_FALSE(KVDailyBonusManager::isReadyToCollect());
    // Put the invariant culture back, so that texts made by later tests do not depend on this one.
    engine::Culture::SetCurrent(engine::Culture::Invariant());
}

TEST_F(DailyBonusManagerTest, AnUnreadableTextMakesTheBonusReady) {
    CPlayerPrefs::SetString(KVDailyBonusManager::kLastCollectPref, "not a date");
    // Version 2 rules out the old-version fallback, so the two days back can come only from the
    // text that fails to parse.
    engine::PlayerPrefs::SetInt(KVDailyBonusManager::kVersionPref, 2);
    EXPECT_EQ(KVDailyBonusManager::LastCollectTime(), DateTime::UtcNow().AddDays(-2));
    EXPECT_TRUE(KVDailyBonusManager::isReadyToCollect());
}

// ---- states and opening ----

TEST_F(DailyBonusManagerTest, TheStateFollowsReadinessFirstUseAndVideos) {
    struct Case {
        bool ready, first, video;
        S state;
    };
    // Readiness and first use are decided before videos: ready gives FTUX_SHOW or DEFAULT, and not
    // ready on first use gives FTUX_REWARD. Videos matter for the remaining case, where they
    // choose between PICK_ANOTHER and FORCE_CONTINUE.
    const Case cases[] = {
        {true, true, true, S::FTUX_SHOW},       {true, false, true, S::DEFAULT},
        {true, false, false, S::DEFAULT},       {false, true, true, S::FTUX_REWARD},
        {false, false, true, S::PICK_ANOTHER},  {false, false, false, S::FORCE_CONTINUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ready " << c.ready << " first " << c.first << " video " << c.video);
        c.ready ? Ready() : NotReady();
        // First use means the player's level equals dbFtuxLevel, here 6; the other rows use level
        // 10.
        ThePlayer().SetLevel(c.first ? Econ().dbFtuxLevel : Econ().dbFtuxLevel + 4);
        Videos(c.video);
        manager->UpdateUIState();
        // States are compared by name so that a failure prints words. The std::string on one side
        // makes it a comparison of contents, not of two pointers.
        EXPECT_EQ(DailyBonusUIStateName(manager->bonusUIstate()), std::string(DailyBonusUIStateName(c.state)));
    }
}

// TryShowDailyBonus returns false here but still has effects: it picks the state and sets
// hasSeenThisSession, and that flag is what turns CheckAvailable from true to false.
TEST_F(DailyBonusManagerTest, InPriorityModeANotReadyPickAnotherOpensNothingYetCountsAsSeen) {
    auto& queue = engine::GameObject::Create("Queue")->AddComponent<PopupPriorityQueue>();
    Step();
    NotReady();
    Videos(true);
    queue.IsActive = true;
    EXPECT_TRUE(manager->CheckAvailable()) << "not seen yet, and this title shows the popup when not ready";
    EXPECT_FALSE(manager->TryShowDailyBonus(false));
    EXPECT_EQ(manager->bonusUIstate(), S::PICK_ANOTHER);
    EXPECT_TRUE(manager->hasSeenThisSession);
    EXPECT_FALSE(manager->CheckAvailable());
    // A popup takes some frames to come in, so its absence means something only after this wait.
    RunFor(0.6);
    EXPECT_EQ(Popup(), nullptr);

    // Without the priority mode the same bonus opens, once.
    manager->hasSeenThisSession = false;
    queue.IsActive = false;
    EXPECT_TRUE(manager->TryShowDailyBonus(false));
    RunFor(0.6);
    EXPECT_NE(Popup(), nullptr);
    // The earlier call in the same session set the seen flag, and with the last collection an hour
    // ago readiness cannot open the popup again.
    EXPECT_FALSE(manager->TryShowDailyBonus(false)) << "seen, and not ready";
}

TEST_F(DailyBonusManagerTest, AWatchedVideoWithThePopupGoneOpensItOnlyForAPickAnotherVideo) {
    NotReady();
    Videos(true);
    manager->UpdateUIState();
    manager->AddVideoObserver();
    // The success value is passed as Json because the response may carry a boolean or a text; the
    // posts below use true, "false" and "True".
    auto post = [this](engine::Json success) {
        NotificationCenter::DefaultCenter()->PostNotification(
            manager, "OnVideoResponse", std::make_shared<engine::Json>(engine::Json{{"success", success}}));
        RunFor(0.6);
    };
    // Another feature's video: nothing opens, nothing changes.
    manager->playingVideo = false;
    // Even a successful response is ignored while playingVideo is false. The flag is how the
    // manager tells its own video from one started elsewhere.
    post(true);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(manager->bonusUIstate(), S::PICK_ANOTHER);
    // A failed pick-another video changes nothing either.
    manager->playingVideo = true;
    // A text "false" must be read by its content: taken as a non-empty value it would count as
    // success and open the popup.
    post("false");
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(manager->bonusUIstate(), S::PICK_ANOTHER);
    // Ours, reported as text: the popup opens for the extra pick, without a new state choice.
    post("True");
    ASSERT_NE(Popup(), nullptr);
    // Choosing the state afresh would give PICK_ANOTHER again, because the bonus is not ready and
    // videos are on. EXTRA_REWARD shows that the response set it directly.
    EXPECT_EQ(manager->bonusUIstate(), S::EXTRA_REWARD);
    EXPECT_FALSE(manager->playingVideo);
    EXPECT_TRUE(Popup()->Box(0)->interactable());
}

// ---- the bonus coins ----

TEST_F(DailyBonusManagerTest, GetRewardPicksTheTierOfTheBalance) {
    // One reward per tier, so the tier shows in the amount.
    auto tiers = std::make_shared<std::map<int, DailyBonusTier>>();
    (*tiers)[0] = DailyBonusTier("0", {100});
    (*tiers)[1] = DailyBonusTier("120", {30});
    (*tiers)[2] = DailyBonusTier("350", {20});
    // A map without entries, not a null pointer: GetReward then falls back to the first-use amount
    // of 50.
    auto none = std::make_shared<std::map<int, DailyBonusTier>>();
    auto lowFirst = std::make_shared<std::map<int, DailyBonusTier>>();
    (*lowFirst)[0] = DailyBonusTier("50", {70});
    (*lowFirst)[1] = DailyBonusTier("500", {15});
    struct Case {
        const char* name;
        std::shared_ptr<std::map<int, DailyBonusTier>> tiers;
        int level, coins;
        bool ready;
        std::vector<int> video;
        int expected;
    };
    const int ftux = 6;
    // The tier is the highest threshold not above the balance: 200 coins lie between 120 and 350
    // and give 30, while exactly 350 gives 20. With 10 coins and a lowest threshold of 50 nothing
    // matches, and the last tier answers with 15. The 50 in three rows is dbFtuxCr from SetUp.
    const Case cases[] = {
        {"the first-use level", tiers, ftux, 200, true, {60}, 50},
        {"no tiers", none, 12, 200, true, {60}, 50},
        {"between thresholds", tiers, 12, 200, true, {60}, 30},
        {"equal to a threshold", tiers, 12, 350, true, {60}, 20},
        {"below tier 0: the last tier", lowFirst, 12, 10, true, {60}, 15},
        {"not ready: a video reward", tiers, 12, 200, false, {60}, 60},
        {"not ready without video rewards", tiers, 12, 200, false, {}, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Econ().dailyBonusTiers = c.tiers;
        // A list with a single value makes the expected video reward certain, whatever the random
        // draw.
        Econ().dailyBonusVideoRewards = std::make_shared<std::vector<int>>(c.video);
        ThePlayer().SetLevel(c.level);
        ThePlayer().credits = c.coins;
        c.ready ? Ready() : NotReady();
        EXPECT_EQ(manager->GetReward(), c.expected);
    }
}

// ---- gifts ----

TEST_F(DailyBonusManagerTest, TheFirstUseGiftIsAlwaysTheFirstUseCoins) {
    // Whatever the tables hold for the source.
    Econ().GiftRewardTypeChances()[Src::DailyBonusFTUX] = {{T::GEMS, 100}, {T::GOLDEN_CURRENCY, 100}};
    // Repeated because gifts are normally drawn at random and no draws are scripted here. The
    // table offers just gems and golden currency, so a roll that consulted it would not give
    // coins.
    for (int i = 0; i < 5; ++i) {
        const std::vector<GiftReward> gift = Gifts().GetRewards(Src::DailyBonusFTUX);
        ASSERT_EQ(gift.size(), 1u);
        EXPECT_EQ(gift[0].Type, T::COINS);
        EXPECT_EQ(gift[0].Amount, engine::Decimal(50));
    }
}

TEST_F(DailyBonusManagerTest, ASourceWithoutChancesOrRewardsGivesTheFirstUseCoinsWithItsError) {
    struct Case {
        const char* name;
        Src source;
        std::vector<GiftRewardTypeChance> chances;
        const char* error;
    };
    // The two rows reach the same 50 coins by different ways: the source has no entry in the
    // table, or its entries are card types that yield no reward. The error text tells which way
    // was taken.
    const Case cases[] = {
        {"no list", Src::Other, {}, "Gift Reward Type Chances doesn't contain Other. Returning ftux coins."},
        {"only cards", Src::DailyChallenge, {{T::COLLECTABLE_CARD, 100}, {T::COLLECTION, 100}},
         "Zero rewards supported for DailyChallenge. Returning ftux coins."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log sink collects errors for the whole test, so the list is emptied to let the check
        // below demand exactly one error from this case.
        errors.clear();
        auto& table = Econ().GiftRewardTypeChances();
        // Erase first, so that the "no list" row tests a missing key and not an entry with an
        // empty list.
        table.erase(c.source);
        if (!c.chances.empty()) table[c.source] = c.chances;
        const std::vector<GiftReward> gift = Gifts().GetRewards(c.source);
        ASSERT_EQ(gift.size(), 1u);
        EXPECT_EQ(gift[0].Type, T::COINS);
        EXPECT_EQ(gift[0].Amount, engine::Decimal(50));
        EXPECT_EQ(errors, std::vector<std::string>{c.error});
    }
}

TEST_F(DailyBonusManagerTest, TheDefaultDailyTablesGiveOneCoinRewardOfTheBalanceTier) {
    ThePlayer().credits = 200;
    for (Src source : {Src::DailyBonusRegular, Src::DailyBonusPickAnother}) {
        // The expected tier is found with the same balance as the gift, so the test follows the
        // default tables without repeating their amounts.
        const GiftRewardTier* tier =
            GiftRewardDraw::TierForBalance(Econ().GiftRewardCoinRewardTiers()[source], ThePlayer().credits);
        ASSERT_NE(tier, nullptr) << GiftRewardSourceName(source);
        // With a single entry in the table, a gift of one reward would prove nothing about the
        // card entries being dropped.
        ASSERT_GT(Econ().GiftRewardTypeChances()[source].size(), 1u) << "card entries beside the coins";
        // The amount is drawn from the tier's list, so several rolls are made and each is checked
        // for membership, not for one value.
        for (int i = 0; i < 10; ++i) {
            const std::vector<GiftReward> gift = Gifts().GetRewards(source);
            ASSERT_EQ(gift.size(), 1u) << GiftRewardSourceName(source) << ": the card entries never yield a reward";
            EXPECT_EQ(gift[0].Type, T::COINS);
            int amount = 0;
            ASSERT_TRUE(gift[0].Amount.TryToInt(amount));
            EXPECT_NE(std::find(tier->rewards.begin(), tier->rewards.end(), amount), tier->rewards.end()) << amount;
        }
    }
}

TEST_F(DailyBonusManagerTest, AChapterTierValueIsMultipliedAndTruncated) {
    Econ().GiftRewardCoinRewardTiers()[Src::ChapterReward] = {GiftRewardTier("0", {35})};
    Econ().GiftRewardCoinRewardTiers()[Src::DailyBonusRegular] = {GiftRewardTier("0", {35})};
    Econ().ChapterClearedRewardMulitplier = 1.5f;
    // 35 times 1.5 is 52.5, which is cut to 52. The next line uses the same tier of 35 for another
    // source to show the multiplier left out.
    EXPECT_EQ(Gifts().GetCoinReward(Src::ChapterReward), engine::Decimal(52));
    EXPECT_EQ(Gifts().GetCoinReward(Src::DailyBonusRegular), engine::Decimal(35)) << "only chapter rewards multiply";
    // Without tiers the amount table decides; without either, nothing.
    Econ().GiftRewardCoinRewardTiers().erase(Src::Other);
    // One amount with chance 1 leaves nothing to luck, so the table's answer must be 75.
    Econ().GiftRewardCoinAmountChances()[Src::Other] = {GiftRewardAmountChance{75, 1.0f}};
    EXPECT_EQ(Gifts().GetCoinReward(Src::Other), engine::Decimal(75));
    Econ().GiftRewardCoinAmountChances().erase(Src::Other);
    EXPECT_TRUE(Gifts().GetCoinReward(Src::Other).IsZero());
}

TEST_F(DailyBonusManagerTest, GemsComeFromTheGemBalanceTiers) {
    Econ().GiftRewardGemAmountTier()[Src::Other] = {GiftRewardTier("0", {5}), GiftRewardTier("20", {2})};
    // Chosen so that the two balances disagree: 5000 coins would pick the tier from 20 and give 2,
    // while 3 gems pick the tier from 0 and give 5. At exactly 20 gems the higher tier already
    // applies.
    ThePlayer().credits = 5000;
    ThePlayer().gems = 3;
    EXPECT_EQ(Gifts().GetGemsReward(Src::Other), 5) << "the gem balance, not the coins, picks the tier";
    ThePlayer().gems = 20;
    EXPECT_EQ(Gifts().GetGemsReward(Src::Other), 2);
    EXPECT_EQ(Gifts().GetGemsReward(Src::Tournaments), 0) << "no gem tiers";
}

TEST_F(DailyBonusManagerTest, AZeroAmountRewardGetsNoRevealView) {
    auto* popup = MetaGameBehavior::Current().ShowUGUIMonolith<KVGiftRewardPopup>(true);
    ASSERT_NE(popup, nullptr);
    // Setup grants nothing. It takes the balances as already including the gift, so with 200 coins
    // a reward of 30 counts from 170 to 200, and with 10 gems a reward of 4 counts from 6 to 10.
    popup->Setup({Reward(T::COINS, 0), Reward(T::COINS, 30), Reward(T::GEMS, 0), Reward(T::GEMS, 4)}, Src::Tournaments,
                 nullptr);
    ASSERT_EQ(popup->RewardViews().size(), 2u);
    EXPECT_EQ(popup->RewardViews()[0].Reward.Amount, engine::Decimal(30));
    // Already granted: the views count back from the balances.
    EXPECT_EQ(popup->RewardViews()[0].StartBalance, engine::Decimal(170));
    EXPECT_EQ(popup->RewardViews()[0].EndBalance, engine::Decimal(200));
    EXPECT_EQ(popup->RewardViews()[1].StartBalance, engine::Decimal(6));
    EXPECT_EQ(popup->RewardViews()[1].EndBalance, engine::Decimal(10));
    EXPECT_EQ(popup->tapToOpen->text(), "TAP TO OPEN (4)");
}

TEST_F(DailyBonusManagerTest, EachCurrencyIsCreditedInOneCallAndTheDailyBonusHearsLast) {
    // The currencies are interleaved on purpose, so that one credit per currency requires summing
    // first: coins 20 + 15 = 35, golden currency 3 + 4 = 7, gems 2 + 5 = 7. The card adds no
    // credit and no event.
    const std::vector<GiftReward> gift = {Reward(T::COINS, 20),           Reward(T::GOLDEN_CURRENCY, 3),
                                          Reward(T::GEMS, 2),             Reward(T::COINS, 15),
                                          Reward(T::GOLDEN_CURRENCY, 4),  Reward(T::GEMS, 5),
                                          Reward(T::COLLECTABLE_CARD, 1)};
    struct Case {
        Src source;
        const char* text;
        bool dailyBonus;
    };
    // The three daily bonus sources are the ones that also report a collection to the bonus
    // manager. Sources without a text of their own share "unknown source gift reward".
    const Case cases[] = {
        {Src::DailyBonusRegular, "Daily Bonus Reward", true},
        {Src::DailyBonusPickAnother, "ad_seen_rewarded_pick_another_db", true},
        {Src::DailyBonusFTUX, "Daily Bonus Reward FTUX", true},
        {Src::ChapterReward, "Chapter Complete", false},
        {Src::DailyChallenge, "unknown source gift reward", false},
        {Src::ChapterReward_RewardedVideo, "unknown source gift reward", false},
        {Src::Tournaments, "Tournament Reward", false},
        {Src::Other, "unknown source gift reward", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Needed in each pass: a daily bonus source ends readiness, and the manager ignores a
        // collection when the bonus is not ready, so the next such case would lack its event.
        Ready();
        tracked.events.clear();
        ThePlayer().credits = 100;
        ThePlayer().gems = 1;
        ThePlayer().SetStars(0);
        Gifts().CollectRewards(gift, c.source);
        EXPECT_EQ(ThePlayer().credits, engine::Decimal(135));
        EXPECT_EQ(ThePlayer().gems, 8);
        // Golden currency is kept in the player's stars, which is why the 7 shows up here.
        EXPECT_EQ(ThePlayer().stars(), 7);
        const auto coins = tracked.Of("Free Coins");
        ASSERT_EQ(coins.size(), 1u);
        EXPECT_EQ(coins[0].value("Source", ""), c.text);
        EXPECT_EQ(coins[0]["Amount Collected"], 35);
        const auto others = tracked.Of("NonCoin Award");
        ASSERT_EQ(others.size(), 2u);
        EXPECT_EQ(others[0].value("Type", ""), "Golden Currency");
        // This event carries its amount as text, unlike the coin event above, where it is a
        // number.
        EXPECT_EQ(others[0].value("Amount", ""), "7");
        EXPECT_EQ(others[1].value("Type", ""), "Gems");
        EXPECT_EQ(others[1].value("Amount", ""), "7");
        for (const auto& e : others) EXPECT_EQ(e.value("Source", ""), c.text);
        // Filtered to these three names, the sequence shows that the bonus event comes after the
        // currency events, so whoever handles the collection sees the balances already credited.
        const std::vector<std::string> order =
            tracked.Sequence({"Free Coins", "NonCoin Award", KVDailyBonusManager::kEventName});
        if (c.dailyBonus) {
            EXPECT_EQ(order, (std::vector<std::string>{"Free Coins", "NonCoin Award", "NonCoin Award", "daily_bonus"}));
            EXPECT_FALSE(KVDailyBonusManager::isReadyToCollect());
        } else {
            EXPECT_EQ(order, (std::vector<std::string>{"Free Coins", "NonCoin Award", "NonCoin Award"}));
            EXPECT_TRUE(KVDailyBonusManager::isReadyToCollect());
        }
    }
}

// ---- a collection ----

TEST_F(DailyBonusManagerTest, ACollectionStoresNowSchedulesTheReminderAndTracksOnce) {
    Ready();
    KVFreeHintPopup::dailyCollected = false;
    manager->SetBonusUIstate(S::DEFAULT);
    manager->HandleCollected();
    EXPECT_EQ(Iso(KVDailyBonusManager::LastCollectTime()), Iso(Now()));
    EXPECT_TRUE(KVFreeHintPopup::dailyCollected);
    EXPECT_TRUE(manager->justCollectedReward);
    const auto pending = hbtest::PendingOf(NotificationType::BONUS_CREDITS);
    ASSERT_EQ(pending.size(), 1u);
    // The tolerance of 1/3600 hour is one second, the precision of the stored time.
    EXPECT_NEAR((pending[0].time - Now()).TotalHours(), 24.0, 1.0 / 3600);
    EXPECT_EQ(pending[0].title, MetaGameBehavior::Current().GetDailyBonusNotificationTitle());
    EXPECT_EQ(pending[0].extraData.value("notification_type", ""), "daily_reward");
    const auto events = tracked.Named(KVDailyBonusManager::kEventName);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0]->data.is_null() || events[0]->data.empty()) << events[0]->data.dump();
    EXPECT_EQ(manager->bonusUIstate(), S::DEFAULT) << "this title leaves the state to the popup";

    // A pick-another gift arrives when the bonus is no longer ready: nothing changes.
    const DateTime stored = KVDailyBonusManager::LastCollectTime();
    manager->justCollectedReward = false;
    KVFreeHintPopup::dailyCollected = false;
    // The clock must move on by more than the one-second precision of the stored text. Without
    // this wait a wrong second write could store the same time and go unnoticed.
    RunFor(2);
    manager->HandleCollected();
    EXPECT_EQ(KVDailyBonusManager::LastCollectTime(), stored);
    EXPECT_FALSE(manager->justCollectedReward);
    EXPECT_FALSE(KVFreeHintPopup::dailyCollected);
    EXPECT_EQ(hbtest::PendingOf(NotificationType::BONUS_CREDITS).size(), 1u);
    EXPECT_EQ(tracked.Named(KVDailyBonusManager::kEventName).size(), 1u);
}

TEST_F(DailyBonusManagerTest, TheMainTitleAndItsPremiumEditionSetTheStateOnCollection) {
    using G = Kavelin::GameNames;
    // EXTRA_REWARD in the expected column is the value the loop plants before collecting, so it
    // means that the title left the state alone.
    struct Case {
        G title;
        bool firstUse;
        S expected;
    };
    // Videos are on; the trivia behaviours never offer pick-another.
    const Case cases[] = {
        {G::Zorbalee, false, S::FORCE_CONTINUE}, {G::Zorbalee, true, S::FTUX_REWARD},
        {G::Wendmark, false, S::FORCE_CONTINUE}, {G::Corvane, false, S::EXTRA_REWARD},  // untouched
        {G::Halvesta, false, S::EXTRA_REWARD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << Kavelin::NameOf(c.title) << (c.firstUse ? " first use" : ""));
        UseTitle(c.title);
        // Set again after the change of title, which can bring other economy values; the first-use
        // row relies on level 6 matching it.
        Econ().dbFtuxLevel = 6;
        ThePlayer().SetLevel(c.firstUse ? 6 : 12);
        Videos(true);
        // A collection that is not ready returns without touching the state, and the planted value
        // would then remain for every title.
        Ready();
        manager->SetBonusUIstate(S::EXTRA_REWARD);
        manager->HandleCollected();
        EXPECT_EQ(DailyBonusUIStateName(manager->bonusUIstate()), std::string(DailyBonusUIStateName(c.expected)));
    }
}

// ---- after the popup ----

class DailyBonusPostPopupsTest : public DailyBonusTest {
protected:
    // The stage comes first, because the subscription objects are added to it. Arrange follows
    // UseTitle, since a change of title can replace the values it sets.
    void SetUp() override {
        DailyBonusTest::SetUp();
        subs = &engine::GameObject::Create("Subscriptions")->AddComponent<KVSubscriptionManager>();
        handler = SubscriptionHandler::Instance();
        ASSERT_NE(handler, nullptr);
        // The main title sells subscriptions.
        UseTitle(Kavelin::GameNames::Zorbalee);
        Arrange();
        Step();
    }
    // Both offers apply at level 20 (again after a change of title).
    void Arrange() {
        // At level 20 the golden ticket (13) is unlocked and the silver one (40) is not. Both
        // promotion levels of 10 are passed, and a player without purchases still qualifies for
        // the free hint.
        handler->_goldenTicketUnlockLevel = 13;
        handler->_silverTicketUnlockLevel = 40;
        Econ().dbFtuxLevel = 6;
        Econ().freeHintPostDailyBonus = 10;
        Econ().subscriptionPromoPostDailyBonusLevel = 10;
        ThePlayer().total_purchased = 0;
        ThePlayer().SetLevel(20);
        Videos(true);
    }
    // Getting ready first matters: otherwise HandleCollected would leave justCollectedReward
    // unset, and ShowPostPopups shows nothing without it.
    void Collected() {
        Ready();
        manager->HandleCollected();
    }
    KVSubscriptionManager* subs = nullptr;
    SubscriptionHandler* handler = nullptr;
};

TEST_F(DailyBonusPostPopupsTest, WithBothApplyingTheDrawPicksTheFreeHintOrTheSubscription) {
    using G = Kavelin::GameNames;
    struct Case {
        G title;
        int level;
        int draw;
        const char* window;
        CurrencyRewardType reward;
        SubscriptionHandler::SubScriptionType package;
        TrackerPurchasePoints point;
    };
    using P = SubscriptionHandler::SubScriptionType;
    using TP = TrackerPurchasePoints;
    // Draw 1 stands for the free hint and draw 0 for the subscription. The reward column is
    // checked for hint rows, the package and entry point for subscription rows; in the other rows
    // those values are fillers.
    const Case cases[] = {
        {G::Corvane, 20, 1, "KVFreeHintPopup", CurrencyRewardType::Coins, P::GOLDEN_TICKET, TP::Unknown},
        {G::Zorbalee, 20, 1, "KVFreeHintPopup", CurrencyRewardType::Gems, P::GOLDEN_TICKET, TP::Unknown},
        {G::Wendmark, 20, 1, "KVFreeHintPopup", CurrencyRewardType::Gems, P::GOLDEN_TICKET, TP::Unknown},
        {G::Halvesta, 20, 1, "KVFreeHintPopup", CurrencyRewardType::Gems, P::GOLDEN_TICKET, TP::Unknown},
        {G::Brockvale, 20, 1, "KVFreeHintPopup", CurrencyRewardType::Coins, P::GOLDEN_TICKET, TP::Unknown},
        // A title that sells no subscriptions has only the free hint.
        {G::Corvane, 20, 0, "KVFreeHintPopup", CurrencyRewardType::Coins, P::GOLDEN_TICKET, TP::Unknown},
        {G::Zorbalee, 20, 0, "KVSubscriptionPopup", CurrencyRewardType::Coins, P::GOLDEN_TICKET,
         TP::GT_Promo_Popup_Daily_Bonus},
        // Past the silver ticket's level the religious edition tracks the silver entry point, but its
        // own membership window, a trivia-family title's, always promotes the golden ticket.
        {G::Halvesta, 45, 0, "KVSubscriptionPopup", CurrencyRewardType::Coins, P::GOLDEN_TICKET,
         TP::ST_Promo_Popup_Daily_Bonus},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << Kavelin::NameOf(c.title) << " level " << c.level << " draw " << c.draw);
        UseTitle(c.title);
        Arrange();
        ThePlayer().SetLevel(c.level);
        // The entry point outlives a case, so it is cleared to keep an earlier row's value from
        // satisfying the check.
        KVSubscriptionManager::SetSubEntryPoint(TP::Unknown);
        Collected();
        // The script is installed after the collection, so that nothing drawn while collecting can
        // use up the one queued sample.
        UseDraws();
        draws.samples.clear();
        // For a choice of two the sample lands mid-range: pick 0 becomes a quarter of the largest
        // sample and pick 1 three quarters, so rounding cannot tip it over.
        draws.Queue(c.draw, 2);
        manager->ShowPostPopups();
        // Back to the normal source before frames run, so that the windows coming in do not draw
        // from the script.
        engine::Random::SetShared(nullptr);
        RunFor(0.6);
        auto* hint = Showing<KVFreeHintPopup>();
        auto* sub = Showing<KVSubscriptionPopup>();
        if (std::string(c.window) == "KVFreeHintPopup") {
            ASSERT_NE(hint, nullptr);
            EXPECT_EQ(sub, nullptr);
            EXPECT_EQ(hint->initTag, AdEntryTag::rewarded_popup_auto);
            EXPECT_EQ(hint->currFreeCoinEvent, "ad_seen_rewarded_video_db");
            EXPECT_EQ(hint->curRewType, c.reward);
            MXRWindow::CloseWindow(&hint->gameObject());
        } else {
            ASSERT_NE(sub, nullptr);
            EXPECT_EQ(hint, nullptr);
            EXPECT_EQ(sub->subPackage, c.package);
            EXPECT_EQ(KVSubscriptionManager::subEntryPoint(), c.point);
            ASSERT_TRUE(sub->onCloseAction);
            // Closing may destroy the window, which would leave the raw pointer dangling. The Ref
            // turns false in that case, and the check accepts either a destroyed or a hidden
            // window.
            engine::Ref<KVSubscriptionPopup> held(sub);
            sub->onCloseAction();
            RunFor(0.6);
            EXPECT_TRUE(!held || !held->gameObject().activeInHierarchy()) << "its close action closes it";
        }
        RunFor(0.6);
    }
}

TEST_F(DailyBonusPostPopupsTest, OneApplyingShowsAloneAndTheFirstUseDayOrNoCollectionShowsNone) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* window;  // null: none
    };
    // No draws are scripted here: where a single offer applies, the outcome must not depend on
    // chance. A level of -1 switches an offer off.
    const Case cases[] = {
        {"a purchaser: only the subscription", [] { ThePlayer().total_purchased = 4.99f; }, "KVSubscriptionPopup"},
        {"golden ticket off: only the free hint", [this] { handler->_goldenTicketUnlockLevel = -1; }, "KVFreeHintPopup"},
        {"the first-use day", [] { ThePlayer().SetLevel(Econ().dbFtuxLevel); }, nullptr},
        {"nothing collected", [this] { manager->justCollectedReward = false; }, nullptr},
        {"neither applies", [this] {
             ThePlayer().total_purchased = 1;
             Econ().subscriptionPromoPostDailyBonusLevel = -1;
         }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Arrange();
        Collected();
        // The change comes after the collection, which sets justCollectedReward; done earlier, the
        // "nothing collected" row would have its flag set again.
        c.arrange();
        manager->ShowPostPopups();
        RunFor(0.6);
        auto* hint = Showing<KVFreeHintPopup>();
        auto* sub = Showing<KVSubscriptionPopup>();
        // An empty name matches neither window, so the same two checks also cover the rows that
        // expect none.
        const std::string window = c.window ? c.window : "";
        EXPECT_EQ(hint != nullptr, window == "KVFreeHintPopup");
        EXPECT_EQ(sub != nullptr, window == "KVSubscriptionPopup");
        // Casting a null pointer keeps it null, so the test inside the loop skips the window that
        // was not shown. An open one would be found by the next case.
        for (MXRWindow* w : {static_cast<MXRWindow*>(hint), static_cast<MXRWindow*>(sub)})
            if (w) MXRWindow::CloseWindow(&w->gameObject());
        RunFor(0.6);
    }
}

}  // namespace
}  // namespace daily_bonus_test
