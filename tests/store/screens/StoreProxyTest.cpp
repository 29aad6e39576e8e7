// The store proxy between the openers and the store scene, and the store
// controller between the store's views and the purchase road.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app/NotificationCenter.h"
#include "core/persistence/CPlayerPrefs.h"
#include "engine/resources/Templates.h"
#include "core/net/NetworkConnectivityPinger.h"
#include "offers/waterfall/KVWaterfallSaleManager.h"
#include "offers/waterfall/KVWaterfallSalePopup.h"
#include "store/purchases/PurchaseProxy.h"
#include "store/screens/KVStoreController.h"
#include "store/screens/KVStoreProxy.h"
#include "tests/store/screens/StoreScreenFixture.h"

namespace store_screens {
namespace {

// Hears "OnKVStoreClosed".
class ClosedListener : public engine::Behaviour {
public:
    // Keeps the senders in arrival order, so the vector's size is the number of close messages
    // heard. The tests read only that size and never follow the stored pointers.
    void OnKVStoreClosed(const Notification& n) { senders.push_back(n.sender.get()); }
    std::vector<engine::Component*> senders;
};

class StoreProxyTest : public StoreScreenTest {
protected:
    // The listener is made anew for each test, after the base set-up, so its count starts at zero
    // and a message from an earlier test cannot be counted here.
    void SetUp() override {
        StoreScreenTest::SetUp();
        NotificationCenter::RegisterHandler<ClosedListener>(KVStoreProxy::kClosedMessage, &ClosedListener::OnKVStoreClosed);
        listener = &engine::GameObject::Create("Listener")->AddComponent<ClosedListener>();
        NotificationCenter::DefaultCenter()->AddObserver(listener, KVStoreProxy::kClosedMessage);
    }
    // Shows the proxy window and calls Init in the same frame, as the openers do.
    KVStoreProxy* Open(bool outOfCoins) {
        // Gives null when the template yields no object or the object has no proxy component,
        // which is why the tests assert on the result before going on.
        engine::GameObject* go = engine::Templates::Instantiate(KVStoreProxy::kTemplatePath);
        auto* proxy = go ? go->GetComponent<KVStoreProxy>() : nullptr;
        // The opener's action is reduced to a counter on the fixture, so a test can tell "not run"
        // (0) from "run once" (1) or "run twice" (2).
        if (proxy) proxy->Init(outOfCoins, [this] { ++openerActions; });
        return proxy;
    }
    // The sale with every show rule passed (a paid hint used, the network up,
    // the out-of-coins flow allowed), or with the feature off.
    KVWaterfallSaleManager& Waterfall(bool mayShow) {
        KVWaterfallSalePopup::Register();
        auto& w = engine::GameObject::Create("Waterfall")->AddComponent<KVWaterfallSaleManager>();
        // The one rule that follows mayShow. The settings below pass in both cases, so when a sale
        // stays away the cause is this switch or an opener that was not out of coins.
        w.waterfallEnabled = mayShow;
        w.LevelLock = 0;
        w.hintUsed = true;
        w.waterfallOOC = true;
        NetworkConnectivityPinger::_LastPingSuccess = true;
        return w;
    }

