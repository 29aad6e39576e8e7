// A returning main-title player buys a coin pack through the store screen,
// all through taps: the lobby's store button, the list, the buy button, a
// cancelled purchase and the back button; and a drag that starts on the
// bundles item scrolls the store's list.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/app/NotificationCenter.h"
#include "core/app/TrackerManager.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/Player.h"
#include "core/util/CameraOperatorUGUI.h"
#include "engine/input/EventSystem.h"
#include "engine/input/TestInput.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/object/Transform.h"
#include "store/purchases/PurchaseProxy.h"
#include "engine/ui/controls/Button.h"
#include "platform/Platform.h"
#include "platform/payments/StoreService.h"
#include "services/Tracker.h"
#include "offers/bundles/LimitedTimeBundlePackDisplay.h"
#include "store/currency/KVBonusRewardsLevelUpPopup.h"
#include "store/currency/KVBonusRewardsStoreDisplay.h"
#include "store/purchases/InAppPurchasesManager.h"
#include "store/purchases/KVBonusRewardsHandler.h"
#include "store/screens/GameStoreUI.h"
#include "store/screens/GameStoreWindowManager.h"
#include "store/screens/KVStoreItem.h"
#include "store/screens/KVStoreProxy.h"
#include "tests/e2e/MainRoadFixture.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/windows/KVMessagePopup.h"
#include "HbTestPaths.h"

