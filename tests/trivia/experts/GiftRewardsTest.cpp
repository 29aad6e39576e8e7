// The trivia gifts on the main title's stage: what the gift manager builds
// for each source (coins from the daily-bonus tiers or the chapter table,
// cards drawn by the experts model), how the gift popup grants it once on
// opening, reveals it and offers the two videos, and how the title's daily
// bonus window hands a pick to it. Random draws are scripted.
#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engagement/KVDailyBonusManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/popups/PopupPriorityQueue.h"
#include "services/KVRewardedVideoPopup.h"
#include "tests/engagement/DailyBonusFixture.h"
#include "tests/trivia/experts/ExpertsFixture.h"
#include "titles/editions/HVSEcon.h"
#include "trivia/progression/ZBLDailyBonusRewardContainer.h"
#include "trivia/progression/ZBLExpertDailyBonus.h"
#include "trivia/progression/ZBLExpertDisplay.h"
#include "trivia/progression/ZBLExpertsCollectionPopup.h"
#include "trivia/progression/ZBLExpertsController.h"
#include "trivia/progression/ZBLGiftRewardManager.h"
#include "trivia/progression/ZBLGiftRewardPopup.h"
#include "trivia/progression/ZBLGiftRewardUI.h"
#include "trivia/quiz/ZBLEcon.h"
#include "services/TriviaFeatureSettings.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/windows/KVMessagePopup.h"

namespace gifts_test {
namespace {

using daily_bonus_test::DailyBonusTest;
using S = DailyBonusUIState;

// A missing text gives a readable mismatch in the test's output instead of a crash.
std::string Text(const engine::Ref<engine::Text>& t) { return t ? t->text() : "<none>"; }

// Starts from -1 so that an amount left unread is not taken for a coin item of 0, which is a valid
// result in the edition's chapter gift.
int Coins(const GiftReward& item) {
    int n = -1;
    item.Amount.TryToInt(n);
    return n;
}

// Puts the trivia gifts on the daily-bonus stage of the main title. Two random sources are
// scripted apart from each other: `draws` of the base fixture picks coin amounts, and `cards`
// feeds the experts model. A test may script either without shifting the other's order.
class GiftRewardsTest : public DailyBonusTest {
protected:
    Kavelin::GameNames Title() const override { return Kavelin::GameNames::Zorbalee; }
    void SetUp() override {
        // Set before the base set-up, which builds the stage and has to know by then that the ad
        // wrapper is wanted.
        withAdWrapper = true;
        DailyBonusTest::SetUp();
        hbtest::OpenAds();
        // The econ's static state outlives a test, so it is reset before one reads or replaces the
        // coin tiers.
        ZBLEcon::ResetStatics();
    }
    void TearDown() override {
        // Dropped while the stage still stands, so that the next test builds a gift manager of its
        // own.
        ZBLGiftRewardManager::ResetInstance();
        DailyBonusTest::TearDown();
    }

    // The experts of a new player, drawing from the scripted source.
    ZBLExpertsController& AddExperts() {
        engine::GameObject* go = engine::GameObject::Create("ZBLExpertsController");
        // The object stays inactive until the scripted source is in place. The component loads
        // when it starts, and it must not draw from its own source before then.
        go->SetActive(false);
        auto& c = go->AddComponent<ZBLExpertsController>();
        c.random = &cards;
        go->SetActive(true);
        Step(1);
        experts = &c;
        return c;
    }
    // Slot rolls (0 takes a slot, 99 leaves it) then, per card, a rarity and a place.
    void ScriptCards(std::deque<int> draws) { cards.Script(std::move(draws)); }

    static ZBLGiftRewardManager& Manager() { return *ZBLGiftRewardManager::Instance(); }
    std::vector<GiftReward> Gift(GiftRewardSource source, int cardsGranted = 0) {
        // The two results are cleared before each call, so a level-up reported for an earlier gift
        // cannot be read as one of this gift. With `cardsGranted` at 0 the slot table decides the
        // number of cards; a tournament passes the number itself, and then no slot is rolled.
        leveledUp = false;
        leveled.clear();
        return Manager().GetRewards(source, leveledUp, leveled, cardsGranted);
    }
    // Coin items have no expert and drop out, and so would a card item without one. Comparing the
    // number of names with the number of card items therefore shows whether each card found its
    // expert.
    static std::vector<std::string> Names(const std::vector<GiftReward>& gift) {
        std::vector<std::string> out;
        for (const GiftReward& item : gift)
            if (const ZBLExpert* e = ZBLGiftRewardManager::ExpertOf(item)) out.push_back(e->expertName);
        return out;
    }

