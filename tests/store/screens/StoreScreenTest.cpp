// The store screen: its categories and their order, the focus scroll, the
// purchase animations and their timings, failures, remove-ads purchases and
// the ways it closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/persistence/Player.h"
#include "core/util/MXRDebug.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/controls/ScrollRect.h"
#include "platform/Completion.h"
#include "store/purchases/KVBonusRewardsHandler.h"
#include "store/screens/KVStoreController.h"
#include "ui/currency/CurrencyCollectAnimationInstantiator.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"
#include "tests/store/screens/StoreScreenFixture.h"

namespace store_screens {
namespace {

// Builds a purchase as it looks once granted. A zero amount adds no reward at all, so
// Granted("id_credits3", 1700, 0) carries credits alone. The Store_Purchase instruction makes the
// store controller treat it as the store's own.
PurchaseModel Granted(const std::string& id, int coins, int gems) {
    PurchaseModel m;
    m.id = id;
    m.sale_price = 4.99f;
    if (coins) m.AddReward("credits", engine::Decimal(coins));
    if (gems) m.AddReward("gems", engine::Decimal(gems));
    m.AddInstruction(PurchaseCommands::Store_Purchase);
    return m;
}

class StoreScreen : public StoreScreenTest {
protected:
    // Seconds of game time from now until `done` holds (checked every frame); -1 past `limit`.
    template <class F>
    double SecondsUntil(F done, double limit = 6) {
        // The condition is tested before the first step, so one that already holds gives 0. Since
        // real results are never negative, callers can tell the -1 of a timeout by checking for at
        // least 0.
        const double start = engine::Time::timeAsDouble();
        while (!done()) {
            if (engine::Time::timeAsDouble() - start > limit) return -1;
            Step();
        }
        return engine::Time::timeAsDouble() - start;
    }
    // A purchase the screen is waiting for, as after a connected click.
    void StartPurchase(GameStoreUI& ui, const std::string& id) {
        // Keeps the platform purchase from finishing by itself, so the test decides when success
        // or failure arrives by raising the event.
        Store().SetCompletion(platform::Completion::Held);
        ui.PurchaseItemModel(Model(id));
        // A fatal check ends this helper and not the test that called it. It also requires the
        // helper to return void.
        ASSERT_FALSE(ui.canPurchase);
    }
};

TEST_F(StoreScreen, TheMainTitlesCategoriesComeInTheirOrder) {
    // The handler is fetched before the store opens, as the list checked below includes its "Bonus
    // Rewards" category.
    KVBonusRewardsHandler::Instance();
    GameStoreUI* ui = OpenStore();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(CategoryOrder(*ui), (std::vector<std::string>{"Bonus Rewards", "NoAds", "COIN DEALS", "GEMS"}));
    EXPECT_NE(Item("PackItem_280"), nullptr);
    EXPECT_NE(Item("GemPackItem_1450"), nullptr);
    // The offers' categories sort by their names as text: lower-case "bundles" after the other order-0 ones.
    for (const char* offer : {"bundles", "LowPricePointStarterPack", "GemSale"}) ui->GetOrCreateCategory(offer, false);
    // Text order goes by character code, so capitals come before lower case: "B" (66), "G" (71),
    // "L" (76), then "b" (98). A comparison that ignored case would put "bundles" ahead of
    // "GemSale".
    EXPECT_EQ(CategoryOrder(*ui), (std::vector<std::string>{"Bonus Rewards", "GemSale", "LowPricePointStarterPack",
                                                            "bundles", "NoAds", "COIN DEALS", "GEMS"}));
    EXPECT_EQ(ui->GetOrCreateCategory("GEMS", true), ui->storeCategories["GEMS"].get()) << "found, not made again";
}

TEST_F(StoreScreen, TheSmallestCoinPackHidesOnceTheLifetimeTotalReachesTheLimit) {
    // The limit itself counts as reached: 19.98 still shows the pack and 19.99 hides it.
    for (const auto& [total, shown] : std::vector<std::pair<float, bool>>{{0, true}, {19.98f, true}, {19.99f, false}, {50, false}}) {
        SCOPED_TRACE(total);
        // Set before the store opens, and the store is closed after each round, so each total is
        // judged by a fresh opening.
        App::player->total_purchased = total;
        GameStoreUI* ui = OpenStore();
        ASSERT_NE(ui, nullptr);
        // The hidden pack still exists as an inactive object. The lookup includes inactive items,
        // so this check passes in all rounds and the next line tests visibility alone.
        ASSERT_NE(Item("PackItem_280"), nullptr);
        EXPECT_EQ(Item("PackItem_280")->gameObject().activeSelf(), shown);
        ui->Close();
        Step(40);
        ASSERT_FALSE(StoreLoaded());
    }
}

TEST_F(StoreScreen, AFocusScrollsThereAfterFiveFramesAndAFifthOfASecond) {
    // The focus comes from the static field here, while ShowStore gets an empty one, so an empty
    // argument must not wipe a focus set beforehand.
    GameStoreManager::StoreCategoryFocus = "GEMS";
    GameStoreManager::Instance()->ShowStore("", [](bool, bool) {});
    ASSERT_GE(SecondsUntil([] { return GameStoreUI::Instance() != nullptr; }), 0);
    GameStoreUI& ui = *GameStoreUI::Instance();
    // The list is still invisible when the screen first exists, and is shown only after the frames
    // stepped below.
    EXPECT_FLOAT_EQ(ui.listCanvasGroup->alpha(), 0);
    Step(6);
    EXPECT_FLOAT_EQ(ui.listCanvasGroup->alpha(), 1);
    EXPECT_FLOAT_EQ(ui.ListPosition(), 1);
    // Still inside the 0.2 s wait, so the list must not have moved. The 0.5 s that follows brings
    // the total to 0.65 s, enough for the wait and the scroll together.
    RunFor(0.15);
    EXPECT_FLOAT_EQ(ui.ListPosition(), 1) << "the scroll waits 0.2 s at the top";
    RunFor(0.5);
    // Presence is checked first because reading a missing key with the index operator would insert
    // it with the value 0, which looks like a position at the bottom.
    ASSERT_TRUE(ui.normalishCategoryPositions.count("GEMS"));
    const float gems = ui.normalishCategoryPositions["GEMS"];
    // Makes sure the target lies well away from the top. Otherwise the next check could pass with
    // no scrolling at all.
    EXPECT_LT(gems, 0.9f);
    EXPECT_NEAR(ui.ListPosition(), gems, 1e-4);
    ASSERT_TRUE(ui.normalishCategoryPositions.count("NoAds"));
    EXPECT_FLOAT_EQ(ui.normalishCategoryPositions["NoAds"], 1) << "the first category is at the top";
    // Positions run from 1 at the top down to 0 at the bottom, so a larger value means higher in
    // the list.
    EXPECT_GT(ui.normalishCategoryPositions["COIN DEALS"], gems);

    ui.Close();
    Step(40);
    EXPECT_EQ(GameStoreManager::StoreCategoryFocus, "") << "a close clears the focus";
    GameStoreUI* again = OpenStore();
    ASSERT_NE(again, nullptr);
    // Longer than the 0.65 s a focus scroll was given above, so a leftover focus would have moved
    // the list by now.
    RunFor(1);
    EXPECT_FLOAT_EQ(again->ListPosition(), 1) << "a showing without focus starts at the top";
}

TEST_F(StoreScreen, AfterAPurchaseTheListReturnsToWhereItWas) {
    GameStoreUI* ui = OpenStore();
    ASSERT_NE(ui, nullptr);
    RunFor(1);
    ui->scrollRect->SetVerticalNormalizedPosition(0.4f);
    Step();
    // The position is read back after a frame and used as the reference, so the test does not
    // depend on the list settling at exactly 0.4.
    const float at = ui->ListPosition();
    ASSERT_LT(at, 0.9f);
    StartPurchase(*ui, "id_credits3");
    // The position is stored when the purchase starts, before the success display can move the
    // list.
    EXPECT_FLOAT_EQ(ui->lastScrollPosition, at);
    PurchasesHandler::OnPurchaseCompleted.Invoke(Granted("id_credits3", 1700, 0));
    // Well past the 1.8 s after which a coins-only purchase frees the store, as the timing table
    // below has it.
    RunFor(3);
    EXPECT_TRUE(ui->canPurchase);
    EXPECT_NEAR(ui->ListPosition(), at, 1e-4);
}

// Times are in seconds from the call that displays the success.
struct TimingRow {
    const char* name;
    const char* id;
    int coins, gems;
    double gemsAt;  // when the gem fly-in starts; -1: none
    double freeAt;  // when the store is free again; -1: when the gem animation ends
};

class Timings : public StoreScreen, public ::testing::WithParamInterface<TimingRow> {};

TEST_P(Timings, TheAnimationsKeepTheirSchedule) {
    const TimingRow& row = GetParam();
    GameStoreUI* ui = OpenStore();
    ASSERT_NE(ui, nullptr);
    RunFor(1);
    // No purchase is started here, so the guard is taken by hand. Left true, the loop would record
    // the store as free on its first frame.
    ui->canPurchase = false;
    // The balances are raised by hand before the display is asked for, because this test calls it
    // directly and no purchase road has granted anything.
    App::player->credits = App::player->credits + engine::Decimal(row.coins);
    App::player->gems += row.gems;
    ui->DisplayPurchaseSuccess(Granted(row.id, row.coins, row.gems));
    EXPECT_EQ(ui->coinsAnimControl->IsPlaying(), row.coins > 0) << "coins fly at once";
    double gemsAt = -1, gemsDone = -1, freeAt = -1;
    const double start = engine::Time::timeAsDouble();
    bool wasPlaying = false;
    // Steps frame by frame until the store is free, with 6 s as the limit. On a timeout freeAt
    // stays -1 and the checks below fail.
    while (engine::Time::timeAsDouble() - start < 6 && freeAt < 0) {
        Step();
        const double t = engine::Time::timeAsDouble() - start;
        const bool playing = ui->gemAnimControl->IsPlaying();
        if (playing && gemsAt < 0) gemsAt = t;
        // Catches the frame on which the gem animation stops: it played on the previous frame and
        // does not now. wasPlaying must therefore be updated after this line.
        if (wasPlaying && !playing && gemsDone < 0) gemsDone = t;
        wasPlaying = playing;
        if (ui->canPurchase) freeAt = t;
    }
    // Changes are seen only at the end of a frame, so a reading may be off by one frame of about
    // 0.0167 s. The tiny extra absorbs rounding.
    const double frame = 1.0 / 60 + 1e-6;
    if (row.gemsAt < 0) {
        EXPECT_LT(gemsAt, 0);
    } else {
        EXPECT_NEAR(gemsAt, row.gemsAt, frame);
    }
    if (row.freeAt < 0) {
        // Proves that the gem animation was seen to end. Without it, two values of -1 would
        // compare as equal.
        ASSERT_GT(gemsDone, 0);
        EXPECT_NEAR(freeAt, gemsDone, frame) << "the gem animation's end frees the store";
    } else {
        EXPECT_NEAR(freeAt, row.freeAt, frame);
    }
}

// The first two rows both free the store at 2.7 s though their gems start 0.9 s apart. Gems alone
// still wait 0.9 s, with no coins flying before them.
INSTANTIATE_TEST_SUITE_P(Screen, Timings,
                         ::testing::Values(TimingRow{"coins_and_gems", "id_combo", 850, 400, 0.9, 2.7},
                                           TimingRow{"bundle", "zorbalee_bundle1", 1700, 850, 1.8, 2.7},
                                           TimingRow{"coins_only", "id_credits3", 1700, 0, -1, 1.8},
                                           TimingRow{"gems_only", "id_gems4", 0, 1450, 0.9, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreScreen, ASecondOpeningTellsTheFirstOpenerNothingWasBought) {
    std::vector<std::string> heard;
    // Each callback writes its opener's name and two marks, "p" for purchased and "f" for forced,
    // with "-" for not. So "first --" means nothing bought and not forced.
    GameStoreManager::Instance()->ShowStore("", [&](bool p, bool f) { heard.push_back(std::string("first ") + (p ? "p" : "-") + (f ? "f" : "-")); });
    Step(10);
    GameStoreManager::Instance()->ShowStore("", [&](bool p, bool f) { heard.push_back(std::string("second ") + (p ? "p" : "-") + (f ? "f" : "-")); });
    Step(10);
    EXPECT_EQ(heard, std::vector<std::string>{"first --"});
    ASSERT_NE(GameStoreUI::Instance(), nullptr);
    GameStoreUI::Instance()->Close();
    Step(40);
    // The first opener was told at the second opening and must not hear again when the store
    // closes.
    EXPECT_EQ(heard, (std::vector<std::string>{"first --", "second --"}));
    EXPECT_FALSE(StoreLoaded());
}

TEST_F(StoreScreen, AFailureAfterASuccessReportsNothingPurchasedAtClose) {
    GameStoreUI* ui = OpenStore();
    ASSERT_NE(ui, nullptr);
    StartPurchase(*ui, "id_credits3");
    PurchasesHandler::OnPurchaseCompleted.Invoke(Granted("id_credits3", 1700, 0));
    RunFor(2);
    ASSERT_TRUE(ui->canPurchase);
    EXPECT_TRUE(ui->didPurchase);
    StartPurchase(*ui, "id_credits2");
    // The later failure overrides the earlier success: didPurchase was true just above, yet the
    // close reports {false, false}.
    PurchasesHandler::OnPurchaseFailure.Invoke(StoreModel("id_credits2"));
    Step(20);
    EXPECT_EQ(Message().first, "PURCHASE FAILED");
    EXPECT_TRUE(ui->canPurchase);
    EXPECT_TRUE(ui->button_back->IsInteractable());
    ui->Close();
    Step(40);
    EXPECT_EQ(closes, (std::vector<std::pair<bool, bool>>{{false, false}}));
}

// The counterpart of the test before it: the same successful purchase with no failure after it
// reports {true, false}.
TEST_F(StoreScreen, APurchaseReportsPurchasedAtClose) {
    GameStoreUI* ui = OpenStore();
    ASSERT_NE(ui, nullptr);
    StartPurchase(*ui, "id_credits3");
    PurchasesHandler::OnPurchaseCompleted.Invoke(Granted("id_credits3", 1700, 0));
    RunFor(2);
    ui->Close();
    Step(40);
    EXPECT_EQ(closes, (std::vector<std::pair<bool, bool>>{{true, false}}));
}

TEST_F(StoreScreen, RemoveAdsAndStarterPacksRemoveAdsHideTheNoAdsItemAndSync) {
    for (const char* id : {"id_removeAds4", "id_starter_pack"}) {
        SCOPED_TRACE(id);
        // Reset in each round, otherwise the second id would pass on the removal made by the
        // first.
        App::player->SetRemovedAds(false);
        auto& sync = engine::GameObject::Create("Sync")->AddComponent<CountingSync>();
        // Puts the counting sync in the place of the shared instance, so requests made by the
        // purchase display land in its counter.
        ServerHandler::_Instance = &sync;
        GameStoreUI* ui = OpenStore();
        ASSERT_NE(ui, nullptr);
        ASSERT_TRUE(ui->noAdsItem && ui->noAdsItem->gameObject().activeInHierarchy());
        ui->canPurchase = false;
        ui->DisplayPurchaseSuccess(Granted(id, 850, 400));
        EXPECT_TRUE(App::player->RemovedAds());
        // At least one, not exactly one, so further sync requests during the same display do not
        // fail the test.
        EXPECT_GE(sync.requests, 1);
        EXPECT_FALSE(ui->noAdsItem->gameObject().activeInHierarchy());
        RunFor(3);
        ui->Close();
        Step(40);
        engine::Destroy(&sync.gameObject());
        Step();
    }
}

TEST_F(StoreScreen, ASceneLoadForceClosesTheStore) {
    GameStoreUI* ui = OpenStore();
    ASSERT_NE(ui, nullptr);
    // No frame is stepped before the checks, so the forced close must reach the opener's callback
    // during the LoadScene call itself.
    MetaGameBehavior::Current().LoadScene(SceneType::Game, false);
    EXPECT_EQ(closes, (std::vector<std::pair<bool, bool>>{{false, true}}));
    // A window manager that is already gone counts the same as one that refuses windows.
    EXPECT_EQ(GameStoreWindowManager::Instance() ? GameStoreWindowManager::Instance()->CanShowWindows : false, false);
}

TEST_F(StoreScreen, ThePurchaseGuardWritesItsChangesInTwoColours) {
    // Empties the collected log first, so a line left by an earlier test cannot satisfy the
    // searches below.
    MXRDebug::ResetStatics();
    GameStoreUI* ui = OpenStore();
    ASSERT_NE(ui, nullptr);
    StartPurchase(*ui, "id_credits3");
    PurchasesHandler::OnPurchaseFailure.Invoke(StoreModel("id_credits3"));
    Step(5);
    const std::string& logs = MXRDebug::GetLogs();
    EXPECT_NE(logs.find("<color=#E4784B>GameStoreUI.PurchaseItemModel canPurchase = false</color>"), std::string::npos) << logs;
    EXPECT_NE(logs.find("<color=#19A1DF>GameStoreUI.DisplayPurchaseFail canPurchase = true</color>"), std::string::npos) << logs;
    // Matches only the fixed start of the line, up to the separator, and leaves the details after
    // it open.
    EXPECT_NE(logs.find("<color=#F220EB>KVStoreController.PurchasesHandler_OnPurchaseFailure :: "), std::string::npos) << logs;
}

TEST_F(StoreScreen, TheBackButtonClosesAndTheSceneGoes) {
    GameStoreUI* ui = OpenStore();
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(ui->button_back);
    RunFor(0.6);  // the top bar has slid in
    ui->button_back->Press();
    // The callback has run by the time the press returns, while the scene itself is checked as
    // gone only after the 40 frames below.
    EXPECT_EQ(closes, (std::vector<std::pair<bool, bool>>{{false, false}}));
    EXPECT_FALSE(GameStoreWindowManager::Instance()->CanShowWindows);
    Step(40);
    EXPECT_FALSE(StoreLoaded());
    EXPECT_EQ(GameStoreUI::Instance(), nullptr);
    EXPECT_FALSE(GameStoreManager::Instance()->StoreUIGo);
}

}  // namespace
}  // namespace store_screens