    ClosedListener* listener = nullptr;
    int openerActions = 0;
};

// One path through the proxy: what the opener and the sale allow, how the sale is answered, and
// what must have happened by the end. The last three fields are the expected results.
struct WaterfallRow {
    const char* name;
    bool outOfCoins;
    bool saleMayShow;
    // -1: the sale must not show; 0: declined; 1: bought.
    int answer;
    bool storeOpens;
    // This is 1 in all four rows: the message goes out once whether the store was shown or a
    // bought sale replaced it.
    int closedMessages;
    int openerActions;
};

class WaterfallTable : public StoreProxyTest, public ::testing::WithParamInterface<WaterfallRow> {};

// Takes the "declined" row as follows: the sale opens with no store behind it, the answer false
// brings up the store, and closing that gives one close message, one opener action and one
// after-store call. With "bought" the answer true ends the flow there, with a close message but no
// store and no opener action.
TEST_P(WaterfallTable, TheOutOfCoinsSaleComesFirstOnlyWhenAllowed) {
    const WaterfallRow& row = GetParam();
    KVWaterfallSaleManager& sale = Waterfall(row.saleMayShow);
    // Set before the proxy opens, because the proxy is expected to have noted it as its original
    // entry point and to put it back after a declined sale.
    PurchaseProxy::SetCurrentPurchasePoint(TrackerPurchasePoints::Game_Hint_OOC);
    KVStoreProxy* proxy = Open(row.outOfCoins);
    ASSERT_NE(proxy, nullptr);
    // A checked reference instead of the raw pointer, since the proxy may be destroyed before the
    // last line of the test looks at it.
    engine::Ref<KVStoreProxy> ref(proxy);
    Step(2);
    EXPECT_EQ(proxy->originalEntryPoint, TrackerPurchasePoints::Game_Hint_OOC);
    if (row.answer < 0) {
        EXPECT_EQ(sale.popupsOpened, 0);
    } else {
        // Fatal, because the steps below call the action that the opened sale holds.
        ASSERT_EQ(sale.popupsOpened, 1);
        ASSERT_TRUE(sale.KVStoreProxyAction);
        EXPECT_FALSE(GameStoreManager::Instance()->Loading() || StoreLoaded()) << "the sale shows before the store";
        // The sale's own purchase moved the point; declining restores the opener's.
        PurchaseProxy::SetCurrentPurchasePoint(TrackerPurchasePoints::Lobby_Sale);
        // The sale's answer, called and forgotten as the sale itself does.
        auto answer = std::move(sale.KVStoreProxyAction);
        // Moving a callable out does not promise that the source is left empty, so it is cleared
        // by hand. This comes before the call, so whatever the answer sets off finds no action
        // still waiting.
        sale.KVStoreProxyAction = nullptr;
        answer(row.answer == 1);
    }
    Step(5);
    EXPECT_EQ(StoreLoaded(), row.storeOpens);
    // Checked for the declined row alone. The point was moved to Lobby_Sale above, so finding
    // Game_Hint_OOC here proves that it was restored and not merely left untouched.
    if (row.answer == 0) {
        EXPECT_EQ(PurchaseProxy::CurrentPurchasePoint(), TrackerPurchasePoints::Game_Hint_OOC);
    }
    if (row.storeOpens) {
        ASSERT_NE(GameStoreUI::Instance(), nullptr);
        GameStoreUI::Instance()->Close();
        Step(40);
        EXPECT_FALSE(StoreLoaded());
    }
    EXPECT_EQ(static_cast<int>(listener->senders.size()), row.closedMessages);
    EXPECT_EQ(openerActions, row.openerActions);
    if (row.answer == 1) {
        EXPECT_TRUE(meta->videoLogic.empty()) << "a bought sale runs no after-store logic";
    }
    if (row.storeOpens) {
        // The size check is fatal because the next line reads element 0. It also catches
        // after-store logic that runs twice.
        ASSERT_EQ(meta->videoLogic.size(), 1u);
        // The pair is {purchased, outOfCoins}. Nothing is bought in the store here, so the first
        // is false, and the second repeats what the opener passed: {false, true} for "declined",
        // {false, false} for "not_out_of_coins".
        EXPECT_EQ(meta->videoLogic[0], std::make_pair(false, row.outOfCoins));
    }
    // Passes both when the proxy has been destroyed and when it still exists but is inactive or
    // disabled.
    EXPECT_FALSE(ref && ref->isActiveAndEnabled()) << "the proxy closes with the store";
}

// The last two rows each break one condition of the sale: the first opens without being out of
// coins, the second has the feature off. Row names become part of the test names, so they must be
// unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Proxy, WaterfallTable,
    ::testing::Values(WaterfallRow{"bought", true, true, 1, false, 1, 0},
                      WaterfallRow{"declined", true, true, 0, true, 1, 1},
                      WaterfallRow{"not_out_of_coins", false, true, -1, true, 1, 1},
                      WaterfallRow{"sale_not_allowed", true, false, -1, true, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Of the stored values 0, 1, 2 and 3, opening changes 1 alone, to 2. A plain increment would fail
// on 0, 2 and 3.
TEST_F(StoreProxyTest, OpeningMovesTheNoAdsNoticeFromOneToTwoOnly) {
    for (const auto& [before, after] : std::vector<std::pair<int, int>>{{0, 0}, {1, 2}, {2, 2}, {3, 3}}) {
        SCOPED_TRACE(before);
        CPlayerPrefs::SetInt(KVStoreProxy::kNoAdsNotifKey, before);
        ASSERT_NE(Open(false), nullptr);
        // Read with no frame in between, so the value must already be written when Init returns.
        // The default of -1 matches no expected value, so a missing key fails the check.
        EXPECT_EQ(CPlayerPrefs::GetInt(KVStoreProxy::kNoAdsNotifKey, -1), after);
        Step(5);
        ASSERT_NE(GameStoreUI::Instance(), nullptr);
        GameStoreUI::Instance()->Close();
        // Lets the close finish, so the next round does not open its proxy over a store that is
        // still there.
        Step(40);
    }
}

// Opened out of coins with no sale set up, like the "sale_not_allowed" row, where a normal close
// gives one after-store call and one opener action. The forced close must give neither, yet still
// send its one message.
TEST_F(StoreProxyTest, AForcedCloseSkipsTheAfterStoreLogicAndTheOpenersAction) {
    ASSERT_NE(Open(true), nullptr);
    Step(5);
    ASSERT_NE(GameStoreUI::Instance(), nullptr);
    GameStoreUI::Instance()->ForceClose();
    Step(40);
    EXPECT_EQ(listener->senders.size(), 1u);
    EXPECT_TRUE(meta->videoLogic.empty());
    EXPECT_EQ(openerActions, 0);
}

TEST_F(StoreProxyTest, ARegisteredFailureHandlerTakesTheMessageInsteadOfTheStore) {
    GameStoreUI* ui = OpenStore();
    ASSERT_NE(ui, nullptr);
    std::vector<std::pair<std::string, std::string>> heard;
    KVStoreController& controller = *KVStoreController::Instance();
    // The token names this handler for the removal further down. The handler writes into a local
    // of this test.
    const int token = controller.OnStorePurchaseFailed.Add(
        [&](const std::string& title, const std::string& message) { heard.push_back({title, message}); });
    // The model carries the Store_Purchase instruction, which marks the failure as the store's
    // own. The plain models used in the next test get no reaction.
    PurchasesHandler::OnPurchaseFailure.Invoke(StoreModel("id_removeAds4"));
    Step(20);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first, "PURCHASE FAILED");
    EXPECT_EQ(heard[0].second, "Something went wrong with your purchase.\n\nPlease try again!");
    EXPECT_EQ(Message().first, "") << "the store shows nothing";

    // The same failure is sent again with the handler gone, and now the store's window shows it.
    // So the handler was what kept the message away the first time.
    controller.OnStorePurchaseFailed.Remove(token);
    PurchasesHandler::OnPurchaseFailure.Invoke(StoreModel("id_removeAds4"));
    Step(20);
    EXPECT_EQ(Message().first, "PURCHASE FAILED");
}

TEST_F(StoreProxyTest, PurchasesMadeElsewhereCauseNoStoreReaction) {
    GameStoreUI* ui = OpenStore();
    ASSERT_NE(ui, nullptr);
    KVStoreController::Instance();
    ui->PurchaseItemModel(Model("id_credits3"));  // the store waits for its purchase
    ASSERT_FALSE(ui->canPurchase);
    // Built with Model and not StoreModel, so it lacks the Store_Purchase instruction. Its id also
    // differs from the pack the store is waiting for.
    PurchaseModel offer = Model("id_credits4");  // bought from an offer's own popup
    PurchasesHandler::OnPurchaseFailure.Invoke(offer);
    PurchasesHandler::OnPurchasePending.Invoke(offer);
    PurchasesHandler::OnPurchaseCompleted.Invoke(offer);
    Step(20);
    EXPECT_EQ(Message().first, "");
    EXPECT_FALSE(ui->canPurchase) << "the store still waits for its own purchase";
    EXPECT_FALSE(ui->coinsAnimControl->IsPlaying());
}

// A pending purchase must release the same two locks that the start took, the purchase guard and
// the back button, or the player would be stuck in the store until delivery.
TEST_F(StoreProxyTest, APendingStorePurchaseFreesTheScreenWithAMessage) {
    GameStoreUI* ui = OpenStore();
    ASSERT_NE(ui, nullptr);
    ui->PurchaseItemModel(Model("id_credits3"));
    ASSERT_FALSE(ui->canPurchase);
    ASSERT_FALSE(ui->button_back->IsInteractable());
    PurchasesHandler::OnPurchasePending.Invoke(StoreModel("id_credits3"));
    Step(20);
    EXPECT_EQ(Message(), std::make_pair(std::string("PURCHASE PENDING"),
                                        std::string("Your purchase is waiting to be completed.\n\nIt will be "
                                                    "delivered as soon as it is.")));
    EXPECT_TRUE(ui->canPurchase);
    EXPECT_TRUE(ui->button_back->IsInteractable());
}

TEST_F(StoreProxyTest, EveryRetrievalBuildsNewModelsWithEqualContents) {
    KVStoreController& controller = *KVStoreController::Instance();
    // The three methods share one signature, so a single list of member pointers runs the same
    // checks on each.
    for (auto retrieve : {&KVStoreController::RetrievePurchasePacks, &KVStoreController::RetrieveGemPurchasePacks,
                          &KVStoreController::RetrieveSpecialPackages}) {
        std::vector<PurchaseModel> first = (controller.*retrieve)();
        std::vector<PurchaseModel> second = (controller.*retrieve)();
        ASSERT_FALSE(first.empty());
        ASSERT_EQ(first.size(), second.size());
        for (size_t i = 0; i < first.size(); ++i) {
            EXPECT_NE(&first[i], &second[i]);
            EXPECT_TRUE(first[i] == second[i]) << first[i].InternalId();
        }
        // Changes one model in place. If the two lists shared their rewards, the models would
        // still compare equal on the next line.
        first[0].AddReward("credits", engine::Decimal(100));
        EXPECT_FALSE(first[0] == second[0]) << "a change to one list leaves the other alone";
        // A third retrieval still equals the unchanged second list, so the change did not reach
        // the source the models are built from.
        EXPECT_TRUE((controller.*retrieve)()[0] == second[0]);
    }
}

TEST_F(StoreProxyTest, TheCoinListIsFilteredForTheTitleAndFixesTheBestValue) {
    std::vector<std::string> ids;
    for (const PurchaseModel& m : KVStoreController::Instance()->RetrievePurchasePacks()) ids.push_back(m.InternalId());
    // The sequence is not sorted by id, as id_credits7 stands before id_credits6. The comparison
    // covers order as well as membership.
    EXPECT_EQ(ids, (std::vector<std::string>{"id_credits1", "id_credits2", "id_credits3", "id_credits4",
                                             "id_credits5", "id_credits7", "id_credits6"}));
    EXPECT_FLOAT_EQ(PackagesManager::GetBestValuePackPrice(nullptr), 49.99f);
    // An empty package list must give an empty result and a logged error.
    PackagesManager::SetTestPackages(PackagesManager::PETS_FOOD, {});
    EXPECT_TRUE(KVStoreController::Instance()->RetrievePetsFoodPurchasePacks().empty());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "No packages found in PackagesManager.GetPackages()"));
}

TEST_F(StoreProxyTest, APurchaseThatCannotStartShowsInternetRequired) {
    GameStoreUI* ui = OpenStore();
    ASSERT_NE(ui, nullptr);
    PurchaseModel unknown = Model("id_credits3");
    // Only the id is altered on a known model, so the unknown product is the one reason the
    // purchase cannot start.
    unknown.id = "id_no_such_product";
    ui->PurchaseItemModel(unknown);
    Step(20);
    EXPECT_EQ(Message().first, "INTERNET REQUIRED");
    EXPECT_EQ(Message().second,
              "Sorry, internet connection required.\n\nPlease make sure you are connected to the internet and try again!");
    EXPECT_TRUE(ui->canPurchase);
    // The attempt must end before the platform store gets a transaction, and the guard checked
    // above must be free again for another try.
    EXPECT_TRUE(Store().Transactions().empty());
}

}  // namespace
}  // namespace store_screens