    // Opens the gift popup as a caller does, with `gift`.
    ZBLGiftRewardPopup* OpenGift(const std::vector<GiftReward>& gift, GiftRewardSource source,
                                 std::function<void()> tierChange = nullptr) {
        auto* popup = MetaGameBehavior::Current().ShowUGUIMonolith<ZBLGiftRewardPopup>(true);
        if (!popup) return nullptr;
        popup->Setup(gift, source, std::move(tierChange));
        // Two waits: first until the popup is active, then a little longer so that it can take a
        // tap.
        RunUntil([&] { return popup->gameObject().activeInHierarchy(); }, 3);
        RunFor(0.6);
        return popup;
    }
    // The box tapped, then frames until the last item is out and the buttons show.
    bool OpenAndReveal(ZBLGiftRewardPopup& popup) {
        if (!Tapped(popup.closedGiftBox)) return false;
        // The popup may be destroyed while frames run. The reference turns null then, where the
        // plain pointer would dangle, so the wait ends in a failure instead of a read of freed
        // memory.
        engine::Ref<ZBLGiftRewardPopup> held(&popup);
        if (!RunUntil([held] { return held && Shown(held->noThanksButton); }, 20)) return false;
        // The buttons that just came up start on the next frames.
        RunFor(0.3);
        return held.get() != nullptr;
    }
    // Reads the labels on screen and not the gift data. Revealed coins have no expert display and
    // are passed over, as are objects that are not active.
    static std::vector<std::string> ShownCards(ZBLGiftRewardUI& reveal) {
        std::vector<std::string> out;
        for (const auto& object : reveal.revealedRewardObjects)
            if (object && object->activeInHierarchy())
                if (auto* card = object->GetComponent<ZBLExpertDisplay>()) out.push_back(card->expertName->text());
        return out;
    }
    // A networked button's tap: its connection check asks the real stand-in,
    // whose answer must come before the check's game-time limit, so frames go
    // with a little real time each until `done` holds.
    ::testing::AssertionResult TapOffer(const engine::Ref<UGUINetworkedButton>& button, std::function<bool()> done) {
        if (!button) return ::testing::AssertionFailure() << "no button";
        auto pinging = [] {
            NetworkConnectivityPinger* pinger = NetworkConnectivityPinger::Instance();
            return pinger && pinger->alreadyPinging;
        };
        // A connection check that is already running is allowed to finish first, so that the tap
        // starts one of its own. Both loops stop after 1000 frames, at least five seconds of real
        // time, so a missing answer fails the test instead of hanging it.
        for (int i = 0; i < 1000 && pinging(); ++i) RealFrame();
        ::testing::AssertionResult tap = Tapped(button->gameObject());
        if (!tap) return tap;
        for (int i = 0; i < 1000 && !done(); ++i) RealFrame();
        if (done()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "nothing came of the tap";
    }
    // The sleep gives the back-end real time to answer. Stepping alone would run through the
    // check's game-time limit in a moment.
    void RealFrame() {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Step(1);
    }
    // Counts payments and does not add them up, so a gift paid twice shows as 2 whatever its
    // amounts were.
    int CreditsFrom(const std::string& source) const {
        int n = 0;
        for (const auto& [from, amount] : CoinCredits()) n += from == source;
        return n;
    }

    // The controller keeps a pointer to this source. A new script replaces what was left of the
    // old one, and an exhausted script goes on giving 0: a taken slot, the common rarity or the
    // first place.
    experts_test::ScriptedRandom cards;
    ZBLExpertsController* experts = nullptr;
    bool leveledUp = false;
    std::vector<const ZBLExpert*> leveled;
};

// ---- building gifts ----

TEST_F(GiftRewardsTest, EachSourceBuildsItsCoinItemAndCardsAndTracksItsText) {
    AddExperts();
    // The table sets out two independent choices per source, whether a coin item leads the gift
    // and whether cards follow. The first-use gift has coins alone, and the last four sources have
    // cards alone. Three of those share one tracking text.
    struct Case {
        GiftRewardSource source;
        bool coinItem;
        bool cards;
        const char* tracking;
    };
    const Case cases[] = {
        {GiftRewardSource::DailyBonusRegular, true, true, "Daily Bonus Reward"},
        {GiftRewardSource::DailyBonusPickAnother, true, true, "ad_seen_rewarded_pick_another_db"},
        {GiftRewardSource::DailyBonusFTUX, true, false, "Daily Bonus Reward FTUX"},
        {GiftRewardSource::ChapterReward, true, true, "Chapter Complete"},
        {GiftRewardSource::DailyChallenge, false, true, "unknown source gift reward"},
        {GiftRewardSource::ChapterReward_RewardedVideo, false, true, "unknown source gift reward"},
        {GiftRewardSource::Tournaments, false, true, "Tournament Reward"},
        {GiftRewardSource::Other, false, true, "unknown source gift reward"},
    };
    ThePlayer().credits = 50;
    for (const Case& c : cases) {
        SCOPED_TRACE(GiftRewardSourceName(c.source));
        EXPECT_EQ(ZBLGiftRewardManager::GetRewardSourceTracking(c.source), c.tracking);
        // The daily-bonus table has three slots, the first always taken; the
        // others take the chapter table's four, the first two always taken.
        const bool dailyTable = c.source == GiftRewardSource::DailyBonusRegular ||
                                c.source == GiftRewardSource::DailyBonusPickAnother;
        const size_t expected = !c.cards ? 0 : dailyTable ? 1 : 2;
        // The daily table reads three rolls and keeps the first slot, then draws a rarity and a
        // place for one card. The other script has four rolls with the first two taken, then two
        // pairs; places 0 and 1 make them different common experts. The first-use source reads
        // none of this.
        if (dailyTable) ScriptCards({0, 99, 99, experts_test::kCommon, 0});
        else ScriptCards({0, 0, 99, 99, experts_test::kCommon, 0, experts_test::kCommon, 1});
        const std::vector<GiftReward> gift = Gift(c.source);
        size_t at = 0;
        if (c.coinItem) {
            ASSERT_FALSE(gift.empty());
            EXPECT_EQ(gift[0].Type, GiftRewardType::COINS);
            EXPECT_EQ(ZBLGiftRewardManager::ExpertOf(gift[0]), nullptr);
            // The coin item comes first when there is one, so the card checks below start behind
            // it.
            at = 1;
        }
        for (size_t i = at; i < gift.size(); ++i) EXPECT_EQ(gift[i].Type, GiftRewardType::COLLECTABLE_CARD);
        EXPECT_EQ(gift.size() - at, expected);
        EXPECT_EQ(Names(gift).size(), gift.size() - at) << "every card item knows its expert";
    }
}

TEST_F(GiftRewardsTest, FirstUseGiftIsExactlyTheFirstUseCoins) {
    AddExperts();
    // An amount set for this test, so that 65 shows the coins were read from the first-use
    // setting.
    Econ().dbFtuxCr = 65;
    // These zeros would take slots if they were rolled, so finding three of them left proves that
    // the card model was not asked at all.
    ScriptCards({0, 0, 0});
    const std::vector<GiftReward> gift = Gift(GiftRewardSource::DailyBonusFTUX);
    ASSERT_EQ(gift.size(), 1u);
    EXPECT_EQ(gift[0].Type, GiftRewardType::COINS);
    EXPECT_EQ(Coins(gift[0]), 65);
    EXPECT_EQ(cards.Left(), 3u) << "no card was drawn";
}

// A tier applies from its own threshold up to the next one, and the last has no upper end. With
// thresholds of 100 and 200, a balance of 100 or 199 takes the first tier and 5000 the second. A
// balance of 50 reaches neither and falls to the last tier, not the first.
TEST_F(GiftRewardsTest, DailyBonusCoinsComeFromTheTierOfTheBalance) {
    UseDraws();
    struct Case {
        std::vector<GiftRewardTier> tiers;  // empty: the built-in tiers
        int balance;
        std::set<int> amounts;
    };
    const Case cases[] = {
        // Below the first threshold: the last tier.
        {{GiftRewardTier("100", {1, 2}), GiftRewardTier("200", {3, 4})}, 50, {3, 4}},
        {{GiftRewardTier("100", {1, 2}), GiftRewardTier("200", {3, 4})}, 100, {1, 2}},
        {{GiftRewardTier("100", {1, 2}), GiftRewardTier("200", {3, 4})}, 199, {1, 2}},
        {{GiftRewardTier("100", {1, 2}), GiftRewardTier("200", {3, 4})}, 5000, {3, 4}},
        // The built-in first threshold is "0": a balance of 0 takes the first tier.
        {{}, 0, {100, 120, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        auto& tiers = App::GetGameSpecificEcon<ZBLEcon>()->DailyBonusTiersV2();
        tiers = c.tiers.empty() ? ZBLEcon::DefaultDailyBonusTiers() : c.tiers;
        ThePlayer().credits = c.balance;
        std::set<int> seen;
        // Queues each index of the expected tier in turn and gathers what comes out. The set
        // matches only if the whole tier can be drawn and nothing from another tier appears.
        for (size_t pick = 0; pick < c.amounts.size(); ++pick) {
            draws.Queue(static_cast<int>(pick), static_cast<int>(c.amounts.size()));
            seen.insert(Manager().GetCoinReward());
        }
        EXPECT_EQ(seen, c.amounts);
    }
}

TEST_F(GiftRewardsTest, MainTitleChapterRewardTakesDailyBonusCoinsAndChapterCards) {
    AddExperts();
    UseDraws();
    ThePlayer().credits = 50;
    auto& tiers = App::GetGameSpecificEcon<ZBLEcon>()->DailyBonusTiersV2();
    // A single tier from 0 covers the balance of 50, and the queued draw takes index 1 of its two
    // amounts, which is 8. The chapter gift of the main title thus pays from the daily-bonus
    // tiers.
    tiers = {GiftRewardTier("0", {7, 8})};
    draws.Queue(1, 2);
    // The chapter table's four slots (100, 100, 50, 20): three taken, then the cards.
    ScriptCards({0, 0, 0, 99, experts_test::kCommon, 0, experts_test::kCommon, 1, experts_test::kRare, 0});
    const std::vector<GiftReward> gift = Gift(GiftRewardSource::ChapterReward);
    // One coin item and three cards: the rolls of 0 take the slots of 100, 100 and 50, and the 99
    // leaves the slot of 20.
    ASSERT_EQ(gift.size(), 4u);
    EXPECT_EQ(Coins(gift[0]), 8);
    EXPECT_EQ(Names(gift).size(), 3u);
}

TEST_F(GiftRewardsTest, TwoCardsOfOneExpertAreTwoItemsAndShowAsTwoCards) {
    AddExperts();
    ThePlayer().credits = 50;
    // Two slots are taken and both cards draw the same rarity and place, so the same expert comes
    // up twice. Merging the two into one item would lose a card from the gift and from the reveal.
    ScriptCards({0, 0, 99, experts_test::kCommon, 0, experts_test::kCommon, 0});
    const std::vector<GiftReward> gift = Gift(GiftRewardSource::DailyBonusRegular);
    const std::vector<std::string> names = Names(gift);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], names[1]);

    ZBLGiftRewardPopup* popup = OpenGift(gift, GiftRewardSource::DailyBonusRegular);
    ASSERT_NE(popup, nullptr);
    // The count covers the coin item as well as the two cards.
    EXPECT_EQ(Text(popup->tapToOpen), "TAP TO OPEN (3)");
    ASSERT_TRUE(OpenAndReveal(*popup));
    // The cards show the localized name, while the gift gives the expert's own name, so the label
    // is looked up before comparing.
    const std::string label = experts->getExpertBaseData(names[0])->GetLocalizedName();
    EXPECT_EQ(ShownCards(*popup->RevealUI()), (std::vector<std::string>{label, label}));
    hbtest::SaveScreenshot(engine(), "gifts/two-cards-of-one-expert");
}

// An edition with its own chapter table picks coins by ceiling: the first ceiling that is not
// below the balance gives the amounts. With ceilings of 100 and 500, a balance of 80 takes {10,
// 20} and index 1 gives 20. A balance of 501 is above both, so no amount is drawn and the item
// holds 0.
TEST_F(GiftRewardsTest, EditionChapterRewardAboveEveryCeilingKeepsAZeroCoinItemAndNoDoubleCoins) {
    auto econ = std::make_unique<HVSEcon>();
    econ->chapterRewardData = std::make_shared<HVSEcon::ChapterRewardTable>(
        HVSEcon::ChapterRewardTable{{100, {10, 20}}, {500, {5}}});
    App::myGameEcon = std::move(econ);
    AddExperts();
    UseDraws();
    ThePlayer().credits = 80;
    draws.Queue(1, 2);
    ScriptCards({99, 99, 99, 99});
    EXPECT_EQ(Coins(Gift(GiftRewardSource::ChapterReward)[0]), 20) << "the first ceiling not below the balance";
    ThePlayer().credits = 501;
    ScriptCards({0, 0, 99, 99, experts_test::kCommon, 0, experts_test::kCommon, 1});
    const std::vector<GiftReward> gift = Gift(GiftRewardSource::ChapterReward);
    ASSERT_EQ(gift.size(), 3u);
    EXPECT_EQ(gift[0].Type, GiftRewardType::COINS);
    EXPECT_EQ(Coins(gift[0]), 0) << "a coin item even of 0";

    ZBLGiftRewardPopup* popup = OpenGift(gift, GiftRewardSource::ChapterReward);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(OpenAndReveal(*popup));
    // There are no coins to double, so that offer is held back, while the extra card does not
    // depend on coins and stays.
    EXPECT_FALSE(Shown(popup->doubleCoinButton));
    EXPECT_TRUE(Shown(popup->extraExpertButton));
    EXPECT_EQ(Text(popup->noThanksButtonText), "NO THANKS");
}

// ---- the popup ----

TEST_F(GiftRewardsTest, OpeningGrantsTheCoinsOnceBeforeTheRevealAndNoThanksCloses) {
    AddExperts();
    Ready();
    ThePlayer().credits = 50;
    ScriptCards({0, 99, 99, experts_test::kCommon, 0});
    const std::vector<GiftReward> gift = Gift(GiftRewardSource::DailyBonusRegular);
    ASSERT_EQ(gift.size(), 2u);
    // Taken from the gift and not scripted, as the test is about when and how often the amount is
    // paid, not about its size.
    const int coins = Coins(gift[0]);
    ZBLGiftRewardPopup* popup = OpenGift(gift, GiftRewardSource::DailyBonusRegular);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->dailyBonus);
    EXPECT_FALSE(Shown(popup->noThanksButton));
    EXPECT_FALSE(Shown(popup->extraExpertButton));
    EXPECT_FALSE(Shown(popup->doubleCoinButton));
    EXPECT_EQ(ThePlayer().credits, engine::Decimal(50)) << "nothing before the box opens";
    hbtest::SaveScreenshot(engine(), "gifts/closed");