namespace e2e {
namespace {

using engine::Json;

// Every event with its properties.
class EventData : public Tracker {
public:
    EventData() { AddEventPattern(".*"); }
    void trackEvent(const std::string& name, const Json& data) override { events.push_back({name, data}); }
    // Returns copies in the order the events arrived, and an empty list if the name was never
    // sent, so a caller can check the count before it reads an entry.
    std::vector<Json> Of(const std::string& name) const {
        std::vector<Json> out;
        for (const auto& [n, d] : events)
            if (n == name) out.push_back(d);
        return out;
    }
    std::vector<std::pair<std::string, Json>> events;
};

// Hears "OnKVStoreClosed".
class StoreClosedListener : public engine::Behaviour {
public:
    // Counts and does not just set a flag, so a close posted twice fails the check for exactly
    // one.
    void OnKVStoreClosed(const Notification&) { ++heard; }
    int heard = 0;
};

// Both cases boot the game, open the store from the lobby and act on it by screen position. The
// helpers reach the store through its live instance, so those that read the list or its buttons
// may be called only while the store is open.
class StoreRoad : public DeviceTest {
protected:
    // Each case has a folder of its own: a case's set-up empties its folder,
    // and the cases run side by side.
    StoreRoad() {
        // The test's name is already known when the fixture is constructed. The purchase case
        // keeps the plain folder "store-road"; the drag case gets
        // "store-road-ADragOverTheBundlesItemScrollsTheStoreList".
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        road = info && std::string(info->name()) != "BuysACoinPackThroughTheStoreScreen"
                   ? std::string("store-road-") + info->name()
                   : std::string("store-road");
    }
    std::filesystem::path ShotFolder() const override {
        return std::filesystem::path(HB_BINARY_DIR) / "screenshots" / road;
    }
    void TearDown() override {
        // The manager was given the address of a member of this fixture, so the tracker is taken
        // out before the fixture is destroyed. This also covers a case that stopped early at a
        // failed assertion.
        if (TrackerManager* m = TrackerManager::Existing()) m->removeTracker(&data);
        DeviceTest::TearDown();
    }
    static platform::StoreService& Store() { return *platform::Platform::Current()->Store(); }
    // Null once the store has closed, which the purchase case checks after going back. Polls that
    // may run before the store opens must test it before using it.
    static GameStoreUI* Screen() { return GameStoreUI::Instance(); }
    static bool StoreLoaded() { return engine::SceneManager::IsLoaded(GameStoreUI::kSceneName); }
    // Matches the name of the item's game object, such as "PackItem_1700", not its pack id. The
    // result is null if no item has that name.
    static KVStoreItem* Item(const std::string& name) {
        for (KVStoreItem* item : engine::Object::FindObjectsOfType<KVStoreItem>())
            if (item->gameObject().name() == name) return item;
        return nullptr;
    }
    // The list's scroll: its content's height above the view's top.
    static float ListScroll() { return Screen()->scrollRect->content()->anchoredPosition().y; }
    // The item's buy button once a tap can reach it, dragging the list up as a thumb would.
    ::testing::AssertionResult BringIntoView(KVStoreItem& item) {
        // The button is the target, not the row: a row can be partly in view while its button is
        // still out of reach.
        engine::GameObject& buy = item.networkedButton->gameObject();
        // At most eight drags of a quarter of the screen height each, so about two screen heights
        // of travel. The drags go one way only, so an item already scrolled past the top is not
        // brought back. An item that can be tapped at the start causes no drag.
        for (int drag = 0; drag < 8 && !Tappable(buy); ++drag) {
            engine::Vector2 centre;
            if (!engine::testing::ScreenCenter(Screen()->scrollRect->gameObject(), centre))
                return ::testing::AssertionFailure() << "the list has no place on screen";
            // Taken before each drag, so that progress is judged drag by drag and not from where
            // the list first stood.
            const float before = ListScroll();
            // Screen points grow upwards: the thumb moves up to bring lower rows in.
            engine::testing::Drag(centre, {centre.x, centre.y + engine::Screen::height() * 0.25f}, 12);
            RunWithIo(0.6);
            // A drag that leaves the list no higher will not do better when repeated: the list is
            // at its end or something else took the press. Giving up here lets the message name
            // the object under the thumb while it is still there.
            if (!Tappable(buy) && ListScroll() <= before) {
                engine::GameObject* hit = engine::EventSystem::RaycastTop(centre).gameObject.get();
                return ::testing::AssertionFailure() << "a drag from " << (hit ? hit->name() : "nothing")
                                                     << " left the list at " << ListScroll() << " (from " << before
                                                     << ") before " << item.gameObject().name() << " showed";
            }
        }
        if (!Tappable(buy)) return ::testing::AssertionFailure() << item.gameObject().name() << " never came into view";
        return ::testing::AssertionSuccess();
    }
    // An empty string stands for no window, a hidden one, or one that is not a message. The
    // purchase case can thus wait for a title to appear and then for it to go.
    static std::string MessageTitle() {
        GameStoreWindowManager* windows = GameStoreWindowManager::Instance();
        engine::GameObject* current = windows ? windows->CurrentWindow() : nullptr;
        auto* popup = current && current->activeInHierarchy() ? current->GetComponent<KVMessagePopup>() : nullptr;
        return popup && popup->title ? popup->title->text() : "";
    }
    // The canvas of the lobby that full-screen screens hide.
    static engine::Canvas* LobbyCanvas() {
        // Several scenes may be loaded at once, so only an operator in the active scene counts as
        // the lobby's.
        for (CameraOperatorUGUI* op : engine::Object::FindObjectsOfType<CameraOperatorUGUI>())
            if (op->gameObject().scene() == engine::SceneManager::GetActiveScene())
                if (auto* canvas = op->GetComponent<engine::Canvas>()) return canvas;
        return nullptr;
    }

