// The appreciation pack on one device: no title's own package table has it,
// so the sports edition runs here on the default table, which does (the main
// title, on its own table, has no such package). The
// start rules, the running sale at the store's close and every two levels,
// the gift pick, the sale's view, its purchase through the store stand-in and
// the receipt routes, its countdown and its failures.
#include <algorithm>
#include <set>
#include <string>

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/MXRDateTime.h"
#include "core/util/TimerText.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/BKVMetaGameBehavior.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/popups/PopupPriorityQueue.h"
#include "offers/appreciation/KVAppreciationPackManager.h"
#include "offers/appreciation/KVAppreciationPackPopup.h"
#include "offers/gemsale/ZBLGemSaleController.h"
#include "offers/lowprice/LowPricePointStarterPackController.h"
#include "offers/starterpack/KVStarterPackController.h"
#include "store/catalogue/PackagesManager.h"
#include "store/purchases/KVBonusRewardsHandler.h"
#include "store/purchases/PurchaseModel.h"
#include "store/purchases/PurchaseProxy.h"
#include "platform/Platform.h"
#include "platform/payments/StoreService.h"
#include "tests/offers/OffersFixture.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/windows/KVMessagePopup.h"

namespace offers_test {
namespace {

using engine::Json;
using M = KVAppreciationPackManager;

// The default buyer qualifies for the sale: level 24 lies above the knob's 20, and 500 coins lie
// below the 900 at which the rules table expects a refusal. A test then changes only the value it
// is about.
constexpr int kLevel = 24;
constexpr int kCoins = 500;
// The colour ShotPixels looks for; a count above 5000 stands for the sale's card being on the
// screenshot.
constexpr uint32_t kBanner = 0x2E9E6A;

// The sports edition whose catalogue is the default package table.
class DefaultTableSports : public BKVMetaGameBehavior {
public:
    // The qualified call skips virtual dispatch, so the base class's definitions answer here while
    // all else stays as BKVMetaGameBehavior has it.
    DefinitionsFactory getDefinitions(const std::string& type) const override {
        return MetaGameBehavior::getDefinitions(type);
    }
};

// A test calls PrepareBuyer first, then BootInLobby, and only then the manager. The sale's state
// lives in PlayerPrefs under the manager's keys, so the helpers here steer it by writing those
// keys (SetDate, ClearSale, RunningSale), and the tests read the same keys back to see what
// CheckAndShowPopup stored. AwaitPack and ClosePack frame each look at the window, which has to be
// gone before the next check can be judged.
class AppreciationPack : public OffersTest {
protected:
    // The running test's name is part of the folder, so shots of the same name from two tests do
    // not overwrite each other.
    std::filesystem::path ShotFolder() const override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        return std::filesystem::path(HB_BINARY_DIR) / "screenshots" / ("offers-" + std::string(info->name()));
    }
    // A purchaser of the sports edition, low on coins, whose last purchase lies
    // `lapsedDays` back; the pack's knob from level 20 with `changes` on top.
    void PrepareBuyer(const std::string& device, const Json& changes = Json::object(),
                      Kavelin::GameNames game = Kavelin::GameNames::Brockvale) {
        // The title comes first, as the behaviour set below replaces parts of it. For another game
        // than Brockvale the block is skipped and the title keeps its own package table, which the
        // last test relies on.
        UseTitle(game);
        if (game == Kavelin::GameNames::Brockvale) {
            App::SetGame(game);
            App::myBehavior = std::make_unique<GameBehavior>(game);
            App::myBehavior->metaGameBehavior = std::make_shared<DefaultTableSports>();
            // Reset after the new behaviour is in place, so that package data held from an earlier
            // table does not outlive the swap.
            PackagesManager::ResetStatics();
            // The store sells the two packs at the default table's prices.
            platform::StoreService& store = *platform::Platform::Current()->Store();
            store.SetPrice("com.harbrook.brockvale.appreciation1", "$7.99");
            store.SetPrice("com.harbrook.brockvale.appreciation2", "$14.99");
        }
        OfferPlayer player;
        player.level = kLevel;
        player.coins = kCoins;
        // One purchase is the least that meets the rule "Purchases >= 1".
        player.purchases = 1;
        player.purchasedTotal = 4.99f;
        player.device = device;
        // A fatal assertion leaves only the function it stands in, so calls to helpers that assert
        // are wrapped; otherwise this one would go on with a half-prepared player.
        ASSERT_NO_FATAL_FAILURE(PrepareOffers(player));
        // The other offers are marked as bought or already prompted, and saved before the boot, so
        // that they do not come up in place of the pack's window.
        engine::PlayerPrefs::SetInt(ZBLGemSaleController::kPurchasedKey, 1);
        engine::PlayerPrefs::SetInt(LowPricePointStarterPackController::kPurchasedKey, 1);
        engine::PlayerPrefs::SetInt(KVStarterPackController::kPromptedKey, 1);
        ASSERT_TRUE(engine::PlayerPrefs::Save());
        // Values in `changes` win over the default. For example, {"p": "id_appreciation2"} gives a
        // knob with both "min_lvl" 20 and that package, while a "min_lvl" of its own would replace
        // the 20.
        Json knob = Json{{"min_lvl", "20"}};
        for (auto it = changes.begin(); it != changes.end(); ++it) knob[it.key()] = it.value();
        ASSERT_NO_FATAL_FAILURE(PushTitleKnobs(game, Json{{"a_p", knob}}));
    }
    // The title's own knob file with `changes` laid over its word-gameplay section.
    void PushTitleKnobs(Kavelin::GameNames game, const Json& changes) {
        std::ifstream in(std::filesystem::path(HB_SOURCE_DIR) / "backend" / "knobs" /
                         (std::string(Kavelin::NameOf(game)) + ".json"));
        ASSERT_TRUE(in) << "no knob file";
        // The stream iterators read the file to its end, white space included. The extra
        // parentheses keep the line from being parsed as a function declaration.
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        engine::Json section = engine::ParseJson(text)["zezi_daraplay"];
        // The overlay works on whole keys: an "a_p" in `changes` replaces the file's "a_p" object
        // entirely and is not merged with its fields. The title's other knobs are sent along
        // unchanged.
        for (auto it = changes.begin(); it != changes.end(); ++it) section[it.key()] = it.value();
        ASSERT_NO_FATAL_FAILURE(Control("PUT", "/test/knobs?title=" + std::string(Kavelin::NameOf(game)),
                                        engine::Json{{"zezi_daraplay", section}}));
    }
    ::testing::AssertionResult BootInLobby() {
        // Each step hands back its own failure, so the caller's ASSERT_TRUE prints which part of
        // the way to the lobby broke.
        if (auto booted = Boot(); !booted) return booted;
        // Manager() dereferences the instance without a check, so it may be used only after this
        // wait has succeeded.
        if (!RunUntil([] { return M::Instance() != nullptr; }, 10.0))
            return ::testing::AssertionFailure() << "no appreciation pack manager";
        if (auto synced = Sync(); !synced) return synced;
        if (auto closed = CloseNewMissionPopup(5.0); !closed) return closed;
        // The last purchase lies well past the lapse days.
        App::Player()->last_purchase = DateTimeCheat::UtcNow().AddDays(-30);
        return ::testing::AssertionSuccess();
    }
    static M& Manager() { return *M::Instance(); }
    static engine::DateTime Now() { return DateTimeCheat::UtcNow(); }
    // Dates are stored as text in the invariant format. SetDate and Date must use the same pair of
    // functions, or the manager and the tests would read different moments from one key.
    static void SetDate(const char* key, engine::DateTime when) {
        engine::PlayerPrefs::SetString(key, MXRDateTime::SerializeInvariant(when));
    }
    static engine::DateTime Date(const char* key) {
        // The default DateTime is the fallback for text that holds no date, such as the empty
        // string a deleted key gives.
        return MXRDateTime::ParseInvariant(engine::PlayerPrefs::GetString(key), engine::DateTime{});
    }
    // Removes the stored state only. The manager's own cool-down setting and its force switch are
    // no preferences, so the rules table sets them anew for each case.
    static void ClearSale() {
        for (const char* key : {M::kTimerStartKey, M::kTimerExpireKey, M::kExpiredPackKey, M::kPurchasedPackKey,
                                M::kLevelShownKey, M::kHasPickedKey})
            engine::PlayerPrefs::DeleteKey(key);
    }
    // A sale within its hour, its gift already picked unless `picked` is false.
    static void RunningSale(double secondsLeft, bool picked = true) {
        // The planned end and the timer's end get the same distance, as after a real start, where
        // the two keys hold the same moment.
        SetDate(M::kTimerStartKey, Now().AddMinutes(-5));
        SetDate(M::kTimerExpireKey, Now().AddSeconds(secondsLeft));
        SetDate(M::kExpiredPackKey, Now().AddSeconds(secondsLeft));
        // With the pick stored as made, the window opens on its purchase view, so a test can go to
        // the buy button without tapping a gift.
        engine::PlayerPrefs::SetInt(M::kHasPickedKey, picked ? 1 : 0);
    }
    // The sale's window once its view is set up and takes taps.
    KVAppreciationPackPopup* AwaitPack(double wait = 10.0) {
        KVAppreciationPackPopup* pack = nullptr;
        // The pointer is fetched anew on each poll, because the window may not exist yet. After a
        // timeout the caller gets what the last look found, which is null if no window was open.
        RunUntil(
            [&] {
                pack = Open<KVAppreciationPackPopup>();
                return pack && Tappable(pack->CloseBtn->gameObject());
            },
            wait);
        return pack;
    }
    ::testing::AssertionResult ClosePack() {
        KVAppreciationPackPopup* pack = Open<KVAppreciationPackPopup>();
        if (!pack) return ::testing::AssertionFailure() << "no sale window to close";
        pack->Close();
        // Close() is only the start; the window counts as closed once Open finds none. Without
        // this wait the next AwaitPack could take the old window for a new one.
        if (!RunUntil([] { return Open<KVAppreciationPackPopup>() == nullptr; }, 5.0))
            return ::testing::AssertionFailure() << "the sale window stayed";
        return ::testing::AssertionSuccess();
    }
    // activeInHierarchy also turns false when a parent is off, so a group inside a hidden window
    // does not count as shown. An empty reference counts as not shown.
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
};

// All cases run in one boot: each clears the stored sale, sets the live player and the manager,
// and asks once. A start must store its timer and open the window; a refusal must do neither.
TEST_F(AppreciationPack, StartRulesAsATable) {
    ASSERT_NO_FATAL_FAILURE(PrepareBuyer("an-e2e-appreciation-rules"));
    ASSERT_TRUE(BootInLobby());
    Player& player = *App::Player();
    const engine::DateTime now = Now();
    // The defaults describe a buyer who qualifies, so a case names only what differs. `starts` is
    // false by default, so an expected start has to be spelled out.
    struct Case {
        const char* name;
        int purchases = 1;
        int coins = kCoins;
        int level = kLevel;
        int lapsedDays = 30;
        // Days back of the last sale's planned end and of the pack's purchase; 0: none.
        double saleEndedDaysAgo = 0;
        double boughtDaysAgo = 0;
        // With -1 a purchase ends the sale for good; a positive number is a cool-down in days, as
        // the cases with 29 and 31 days against 30 show.
        int boughtCooldownDays = -1;
        bool forced = false;
        bool starts = false;
    };
    // The limits are tested from both sides: 899 coins start and 900 do not, level 20 starts and
    // 19 does not. The seven-day cool-down is tried at 6.9 and 7.01 days, which leaves over two
    // hours below the limit for the time the loop itself takes.
    const Case cases[] = {
        {.name = "lapsed purchaser low on coins", .starts = true},
        {.name = "never purchased", .purchases = 0},
        {.name = "900 coins", .coins = 900},
        {.name = "899 coins", .coins = 899, .starts = true},
        {.name = "below the level", .level = 19},
        {.name = "at the level", .level = 20, .starts = true},
        {.name = "within the cool-down", .saleEndedDaysAgo = 6.9},
        {.name = "after the cool-down", .saleEndedDaysAgo = 7.01, .starts = true},
        {.name = "within the lapse days", .lapsedDays = 9},
        {.name = "bought, never again", .boughtDaysAgo = 100},
        {.name = "bought, its own cool-down running", .boughtDaysAgo = 29, .boughtCooldownDays = 30},
        {.name = "bought, its own cool-down over", .boughtDaysAgo = 31, .boughtCooldownDays = 30, .starts = true},
        {.name = "forced for a non-purchaser", .purchases = 0, .forced = true, .starts = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case that started leaves a sale within its hour, so without this the next case would
        // meet a running sale instead of the start rules.
        ClearSale();
        player.num_purchase = c.purchases;
        player.credits = engine::Decimal(c.coins);
        player.last_purchase = now.AddDays(-c.lapsedDays);
        MetaGameBehavior::Current().SetPlayerLevel(c.level);
        // For 0 the key stays deleted, which means there was no earlier sale.
        if (c.saleEndedDaysAgo > 0) SetDate(M::kExpiredPackKey, now.AddDays(-c.saleEndedDaysAgo));
        if (c.boughtDaysAgo > 0) SetDate(M::kPurchasedPackKey, now.AddDays(-c.boughtDaysAgo));
        Manager().lastAPPurchasedCooldownDays = c.boughtCooldownDays;
        Manager().QAHACK_ForceSale(c.forced);
        // Taken before the check, since a start changes the very state the text describes; it is
        // printed if the verdict is wrong.
        const std::string logic = Manager().QAHACK_CurrentShowLogic();
        const engine::DateTime checked = Now();
        ASSERT_EQ(Manager().CheckAndShowPopup(false), c.starts) << logic;
        if (!c.starts) {
            EXPECT_EQ(engine::PlayerPrefs::GetString(M::kTimerStartKey), "") << "a refused start stored its timer";
            // A window may open a little after the call, so the loop runs on for a moment before
            // its absence is checked.
            RunWithIo(0.3);
            EXPECT_EQ(Open<KVAppreciationPackPopup>(), nullptr);
            continue;
        }
        // Measured from `checked`, taken just before the call, and not from `now`: earlier cases
        // have opened and closed windows since then, which would use up the one-second tolerance.
        EXPECT_NEAR((Date(M::kTimerStartKey) - checked).TotalSeconds(), 0.0, 1.0);
        EXPECT_NEAR((Date(M::kTimerExpireKey) - checked).TotalSeconds(), 3600.0, 1.0);
        EXPECT_EQ(Date(M::kExpiredPackKey), Date(M::kTimerExpireKey));
        EXPECT_EQ(engine::PlayerPrefs::GetInt(M::kLevelShownKey), c.level);
        // The fallback -1 tells a stored 0 from a missing key: a start has to write the pick as
        // not yet made.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(M::kHasPickedKey, -1), 0);
        ASSERT_NE(AwaitPack(), nullptr) << "a started sale opened no window; labels: " << VisibleLabels();
        ASSERT_TRUE(ClosePack());
    }
    // The last case leaves the force switch on; it is turned off before the plain rules are read.
    Manager().QAHACK_ForceSale(false);
    // The developer page names each rule and its verdict.
    ClearSale();
    // One rule fails and another passes in the same text, which shows that the listing does not
    // stop at the first failure.
    player.num_purchase = 0;
    const std::string logic = Manager().QAHACK_CurrentShowLogic();
    EXPECT_NE(logic.find("Purchases 0 >= 1: FAIL"), std::string::npos) << logic;
    EXPECT_NE(logic.find("Package id_appreciation1: PASS"), std::string::npos) << logic;
}

// One sale is followed through its life: started at level 24, shown again by the store's close at
// 25 and by the level rule at 26, ended, and followed by a new sale after the cool-down.
TEST_F(AppreciationPack, RunningSaleShowsAtStoreCloseAndEveryTwoLevels) {
    ASSERT_NO_FATAL_FAILURE(PrepareBuyer("an-e2e-appreciation-running"));
    ASSERT_TRUE(BootInLobby());
    ASSERT_TRUE(Manager().CheckAndShowPopup(false));
    ASSERT_NE(AwaitPack(), nullptr);
    ASSERT_TRUE(ClosePack());
    ASSERT_TRUE(Manager().SaleRunning());

    // The same level from the popup queue: nothing; a store closed without buying (the
    // store-close logic asks with true): the sale.
    EXPECT_FALSE(Manager().CheckAndShowPopup(false));
    MetaGameBehavior::Current().SetPlayerLevel(kLevel + 1);
    ASSERT_TRUE(Manager().CheckAndShowPopup(true));
    ASSERT_NE(AwaitPack(), nullptr) << "the store's close did not show the running sale";
    // The two levels are counted from the last showing by the queue. Were 25 stored here, level 26
    // would be only one further and the check below would fail; with 24 kept, 26 is two on.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(M::kLevelShownKey), kLevel) << "the store's close stored its level";
    ASSERT_TRUE(ClosePack());
    EXPECT_FALSE(Manager().CheckAndShowPopup(false)) << "one level on is not two";
    MetaGameBehavior::Current().SetPlayerLevel(kLevel + 2);
    EXPECT_TRUE(Manager().CheckAndShowPopup(false));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(M::kLevelShownKey), kLevel + 2);
    ASSERT_NE(AwaitPack(), nullptr);
    ASSERT_TRUE(ClosePack());

    // The hour over: a cool-down of seven days from its planned end.
    const engine::DateTime ended = Now().AddSeconds(-1);
    // Both keys move one second into the past: the first ends the running sale, the second starts
    // the cool-down from that moment.
    SetDate(M::kTimerExpireKey, ended);
    SetDate(M::kExpiredPackKey, ended);
    // Level 30 is four past the last showing at 26, so the refusal cannot come from the two-level
    // rule.
    MetaGameBehavior::Current().SetPlayerLevel(kLevel + 6);
    EXPECT_FALSE(Manager().CheckAndShowPopup(false));
    EXPECT_FALSE(Manager().CheckAndShowPopup(true)) << "an ended sale showed at the store's close";
    RunWithIo(0.3);
    EXPECT_EQ(Open<KVAppreciationPackPopup>(), nullptr);
    // Only the planned end moves, to seven days and one minute ago, just past the cool-down.
    SetDate(M::kExpiredPackKey, Now().AddDays(-7).AddMinutes(-1));
    EXPECT_TRUE(Manager().CheckAndShowPopup(false)) << "no new sale seven days after the last";
    ASSERT_NE(AwaitPack(), nullptr);
    ASSERT_TRUE(ClosePack());
}

// The whole way of a buyer: gift, sale view, reopening and purchase. The parts build on each
// other, since the stored pick decides the view on reopening and the stored purchase decides the
// final refusal.
TEST_F(AppreciationPack, GiftPickThenTheSaleBoughtThroughTheStore) {
    ASSERT_NO_FATAL_FAILURE(PrepareBuyer("an-e2e-appreciation-buy"));
    ASSERT_TRUE(BootInLobby());
    ASSERT_TRUE(Manager().CheckAndShowPopup(false));
    KVAppreciationPackPopup* pack = AwaitPack();
    ASSERT_NE(pack, nullptr);
    ASSERT_TRUE(Shown(pack->giftGroup));
    EXPECT_FALSE(Shown(pack->purchaseGroup));
    ASSERT_EQ(pack->rewardButtonsArray.size(), 4u);
    EXPECT_GT(ShotPixels("appreciation-gifts", kBanner, 0.15f, 0.3f), 5000) << "the card is not on the shot";

    // ---- the pick: the chosen box shows 3X, the others the three lower values ----
    AppreciationGift& chosen = *pack->rewardButtonsArray[2];
    // One tap settles all four boxes: the tapped one gets the best value, the rest show what they
    // held and take no more taps.
    ASSERT_TRUE(TapWhenTappable(chosen.giftButton->gameObject()));
    EXPECT_TRUE(Manager().HasPickedRewardThisSale());
    EXPECT_EQ(TextOf(chosen.valueText), "3X");
    // A multiset compares the three values in no particular order, so the test does not depend on
    // which box shows which.
    std::multiset<std::string> others;
    for (const auto& gift : pack->rewardButtonsArray) {
        EXPECT_FALSE(gift->giftButton->interactable());
        if (gift.get() != &chosen) others.insert(TextOf(gift->valueText));
    }
    EXPECT_EQ(others, (std::multiset<std::string>{"1.5X", "2X", "2.5X"}));
    // Time for the fade, after which the chosen value is fully opaque and the one in the first box
    // stays at half.
    RunWithIo(0.8);
    EXPECT_FLOAT_EQ(chosen.valueCanvas->alpha(), 1.0f) << "the chosen value did not fade in";
    EXPECT_FLOAT_EQ(pack->rewardButtonsArray[0]->valueCanvas->alpha(), 0.5f);
    ASSERT_TRUE(Shot("appreciation-picked", false));
    // No tap is made here; the window moves on to the purchase view by itself after the pick.
    ASSERT_TRUE(RunUntil([&] { return Shown(pack->purchaseGroup); }, 3.0)) << "the sale's view never came";
    EXPECT_FALSE(Shown(pack->giftGroup));

    // ---- the sale's view ----
    PurchaseModel* model = Manager().GetPurchaseModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->InternalId(), "id_appreciation1");
    EXPECT_EQ(TextOf(pack->descriptionTxt), "8,000");
    EXPECT_EQ(TextOf(pack->buyBtnTxt), model->LocalPrice());
    EXPECT_EQ(TextOf(pack->multiplierTxt), "3X MORE!");
    // Three times 7.99 is 23.97, while the text expected is the rounder price $23.99.
    EXPECT_EQ(TextOf(pack->valueTxt), "$23.99");
    EXPECT_EQ(TextOf(pack->limitedTimeText), "LIMITED TIME:");
    // More than 3500 of the 3600 seconds must be left, so the gift step did not shorten the sale
    // by more than its own time.
    EXPECT_GT(pack->timer->timeValue, 3500);
    ASSERT_TRUE(Shot("appreciation"));