    // The tap alone pays, before any frame of the reveal has been waited for. A player who leaves
    // during the reveal has therefore lost nothing, and the daily bonus is already marked as
    // collected.
    ASSERT_TRUE(Tapped(popup->closedGiftBox));
    EXPECT_EQ(ThePlayer().credits, engine::Decimal(50 + coins)) << "granted on opening, before the reveal";
    EXPECT_EQ(CreditsFrom("Daily Bonus Reward"), 1);
    EXPECT_FALSE(KVDailyBonusManager::isReadyToCollect()) << "the daily bonus heard of the collect";
    EXPECT_TRUE(manager->justCollectedReward);
    engine::Ref<ZBLGiftRewardPopup> held(popup);
    ASSERT_TRUE(RunUntil([held] { return held && Shown(held->noThanksButton); }, 20));
    EXPECT_TRUE(Shown(popup->extraExpertButton));
    EXPECT_TRUE(Shown(popup->doubleCoinButton));
    EXPECT_EQ(Text(popup->noThanksButtonText), "NO THANKS");
    // The box no longer takes taps after opening, which keeps a second tap from granting the gift
    // again.
    EXPECT_FALSE(popup->closedGiftBox->interactable());
    hbtest::SaveScreenshot(engine(), "gifts/revealed");

    ASSERT_TRUE(Tapped(popup->noThanksButton));
    RunFor(0.6);
    EXPECT_TRUE(!held || !held->gameObject().activeInHierarchy());
    // Checked once more after closing, since the close must not pay what the opening has already
    // paid.
    EXPECT_EQ(ThePlayer().credits, engine::Decimal(50 + coins)) << "paid once";
    EXPECT_EQ(CreditsFrom("Daily Bonus Reward"), 1);
    EXPECT_FALSE(manager->justCollectedReward) << "a daily-bonus gift lets the bonus go on when it closes";
}

// The first-use gift reports its collect to the manager as a regular daily gift does, but
// `dailyBonus` stays false. The difference shows on closing: a regular gift clears
// `justCollectedReward`, and this one leaves it set.
TEST_F(GiftRewardsTest, FirstUseGiftOffersBothVideosButLeavesTheDailyBonusPopupsAlone) {
    AddExperts();
    Ready();
    const std::vector<GiftReward> gift = Gift(GiftRewardSource::DailyBonusFTUX);
    ZBLGiftRewardPopup* popup = OpenGift(gift, GiftRewardSource::DailyBonusFTUX);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->dailyBonus);
    ASSERT_TRUE(OpenAndReveal(*popup));
    EXPECT_TRUE(Shown(popup->doubleCoinButton));
    EXPECT_TRUE(Shown(popup->extraExpertButton));
    EXPECT_TRUE(manager->justCollectedReward) << "the manager was told";
    ASSERT_TRUE(Tapped(popup->noThanksButton));
    RunFor(0.6);
    EXPECT_TRUE(manager->justCollectedReward) << "its post-bonus step is not run";
}

TEST_F(GiftRewardsTest, TournamentGiftHoldsCardsOnlyAndShowsOnlyContinueThenRunsTheTierChange) {
    AddExperts();
    ThePlayer().credits = 50;
    // With the number of cards given there are no slot rolls, so the script starts with the first
    // rarity: one common and one uncommon card, each in first place.
    ScriptCards({experts_test::kCommon, 0, experts_test::kUncommon, 0});
    const std::vector<GiftReward> gift = Gift(GiftRewardSource::Tournaments, 2);
    ASSERT_EQ(gift.size(), 2u);
    for (const GiftReward& item : gift) EXPECT_EQ(item.Type, GiftRewardType::COLLECTABLE_CARD);
    int tierChanges = 0;
    ZBLGiftRewardPopup* popup = OpenGift(gift, GiftRewardSource::Tournaments, [&] { ++tierChanges; });
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(OpenAndReveal(*popup));
    EXPECT_EQ(ThePlayer().credits, engine::Decimal(50));
    EXPECT_FALSE(Shown(popup->extraExpertButton));
    EXPECT_FALSE(Shown(popup->doubleCoinButton));
    // With neither video on offer there is nothing to decline, so the button reads CONTINUE
    // instead of NO THANKS.
    EXPECT_EQ(Text(popup->noThanksButtonText), "CONTINUE");
    // The tier change waits for the popup to close. Running it at the reveal would bring it up
    // while the gift is still on screen.
    EXPECT_EQ(tierChanges, 0);
    ASSERT_TRUE(Tapped(popup->noThanksButton));
    RunFor(0.6);
    EXPECT_EQ(tierChanges, 1);
}

// Runs without a controller in the scene. The manager then leaves cards out, so a daily gift
// shrinks to its coins and a tournament gift to nothing.
TEST_F(GiftRewardsTest, WithoutExpertsGiftsHoldCoinsOnlyAndAVideoJustCloses) {
    Ready();
    ThePlayer().credits = 50;
    const std::vector<GiftReward> gift = Gift(GiftRewardSource::DailyBonusRegular);
    ASSERT_EQ(gift.size(), 1u);
    EXPECT_EQ(gift[0].Type, GiftRewardType::COINS);
    EXPECT_TRUE(Gift(GiftRewardSource::Tournaments, 2).empty());

    // A card item handed in from elsewhere is not revealed.
    std::vector<GiftReward> withCard = gift;
    // The item has the card type but no expert behind it. The popup has to pass over it, which
    // leaves the coins as the single revealed object.
    withCard.push_back(ZBLGiftRewardManager::CardItem(nullptr));
    ZBLGiftRewardPopup* popup = OpenGift(withCard, GiftRewardSource::DailyBonusRegular);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(OpenAndReveal(*popup));
    EXPECT_EQ(popup->RevealUI()->revealedRewardObjects.size(), 1u);
    EXPECT_FALSE(Shown(popup->extraExpertButton));
    EXPECT_TRUE(Shown(popup->doubleCoinButton));
    // Noted after the box has paid its coins, so any later difference would come from the video.
    const engine::Decimal paid = ThePlayer().credits;

    engine::Ref<ZBLGiftRewardPopup> held(popup);
    // Called directly, because without experts the extra-card button is not shown and cannot be
    // tapped.
    popup->ShowVideoAd();
    RunUntil([held] { return !held || !held->gameObject().activeInHierarchy(); }, 5);
    EXPECT_TRUE(!held || !held->gameObject().activeInHierarchy()) << "a successful video closes the popup";
    EXPECT_EQ(ThePlayer().credits, paid) << "and pays nothing";
}

// ---- the videos ----

TEST_F(GiftRewardsTest, NoVideoShowsTheFlyoutWhoseTryAgainChecksAgain) {
    RunFor(8.5);
    AddExperts();
    ThePlayer().credits = 50;
    ScriptCards({0, 99, 99, experts_test::kCommon, 0});
    ZBLGiftRewardPopup* popup = OpenGift(Gift(GiftRewardSource::ChapterReward), GiftRewardSource::ChapterReward);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(OpenAndReveal(*popup));
    // The ready video goes elsewhere; the next load is held.
    Mediation().SetLoadCompletion(platform::Completion::Held);
    Mediation().SetShowCompletion(platform::Completion::Held);
    // Uses up the loaded video outside the popup. With loads held, nothing takes its place, so the
    // popup's next check finds no video.
    Mediation().ShowAd(platform::AdKind::Rewarded, ApplovinMaxPlugin::rewardedAdUnitId);
    Step(2);
    ASSERT_TRUE(Mediation().EndShow(platform::ShowEnd::Skipped));
    // Set back so that the video started by the retry completes at once, without the test having
    // to end it.
    Mediation().SetShowCompletion(platform::Completion::Immediate);
    Step(2);

    ASSERT_TRUE(TapOffer(popup->extraExpertButton, [] { return Showing<KVMessagePopup>() != nullptr; }));
    RunFor(0.6);
    KVMessagePopup* flyout = Showing<KVMessagePopup>();
    ASSERT_NE(flyout, nullptr);
    EXPECT_EQ(Text(flyout->title), "NO VIDEO AVAILABLE");
    EXPECT_EQ(Text(flyout->message), "No Rewarded Video Available.");
    EXPECT_EQ(Text(flyout->response_buttons_text[0]), "TRY AGAIN");
    EXPECT_TRUE(Shown(flyout->close_button));
    EXPECT_TRUE(Shown(popup->noThanksButton)) << "the gift popup stays";
    hbtest::SaveScreenshot(engine(), "gifts/no-video");

    // By the retry a video is there: it plays and its card is revealed.
    Mediation().ReleaseLoads();
    Step(3);
    const size_t before = popup->RevealUI()->revealedRewardObjects.size();
    // A video draws its card without slot rolls, so the script is one rarity and one place.
    ScriptCards({experts_test::kCommon, 1});
    engine::Ref<ZBLGiftRewardPopup> held(popup);
    ASSERT_TRUE(Tapped(flyout->response_buttons[0]));
    ASSERT_TRUE(RunUntil([&] { return held && held->RevealUI()->revealedRewardObjects.size() == before + 1; }, 5));
    // One show is the call made above to use up the video, the other is the retry. The tap that
    // brought up the flyout started none.
    EXPECT_EQ(Mediation().CountCalls("ShowAd Rewarded"), 2);
    EXPECT_FALSE(Shown(popup->noThanksButton));
    EXPECT_FALSE(Shown(popup->extraExpertButton));
    RunFor(1.0);
    hbtest::SaveScreenshot(engine(), "gifts/extra-card");
    ASSERT_TRUE(RunUntil([held] { return !held || !held->gameObject().activeInHierarchy(); }, 4))
        << "closes after the wait";
}

// Runs a skipped and then a completed video for both gift kinds. A skip must leave the offer open
// and the popup observing, or the second tap would bring no card.
TEST_F(GiftRewardsTest, AFailedVideoChangesNothingAndASuccessfulOneDrawsOneCardOfTheRightSource) {
    RunFor(8.5);
    AddExperts();
    ThePlayer().credits = 50;
    for (GiftRewardSource source : {GiftRewardSource::DailyBonusRegular, GiftRewardSource::ChapterReward}) {
        SCOPED_TRACE(GiftRewardSourceName(source));
        // One script serves both sources. The daily table takes three rolls, so its fourth value
        // is the rarity: 99 is an epic in first place. The chapter table takes all four rolls,
        // keeps its first two slots and draws its first card from the common pair; its second card
        // comes from the zeros after the script.
        ScriptCards({0, 99, 99, 99, experts_test::kCommon, 0});
        ZBLGiftRewardPopup* popup = OpenGift(Gift(source), source);
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(OpenAndReveal(*popup));
        // Cleared after the reveal, so that the single award counted below can come only from the
        // video.
        tracked.events.clear();

        // Skipped: nothing changes, the popup still listens.
        Mediation().SetShowCompletion(platform::Completion::Held);
        ASSERT_TRUE(TapOffer(popup->extraExpertButton, [] { return Mediation().Showing(); }));
        ASSERT_TRUE(Mediation().EndShow(platform::ShowEnd::Skipped));
        Mediation().SetShowCompletion(platform::Completion::Immediate);
        Step(3);
        EXPECT_TRUE(popup->ObservingVideo());
        EXPECT_TRUE(Shown(popup->noThanksButton));
        EXPECT_TRUE(Shown(popup->extraExpertButton));
        const size_t shown = popup->RevealUI()->revealedRewardObjects.size();

        // Completed: one card of the video source.
        ASSERT_TRUE(RunUntil([] { return ApplovinMaxPlugin::Instance()->IsVideoAvailable(); }, 15));
        ScriptCards({experts_test::kCommon, 2});
        engine::Ref<ZBLGiftRewardPopup> held(popup);
        ASSERT_TRUE(TapOffer(popup->extraExpertButton,
                             [&] { return held && held->RevealUI()->revealedRewardObjects.size() == shown + 1; }));
        EXPECT_FALSE(popup->ObservingVideo());
        const std::vector<engine::Json> awards = tracked.Of("NonCoin Award");
        ASSERT_EQ(awards.size(), 1u);
        EXPECT_EQ(awards[0].value("Amount", ""), "1");
        // The award is tracked under the video's source and not the gift's: a chapter gift counts
        // as its rewarded-video source, a daily gift as picking another.
        EXPECT_EQ(awards[0].value("Source", ""),
                  ZBLExpertsController::TrackingTextFor(source == GiftRewardSource::ChapterReward
                                                            ? GiftRewardSource::ChapterReward_RewardedVideo
                                                            : GiftRewardSource::DailyBonusPickAnother,
                                                        "Not Tracked"));
        // The first popup has to be gone before the second pass opens its own.
        ASSERT_TRUE(RunUntil([held] { return !held || !held->gameObject().activeInHierarchy(); }, 4));
        RunFor(0.5);
    }
}

TEST_F(GiftRewardsTest, DoubleCoinsHandsOverToTheRewardedVideoPopup) {
    RunFor(8.5);
    AddExperts();
    ThePlayer().credits = 50;
    ScriptCards({0, 99, 99, experts_test::kCommon, 0});
    ZBLGiftRewardPopup* popup = OpenGift(Gift(GiftRewardSource::DailyBonusRegular), GiftRewardSource::DailyBonusRegular);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(OpenAndReveal(*popup));
    // The label shows the video's coins with a plus sign and grouped thousands, so 1500 would read
    // "+1,500".
    EXPECT_EQ(Text(popup->doubleCoinButton->GetComponentInChildren<engine::Text>(true)),
              "+" + TriviaFeatureSettings::VideoCoinReward().ToString("#,##0"));
    engine::Ref<ZBLGiftRewardPopup> held(popup);
    // The hand-over passes through the popup queue, so a failure prints whether the gift is still
    // up, what is queued and which errors were logged.
    ASSERT_TRUE(TapOffer(popup->doubleCoinButton, [] { return Showing<KVRewardedVideoPopup>() != nullptr; }))
        << (held && held->gameObject().activeInHierarchy() ? "gift still up" : "gift gone") << "; queue "
        << ::testing::PrintToString(trivia_scene::QueueNames("queue_main")) << "; errors "
        << ::testing::PrintToString(errors);
    KVRewardedVideoPopup* offer = Showing<KVRewardedVideoPopup>();
    EXPECT_EQ(offer->initTag, AdEntryTag::rewarded_popup_button);
    EXPECT_EQ(offer->initFreeCointEvent, "ad_seen_rewarded_video_button");
    EXPECT_EQ(offer->curRewType, CurrencyRewardType::Coins);
    // The gift popup makes way for the offer, and its remaining buttons cannot be used behind it.
    EXPECT_TRUE(!held || !held->gameObject().activeInHierarchy());
}

TEST_F(GiftRewardsTest, AVideoThatCannotStartLeavesTheOffersWaitingUntilOneHasLoaded) {
    RunFor(8.5);
    AddExperts();
    ThePlayer().credits = 50;
    ScriptCards({0, 99, 99, experts_test::kCommon, 0});
    ZBLGiftRewardPopup* popup = OpenGift(Gift(GiftRewardSource::DailyBonusRegular), GiftRewardSource::DailyBonusRegular);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(OpenAndReveal(*popup));
    hbtest::OpenVideos(false);
    // Called directly, so the test goes past the button's connection check to the point where the
    // video fails to start.
    popup->ShowVideoAd();
    EXPECT_EQ(Mediation().CountCalls("ShowAd Rewarded"), 0);
    EXPECT_FALSE(popup->extraExpertButton->interactable());
    EXPECT_FALSE(popup->doubleCoinButton->interactable());
    EXPECT_TRUE(popup->ListeningForVideoLoad());
    // The popup watches for two things at once: the load that makes its buttons usable again, and
    // the end of a video that a later tap may start.
    EXPECT_TRUE(popup->ObservingVideo());
    // A failed load keeps them waiting; a loaded video makes them usable again.
    ApplovinMaxPlugin::RewardVideoLoaded.Invoke(false);
    EXPECT_FALSE(popup->extraExpertButton->interactable());
    ApplovinMaxPlugin::RewardVideoLoaded.Invoke(true);
    EXPECT_TRUE(popup->extraExpertButton->interactable());
    EXPECT_TRUE(popup->doubleCoinButton->interactable());
    // It stops listening after the first successful load, since the buttons need to be released
    // just once.
    EXPECT_FALSE(popup->ListeningForVideoLoad());
    EXPECT_TRUE(Shown(popup->noThanksButton));
}

// ---- upgrades ----

TEST_F(GiftRewardsTest, ClosingOpensTheUpgradePopupForAReadyExpertUnlessTheTieredPassRuns) {
    for (bool tiered : {false, true}) {
        SCOPED_TRACE(tiered);
        PopupPriorityQueue* queue = PopupPriorityQueue::Instance();
        // The pass without the tiered pass accepts a missing queue or an inactive one. For the
        // other an active queue must exist, so it is created if the stage has none.
        if (tiered && !queue) queue = &engine::GameObject::Create("PopupPriorityQueue")->AddComponent<PopupPriorityQueue>();
        if (queue) queue->IsActive = tiered;
        // The controller from the first pass is used again, because a second one would bring its
        // own set of experts into the same scene.
        ZBLExpertsController& c = experts ? *experts : AddExperts();
        const ZBLExpert* expert = c.getExpertBaseData(c.getProgress().names().front());
        ASSERT_NE(expert, nullptr);
        // The expert is handed to the close as ready, so it needs no cards for an upgrade. The
        // test is about the step after closing, not about how readiness is found.
        std::vector<const ZBLExpert*> ready{expert};
        ZBLGiftRewardPopup* popup = OpenGift({ZBLGiftRewardManager::CoinItem(10)}, GiftRewardSource::ChapterReward);
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(OpenAndReveal(*popup));
        popup->Close(true, ready);
        RunFor(1.0);
        EXPECT_EQ(Showing<ZBLExpertUpgradePopup>() != nullptr, !tiered);
        if (ZBLExpertUpgradePopup* up = Showing<ZBLExpertUpgradePopup>()) {
            // Closed before the next pass; left open, it would be found there and taken for a
            // popup that the tiered pass failed to hold back.
            up->Close();
            RunFor(1.0);
        }
    }
}

// ---- the title's daily bonus window ----

TEST_F(GiftRewardsTest, TheTitlesDailyBonusHandsAPickToTheGiftPopup) {
    AddExperts();
    Ready();
    ThePlayer().SetLevel(12);
    ThePlayer().credits = 50;
    KVDailyBonusPopup* window = ForceOpen();
    ASSERT_NE(window, nullptr);
    auto* bonus = dynamic_cast<ZBLExpertDailyBonus*>(window);
    // The cast is needed for the boxes, which belong to the trivia class and not to the base
    // window.
    ASSERT_NE(bonus, nullptr) << "the title's window carries the trivia class";
    ASSERT_EQ(manager->bonusUIstate(), S::DEFAULT);
    // Scripted before the tap, because the gift is built when the pick is handed over. One slot is
    // taken, so the popup receives a coin item and one card, the two rewards counted below.
    ScriptCards({0, 99, 99, experts_test::kCommon, 0});
    ASSERT_TRUE(Tapped(bonus->Box(2)->gameObject()));
    ASSERT_TRUE(RunUntil([] { return Showing<ZBLGiftRewardPopup>() != nullptr; }, 3));
    RunFor(0.6);
    ZBLGiftRewardPopup* gift = Showing<ZBLGiftRewardPopup>();
    EXPECT_EQ(gift->currentRewardSource, GiftRewardSource::DailyBonusRegular);
    EXPECT_EQ(gift->currentRewards.size(), 2u);
    EXPECT_EQ(Popup(), nullptr) << "the daily bonus window closed";
}

TEST_F(GiftRewardsTest, ABoxTappedWithoutAPickShakesTheTimerAndGrantsNothing) {
    AddExperts();
    NotReady();
    ThePlayer().SetLevel(12);
    ThePlayer().credits = 50;
    KVDailyBonusPopup* window = ForceOpen();
    auto* bonus = dynamic_cast<ZBLExpertDailyBonus*>(window);
    ASSERT_NE(bonus, nullptr);
    manager->SetBonusUIstate(S::FORCE_CONTINUE);
    // Leaves the window open in a state where no pick is waiting, so a box has nothing to hand
    // over.
    manager->revealedRewardInfo.reset();
    // Cleared so that the count below covers this tap alone.
    errors.clear();
    bonus->OnRewardButtonClick(bonus->Box(0)->gameObject());
    // Ten frames land in the middle of the shake, when the scale is away from 1. The longer wait
    // further down lets it run out and return to exactly 1.
    Step(10);
    EXPECT_NE(bonus->timerGroup->transform().localScale().x, 1.0f) << "the timer shakes";
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "not in reward state"), 1);
    RunFor(1.2);
    EXPECT_EQ(bonus->timerGroup->transform().localScale().x, 1.0f) << "back to its size";
    EXPECT_EQ(Showing<ZBLGiftRewardPopup>(), nullptr);
    EXPECT_EQ(ThePlayer().credits, engine::Decimal(50));
}

}  // namespace
}  // namespace gifts_test
