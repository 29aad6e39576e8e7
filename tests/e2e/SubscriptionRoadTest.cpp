// A returning main-title player at the golden ticket's unlock level takes the
// ticket from the lobby's entry button, all through taps, against the
// stand-in back-end's subscription routes and the platform store stand-in:
// the promo, the trial purchase, the first collect, the "Active" window the
// same day, and a day later (after a restart) the second collect with its
// gem count-up. Every step is photographed under e2e-shots/subscription/.
#include <gtest/gtest.h>
#include <httplib.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/Player.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/object/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/DateTime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "platform/Platform.h"
#include "platform/payments/StoreService.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "store/purchases/InAppPurchasesManager.h"
#include "store/subscriptions/KVSubscriptionManager.h"
#include "store/subscriptions/SubscriptionHandler.h"
#include "store/subscriptions/SubscriptionModel.h"
#include "tests/e2e/MainRoadFixture.h"
#include "tests/e2e/SubscriptionClockFixture.h"
#include "tests/support/EventClock.h"
#include "trivia/progression/ZBLSubscriptionEntryButton.h"
#include "trivia/progression/ZBLSubscriptionPopup.h"
#include "ui/currency/CurrencyStatView.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "core/util/TweenCoinsText.h"

namespace e2e {
namespace {

using engine::Json;
using Type = SubscriptionHandler::SubScriptionType;

constexpr double kDay = 24 * 3600;
constexpr int kUnlockLevel = 13;
constexpr int kDailyGems = 120;
constexpr int kStartGems = 40;

class SubscriptionRoad : public SubscriptionClockTest {
protected:
    SubscriptionRoad() {
        road = "subscription";
    }

