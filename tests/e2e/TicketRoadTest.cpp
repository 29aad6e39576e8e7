// A main-title player takes the golden ticket from the store, all through
// taps, in the shared subscription window (the title's own form is swapped
// out): the store's ticket row, the window's free trial, the
// daily collect and the way back; then the window's countdown turns into the
// next collect once the back-end's clock moves a day on.
#include <gtest/gtest.h>
#include <httplib.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/app/TrackerManager.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/Player.h"
#include "engine/input/TestInput.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/DateTime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollRect.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "platform/Platform.h"
#include "platform/payments/StoreService.h"
#include "services/Tracker.h"
#include "store/purchases/InAppPurchasesManager.h"
#include "store/screens/GameStoreCategory.h"
#include "store/screens/GameStoreUI.h"
#include "store/subscriptions/GoldenTicketStoreItem.h"
#include "store/subscriptions/KVSubscriptionManager.h"
#include "store/subscriptions/KVSubscriptionPopup.h"
#include "store/subscriptions/SubscriptionHandler.h"
#include "store/subscriptions/SubscriptionModel.h"
#include "tests/e2e/MainRoadFixture.h"
#include "tests/e2e/SubscriptionClockFixture.h"
#include "tests/support/EventClock.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"
#include "trivia/progression/ZBLSubscriptionPopup.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "engine/resources/Templates.h"
#include "HbTestPaths.h"

namespace e2e {
namespace {

using engine::Json;
using Type = SubscriptionHandler::SubScriptionType;

// In seconds and as a double, because it is used in fmod and floor on clock readings that may
// carry fractions.
constexpr double kDay = 24 * 3600;

// Every event with its properties.
class EventData : public Tracker {
public:
    // The catch-all pattern asks for every event name, and Of() sorts them out afterwards, so a
    // new check needs no pattern of its own.
    EventData() { AddEventPattern(".*"); }
    void trackEvent(const std::string& name, const Json& data) override { events.push_back({name, data}); }
    // Gives the properties of each event of that name, in the order they came, and an empty list
    // when there was none. Checking the size therefore catches a missing event as well as one sent
    // twice.
    std::vector<Json> Of(const std::string& name) const {
        std::vector<Json> out;
        for (const auto& [n, d] : events)
            if (n == name) out.push_back(d);
        return out;
    }
    // A list of pairs and not a map, since the same name may come more than once and each arrival
    // has to be kept.
    std::vector<std::pair<std::string, Json>> events;
};

class TicketRoad : public SubscriptionClockTest {
protected:
    TicketRoad() {
        road = "ticket-road";
    }
    std::filesystem::path ShotFolder() const override {
        return std::filesystem::path(HB_BINARY_DIR) / "screenshots" / "ticket-road";
    }
    // This road follows the shared ticket window (its countdown among it); the
    // main title's own form has its road in SubscriptionRoadTest.
    void DeviceStarted() override {
        // Whoever asks for the title form's template path now gets the shared window built.
        // Window() and the later opening by type both look for KVSubscriptionPopup, so the road
        // depends on this registration.
        engine::Templates::Register(ZBLSubscriptionPopup::TemplatePath(), &KVSubscriptionPopup::BuildTemplate);
    }
    void TearDown() override {
        // The manager was given the address of a fixture member, so it has to let go before the
        // fixture is destroyed. A road that failed early may have no manager, hence the check.
        if (TrackerManager* m = TrackerManager::Existing()) m->removeTracker(&data);
        SubscriptionClockTest::TearDown();
    }