    // ---- reopened in the same sale: straight to the sale ----
    ASSERT_TRUE(ClosePack());
    ASSERT_TRUE(Manager().CheckAndShowPopup(true));
    // The old pointer belongs to the closed window and has to be replaced.
    pack = AwaitPack();
    ASSERT_NE(pack, nullptr);
    EXPECT_FALSE(Shown(pack->giftGroup));
    EXPECT_TRUE(Shown(pack->purchaseGroup));

    // ---- bought: the coins count in, the window closes, the sale ends for good ----
    KVBonusRewardsHandler* bonus = KVBonusRewardsHandler::_Instance.get();
    // The bonus is worked out before the purchase and added to the expected sum; without a handler
    // it is 0 and exactly 8,000 coins must arrive.
    const long long bonusCoins = bonus ? bonus->GetBonusCoins(*model).ToLong() : 0;
    QueueOutcome("*", platform::PurchaseOutcome::Complete);
    const long long before = Coins();
    ASSERT_TRUE(TapBuy(*pack->BuyBtn));
    ASSERT_TRUE(RunUntil([&] { return Coins() == before + 8000 + bonusCoins; }, 20.0))
        << "the pack's coins never arrived: " << Coins() << "; labels: " << VisibleLabels();
    EXPECT_EQ(PurchaseProxy::CurrentPurchasePoint(), TrackerPurchasePoints::Appreciation_Purchase_Pack);
    EXPECT_FALSE(Manager().SaleRunning()) << "the sale still runs after its purchase";
    EXPECT_NEAR((Date(M::kPurchasedPackKey) - Now()).TotalSeconds(), 0.0, 5.0);
    ASSERT_TRUE(RunUntil([] { return Open<KVAppreciationPackPopup>() == nullptr; }, 10.0))
        << "the window stayed after its coins";
    // With "a_p_days" -1 no sale starts again, also long after the cool-down.
    SetDate(M::kExpiredPackKey, Now().AddDays(-30));
    EXPECT_FALSE(Manager().CheckAndShowPopup(false));
    const Json user = StoredUser();
    // A missing field becomes -1, which cannot equal the balance, so it fails the test instead of
    // passing as zero.
    EXPECT_EQ(e2e::NumberIn(user, "credits").value_or(-1), static_cast<double>(Coins()));
}