    EventData data;
};

TEST_F(StoreRoad, BuysACoinPackThroughTheStoreScreen) {
    Prepare(PreparedPlayer{});
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(CloseNewMissionPopup());
    // The purchase service gets ready on its own time after the launch; the store is opened only
    // once it can sell.
    ASSERT_TRUE(RunUntil([] { return App::Purchases() && App::Purchases()->IsInitialized(); }, 10.0));
    // Added after the launch, so the recorded events start here and the transaction count covers
    // this case's purchases.
    TrackerManager::Instance()->addTracker(&data);
    NotificationCenter::RegisterHandler<StoreClosedListener>(KVStoreProxy::kClosedMessage,
                                                             &StoreClosedListener::OnKVStoreClosed);
    auto& closed = engine::GameObject::Create("StoreClosedListener")->AddComponent<StoreClosedListener>();
    // The listener has to outlive scene changes, since the message it waits for is posted as the
    // store closes.
    engine::Object::DontDestroyOnLoad(&closed.gameObject());
    NotificationCenter::DefaultCenter()->AddObserver(&closed, KVStoreProxy::kClosedMessage);
    ASSERT_EQ(Coins(), 1000);
    ASSERT_EQ(App::Player()->num_purchase, 0);
    // Found while the lobby is showing and kept, so that the same canvas can be checked as hidden
    // under the store and as back afterwards.
    engine::Canvas* lobby = LobbyCanvas();
    ASSERT_NE(lobby, nullptr);
    const std::string lobbyScene = ActiveScene();
    ASSERT_TRUE(Shot("1-lobby"));

    // 1. The lobby's STORE button: the store scene over the lobby, five categories.
    ASSERT_TRUE(TapLabelled("STORE"));
    // The instance exists before the list has faded in, so full opacity marks the store as open.
    ASSERT_TRUE(RunUntil([] { return Screen() && Screen()->listCanvasGroup->alpha() == 1; }, 5.0))
        << "the store did not open; labels: " << VisibleLabels();
    EXPECT_EQ(PurchaseProxy::CurrentPurchasePoint(), TrackerPurchasePoints::Lobby_Store);
    RunWithIo(1.2);
    EXPECT_FALSE(lobby->isActiveAndEnabled()) << "the lobby's canvas hides under the store";
    // Names are collected in child order, so the comparison below checks the order of the
    // categories as well as which ones are there.
    std::vector<std::string> categories;
    for (int i = 0; i < Screen()->xfm_category_content->childCount(); ++i)
        categories.push_back(Screen()->xfm_category_content->GetChild(i)->gameObject().name());
    // The knob file's long bundles window adds the bundles above the no-ads row.
    EXPECT_EQ(categories,
              (std::vector<std::string>{"0_Bonus Rewards", "0_bundles", "1_NoAds", "3_COIN DEALS", "4_GEMS"}));
    ASSERT_TRUE(Screen()->noAdsItem && Screen()->noAdsItem->gameObject().activeInHierarchy());
    ASSERT_TRUE(Shot("2-store"));

    // 2. The 4.99 pack of 1,700 coins.
    KVStoreItem* pack = Item("PackItem_1700");
    ASSERT_NE(pack, nullptr);
    ASSERT_EQ(pack->PackID(), "id_credits3");
    ASSERT_EQ(pack->price->text(), "$4.99");
    ASSERT_TRUE(BringIntoView(*pack));
    auto* panel = engine::Object::FindObjectOfType<KVBonusRewardsStoreDisplay>();
    ASSERT_NE(panel, nullptr);
    // Stays at -1 if the event never fires, which makes the timing check below fail clearly.
    double freeAt = -1;
    // Subscribed before the tap so the event cannot be missed. The handler writes to a local
    // variable, so it is removed again once the store is free.
    const int freed = GameStoreUI::OnRewardAnimationsComplete.Add([&] { freeAt = Now(); });
    ASSERT_TRUE(TapCentreOf(pack->networkedButton->gameObject()));
    ASSERT_TRUE(RunUntil([] { return Screen()->coinsAnimControl->IsPlaying(); }, 10.0)) << "no coin flight";
    const double flewAt = Now();
    // While the coins fly, both buying and leaving are blocked. Both are checked again as allowed
    // after the animation.
    EXPECT_FALSE(Screen()->canPurchase);
    EXPECT_FALSE(Screen()->button_back->IsInteractable());
    RunWithIo(0.4);
    ASSERT_TRUE(Shot("3-coin-flight", false));
    // The 1,700 coins of the pack on top of the starting 1,000.
    ASSERT_TRUE(RunUntil([] { return Coins() == 2700; }, 5.0)) << Coins();
    ASSERT_TRUE(RunUntil([] { return Open<KVBonusRewardsLevelUpPopup>() != nullptr; }, 5.0)) << "no level-up popup";
    // The panel counts within the current level, not in total: the player holds 250 points, as
    // checked near the end, and 50 of them show towards the next 500.
    EXPECT_EQ(panel->playerBonusPointsText->text(), "50 / 500");
    ASSERT_TRUE(Shot("4-level-up", false));
    ASSERT_TRUE(RunUntil([] { return Screen()->canPurchase; }, 5.0));
    GameStoreUI::OnRewardAnimationsComplete.Remove(freed);
    EXPECT_NEAR(freeAt - flewAt, 1.8, 0.05) << "a coins-only pack frees the store 1.8 s after the coins fly";
    EXPECT_TRUE(Screen()->button_back->IsInteractable());
    ASSERT_TRUE(RunUntil([] { return Open<KVBonusRewardsLevelUpPopup>() == nullptr; }, 6.0));
    EXPECT_FALSE(Screen()->noAdsItem->gameObject().activeInHierarchy()) << "a purchaser is offered no ad removal";
    EXPECT_TRUE(engine::PlayerPrefs::GetString(InAppPurchasesManager::PURCHASE_PREF_KEY).empty())
        << "the granted purchase is resolved";
    ASSERT_TRUE(Shot("5-after-purchase"));

    // 3. A cancelled purchase: the failure message, OK, and nothing changes.
    Store().QueueOutcome("*", platform::PurchaseOutcome::UserCancelled);
    // A different pack from the first, so that the purchase left on record at the end can be told
    // apart by its id.
    KVStoreItem* smaller = Item("PackItem_850");
    ASSERT_NE(smaller, nullptr);
    ASSERT_TRUE(BringIntoView(*smaller));
    ASSERT_TRUE(TapCentreOf(smaller->networkedButton->gameObject()));
    ASSERT_TRUE(RunUntil([] { return MessageTitle() == "PURCHASE FAILED"; }, 10.0)) << VisibleLabels();
    ASSERT_TRUE(Shot("6-purchase-failed"));
    ASSERT_TRUE(TapLabelled("OK"));
    ASSERT_TRUE(RunUntil([] { return MessageTitle().empty(); }, 3.0));
    // Still the balance after the first purchase: the cancelled one neither added coins nor left
    // the store locked.
    EXPECT_EQ(Coins(), 2700);
    EXPECT_TRUE(Screen()->canPurchase);

    // 4. Back: the scene goes, the lobby shows again and the close is posted.
    ASSERT_TRUE(RunUntil([] { return Tappable(Screen()->button_back->gameObject()); }, 3.0))
        << "the message's background stayed over the store";
    ASSERT_TRUE(TapCentreOf(Screen()->button_back->gameObject()));
    // The scene has to be unloaded before the checks that follow, since the missing instance, the
    // lobby's canvas and the close message are all results of it.
    ASSERT_TRUE(RunUntil([] { return !StoreLoaded(); }, 3.0));
    EXPECT_EQ(Screen(), nullptr);
    EXPECT_TRUE(lobby->isActiveAndEnabled()) << "the lobby's canvas is back";
    EXPECT_EQ(closed.heard, 1);
    EXPECT_EQ(ActiveScene(), lobbyScene);
    ASSERT_TRUE(Shot("7-lobby-again"));

    // What the purchase left.
    Player* player = App::Player();
    EXPECT_EQ(Coins(), 2700);
    EXPECT_EQ(player->num_purchase, 1);
    EXPECT_EQ(player->totalRevenue, 498);
    EXPECT_EQ(player->bonusRewardPoints(), 250);
    // Two purchases were tried but one event is expected: the cancelled one must not be reported
    // as a transaction.
    const std::vector<Json> transactions = data.Of("Transaction");
    ASSERT_EQ(transactions.size(), 1u);
    EXPECT_EQ(transactions[0]["Entry Point"], 1);
    EXPECT_EQ(transactions[0]["Package"], "com.harbrook.zorbalee.credits3");
    // A failed purchase stays the current one until the next purchase replaces it.
    EXPECT_NE(engine::PlayerPrefs::GetString(InAppPurchasesManager::PURCHASE_PREF_KEY).find("id_credits2"),
              std::string::npos);
    const std::vector<platform::StoreTransaction> made = Store().Transactions();
    ASSERT_FALSE(made.empty());
    EXPECT_EQ(made.front().state, platform::TransactionState::Confirmed);
    httplib::Client client(backend.Host(), backend.Port());
    auto rows = client.Get("/test/purchases/" + playerId);
    ASSERT_TRUE(rows && rows->status == 200);
    const Json answer = engine::ParseJson(rows->body);
    // The back-end is asked separately from the game, so a purchase granted only on the device
    // would fail here. The cancelled attempt must leave no second row.
    ASSERT_EQ(answer["purchases"].size(), 1u) << rows->body;
    EXPECT_EQ(answer["purchases"][0]["state"], "granted");
    // Asks for the save to be sent now. The answer still takes time to arrive, hence the poll on
    // the stored user.
    ServerHandler::Instance()->RequestDataFlush(false, false);
    ASSERT_TRUE(RunUntil(
        [&] {
            // The number may be absent from the answer, so it is tested before it is read; an
            // absent one just means another try.
            const auto credits = NumberIn(StoredUser(), "credits");
            return credits && *credits == 2700;
        },
        10.0))
        << "the back-end holds " << engine::Dump(StoredUser().value("credits", Json()));

    for (const std::string& step : shots) EXPECT_TRUE(ShotIsThere(step)) << step;
    EXPECT_EQ(shots.size(), 7u);
}

// The bundles item at the top of the main title's store is part of the list:
// a thumb that starts on it and moves up scrolls the store like any row.
TEST_F(StoreRoad, ADragOverTheBundlesItemScrollsTheStoreList) {
    Prepare(PreparedPlayer{});
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(CloseNewMissionPopup());
    ASSERT_TRUE(RunUntil([] { return App::Purchases() && App::Purchases()->IsInitialized(); }, 10.0));
    ASSERT_TRUE(RunUntil([&] { return ButtonLabelled("STORE") != nullptr; }, 5.0)) << VisibleLabels();
    ASSERT_TRUE(TapLabelled("STORE"));
    ASSERT_TRUE(RunUntil([] { return Screen() && Screen()->listCanvasGroup->alpha() == 1; }, 5.0))
        << "the store did not open; labels: " << VisibleLabels();
    RunWithIo(1.2);
    auto* bundle = engine::Object::FindObjectOfType<LimitedTimeBundlePackDisplay>();
    ASSERT_NE(bundle, nullptr) << "the store lists no bundle";
    engine::Vector2 from;
    ASSERT_TRUE(engine::testing::ScreenCenter(bundle->gameObject(), from));
    // The press lands on the bundle item, away from its buy button.
    engine::GameObject* hit = engine::EventSystem::RaycastTop(from).gameObject.get();
    // The object hit is used through its transform below, so an empty hit must end the case here.
    ASSERT_NE(hit, nullptr);
    // These two checks fix where the press lands: inside the bundle item but not on its buy
    // button. Otherwise the drag could pass without showing that the item itself lets the list
    // scroll.
    EXPECT_TRUE(hit->transform().IsChildOf(&bundle->transform())) << "the press lands on " << hit->name();
    EXPECT_FALSE(hit->transform().IsChildOf(&bundle->networked_button_purchase->transform())) << hit->name();
    const float start = ListScroll();
    // A fifth of the screen height, in screen points; the list's position is in canvas units and
    // needs the conversion below.
    const float rise = engine::Screen::height() * 0.2f;
    ASSERT_TRUE(engine::testing::Drag(from, {from.x, from.y + rise}, 12));
    // The content followed the thumb (screen points over the canvas's scale), less the drag threshold.
    const float scale = Screen()->scrollRect->GetComponentInParent<engine::Canvas>()->scaleFactor();
    // With a rise of 400 points and a scale of 2, the content should move about 200 units and must
    // move more than 160. The fifth left over allows for the distance the thumb travels before a
    // drag begins.
    EXPECT_GT(ListScroll() - start, rise / scale * 0.8f) << "from " << start << " to " << ListScroll();
    RunWithIo(0.6);
    // Checked again after the list has had time to settle, because a scroll view can follow the
    // thumb and then spring back on release.
    EXPECT_GT(ListScroll(), start + rise / scale * 0.8f) << "the list went back after the drag";
}

}  // namespace
}  // namespace e2e