    static SubscriptionHandler& Handler() { return *SubscriptionHandler::Instance(); }
    static ZBLSubscriptionEntryButton* Entry() {
        for (ZBLSubscriptionEntryButton* e : engine::Object::FindObjectsOfType<ZBLSubscriptionEntryButton>())
            if (e->gameObject().activeInHierarchy()) return e;
        return nullptr;
    }
    static ZBLSubscriptionPopup* Window() {
        for (ZBLSubscriptionPopup* p : engine::Object::FindObjectsOfType<ZBLSubscriptionPopup>())
            if (p->gameObject().activeInHierarchy()) return p;
        return nullptr;
    }
    static bool Showing(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
    static bool Showing(const engine::Ref<engine::Text>& t) { return t && t->gameObject().activeInHierarchy(); }
    static std::string TextOf(const engine::Ref<engine::Text>& t) { return t ? t->text() : std::string(); }
    static std::string GemView(ZBLSubscriptionPopup& w) {
        CurrencyStatView* view = w.collectGemCollector ? w.collectGemCollector->StatView.get() : nullptr;
        TweenCoinsText* text = view ? view->getText() : nullptr;
        return text && text->getCoinText() ? text->getCoinText()->text() : std::string();
    }

    // The lobby is up with the store, the ticket economy and a new-mission popup dealt with.
    ::testing::AssertionResult Ready() {
        if (!RunUntil([] { return App::Purchases() && App::Purchases()->IsInitialized(); }, 10.0))
            return ::testing::AssertionFailure() << "the store did not start";
        if (!RunUntil([] { return SubscriptionHandler::Instance() && Handler().EconUpdated(); }, 10.0))
            return ::testing::AssertionFailure() << "no ticket economy\n" << backend.ReadLog();
        return CloseNewMissionPopup();
    }
    // Taps the entry once it shows and a tap reaches it; the window once it is up.
    ::testing::AssertionResult OpenFromTheEntry() {
        if (!RunUntil([] { return Entry() && Entry()->cg && Entry()->cg->alpha() == 1.0f; }, 5.0))
            return ::testing::AssertionFailure() << "the entry button never showed";
        if (auto tapped = TapWhenShown(Entry()->transform().GetPath()); !tapped) return tapped;
        if (!RunUntil([] { return Window() != nullptr; }, 5.0))
            return ::testing::AssertionFailure() << "no subscription window; on screen: " << VisibleLabels();
        RunWithIo(0.6);
        return ::testing::AssertionSuccess();
    }
    // The server day of the stored collect.
    double CollectedDay() {
        const Json stored = Stored();
        if (!stored.contains("records") || stored["records"].empty()) return -1;
        return std::floor(stored["records"][0].value("collected_at", 0.0) / kDay);
    }
    static double ServerDay() { return std::floor(Seconds(ServerHandler::ServerTime()) / kDay); }

};

TEST_F(SubscriptionRoad, OpensTheGoldenTicketAndCollectsGems) {
    PreparedPlayer player;
    player.level = kUnlockLevel;
    player.gems = kStartGems;
    Prepare(player);
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(Ready());
    // Midday on the back-end, so that no step crosses midnight by accident.
    MoveClocks(std::fmod(kDay + kDay / 2 - std::fmod(Seconds(ServerHandler::ServerTime()), kDay), kDay));
    ASSERT_TRUE(Sync());
    ASSERT_EQ(App::Player()->gems, kStartGems);
    ASSERT_EQ(Handler().getGoldenTicketUnlockLevel(), kUnlockLevel);

    // 1. The lobby: the entry shows beside the settings gear.
    ASSERT_TRUE(RunUntil([] { return Entry() && Entry()->cg && Entry()->cg->alpha() == 1.0f; }, 5.0))
        << "the entry button stays hidden at the unlock level";
    EXPECT_TRUE(Entry()->cg->interactable());
    ASSERT_TRUE(Shot("1-lobby"));

    // 2. A tap opens the promo on the golden ticket, with the trial.
    ASSERT_TRUE(OpenFromTheEntry());
    ZBLSubscriptionPopup* window = Window();
    EXPECT_EQ(KVSubscriptionManager::subEntryPoint(), TrackerPurchasePoints::GT_button_lobby);
    EXPECT_EQ(window->subPackage, Type::GOLDEN_TICKET);
    ASSERT_TRUE(Showing(window->goldenTicketPromoObject)) << VisibleLabels();
    EXPECT_EQ(TextOf(window->goldenTicketPromoAppleMulti), "100% More Stars");
    EXPECT_EQ(TextOf(window->goldenTicketPromoDailyCoins), "120 Gems Every Day");
    EXPECT_EQ(TextOf(window->goldenTicketPromoTrialText1), "START YOUR 3 DAY FREE TRIAL");
    EXPECT_EQ(TextOf(window->goldenTicketPromoTrialText2), "Then $3.99 per week");
    EXPECT_TRUE(Showing(window->goldenTicketButtonHeader));
    EXPECT_FALSE(Showing(window->goldenTicketCostText)) << "no weekly price line with the trial";
    ASSERT_TRUE(Shot("2-promo"));

    // 3. The purchase through the store stand-in: the ticket is active and,
    //    never collected, turns the window to the collect form.
    ASSERT_TRUE(TapCentreOf(window->goldenTicketPromoPurchaseButton->gameObject()));
    ASSERT_TRUE(RunUntil([] { return Window() && Showing(Window()->collectObject); }, 15.0))
        << backend.ReadLog() << VisibleLabels();
    window = Window();
    EXPECT_TRUE(Handler().IsActive(Type::GOLDEN_TICKET));
    EXPECT_EQ(TextOf(window->coinCollectAmountText), "120");
    const std::vector<Json> trials = tracker.Data("subscription_trial_start");
    ASSERT_EQ(trials.size(), 1u);
    EXPECT_EQ(trials[0].value("Entry Point", ""), "GT_button_lobby") << "the purchase carries the entry";
    const std::vector<platform::StoreTransaction> made = platform::Platform::Current()->Store()->Transactions();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].state, platform::TransactionState::Confirmed);
    ASSERT_TRUE(Shot("3-collect"));

    // 4. Its collect pays the daily gems on the back-end; the window closes after the count-up.
    ASSERT_TRUE(TapCentreOf(window->collectButton->gameObject()));
    ASSERT_TRUE(RunUntil([] { return App::Player()->gems == kStartGems + kDailyGems; }, 10.0)) << backend.ReadLog();
    ASSERT_TRUE(RunUntil([&] { return window->collectGemCollector->IsPlaying(); }, 2.0)) << "no count-up";
    ASSERT_TRUE(RunUntil([] { return Window() == nullptr; }, 10.0)) << "the window stays";
    EXPECT_EQ(CollectedDay(), ServerDay()) << engine::Dump(Stored());