// The sale is planted with three seconds left and then run for five more, so its end falls while
// the window is open.
TEST_F(AppreciationPack, AtZeroTheBuyButtonStopsAndTheWindowStays) {
    ASSERT_NO_FATAL_FAILURE(PrepareBuyer("an-e2e-appreciation-timer"));
    ASSERT_TRUE(BootInLobby());
    RunningSale(3);
    ASSERT_TRUE(Manager().CheckAndShowPopup(true));
    KVAppreciationPackPopup* pack = AwaitPack();
    ASSERT_NE(pack, nullptr);
    ASSERT_TRUE(Shown(pack->purchaseGroup));
    // The button must be seen working first, or its being off later would say nothing about the
    // countdown.
    EXPECT_TRUE(pack->BuyBtn->interactable());
    RunWithIo(5.0);
    EXPECT_FALSE(pack->BuyBtn->interactable()) << "the buy button still works after the sale's end";
    // Comparing pointers shows that it is the same window, not one closed and opened again.
    EXPECT_EQ(Open<KVAppreciationPackPopup>(), pack) << "the window closed at zero";
}

// The knob's "p" chooses the package, and it is pushed before the boot. Price, coins and value
// must all follow it: three times 14.99 is 44.97, shown as $44.99.
TEST_F(AppreciationPack, KnobPackageBeforeFirstUseSellsFifteenThousand) {
    ASSERT_NO_FATAL_FAILURE(PrepareBuyer("an-e2e-appreciation-knob", Json{{"p", "id_appreciation2"}}));
    ASSERT_TRUE(BootInLobby());
    RunningSale(3000);
    ASSERT_TRUE(Manager().CheckAndShowPopup(true));
    KVAppreciationPackPopup* pack = AwaitPack();
    ASSERT_NE(pack, nullptr);
    PurchaseModel* model = Manager().GetPurchaseModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->InternalId(), "id_appreciation2");
    EXPECT_FLOAT_EQ(model->sale_price, 14.99f);
    EXPECT_EQ(TextOf(pack->descriptionTxt), "15,000");
    EXPECT_EQ(TextOf(pack->valueTxt), "$44.99");
    EXPECT_EQ(TextOf(pack->buyBtnTxt), model->LocalPrice());
}