    // Null until the store has opened, so the first wait tests it before use. Inside this fixture
    // the plain name Screen means this function, which is why the engine's class is written out as
    // engine::Screen.
    static GameStoreUI* Screen() { return GameStoreUI::Instance(); }
    static SubscriptionHandler& Handler() { return *SubscriptionHandler::Instance(); }
    // Searches afresh on each call and takes only a window that is active with all its parents.
    // Null means closed or hidden, so the same call serves to wait for the opening and for the
    // closing.
    static KVSubscriptionPopup* Window() {
        for (KVSubscriptionPopup* p : engine::Object::FindObjectsOfType<KVSubscriptionPopup>())
            if (p->gameObject().activeInHierarchy()) return p;
        return nullptr;
    }
    static bool Showing(const engine::Ref<engine::GameObject>& form) { return form && form->activeInHierarchy(); }
    static std::string TextOf(const engine::Ref<engine::Text>& text) { return text ? text->text() : std::string(); }
    // Rows of this type are told apart by their package. Whether the row is active is not looked
    // at here; callers that care ask for it themselves.
    static GoldenTicketStoreItem* TicketItem() {
        for (GoldenTicketStoreItem* item : engine::Object::FindObjectsOfType<GoldenTicketStoreItem>())
            if (item->subPackage == Type::GOLDEN_TICKET) return item;
        return nullptr;
    }
    ::testing::AssertionResult BringIntoView(engine::GameObject& target) {
        // A target that can already be tapped costs no drag. Otherwise each turn drags a quarter
        // of the screen's height, so 16 turns move the thumb four screen heights in all before the
        // search gives up.
        for (int drag = 0; drag < 16 && !Tappable(target); ++drag) {
            engine::Vector2 centre;
            if (!engine::testing::ScreenCenter(Screen()->scrollRect->gameObject(), centre))
                return ::testing::AssertionFailure() << "the list has no place on screen";
            // Screen points grow upwards: the thumb moves up to bring lower rows in.
            engine::testing::Drag(centre, {centre.x, centre.y + engine::Screen::height() * 0.25f}, 12);
            // The list needs time to follow the drag before the loop asks again whether the target
            // can be tapped.
            RunWithIo(0.6);
        }
        if (!Tappable(target)) {
            engine::Vector2 centre;
            engine::testing::ScreenCenter(target, centre);
            // Names what lies on top at the target's centre, so the message tells a covered row
            // from one that the drags did not reach.
            engine::GameObject* hit = engine::EventSystem::RaycastTop(centre).gameObject.get();
            return ::testing::AssertionFailure() << target.name() << " never came into view; at (" << centre.x << ", "
                                                 << centre.y << ") lies " << (hit ? hit->name() : "nothing") << ", list at "
                                                 << Screen()->ListPosition();
        }
        return ::testing::AssertionSuccess();
    }

