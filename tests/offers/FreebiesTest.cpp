// The freebies ladder on one device of the main title: its period and unlock
// level from the "frbs" knob, the rows claimed strictly in order from the
// between-questions screen (free ones at once, paid ones through the store
// stand-in and the receipt routes), the start and end notices, and the
// failures that give the row and the close button back.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "core/util/ButtonPlayGame.h"
#include "core/util/DateTimeCheat.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollRect.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/behaviour/ZBLMetaGameBehavior.h"
#include "framework/popups/PopupPriorityQueue.h"
#include "offers/freebies/ZBLFreebiesButton.h"
#include "offers/freebies/ZBLFreebiesItem.h"
#include "offers/freebies/ZBLFreebiesManager.h"
#include "offers/freebies/ZBLFreebiesPopup.h"
#include "offers/gemsale/ZBLGemSaleController.h"
#include "offers/lowprice/LowPricePointStarterPackController.h"
#include "offers/starterpack/KVStarterPackController.h"
#include "services/LocalNotificationsPlugin.h"
#include "store/catalogue/PackagesManager.h"
#include "store/purchases/KVBonusRewardsHandler.h"
#include "store/purchases/PurchaseModel.h"
#include "store/purchases/PurchaseProxy.h"
#include "tests/offers/OffersFixture.h"
#include "tests/support/NotificationRecords.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "trivia/progression/ZBLQuestionComplete.h"
#include "trivia/quiz/ZBLCategorySelection.h"
#include "ui/windows/KVMessagePopup.h"
#include "ui/windows/MXRWindow.h"

namespace offers_test {
namespace {

using engine::Json;

// Two levels above the "ul" of 10 that PushPeriod sends, so the ladder is unlocked for this player
// in each test until a test changes the level itself.
constexpr int kLevel = 12;

// "yyyy-MM-dd" of a date, as the knob carries it.
std::string DayText(engine::DateTime day) {
    // The ten characters of the date and the terminator fit in 16, and snprintf cuts a longer text
    // instead of running past the buffer. The zero padding matters: month 3, day 5 must read
    // "03-05".
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.Year(), day.Month(), day.Day());
    return text;
}

// The order inside a test is fixed: PreparePlayer, then PushPeriod, then BootToLadder. Only after
// a successful boot may Manager be used, since it dereferences the instance without a check. The
// helpers take the current row from the saved index, so a test can move along the ladder by
// writing that one key.
class Freebies : public OffersTest {
protected:
    // Screenshots of the other tests go to a folder named after the test, so two tests that use
    // the same shot name cannot overwrite each other. The test info exists only while a test is
    // running, so this must not be called outside one.
    std::filesystem::path ShotFolder() const override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string name = info->name();
        if (name == "LadderClaimsInOrderFromTheBetweenQuestionsScreen") return OffersTest::ShotFolder();
        return std::filesystem::path(HB_BINARY_DIR) / "screenshots" / ("offers-" + name);
    }
    // A level-12 player who never bought; the starter offers already met, so
    // their popups stay off the ladder's road.
    void PreparePlayer(const std::string& device) {
        // The struct is changed only where the ladder needs it; freebiesMet is false so that the
        // lobby still has the ladder to present.
        OfferPlayer player;
        player.level = kLevel;
        player.device = device;
        player.freebiesMet = false;
        ASSERT_NO_FATAL_FAILURE(PrepareOffers(player));
        // Two of the offers are marked as bought and the third as already prompted. The marks are
        // written after PrepareOffers and saved before the test boots.
        engine::PlayerPrefs::SetInt(ZBLGemSaleController::kPurchasedKey, 1);
        engine::PlayerPrefs::SetInt(LowPricePointStarterPackController::kPurchasedKey, 1);
        engine::PlayerPrefs::SetInt(KVStarterPackController::kPromptedKey, 1);
        ASSERT_TRUE(engine::PlayerPrefs::Save());
    }
    // A period of `days` from today, from level 10.
    void PushPeriod(int days) {
        // The knob carries its numbers as text. The start is a bare date, so the period runs from
        // midnight: with 3 days, between 48 and 72 hours are left, depending on the time of day. A
        // fatal failure here leaves only this helper, which is why callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE again.
        ASSERT_NO_FATAL_FAILURE(
            PushKnobs(Json{{"frbs", {{"ul", "10"}, {"d", std::to_string(days)}, {"st", DayText(engine::DateTime::Now())}}}}));
    }
    ::testing::AssertionResult BootToLadder() {
        if (auto booted = Boot(); !booted) return booted;
        // The instance is tested before Available is asked, because the polling may begin before
        // the manager exists.
        if (!RunUntil([] { return ZBLFreebiesManager::Instance() && ZBLFreebiesManager::Instance()->Available(); }, 20.0))
            return ::testing::AssertionFailure() << "the ladder never became available";
        return CloseNewMissionPopup(5.0);
    }
    static ZBLFreebiesManager& Manager() { return *ZBLFreebiesManager::Instance(); }
    // Read from the saved preferences and not from the manager, so the tests see what is recorded.
    // The value is both the number of offers claimed and the zero-based current row: 2 means rows
    // 0 and 1 are done and row 2 is next. A key never written reads as 0.
    static int Index() { return engine::PlayerPrefs::GetInt(ZBLFreebiesManager::kUnlockIndexKey, 0); }
    // The ladder once its current row takes taps.
    ZBLFreebiesPopup* AwaitLadder(double wait = 10.0) {
        // The result of the wait is not checked. On a timeout the caller gets whatever the last
        // poll found: null if no ladder was open, or a ladder whose current row does not take taps
        // yet.
        ZBLFreebiesPopup* ladder = nullptr;
        RunUntil(
            [&] {
                ladder = Open<ZBLFreebiesPopup>();
                ZBLFreebiesItem* row = ladder ? Row(*ladder, Index()) : nullptr;
                // Both conditions are needed: Interactable is the row's own state, while Tappable
                // asks about the button on the screen. With all six offers claimed, the index is
                // 6, Row gives null and the wait runs its full time.
                return row && row->Interactable() && Tappable(row->purchaseBtn->gameObject());
            },
            wait);
        return ladder;
    }
    static ZBLFreebiesItem* Row(const ZBLFreebiesPopup& ladder, int index) {
        // An index of -1 or 6 on a six-row ladder gives null instead of reading outside the list.
        // The size is cast to int first, so a negative index is not compared as a huge unsigned
        // number.
        if (index < 0 || index >= static_cast<int>(ladder.freebiesItems.size())) return nullptr;
        return ladder.freebiesItems[static_cast<size_t>(index)].get();
    }
    // Looks at the parents too: an object that is switched on under a hidden parent does not count
    // as shown. An empty reference counts as not shown.
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
    // The rows' states: "+" the unlocked row, "L" a locked one, "-" a hidden one.
    static std::string Rows(const ZBLFreebiesPopup& ladder) {
        std::string out;
        for (const auto& row : ladder.freebiesItems) {
            // Hidden is decided first, so the locker of a claimed row is never asked about. A
            // visible row with no lock that takes no taps yet gives "?", so waiting for "-+LLLL"
            // ends only once row 2 can really be tapped.
            if (!row || !row->gameObject().activeInHierarchy())
                out += '-';
            else
                out += Shown(row->locker) ? 'L' : (row->Interactable() ? '+' : '?');
        }
        return out;
    }
    // Taps the current row and waits for the next one to finish unlocking.
    ::testing::AssertionResult ClaimRow(ZBLFreebiesPopup& ladder, int index, bool paid) {
        // Returns as soon as the tap has been made. The effects that come later, such as the
        // payout, the store's answer and the next row's unlocking, are awaited by the callers
        // through Index and Rows.
        ZBLFreebiesItem* row = Row(ladder, index);
        if (!row) return ::testing::AssertionFailure() << "no row " << index;
        // A paid row must carry the networked button, which checks the connection before it buys.
        // The cast gives null for a plain button, and that is reported as a failure instead of
        // being tapped as if it were free.
        if (paid) {
            auto* buy = dynamic_cast<UGUINetworkedButton*>(row->purchaseBtn.get());
            if (!buy) return ::testing::AssertionFailure() << "row " << index << " has no networked button";
            return TapBuy(*buy);
        }
        return TapWhenTappable(row->purchaseBtn->gameObject());
    }
};