// Both failures run on one planted sale, whose 3000 seconds outlast the two rounds. The second
// round buys from the window that the first round's OK brought back.
TEST_F(AppreciationPack, FailuresReopenTheSaleFromTheirOk) {
    ASSERT_NO_FATAL_FAILURE(PrepareBuyer("an-e2e-appreciation-failures"));
    ASSERT_TRUE(BootInLobby());
    RunningSale(3000);
    ASSERT_TRUE(Manager().CheckAndShowPopup(true));
    KVAppreciationPackPopup* pack = AwaitPack();
    ASSERT_NE(pack, nullptr);

    struct Case {
        const char* title;
        bool offline;
    };
    for (const Case c : {Case{"PURCHASE FAILED", false}, Case{"INTERNET REQUIRED", true}}) {
        SCOPED_TRACE(c.title);
        // The offline case fails the path "/ping" and queues no store outcome; the declined case
        // lets that path answer and has the store refuse the payment.
        if (c.offline)
            ASSERT_NO_FATAL_FAILURE(FailPath("/ping"));
        else
            QueueOutcome("*", platform::PurchaseOutcome::PaymentDeclined);
        const long long coins = Coins();
        ASSERT_TRUE(TapBuy(*pack->BuyBtn));
        KVMessagePopup* message = AwaitMessage(c.title, 20.0);
        ASSERT_NE(message, nullptr) << VisibleLabels();
        EXPECT_EQ(message->myQueueName, "queue_main");
        EXPECT_EQ(Open<KVAppreciationPackPopup>(), nullptr) << "the sale stayed behind its message";
        EXPECT_EQ(Coins(), coins);
        // The fault is lifted before OK is tapped, so the sale returns with the path answering
        // again.
        if (c.offline) { ASSERT_NO_FATAL_FAILURE(ClearFaults()); } {
        ASSERT_TRUE(TapCentreOf(message->response_buttons[0]->gameObject()));
        }
        // Nothing asks the manager here, so the window can come only from the tap on OK. It has to
        // show the purchase view, as the gift was already picked.
        pack = AwaitPack();
        ASSERT_NE(pack, nullptr) << "OK did not bring the sale back; labels: " << VisibleLabels();
        EXPECT_TRUE(Shown(pack->purchaseGroup));
        EXPECT_TRUE(Manager().SaleRunning());
    }
}