    EventData data;
};

// ASSERT guards the steps that later ones build on and ends the road there; EXPECT notes a wrong
// text or state and lets the road go on.
TEST_F(TicketRoad, SubscribesFromTheStoreAndCollectsTheDailyReward) {
    PreparedPlayer player;
    player.level = 5;
    player.coins = 1000;
    // Starting from zero makes the later total of 120 the proof of exactly one collect.
    player.gems = 0;
    Prepare(player);
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(RunUntil([] { return App::Purchases() && App::Purchases()->IsInitialized(); }, 10.0));
    ASSERT_TRUE(RunUntil([] { return Handler().EconUpdated(); }, 10.0)) << backend.ReadLog();
    // Joins after the boot, so start-up events stay out of the list, but before the promo opens,
    // because the trial event is checked at the end.
    TrackerManager::Instance()->addTracker(&data);
    // Midday on the back-end, so that no step crosses midnight by accident.
    MoveClocks(std::fmod(kDay + kDay / 2 - std::fmod(Seconds(ServerHandler::ServerTime()), kDay), kDay));
    ASSERT_TRUE(Sync());
    ASSERT_TRUE(CloseNewMissionPopup());
    ASSERT_NE(KVSubscriptionManager::Instance(), nullptr) << "the lobby holds the manager";
    ASSERT_EQ(App::Player()->gems, 0);
    ASSERT_TRUE(Shot("1-lobby"));

    // 1. The store, and the ticket row first in "GEMS".
    ASSERT_TRUE(TapLabelled("STORE"));
    ASSERT_TRUE(RunUntil([] { return Screen() && Screen()->listCanvasGroup->alpha() == 1; }, 5.0)) << VisibleLabels();
    RunWithIo(1.2);
    GoldenTicketStoreItem* item = TicketItem();
    ASSERT_NE(item, nullptr) << "no ticket row";
    ASSERT_TRUE(item->gameObject().activeInHierarchy());
    GameStoreCategory* gems = Screen()->storeCategories["GEMS"].get();
    ASSERT_NE(gems, nullptr);
    // Compares addresses: the first child under the category's contents must be this very row, not
    // merely one that looks like it.
    ASSERT_EQ(gems->XfmPackageContents()->GetChild(0), &item->transform()) << "the ticket leads the gem packs";
    EXPECT_EQ(TextOf(item->coinsPerDayText), "120/Day");
    EXPECT_EQ(TextOf(item->applesText), "2X ALL");
    ASSERT_TRUE(BringIntoView(item->itemButton->gameObject()));
    ASSERT_TRUE(Shot("2-store"));
    ASSERT_TRUE(TapCentreOf(item->itemButton->gameObject()));

    // 2. The promo over the store, with the free trial.
    ASSERT_TRUE(RunUntil([] { return Window() && Showing(Window()->goldenTicketPromoObject); }, 5.0))
        << VisibleLabels();
    KVSubscriptionPopup* window = Window();
    // The entry point is noted when the promo opens from the store; the trial event at the end of
    // the road must carry the same name.
    EXPECT_EQ(KVSubscriptionManager::subEntryPoint(), TrackerPurchasePoints::GT_Promo_Popup_Store);
    EXPECT_EQ(TextOf(window->goldenTicketPromoTrialText1), "START YOUR 3 DAY FREE TRIAL");
    EXPECT_EQ(TextOf(window->goldenTicketPromoTrialText2), "Then $3.99 per week");
    EXPECT_EQ(TextOf(window->goldenTicketPromoPurchaseCostText), "SUBSCRIBE NOW");
    EXPECT_FALSE(Showing(window->goldenTicketValueTagObject)) << "no value tag with both trials open";
    RunWithIo(0.6);
    ASSERT_TRUE(Shot("3-promo"));

    // 3. The trial: the store stand-in starts it, the back-end registers it, the collect form follows.
    ASSERT_TRUE(TapCentreOf(window->goldenTicketPromoPurchaseButton->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return Window() && Showing(Window()->collectObject); }, 15.0))
        << backend.ReadLog() << VisibleLabels();
    // Taken again after the wait, so the steps below do not rely on the promo and the collect form
    // belonging to the same window object.
    window = Window();
    EXPECT_EQ(TextOf(window->coinCollectAmountText), "120");
    EXPECT_TRUE(Handler().IsActive(Type::GOLDEN_TICKET));
    // One purchase must leave one record. The count is checked again after the collect, which has
    // to update this record and not add another.
    ASSERT_EQ(Stored()["records"].size(), 1u);
    RunWithIo(0.3);
    ASSERT_TRUE(Shot("4-collect"));