// ---- the acceptance road ----

TEST_F(Freebies, LadderClaimsInOrderFromTheBetweenQuestionsScreen) {
    ASSERT_NO_FATAL_FAILURE(PreparePlayer("an-e2e-freebies"));
    ASSERT_NO_FATAL_FAILURE(PushPeriod(3));
    const engine::DateTime start = DateTimeCheat::Now().Date();
    ASSERT_TRUE(BootToLadder());
    EXPECT_EQ(Manager().unlockLevel, 10);
    EXPECT_EQ(Manager().FreebiesCount(), 6);
    EXPECT_EQ(Index(), 0);
    // The lobby's popup pass opens the ladder once in the run.
    ZBLFreebiesPopup* automatic = AwaitLadder(15.0);
    ASSERT_NE(automatic, nullptr) << "the popup queue did not open the ladder; labels: " << VisibleLabels();
    // Compared as a number as well, so renumbering the enum fails the test even where the named
    // constant still compiles. An automatic opening gives 322, one from the pill 323.
    EXPECT_EQ(static_cast<int>(Manager().trackerPurchasePoint), 322);
    EXPECT_TRUE(Manager().ShowedPopup);
    ASSERT_TRUE(TapWhenTappable(automatic->closeBtn->gameObject()));
    ASSERT_TRUE(RunUntil([] { return Open<ZBLFreebiesPopup>() == nullptr; }, 5.0)) << "close did not close the ladder";
    EXPECT_EQ(Index(), 0) << "closing claimed something";

    // ---- 1. a question answered; the between-questions screen shows the pill ----
    ButtonPlayGame* play = nullptr;
    // The predicate stores the button it finds, so the tap below uses the very object seen in the
    // last poll.
    ASSERT_TRUE(RunUntil([&] { return (play = PlayButtonOnScreen()) != nullptr; }, 15.0)) << VisibleLabels();
    ASSERT_TRUE(TapCentreOf(play->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Game"; }, 10.0)) << "the game scene did not load";
    ASSERT_TRUE(PickFirstCategory(20.0));
    ASSERT_TRUE(TapLabelled("START QUIZ"));
    std::string next;
    ASSERT_TRUE(AnswerRightUntilNext(next, 15.0));
    ZBLQuestionComplete* between = Open<ZBLQuestionComplete>();
    ASSERT_NE(between, nullptr);
    ZBLFreebiesButton* pill = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Cleared on each poll; otherwise a pill found earlier and since disabled would still
            // be returned as the visible one.
            pill = nullptr;
            for (ZBLFreebiesButton* b : engine::Object::FindObjectsOfType<ZBLFreebiesButton>())
                if (b->isActiveAndEnabled()) pill = b;
            return pill && Tappable(pill->gameObject());
        },
        5.0))
        << "no freebies pill on the between-questions screen; labels: " << VisibleLabels();
    // Three days from today's start: 2 days and some hours left.
    EXPECT_EQ(TextOf(pill->remainTimer), Manager().GetRemainTimeString());
    // Searching backwards from position 0 can only match at the start of the text, so this is a
    // prefix test. It holds for "2d 7h" and also for "2d " when no full hour is left over.
    EXPECT_EQ(TextOf(pill->remainTimer).rfind("2d ", 0), 0u) << TextOf(pill->remainTimer);
    ASSERT_TRUE(Shot("freebies-pill"));

    // The tap may hide the screen or destroy it. Holding it through a Ref lets the later check
    // accept either, where the raw pointer could dangle.
    engine::Ref<ZBLQuestionComplete> betweenRef(between);
    ASSERT_TRUE(TapCentreOf(pill->gameObject()));
    ZBLFreebiesPopup* ladder = AwaitLadder();
    ASSERT_NE(ladder, nullptr) << "the pill opened no ladder; labels: " << VisibleLabels();
    EXPECT_TRUE(!betweenRef || !betweenRef->gameObject().activeInHierarchy()) << "the screen stayed open";
    EXPECT_EQ(Manager().trackerPurchasePoint, TrackerPurchasePoints::Freebies_Post_Question);
    EXPECT_EQ(static_cast<int>(Manager().trackerPurchasePoint), 323);
    ASSERT_EQ(ladder->freebiesItems.size(), 6u);
    EXPECT_EQ(Rows(*ladder), "+LLLLL");
    // Rows count from 0 while their titles count from 1, so index 0 reads "OFFER 1".
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE("row " + std::to_string(i + 1));
        ZBLFreebiesItem* row = Row(*ladder, i);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(TextOf(row->titleTxt), "OFFER " + std::to_string(i + 1));
        const ZBLFreebiesData& data = *Manager().GetZBLFreebiesData(i);
        EXPECT_EQ(TextOf(row->discountTxt), std::to_string(data.Discount) + "% OFF");
        // A free row shows the word FREE and hides the old price; a paid row shows the price from
        // its catalogue package, worked out through the same PurchaseModel the expectation uses.
        // activeSelf asks only for the label's own switch, so hidden parents do not blur the
        // answer.
        if (data.Free()) {
            EXPECT_EQ(TextOf(row->priceTxt), "FREE");
            EXPECT_FALSE(row->previousPriceTxt->activeSelf());
        } else {
            EXPECT_EQ(TextOf(row->priceTxt), PurchaseModel(*PackagesManager::GetPackageById(data.PackageID)).LocalPrice());
            EXPECT_TRUE(row->previousPriceTxt->activeSelf());
        }
    }
    EXPECT_EQ(TextOf(Row(*ladder, 0)->discountTxt), "100% OFF");
    EXPECT_EQ(TextOf(ladder->remainTimer), Manager().GetRemainTimeString());
    ASSERT_TRUE(Shot("freebies"));

    // ---- 2. row 1: the coins count in; the index is saved before the payout ends ----
    const long long coinsBefore = Coins();
    ASSERT_TRUE(ClaimRow(*ladder, 0, false));
    // A free claim is recorded within the tap itself, with no waiting in between. A player who
    // leaves during the payout therefore cannot claim the same row twice.
    EXPECT_EQ(Index(), 1) << "the claim was not recorded with its grant";
    // The balance rises by the whole 150 at once, although the coin animation is still playing.
    EXPECT_EQ(Coins(), coinsBefore + 150);
    ASSERT_TRUE(ladder->coinAnimation && ladder->coinAnimation->IsPlaying()) << "no coin payout";
    EXPECT_FALSE(ladder->closeBtn->interactable()) << "the ladder can be closed during its payout";
    // Unlocking is a passing state, so it has to be caught before the wait for the final row
    // states; in the other order it would already be over.
    ASSERT_TRUE(RunUntil([&] { return Row(*ladder, 1)->Unlocking(); }, 10.0)) << "row 2 never started to unlock";
    EXPECT_FALSE(Row(*ladder, 1)->Interactable()) << "row 2 took taps before its lock opened";
    ASSERT_TRUE(RunUntil([&] { return Rows(*ladder) == "-+LLLL"; }, 5.0)) << Rows(*ladder);
    EXPECT_TRUE(ladder->closeBtn->interactable());

    // ---- 3. row 2 the same way, with its gems ----
    const int gemsBefore = App::Player()->gems;
    ASSERT_TRUE(ClaimRow(*ladder, 1, false));
    EXPECT_EQ(Index(), 2);
    EXPECT_EQ(App::Player()->gems, gemsBefore + 15);
    ASSERT_TRUE(RunUntil([&] { return Rows(*ladder) == "--+LLL"; }, 10.0)) << Rows(*ladder);

    // ---- 4. row 3, paid: the connection check, then the store's answer ----
    ZBLFreebiesItem* paid = Row(*ladder, 2);
    EXPECT_EQ(Manager().GetZBLFreebiesData(2)->PackageID, "id_freebies_offer3");
    EXPECT_EQ(TextOf(paid->previousPriceLabel), "$2.99");
    EXPECT_EQ(TextOf(paid->priceTxt), PurchaseModel(*PackagesManager::GetPackageById("id_freebies_offer3")).LocalPrice());
    KVBonusRewardsHandler* bonus = KVBonusRewardsHandler::_Instance.get();
    // The expected bonus is asked of the handler itself, for a model of the same package holding
    // the offer's 850 coins. The expectation thus follows whatever the bonus rule gives; without a
    // handler it is 0 and the balance must rise by exactly 850.
    PurchaseModel offer3(*PackagesManager::GetPackageById("id_freebies_offer3"));
    offer3.AddReward(PackagesManager::CREDITS, engine::Decimal(850));
    const long long bonusCoins = bonus ? bonus->GetBonusCoins(offer3).ToLong() : 0;
    QueueOutcome("*", platform::PurchaseOutcome::Complete);
    const long long coinsBeforePaid = Coins();
    ASSERT_TRUE(ClaimRow(*ladder, 2, true));
    // Unlike a free row, a paid one may not move the index on the tap. It stays at 2 until the
    // store has answered, and only then becomes 3.
    EXPECT_EQ(Index(), 2) << "a paid row was claimed before the store answered";
    ASSERT_TRUE(RunUntil([&] { return Index() == 3; }, 20.0)) << "the store's answer never claimed row 3";
    EXPECT_EQ(Coins(), coinsBeforePaid + 850 + bonusCoins);
    // The purchase is credited to the place this ladder was opened from, the pill, and not to the
    // automatic opening earlier in the run.
    EXPECT_EQ(PurchaseProxy::CurrentPurchasePoint(), TrackerPurchasePoints::Freebies_Post_Question);
    ASSERT_TRUE(RunUntil([&] { return Rows(*ladder) == "---+LL"; }, 10.0)) << Rows(*ladder);
    ASSERT_TRUE(Shot("freebies-row4"));

    // ---- 5. the close button brings the between-questions screen back without its intro ----
    ASSERT_TRUE(TapWhenTappable(ladder->closeBtn->gameObject()));
    ZBLQuestionComplete* back = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (back = Open<ZBLQuestionComplete>()) != nullptr; }, 10.0))
        << "the between-questions screen did not come back; labels: " << VisibleLabels();
    EXPECT_TRUE(back->HasSeenAnimation);
    EXPECT_EQ(Open<ZBLFreebiesPopup>(), nullptr);

    // ---- 6. the notices, and the back-end's record after the sync ----
    auto* quiz = dynamic_cast<ZBLMetaGameBehavior*>(&MetaGameBehavior::Current());
    // The cast is made on a pointer, so a behaviour of another type gives null and stops the test
    // here instead of throwing.
    ASSERT_NE(quiz, nullptr);
    const std::string image = quiz->FreebiesLPN_URL();
    ASSERT_FALSE(image.empty());
    const auto starts = hbtest::PendingOf(NotificationType::FREEBIES_START);
    const auto ends = hbtest::PendingOf(NotificationType::FREEBIES_END);
    // Exactly one of each kind: the ladder was opened twice and claimed three times by now, and
    // none of that may leave a second notice pending.
    ASSERT_EQ(starts.size(), 1u);
    ASSERT_EQ(ends.size(), 1u);
    // The loop takes the addresses of the two notices to avoid copying them, so both lists must
    // outlive it. The image is optional and is checked before it is read.
    for (const auto* n : {&starts[0], &ends[0]}) {
        EXPECT_EQ(n->title, "FREEBIES");
        ASSERT_TRUE(n->image.has_value());
        EXPECT_EQ(*n->image, image);
    }
    EXPECT_EQ(starts[0].extraData.value("notification_type", ""), "freebies_start");
    EXPECT_EQ(ends[0].extraData.value("notification_type", ""), "freebies_end");
    EXPECT_EQ(starts[0].message, ZBLFreebiesManager::kStartMessage);
    EXPECT_EQ(ends[0].message, ZBLFreebiesManager::kEndMessage);
    // The period ends three days after its start instant; the end notice half a day before.
    EXPECT_EQ(Manager().expireTime, start.AddDays(3));
    // Three days less twelve hours is 60 hours after the start, which is noon of the third day.
    // The comparison allows a minute either way.
    EXPECT_NEAR((ends[0].time - start.AddDays(3).AddHours(-12).ToUniversalTime()).TotalSeconds(), 0.0, 60.0);
    ASSERT_TRUE(Sync());
    const Json user = StoredUser();
    ASSERT_TRUE(user.is_object() && !user.empty()) << "no stored user";
    // A field missing from the stored user becomes -1, which no expected balance equals; a
    // fallback of 0 could hide the loss for an empty purse.
    EXPECT_EQ(e2e::NumberIn(user, "credits").value_or(-1), static_cast<double>(Coins()));
    EXPECT_EQ(e2e::NumberIn(user, "gems").value_or(-1), static_cast<double>(App::Player()->gems));
}