// The force switch passes over the buyer rules but not over the missing package, so both checks
// refuse. The popup queue's own entry is asked as well.
TEST_F(AppreciationPack, MainTitleTableHasNoPackSoNoSaleStarts) {
    ASSERT_NO_FATAL_FAILURE(PrepareBuyer("an-e2e-appreciation-main", Json::object(), Kavelin::GameNames::Zorbalee));
    ASSERT_TRUE(BootInLobby());
    EXPECT_EQ(PackagesManager::GetPackageById("id_appreciation1"), nullptr);
    EXPECT_FALSE(Manager().CheckAndShowPopup(false));
    Manager().QAHACK_ForceSale(true);
    EXPECT_FALSE(Manager().CheckAndShowPopup(false)) << "a sale without its package was forced open";
    Manager().QAHACK_ForceSale(false);
    EXPECT_FALSE(PopupPriorityQueue::appreciationPack(false));
    // A stored start would use up an hour and a cool-down for a sale nobody could see.
    EXPECT_EQ(engine::PlayerPrefs::GetString(M::kTimerStartKey), "") << "a sale that cannot sell started its hour";
    RunWithIo(0.3);
    EXPECT_EQ(Open<KVAppreciationPackPopup>(), nullptr);
}

}  // namespace
}  // namespace offers_test