    // 5. Reopened the same day: "Active", and the purchase button cannot be pressed.
    ASSERT_TRUE(OpenFromTheEntry());
    window = Window();
    EXPECT_TRUE(Showing(window->goldenTicketPromoObject));
    EXPECT_FALSE(Showing(window->collectObject));
    EXPECT_EQ(TextOf(window->goldenTicketCostText), "Active");
    EXPECT_TRUE(Showing(window->goldenTicketCostText));
    EXPECT_FALSE(window->goldenTicketPromoPurchaseButton->IsInteractable());
    ASSERT_TRUE(Shot("4-active"));
    ASSERT_TRUE(TapCentreOf(window->goldenTicketPromoCloseButton->gameObject()));
    ASSERT_TRUE(RunUntil([] { return Window() == nullptr; }, 3.0));

    // 6. The game restarts, and a day on the stand-in's ticket can collect
    //    again. (A ticket that can collect at launch has the lobby open the
    //    window by itself, so the day turns once the lobby is up.)
    ASSERT_TRUE(Restart());
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Sync());
    RunWithIo(1.0);
    EXPECT_EQ(Window(), nullptr) << "nothing to collect yet";
    EXPECT_FALSE(Handler().CanCollect(Type::GOLDEN_TICKET));
    MoveClocks(moved + kDay);
    ASSERT_TRUE(Sync());
    ASSERT_TRUE(RunUntil([] { return Handler().CanCollect(Type::GOLDEN_TICKET); }, 10.0))
        << "the ticket cannot collect a day on\n" << engine::Dump(Stored());
    const int before = App::Player()->gems;
    EXPECT_EQ(before, kStartGems + kDailyGems);
    ASSERT_TRUE(Shot("5-lobby-next-day"));
    ASSERT_TRUE(OpenFromTheEntry());
    window = Window();
    ASSERT_TRUE(Showing(window->collectObject)) << VisibleLabels();
    ASSERT_TRUE(Shot("6-collect-next-day"));

    // 7. The collect: the gem view starts at the old balance and counts up; then the window closes.
    engine::Ref<ZBLSubscriptionPopup> held(window);
    ASSERT_TRUE(TapCentreOf(window->collectButton->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return held && held->collectGemCollector->IsPlaying(); }, 10.0)) << backend.ReadLog();
    EXPECT_EQ(App::Player()->gems, before + kDailyGems);
    EXPECT_EQ(GemView(*held), std::to_string(before)) << "the count starts from the old balance";
    ASSERT_TRUE(RunUntil([&] { return held && GemView(*held) != std::to_string(before); }, 5.0)) << "it never counts";
    ASSERT_TRUE(Shot("7-count-up", false));
    ASSERT_TRUE(RunUntil([] { return Window() == nullptr; }, 10.0)) << "the window stays";
    ASSERT_TRUE(Shot("8-lobby-after"));
    EXPECT_EQ(CollectedDay(), ServerDay());

    // 8. The daily gems came once per day collected; a second collect today is refused by the back-end.
    EXPECT_EQ(App::Player()->gems, kStartGems + 2 * kDailyGems);
    std::vector<Json> answers;
    Handler().onSubscriptionCollectAttempt.Add([&](const Json& answer) { answers.push_back(answer); });
    Handler().currentGoldenSub->collected_at = engine::Decimal();  // the device forgets it collected
    ASSERT_TRUE(Handler().CanCollect(Type::GOLDEN_TICKET));
    Handler().CollectSubscription(Type::GOLDEN_TICKET);
    ASSERT_TRUE(RunUntil([&] { return !answers.empty(); }, 10.0)) << "no answer to the second collect";
    EXPECT_FALSE(answers.back().value("success", true)) << engine::Dump(answers.back());
    RunWithIo(0.5);
    EXPECT_EQ(App::Player()->gems, kStartGems + 2 * kDailyGems);
    ASSERT_TRUE(Sync());
    EXPECT_EQ(NumberIn(StoredUser(), "gems"), kStartGems + 2 * kDailyGems) << "the back-end's balance";

    for (const std::string& step : shots) EXPECT_TRUE(ShotIsThere(step)) << step;
    EXPECT_EQ(shots.size(), 8u);
}

}  // namespace
}  // namespace e2e