// ---- the rules ----

TEST(FreebiesRules, RemainingTimeReadsTwoPartsWithEmptyZeroes) {
    // Only the largest unit that is not zero and the one directly below it are shown, cut off and
    // not rounded: 2 days 3:59:59 reads "2d 3h". If the lower unit is zero its text is left out
    // but the space stays, so 1 hour and 30 seconds reads "1h ". Seconds have two digits, and zero
    // or negative time gives an empty text. Four constructor arguments begin with days, three with
    // hours.
    struct Case {
        engine::TimeSpan left;
        const char* text;
    };
    const Case cases[] = {
        {engine::TimeSpan(0, 20, 15, 0), "20h 15m"},
        {engine::TimeSpan(2, 0, 0, 0), "2d "},
        {engine::TimeSpan(2, 3, 59, 59), "2d 3h"},
        {engine::TimeSpan(0, 4, 7), "4m 07s"},
        {engine::TimeSpan(0, 4, 0), "4m "},
        {engine::TimeSpan(0, 1, 0, 30), "1h "},
        {engine::TimeSpan(0, 0, 9), "09s"},
        {engine::TimeSpan(), ""},
        {engine::TimeSpan(0, 0, -5), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ZBLFreebiesManager::RemainTimeText(c.left), c.text) << c.text;
}

TEST(FreebiesRules, OfferListKeepsOnlyOffersThatGrantSomething) {
    // Two of the five entries survive. The third grants nothing, the fourth is no object, and the
    // last gives its coins as the text "300", which does not count as an amount.
    const Json record = engine::ParseJson(R"({"offers": [
        {"Icon": "a", "Discount": 100, "PackageID": "", "CoinAmount": 150},
        {"Icon": "b", "Discount": 40, "PackageID": "id_x", "CreditPackageID": "id_y", "GemAmount": 15},
        {"Icon": "c", "Discount": 100, "PackageID": ""},
        "not an offer",
        {"Icon": "d", "CoinAmount": "300"}
    ]})");
    const auto offers = ZBLFreebiesManager::ParseOffers(record);
    ASSERT_EQ(offers.size(), 2u);
    // An empty PackageID makes an offer free; the second entry names a package and is therefore
    // paid.
    EXPECT_TRUE(offers[0].Free());
    EXPECT_EQ(offers[0].CoinAmount, 150);
    EXPECT_FALSE(offers[1].Free());
    EXPECT_EQ(offers[1].CreditPackageID, "id_y");
    EXPECT_EQ(offers[1].GemAmount, 15);
    // A record of the wrong shape, here an array where an object is expected, gives an empty list
    // and no exception.
    EXPECT_TRUE(ZBLFreebiesManager::ParseOffers(Json::array()).empty());
}