    // 4. The collect: 120 gems, the count-up, the window closes and the store drops the row.
    ASSERT_TRUE(TapCentreOf(window->collectButton->gameObject()));
    ASSERT_TRUE(RunUntil([] { return App::Player()->gems == 120; }, 10.0)) << backend.ReadLog();
    // Has to be checked while the window is still open, since the collector is reached through it.
    // Once the window has closed, the road no longer uses this pointer and calls Window() instead.
    ASSERT_TRUE(RunUntil([&] { return window->collectCoinCollector->IsPlaying(); }, 2.0)) << "no count-up";
    RunWithIo(0.5);
    ASSERT_TRUE(Shot("5-count-up", false));
    ASSERT_TRUE(RunUntil([] { return Window() == nullptr; }, 10.0)) << "the window stays";
    RunWithIo(1.0);
    // Holds whether the row was destroyed or only switched off.
    EXPECT_FALSE(TicketItem() && TicketItem()->gameObject().activeInHierarchy()) << "the row is gone";
    const Json collected = Stored();
    ASSERT_EQ(collected["records"].size(), 1u);
    // A record without the field reads as 0, which falls on day zero and fails the comparison
    // below.
    const double collectedAt = collected["records"][0].value("collected_at", 0.0);
    // Compares whole days, since some seconds pass between the collect and this line. For example,
    // 1000000 / 86400 and 1030000 / 86400 both floor to 11, while 1040000 / 86400 floors to 12.
    // The midday start keeps both readings on one day.
    EXPECT_EQ(std::floor(collectedAt / kDay), std::floor(Seconds(ServerHandler::ServerTime()) / kDay))
        << "collected today: " << engine::Dump(collected);
    ASSERT_TRUE(Shot("6-store-after"));

    // 5. Back to the lobby.
    ASSERT_TRUE(RunUntil([] { return Tappable(Screen()->button_back->gameObject()); }, 3.0));
    ASSERT_TRUE(TapCentreOf(Screen()->button_back->gameObject()));
    ASSERT_TRUE(RunUntil([] { return !engine::SceneManager::IsLoaded(GameStoreUI::kSceneName); }, 3.0));
    ASSERT_TRUE(Shot("7-lobby-again"));

    // The window by type: the status counts down to the next collect.
    auto* status = MetaGameBehavior::Current().ShowUGUIMonolith<KVSubscriptionPopup>(true);
    ASSERT_NE(status, nullptr);
    ASSERT_TRUE(RunUntil([] { return Window() && Showing(Window()->statusObject); }, 3.0)) << VisibleLabels();
    RunWithIo(1.1);
    const std::string first = TextOf(Window()->statusCoinTimer);
    RunWithIo(2.0);
    const std::string later = TextOf(Window()->statusCoinTimer);
    // Eight characters fit a reading such as 11:59:58. With the width fixed, comparing the strings
    // also compares the times: 11:59:56 sorts before 11:59:58.
    EXPECT_EQ(first.size(), 8u) << first;
    EXPECT_LT(later, first) << "the countdown runs";
    ASSERT_TRUE(Shot("8-status"));

    // A day on the back-end's clock and a sync: the countdown turns into the collect form.
    MoveClocks(moved + kDay);
    ASSERT_TRUE(Sync());
    RunWithIo(1.05);
    // Nothing is tapped or reopened in between; the window already on screen has to change its
    // form by itself.
    ASSERT_TRUE(Window() && Showing(Window()->collectObject)) << VisibleLabels();
    ASSERT_TRUE(Shot("9-collect-again"));

    // What the road left.
    EXPECT_EQ(App::Player()->gems, 120);
    EXPECT_EQ(App::Player()->Properties().numTrialSubs, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(KVSubscriptionManager::kGoldenPurchasedKey), 1);
    const std::vector<Json> trials = data.Of("subscription_trial_start");
    ASSERT_EQ(trials.size(), 1u);
    EXPECT_EQ(trials[0]["Entry Point"], "GT_Promo_Popup_Store");
    const std::vector<platform::StoreTransaction> made = platform::Platform::Current()->Store()->Transactions();
    ASSERT_EQ(made.size(), 1u);
    // Starting the trial is not enough: its single transaction must also have been confirmed with
    // the store.
    EXPECT_EQ(made[0].state, platform::TransactionState::Confirmed);

    for (const std::string& step : shots) EXPECT_TRUE(ShotIsThere(step)) << step;
    // Catches a step that took no picture; adding or removing a Shot() means changing this number.
    EXPECT_EQ(shots.size(), 9u);
}

}  // namespace
}  // namespace e2e