TEST_F(Freebies, AvailableOnlyFromTheLevelWithinThePeriodWhileOffersRemain) {
    ASSERT_NO_FATAL_FAILURE(PreparePlayer("an-e2e-freebies-rules"));
    ASSERT_NO_FATAL_FAILURE(PushPeriod(3));
    ASSERT_TRUE(BootToLadder());
    ZBLFreebiesManager& manager = Manager();
    // Taken once, so the start and end instants of the cases are all offsets from the same moment.
    const engine::DateTime now = DateTimeCheat::Now();
    struct Case {
        const char* name;
        int level, unlock, index;
        engine::DateTime start, end;
        bool available;
    };
    // Both ends of the period are inclusive: a start or an end equal to now still counts, one
    // second beyond either does not. The unlock level is inclusive too, and -1 switches the ladder
    // off even for level 500. With six offers, index 5 leaves one to claim and index 6 leaves
    // none.
    const Case cases[] = {
        {"within", 12, 10, 0, now.AddDays(-1), now.AddDays(2), true},
        {"at the unlock level", 10, 10, 0, now.AddDays(-1), now.AddDays(2), true},
        {"below the unlock level", 9, 10, 0, now.AddDays(-1), now.AddDays(2), false},
        {"switched off", 500, -1, 0, now.AddDays(-1), now.AddDays(2), false},
        {"from the start instant", 12, 10, 0, now, now.AddDays(2), true},
        {"to the end instant", 12, 10, 0, now.AddDays(-1), now, true},
        {"before the start", 12, 10, 0, now.AddSeconds(1), now.AddDays(2), false},
        {"after the end", 12, 10, 0, now.AddDays(-3), now.AddSeconds(-1), false},
        {"last offer left", 12, 10, 5, now.AddDays(-1), now.AddDays(2), true},
        {"all claimed", 12, 10, 6, now.AddDays(-1), now.AddDays(2), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MetaGameBehavior::Current().SetPlayerLevel(c.level);
        // The fields are written straight into the manager, past the knob, so each case stands
        // alone. The sync after the table reads the pushed period again.
        manager.unlockLevel = c.unlock;
        manager.startTime = c.start;
        manager.expireTime = c.end;
        engine::PlayerPrefs::SetInt(ZBLFreebiesManager::kUnlockIndexKey, c.index);
        EXPECT_EQ(manager.Available(), c.available);
    }
    // The table moved the player's level about, and the checks after it need a level above the
    // unlock level again.
    MetaGameBehavior::Current().SetPlayerLevel(kLevel);

    // A sync within the period keeps the claims; the first one outside starts over.
    engine::PlayerPrefs::SetInt(ZBLFreebiesManager::kUnlockIndexKey, 3);
    ASSERT_TRUE(Sync());
    EXPECT_EQ(Index(), 3);
    EXPECT_TRUE(manager.Available());
    ASSERT_NO_FATAL_FAILURE(PushKnobs(
        Json{{"frbs", {{"ul", "10"}, {"d", "3"}, {"st", DayText(engine::DateTime::Now().AddDays(-10))}}}}));
    // A three-day period that began ten days ago ended a week ago, so this sync finds itself
    // outside it and the three claims are dropped.
    ASSERT_TRUE(Sync());
    EXPECT_EQ(Index(), 0);
    EXPECT_FALSE(manager.Available());
    // A missing key keeps its value; a value that does not read sets 0.
    ASSERT_NO_FATAL_FAILURE(PushKnobs(Json{{"frbs", {{"ul", "x"}, {"st", DayText(engine::DateTime::Now())}}}}));
    ASSERT_TRUE(Sync());
    // The text "x" reads as 0, and 0 is a real level that a level-12 player meets; only the
    // negative value in the table stood for switched off. The duration was not sent this time and
    // keeps the 3 of the push before.
    EXPECT_EQ(manager.unlockLevel, 0);
    EXPECT_EQ(manager.durationDays, 3);
    EXPECT_TRUE(manager.Available());
}

TEST_F(Freebies, NoticesFollowThePeriod) {
    ASSERT_NO_FATAL_FAILURE(PreparePlayer("an-e2e-freebies-notices"));
    ASSERT_NO_FATAL_FAILURE(PushPeriod(3));
    ASSERT_TRUE(BootToLadder());
    const engine::DateTime now = DateTimeCheat::Now();
    const engine::DateTime today = now.Date();
    // Today's noon while it is ahead, else tomorrow's.
    const engine::DateTime noon = now < today.AddHours(12) ? today.AddHours(12) : today.AddHours(36);
    auto starts = hbtest::PendingOf(NotificationType::FREEBIES_START);
    auto ends = hbtest::PendingOf(NotificationType::FREEBIES_END);
    ASSERT_EQ(starts.size(), 1u);
    ASSERT_EQ(ends.size(), 1u);
    // At nine in the morning the start notice is due at twelve the same day; at three in the
    // afternoon it is due 36 hours after today's midnight, which is noon tomorrow.
    EXPECT_NEAR((starts[0].time - noon).TotalSeconds(), 0.0, 60.0) << starts[0].time.ToString();
    EXPECT_NEAR((ends[0].time - today.AddDays(3).AddHours(-12)).TotalSeconds(), 0.0, 60.0) << ends[0].time.ToString();
    EXPECT_FALSE(starts[0].repeats);

    // A one-day period has less than 36 hours left: no start notice; the end
    // notice only while its time is ahead.
    ASSERT_NO_FATAL_FAILURE(PushPeriod(1));
    // The sync has to withdraw the start notice of the longer period, not merely refrain from
    // adding one.
    ASSERT_TRUE(Sync());
    EXPECT_TRUE(hbtest::PendingOf(NotificationType::FREEBIES_START).empty());
    // The end notice falls twelve hours before the end, which for a one-day period is noon today.
    // Run in the morning the test expects one pending, in the afternoon none.
    EXPECT_EQ(hbtest::PendingOf(NotificationType::FREEBIES_END).size(), now < today.AddHours(12) ? 1u : 0u);

    // The developer tools' notices, ten seconds from now (a night time moves to the morning).
    Manager().HackSendStartNotification();
    Manager().HackSendEndNotification();
    // The expected time goes through the same OfficeHours rule as the notices, so the check also
    // holds when the test runs at night.
    const engine::DateTime soon =
        LocalNotificationsPlugin::OfficeHours(DateTimeCheat::Now().AddSeconds(10).ToUniversalTime());
    for (NotificationType kind : {NotificationType::FREEBIES_START, NotificationType::FREEBIES_END}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const auto pending = hbtest::PendingOf(kind);
        // Matching notices are counted by time instead of taking the whole list, since the regular
        // end notice may still be pending beside the developer one. Two seconds cover the gap
        // between scheduling and this computation.
        EXPECT_EQ(std::count_if(pending.begin(), pending.end(),
                                [&](const auto& n) { return std::abs((n.time - soon).TotalSeconds()) < 2.0; }),
                  1);
    }
}

TEST_F(Freebies, FailuresGiveTheRowBackAndTheLastClaimClosesTheLadder) {
    ASSERT_NO_FATAL_FAILURE(PreparePlayer("an-e2e-freebies-failures"));
    // Two offers claimed before: the paid row 3 is the current one.
    engine::PlayerPrefs::SetInt(ZBLFreebiesManager::kUnlockIndexKey, 2);
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    ASSERT_NO_FATAL_FAILURE(PushPeriod(3));
    ASSERT_TRUE(BootToLadder());
    EXPECT_EQ(Index(), 2);
    // The lobby may or may not have opened the ladder by itself already. Closing it here gives the
    // queue's candidate the same starting point in both cases.
    if (ZBLFreebiesPopup* early = Open<ZBLFreebiesPopup>()) {
        ASSERT_TRUE(TapWhenTappable(early->closeBtn->gameObject()));
        ASSERT_TRUE(RunUntil([] { return Open<ZBLFreebiesPopup>() == nullptr; }, 5.0));
    }

    // ---- the popup queue's candidate opens the ladder once per run ----
    Manager().ShowedPopup = false;
    ASSERT_TRUE(PopupPriorityQueue::freebiesPopup(false));
    EXPECT_EQ(Manager().trackerPurchasePoint, TrackerPurchasePoints::Freebies_automated);
    EXPECT_EQ(static_cast<int>(Manager().trackerPurchasePoint), 322);
    EXPECT_FALSE(PopupPriorityQueue::freebiesPopup(false)) << "the ladder opened twice in one run";
    ZBLFreebiesPopup* ladder = AwaitLadder();
    ASSERT_NE(ladder, nullptr) << VisibleLabels();
    // The index of 2 written before the boot hides the first two rows, although nothing was
    // claimed in this run.
    EXPECT_EQ(Rows(*ladder), "--+LLL");
    ZBLFreebiesItem* row = Row(*ladder, 2);
    auto* buy = dynamic_cast<UGUINetworkedButton*>(row->purchaseBtn.get());
    ASSERT_NE(buy, nullptr);

    // ---- the sparkle shows only while the scroller is taller than it ----
    ASSERT_TRUE(Shown(row->particleGo));
    // A bare rectangle stands in for the scroller, so its height can be set exactly without
    // touching the real ladder.
    engine::GameObject* probe = engine::GameObject::Create<engine::RectTransform>("ScrollerProbe");
    auto* probeRect = probe->GetComponent<engine::RectTransform>();
    const float sparkle = row->particleGo->GetComponent<engine::RectTransform>()->rect().height;
    // The two heights enclose the limit: at 0.2 above the sparkle's own height it must hide, at
    // 0.4 above it must show. The second step also leaves the sparkle visible again.
    probeRect->SetSizeDelta({100, sparkle + 0.2f});
    row->CheckOfftheScrollerRect(*probeRect);
    EXPECT_FALSE(row->particleGo->activeSelf());
    probeRect->SetSizeDelta({100, sparkle + 0.4f});
    row->CheckOfftheScrollerRect(*probeRect);
    EXPECT_TRUE(row->particleGo->activeSelf());
    engine::Destroy(probe);

    // ---- a failed purchase: PURCHASE FAILED, the row and the close button work again ----
    QueueOutcome("*", platform::PurchaseOutcome::PaymentDeclined);
    ASSERT_TRUE(TapBuy(*buy));
    KVMessagePopup* failed = AwaitMessage("PURCHASE FAILED", 20.0);
    ASSERT_NE(failed, nullptr) << VisibleLabels();
    // The message goes to its own queue, which lets it appear over the ladder instead of replacing
    // it.
    EXPECT_EQ(failed->myQueueName, "queue_flyout");
    EXPECT_TRUE(ladder->gameObject().activeInHierarchy()) << "the ladder closed behind the message";
    EXPECT_TRUE(row->Interactable());
    EXPECT_TRUE(ladder->closeBtn->interactable());
    // A purchase that failed must not advance the ladder; the player can try the same row again.
    EXPECT_EQ(Index(), 2);
    ASSERT_TRUE(TapButton(failed->response_buttons[0]));
    ASSERT_TRUE(RunUntil([] { return Open<KVMessagePopup>() == nullptr; }, 5.0));

    // ---- no connection: INTERNET REQUIRED, the row stays ready ----
    ASSERT_NO_FATAL_FAILURE(FailPath("/ping"));
    // The same button is tapped again after the declined purchase, which shows that it really
    // works and does not merely report itself as interactable.
    ASSERT_TRUE(TapBuy(*buy));
    KVMessagePopup* offline = AwaitMessage("INTERNET REQUIRED", 20.0);
    ASSERT_NE(offline, nullptr) << VisibleLabels();
    EXPECT_TRUE(row->Interactable());
    EXPECT_TRUE(ladder->closeBtn->interactable());
    ASSERT_TRUE(TapButton(offline->response_buttons[0]));
    ASSERT_TRUE(RunUntil([] { return Open<KVMessagePopup>() == nullptr; }, 5.0));
    // The fault must be lifted before the next case: the connection check comes first and would
    // otherwise end it with INTERNET REQUIRED before the package is looked up.
    ASSERT_NO_FATAL_FAILURE(ClearFaults());

    // ---- a claim the store cannot start (its package is gone) fails the same way ----
    const std::string package = Manager().freebiesData[2].PackageID;
    // Changed in the manager's own list while the ladder is open, so the claim meets a package the
    // catalogue does not know.
    Manager().freebiesData[2].PackageID = "id_freebies_missing";
    ASSERT_TRUE(TapBuy(*buy));
    KVMessagePopup* refused = AwaitMessage("PURCHASE FAILED", 20.0);
    ASSERT_NE(refused, nullptr) << VisibleLabels();
    EXPECT_TRUE(row->Interactable());
    EXPECT_TRUE(ladder->closeBtn->interactable());
    EXPECT_EQ(Index(), 2);
    ASSERT_TRUE(TapButton(refused->response_buttons[0]));
    ASSERT_TRUE(RunUntil([] { return Open<KVMessagePopup>() == nullptr; }, 5.0));
    // Put back before the ladder is opened again for the last offer.
    Manager().freebiesData[2].PackageID = package;
    ASSERT_TRUE(TapWhenTappable(ladder->closeBtn->gameObject()));
    ASSERT_TRUE(RunUntil([] { return Open<ZBLFreebiesPopup>() == nullptr; }, 5.0));

    // ---- the last offer, made free here: coins and gems tracked as freebies, then the ladder closes ----
    engine::PlayerPrefs::SetInt(ZBLFreebiesManager::kUnlockIndexKey, 5);
    // A reference into the manager's list, used until the amounts are checked below; anything that
    // rebuilds or resizes that list in between would leave it dangling.
    ZBLFreebiesData& last = Manager().freebiesData[5];
    last.PackageID.clear();
    // Opened directly, because the queue's candidate has already used up its one opening in this
    // run.
    Manager().ShowPopup(TrackerPurchasePoints::Freebies_automated);
    // The earlier ladder was closed, so its pointer is replaced here, and the row and button taken
    // from it are not used again.
    ladder = AwaitLadder();
    ASSERT_NE(ladder, nullptr) << VisibleLabels();
    EXPECT_EQ(Rows(*ladder), "-----+");
    const long long coins = Coins();
    const int gems = App::Player()->gems;
    // Counted before the claim, so a coin event already recorded cannot pass for the one this
    // claim has to send.
    const int freeCoinEvents = tracker.Count("Free Coins");
    // Free now, so its row is the plain one.
    ASSERT_TRUE(ClaimRow(*ladder, 5, false));
    EXPECT_EQ(Index(), 6);
    // Both balances must rise at once by the offer's own amounts. They are read from the offer, so
    // the check does not depend on fixed numbers.
    EXPECT_EQ(Coins(), coins + last.CoinAmount);
    EXPECT_EQ(App::Player()->gems, gems + last.GemAmount);
    // The index now equals the number of offers, so the ladder is unavailable although its period
    // is still running.
    EXPECT_FALSE(Manager().Available());
    const auto coinEvents = tracker.Data("Free Coins");
    ASSERT_GT(static_cast<int>(coinEvents.size()), freeCoinEvents);
    EXPECT_EQ(coinEvents.back().value("Source", ""), "Freebies");
    const auto awards = tracker.Data("NonCoin Award");
    ASSERT_FALSE(awards.empty());
    EXPECT_EQ(awards.back().value("Source", ""), "Freebies");
    EXPECT_EQ(awards.back().value("Type", ""), "Gems");
    EXPECT_EQ(awards.back().value("Amount", ""), std::to_string(last.GemAmount));
    // No close button is tapped here: after the last claim the ladder must close by itself, and
    // the longer wait leaves room for the payout.
    ASSERT_TRUE(RunUntil([] { return Open<ZBLFreebiesPopup>() == nullptr; }, 15.0)) << "the ladder stayed open";

    // A pill made now hides itself: nothing is left to claim.
    engine::GameObject* holder = engine::GameObject::Create<engine::RectTransform>("PillHolder");
    ZBLFreebiesButton& pill = ZBLFreebiesButton::Build(*holder, {0, 0});
    // Gives the new pill some frames to look at the manager and hide; checked straight after Build
    // it might not have done so yet.
    RunWithIo(0.1);
    EXPECT_FALSE(pill.gameObject().activeSelf());
    engine::Destroy(holder);
}

}  // namespace
}  // namespace offers_test
