// The popup priority queue: the default order, the tiers, the knob, the
// block flag and failing candidates.
#include "tests/support/AdRoad.h"
#include "services/AdsManager.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

#include "core/app/NotificationCenter.h"
#include "core/net/NetworkConnectivityPinger.h"
#include "engagement/KVDailyBonusManager.h"
#include "engagement/KVInviteManager.h"
#include "engagement/KVReviewManager.h"
#include "engine/random/Random.h"
#include "events/framework/KavelinEventsController.h"
#include "tests/support/RecordingEventHandler.h"
#include "framework/economy/GameEcon.h"
#include "core/util/DateTimeCheat.h"
#include "offers/starterpack/KVStarterPackController.h"
#include "offers/waterfall/KVWaterfallSaleManager.h"
#include "offers/waterfall/KVWaterfallSalePopup.h"
#include "offers/bundles/LimitedTimeBundlesManager.h"
#include "offers/gemsale/ZBLGemSaleController.h"
#include "services/AdsUIController.h"
#include "services/KVFreeHintPopup.h"
#include "services/KVNotificationPromptManager.h"
#include "services/LocalNotificationsPlugin.h"
#include "tests/framework/popups/PopupFixture.h"
#include "trivia/progression/ZBLMissionsManager.h"
#include "tests/trivia/MissionsSetup.h"
#include "trivia/quiz/ZBLQuestionOfTheDayManager.h"
#include "tests/support/NotificationRecords.h"

namespace {

using popups_test::PopupTest;
using Q = PopupPriorityQueue;

// Always picks the last remaining position.
class LastPick : public engine::Random {
protected:
    // The highest sample makes Range pick its last value: Range(0, 5) gives 4, as the upper end is
    // not included.
    int Sample31() override { return 2147483646; }
};

// Each helper makes one candidate due by setting the state its rule reads. Call them after
// Restart, which throws away the features, the player and the scene they work on.
class PopupPriorityQueueTest : public PopupTest {
protected:
    // Due as the bonus sees it: the last collection a full period ago.
    void DailyBonusDue() {
        Feature<KVDailyBonusManager>();
        // The hours are taken off the bonus's own clock, not the machine's: with a period of 24
        // hours and a local server time of noon, the last collection lies at noon yesterday.
        KVDailyBonusManager::SetLastCollectTime(
            KVDailyBonusManager::GetLocalServerTime().AddHours(-App::getGameEcon()->dailyBonusHours));
    }
    // Due as the queue sees it: a connection, the level met and the stored time passed.
    void ReviewDue() {
        Feature<KVReviewManager>();
        KVReviewManager::ReviewPopupLevel = 1;
        // The earliest possible time, so the stored time has passed at whatever moment the test
        // runs.
        KVReviewManager::SetNextReviewTime(engine::DateTime::MinValue);
        NetworkConnectivityPinger::_LastPingSuccess = true;
    }
    // Due as the rules see it: in the game scene, at the economy's level, a
    // player who never paid nor saw it, videos on and today's cap open.
    AdsUIController& FreeHintDue() {
        auto& ads = Feature<AdsUIController>();
        // This helper also moves the test to the game scene and changes the player's level, so a
        // test that needs another scene or level has to set it afterwards.
        meta->scene = SceneType::Game;
        App::Player()->SetLevel(App::getGameEcon()->freeHintPopupLevel);
        // A stored mark from an earlier showing would keep the popup away.
        engine::PlayerPrefs::DeleteKey(AdsUIController::kSeenFreeHintKey);
        hbtest::OpenVideos();
        return ads;
    }
    // Due as the rules see it: a player at the offer's level who may see
    // banners and interstitials and never saw the offer.
    void AdsControlDue() {
        Feature<AdsUIController>();
        hbtest::OpenAds();
        // Replaces the level set before, but leaves the scene alone, so it serves the lobby as
        // well as the game scene.
        App::Player()->SetLevel(App::getGameEcon()->adsControlPopupLevel);
    }
    // Due by the bundles' own rule: a sale window around now and the interval's quizzes won.
    void BundlesDue() {
        auto& bundles = Feature<LimitedTimeBundlesManager>();
        LimitedTimeBundlesManager::LimitedTimeframes = {LimitedTimeframe(DateTimeCheat::Now().AddDays(-1), 3)};
        // The count of quizzes below equals this interval, so the popup is due at the first moment
        // the rule allows it.
        LimitedTimeBundlesManager::Interval = 4;
        bundles.Status().LevelsSincePopupShown = 4;
    }
    void GemSaleRunning() {
        auto& sale = Feature<ZBLGemSaleController>();
        // With level 0 no player is too low, and the two times below put the present a day after
        // the start and 30 days before the end.
        sale.unlockLevel = 0;
        sale.startTime = DateTimeCheat::Now().AddDays(-1);
        sale.endTime = DateTimeCheat::Now().AddDays(30);
    }
};

TEST_F(PopupPriorityQueueTest, DefaultPassQueuesEveryDueWindowInOrder) {
    // Comes before BundlesDue, which writes the time frames and the interval itself; in the other
    // order the digest could replace them.
    LimitedTimeBundlesManager::DigestBundleKnobs(nullptr);
    BundlesDue();
    FreeHintDue();
    ReviewDue();
    DailyBonusDue();
    // Set so that the check after the pass shows the pass clearing it.
    KVFreeHintPopup::dailyCollected = true;
    Pass(false, "OnWordAppUIReady");
    // The candidates were made due in exactly the opposite order, so this sequence comes from the
    // queue and not from the setup.
    EXPECT_EQ(meta->opened, (std::vector<std::string>{"KVDailyBonusPopup", "KVReviewPopup", "KVFreeHintPopup",
                                                      "LimitedTimeBundlesPopup"}));
    EXPECT_EQ(MainQueueCount(), 4);
    EXPECT_FALSE(KVFreeHintPopup::dailyCollected);
    RunFor(0.5);
    ASSERT_TRUE(queue);
    // The hint window's fields show how the pass set it up: as an automatic showing, not one the
    // player asked for, with coins as the reward.
    auto* hint = meta->ShowUGUIMonolith<KVFreeHintPopup>(false);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->initTag, AdEntryTag::rewarded_popup_auto);
    EXPECT_EQ(hint->initFreeCointEvent, "ad_seen_rewarded_video_auto");
    EXPECT_EQ(hint->curRewType, CurrencyRewardType::Coins);
}

// A starter pack, waterfall sale or remove-ads offer that opened earlier in the
// pass keeps the bundles popup away.
TEST_F(PopupPriorityQueueTest, SaleEarlierInThePassKeepsTheBundlesAway) {
    // The first row is the control: with no sale the bundles popup opens, which proves it due in
    // this scene. The waterfall row names no window because its result is read from the manager's
    // own counter.
    const struct {
        const char* sale;
        const char* window;  // what the sale opened, when it opens one
        bool bundles;
    } cases[] = {
        {"none", nullptr, true},
        {"starter pack", "KVStarterPackPopup", false},
        {"waterfall", nullptr, false},
        {"ads control", "KVAdsControlPopup", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sale);
        Restart();
        meta->scene = SceneType::Game;
        // The starter pack's level is used for every row except the remove-ads one, where
        // AdsControlDue sets its own.
        App::Player()->SetLevel(App::getGameEcon()->starterPackLevel);
        BundlesDue();
        const std::string sale = c.sale;
        if (sale == "starter pack") {
            Feature<KVStarterPackController>();
        }
        // Stays null in the other rows, and the counter is checked only when it was set.
        KVWaterfallSaleManager* waterfall = nullptr;
        if (sale == "waterfall") {
            waterfall = &Feature<KVWaterfallSaleManager>();
            // Every show rule passes: a paid hint used, the network up, no level lock.
            KVWaterfallSalePopup::Register();
            waterfall->waterfallEnabled = true;
            waterfall->LevelLock = 0;
            waterfall->hintUsed = true;
            NetworkConnectivityPinger::_LastPingSuccess = true;
        }
        if (sale == "ads control") {
            // A player at the offer's level who may see banners and never saw the offer.
            AdsControlDue();
            // Stops the test if the arrangement itself is wrong; otherwise a missing offer would
            // look like a fault of the queue.
            ASSERT_TRUE(AdsUIController::CanShowAdsControlPopup(false)) << "the remove-ads offer is due";
        }
        Pass(false, "OnScreenChanged");
        if (c.window) {
            EXPECT_TRUE(Opened(c.window));
        }
        if (waterfall) {
            EXPECT_EQ(waterfall->popupsOpened, 1);
        }
        EXPECT_EQ(Opened("LimitedTimeBundlesPopup"), c.bundles);
    }
}

TEST_F(PopupPriorityQueueTest, EventCandidateStaysQuietFromMinimize) {
    // The player is at level 30, so the unlock level is no obstacle and only the kind of pass
    // decides.
    App::getGameEcon()->events_unlockLevel = 1;
    auto& events = Feature<KavelinEventsController>();
    auto handler = hbtest::RecordingEventHandler::AddTo(events);
    handler->showsOnMenu = handler->showsOnSceneBegan = true;
    Pass(true, "OnApplicationFocus");
    // The handler is willing to show in both scenes, so a sum of zero means that a pass from
    // minimize asked it nothing at all.
    EXPECT_EQ(handler->Count("OnMenuLoaded") + handler->Count("OnGameSceneBegan"), 0);
    Pass(false, "OnScreenChanged");
    // The scene picks the hook: the lobby calls OnMenuLoaded, and the game scene, set next, calls
    // OnGameSceneBegan.
    EXPECT_EQ(handler->Count("OnMenuLoaded"), 1);
    meta->scene = SceneType::Game;
    Pass(false, "OnScreenChanged");
    EXPECT_EQ(handler->Count("OnGameSceneBegan"), 1);
}

TEST_F(PopupPriorityQueueTest, KnobSwitchesTheMode) {
    // Switched on by a JSON true or by the text "true" in any case, even with a space after it.
    // Other values, such as "1", "yes" or the number 1, switch it off. A missing key, a null value
    // or no stored section leaves the mode alone, and the key's absence is tried from both modes.
    const struct {
        const char* section;  // "null": none stored
        bool before, after;
    } cases[] = {
        {R"({"pp_e": "True"})", false, true},   {R"({"pp_e": "true"})", false, true},
        {R"({"pp_e": "TRUE "})", false, true},  {R"({"pp_e": true})", false, true},
        {R"({"pp_e": "1"})", true, false},      {R"({"pp_e": "yes"})", true, false},
        {R"({"pp_e": "False"})", true, false},  {R"({"pp_e": 1})", true, false},
        {R"({"other": 1})", true, true},        {R"({"other": 1})", false, false},
        {"null", true, true},                   {R"({"pp_e": null})", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + (c.before ? " from tiered" : " from default"));
        Restart();
        StoreKnobs(c.section);
        // Set after Restart, which brings a new queue, and before the notification that makes the
        // queue read the stored knobs.
        queue->IsActive = c.before;
        // Exactly one observer means the queue of the previous row no longer listens and this
        // row's does, so the notification reaches just the queue under test.
        ASSERT_EQ(NotificationCenter::DefaultCenter()->ObserverCount("OnServerSync"), 1);
        NotificationCenter::DefaultCenter()->PostNotification(nullptr, "OnServerSync");
        EXPECT_EQ(queue->IsActive, c.after);
    }
}

TEST_F(PopupPriorityQueueTest, StoreOverlayStopsATieredPassOnly) {
    DailyBonusDue();
    SceneDictator::lastOverlayedScene = SceneType::Store;
    queue->IsActive = true;
    Pass(false, "OnScreenChanged");
    EXPECT_TRUE(meta->opened.empty());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "loading store scene, not running priority queue"));
    // Only the mode changes between the two passes. That the bonus opens now shows it was due all
    // along, and that the default order pays no heed to the overlay.
    queue->IsActive = false;
    Pass(false, "OnScreenChanged");
    EXPECT_EQ(meta->opened, std::vector<std::string>{"KVDailyBonusPopup"});
}

TEST_F(PopupPriorityQueueTest, ReturnToTheLobbyShowsNothingInTieredMode) {
    DailyBonusDue();
    queue->IsActive = true;
    // The first argument marks the pass as a return from minimize, and that alone keeps a due
    // bonus from opening in tiered mode.
    Pass(true, "OnApplicationFocus");
    EXPECT_TRUE(meta->opened.empty());
    queue->IsActive = false;  // the default order runs the same call
    Pass(true, "OnApplicationFocus");
    EXPECT_EQ(meta->opened, std::vector<std::string>{"KVDailyBonusPopup"});
}

TEST_F(PopupPriorityQueueTest, TierThreeOpensAtMostOne) {
    // Each scene has tier lists of its own, so the limit is tried on both, and the review is
    // expected to win in each.
    const struct {
        SceneType scene;
        const char* first;
    } cases[] = {{SceneType::Lobby, "KVReviewPopup"}, {SceneType::Game, "KVReviewPopup"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(SceneTypeName(c.scene)));
        Restart();
        meta->scene = c.scene;
        queue->IsActive = true;
        ReviewDue();
        // Friends to invite and, below, a current mission give tier three two more candidates that
        // could open after the review.
        Feature<KVInviteManager>().needCoinedFriendIDs = {1001, 1002};
        auto& missions = Feature<ZBLMissionsManager>();
        trivia_test::SetMission(missions, {trivia_test::Mission(GoalType::ANSWER_QUESTION, 10),
                                           trivia_test::Mission(GoalType::COMPLETE_LEVEL, 3)},
                                0, 0, false);
        // Without a current mission the popup's absence would say nothing about the limit.
        ASSERT_NE(missions.CurrentMission(), nullptr);
        DailyBonusDue();  // tier 2 shows as well
        Pass(false, "OnScreenChanged");
        EXPECT_TRUE(Opened("KVDailyBonusPopup"));
        EXPECT_TRUE(Opened(c.first));
        EXPECT_FALSE(Opened("KVInvite"));
        EXPECT_FALSE(Opened("ZBLNewMissionPopup"));
        // The mission was not marked as shown either, so being passed over does not use it up.
        EXPECT_FALSE(missions.missionShown);
    }
}

// Every candidate of a tier 4 that reports false is tried exactly once, with
// the entry's argument in the lobby and false elsewhere.
TEST_F(PopupPriorityQueueTest, TierFourOfFalseCandidatesTriesEachOnce) {
    // The argument is true only for the lobby together with "OnWordAppUIReady"; changing either
    // the scene or the entry makes it false.
    const struct {
        SceneType scene;
        const char* entry;
        bool argument;
    } cases[] = {{SceneType::Lobby, "OnWordAppUIReady", true},
                 {SceneType::Lobby, "OnScreenChanged", false},
                 {SceneType::Game, "OnWordAppUIReady", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(SceneTypeName(c.scene)) + " " + c.entry);
        Restart();
        meta->scene = c.scene;
        queue->IsActive = true;
        // A fixed seed makes the random picks the same on every run. Restart creates a new queue,
        // so the generator must be handed over again for each row.
        engine::Random seeded(20261227);
        queue->random = &seeded;
        const auto& tier = c.scene == SceneType::Lobby ? queue->Priority4List_Home : queue->Priority4List_Gameplay;
        std::map<std::string, std::vector<bool>> calls;
        for (const Q::Candidate* slot : tier) {
            // The lists hold pointers to the shared slots, so writing through the pointer replaces
            // the candidate that the pass will call. The name is copied into the lambda because
            // this variable ends with the loop's turn, while the map outlives the pass.
            const std::string name = Q::SlotName(slot);
            *const_cast<Q::Candidate*>(slot) = [&calls, name](bool argument) {
                calls[name].push_back(argument);
                return false;
            };
        }
        Pass(false, c.entry);
        // As many names as slots means that none was left out, and it stops the test before the
        // loop below could pass on an empty map.
        ASSERT_EQ(calls.size(), tier.size());
        for (const auto& [name, arguments] : calls) {
            // Comparing with a list of one value checks two things at once: a second call would
            // make the list longer, and a wrong argument would change its value.
            EXPECT_EQ(arguments, std::vector<bool>{c.argument}) << name;
        }
    }
}

TEST_F(PopupPriorityQueueTest, TierFourStopsAtTheFirstThatReportsTrue) {
    queue->IsActive = true;
    LastPick last;
    // Confirms the helper on a range of five before the order below relies on it.
    ASSERT_EQ(last.Range(0, 5), 4);
    queue->random = &last;
    std::vector<std::string> order;
    for (const Q::Candidate* slot : queue->Priority4List_Home) {
        const std::string name = Q::SlotName(slot);
        *const_cast<Q::Candidate*>(slot) = [&order, name](bool) {
            order.push_back(name);
            return name == "subscriptionOffer";
        };
    }
    Pass(false, "OnWordAppUIReady");
    // Last position first: gemSale, rewardedVidPrimer, then subscriptionOffer stops it.
    EXPECT_EQ(order, (std::vector<std::string>{"gemSale", "rewardedVidPrimer", "subscriptionOffer"}));
}

TEST_F(PopupPriorityQueueTest, QuestionOfTheDayEndsTierThreeInTheGameScene) {
    meta->scene = SceneType::Game;
    queue->IsActive = true;
    // The review is due in the same tier, so its absence after the first pass has to come from the
    // question of the day.
    ReviewDue();
    auto& qotd = Feature<ZBLQuestionOfTheDayManager>();
    constexpr NotificationType kReminder = NotificationType::ZBL_QUESTION_OF_THE_DAY;
    // Counted after the manager was added and just before the pass, so the difference holds only
    // the cancels made by the pass.
    const int replans = hbtest::CancelsOf(kReminder);
    Pass(false, "OnScreenChanged");
    // A replaced kind: the manager cancels it, and so does the bridge before the post.
    EXPECT_EQ(hbtest::CancelsOf(kReminder), replans + 2) << "the reminder was not planned again";
    EXPECT_TRUE(meta->opened.empty()) << "it opens nothing, yet the review waits";
    EXPECT_EQ(hbtest::PendingOf(kReminder).size(), 1u);

    // With the manager gone and a step run to let that take effect, the same pass opens the
    // review, which shows it was due before and only held back.
    engine::Destroy(&qotd.gameObject());
    Step(1);
    Pass(false, "OnScreenChanged");
    EXPECT_EQ(meta->opened, std::vector<std::string>{"KVReviewPopup"});
}

// The gem sale opens its popup but reports false, so the pick goes on.
TEST_F(PopupPriorityQueueTest, GemSaleLetsAnotherTierFourPopupFollow) {
    // The gem sale opens only when the candidates are called with true, which in the lobby needs
    // "OnWordAppUIReady". The other offer opens with either entry.
    const struct {
        const char* entry;
        bool gemSale;
    } cases[] = {{"OnWordAppUIReady", true}, {"OnScreenChanged", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        Restart();
        queue->IsActive = true;
        // Picks the gem sale first, as it stands last in the lobby's tier. If the remove-ads offer
        // came first, it would report true and end the pass before the sale had its turn.
        LastPick last;
        queue->random = &last;
        GemSaleRunning();
        // The lobby's other tier-four offer (the free-hint popup is a game-scene one).
        AdsControlDue();
        Pass(false, c.entry);
        EXPECT_EQ(Opened("ZBLGemSalePopup"), c.gemSale);
        EXPECT_TRUE(Opened("KVAdsControlPopup"));
    }
    // Without a start time the sale does not run and opens nothing.
    Restart();
    auto& sale = Feature<ZBLGemSaleController>();
    sale.unlockLevel = 0;
    sale.endTime = DateTimeCheat::Now().AddDays(30);
    // The level and the end time would allow the sale, so the start time, never set here, is what
    // keeps it inactive.
    EXPECT_FALSE(sale.IsActive());
    EXPECT_FALSE(sale.TryShowGemSalePopup());
    EXPECT_TRUE(meta->opened.empty());
}

TEST_F(PopupPriorityQueueTest, NotificationPromptNeverOpens) {
    for (bool tiered : {false, true}) {
        Restart();
        Feature<KVNotificationPromptManager>();
        queue->IsActive = tiered;
        Pass(false, "OnWordAppUIReady");
        meta->scene = SceneType::Game;
        Pass(false, "OnScreenChanged");
        // One check covers both scenes, as the names recorded by the lobby pass are still in the
        // list after the game pass.
        EXPECT_FALSE(Opened("KVPushNotificationPrompt")) << tiered;
    }
}

TEST_F(PopupPriorityQueueTest, BlockSkipsExactlyOnePassOfEitherMode) {
    for (bool tiered : {false, true}) {
        SCOPED_TRACE(tiered ? "tiered" : "default");
        Restart();
        queue->IsActive = tiered;
        DailyBonusDue();
        // A static flag and not part of the queue object, so it is set by class name. The next
        // pass uses it up without trying a candidate, in either mode.
        PopupPriorityQueue::BlockQueue = true;
        Pass(false, "OnScreenChanged");
        EXPECT_TRUE(meta->opened.empty());
        EXPECT_FALSE(PopupPriorityQueue::BlockQueue);
        // The same call opens the bonus once the flag is down, so the empty result before was the
        // block's doing.
        Pass(false, "OnScreenChanged");
        EXPECT_EQ(meta->opened, std::vector<std::string>{"KVDailyBonusPopup"});
    }
}

TEST_F(PopupPriorityQueueTest, FailingCandidateIsLoggedAndThePassGoesOn) {
    for (bool tiered : {false, true}) {
        SCOPED_TRACE(tiered ? "tiered" : "default");
        Restart();
        queue->IsActive = tiered;
        // Replaces the shared slot with one that throws, after Restart and before the pass. The
        // bonus stands ahead of the review and the invite behind it.
        Q::reviewPopup = [](bool) -> bool { throw std::runtime_error("review store unreadable"); };
        DailyBonusDue();
        Feature<KVInviteManager>().needCoinedFriendIDs = {1001};  // tier 3, after the review
        Pass(false, "OnScreenChanged");
        // The invite opens only if the pass outlives the exception. In tiered mode it also shows
        // that a throwing candidate counts as one that opened nothing, since tier three stops
        // after the first that opens.
        EXPECT_EQ(meta->opened, (std::vector<std::string>{"KVDailyBonusPopup", "KVInvite"}));
        // Each failure is logged once, with the slot's name and the exception's own text, so the
        // log tells which candidate failed and why.
        EXPECT_EQ(LogCount(engine::LogLevel::Error, "reviewPopup"), 1);
        EXPECT_EQ(LogCount(engine::LogLevel::Error, "review store unreadable"), 1);
    }
}

TEST_F(PopupPriorityQueueTest, ListsHoldTheSameSlots) {
    // The 33 of the default order and the new-player calendar, which opens
    // through either queue (after the daily bonus, as in the tiers).
    EXPECT_EQ(queue->defaultPopupOrders.size(), 34u);
    // A set of addresses drops repeats, so 34 entries here as well means that no slot stands twice
    // in the default order.
    std::set<const Q::Candidate*> distinct(queue->defaultPopupOrders.begin(), queue->defaultPopupOrders.end());
    EXPECT_EQ(distinct.size(), 34u);
    EXPECT_EQ(queue->defaultPopupOrders[5], &Q::newUserRewardsPopup);
    // The names identify slots in the messages of these tests, so a slot added to the order needs
    // one too.
    for (const Q::Candidate* slot : queue->defaultPopupOrders) EXPECT_FALSE(Q::SlotName(slot).empty());
    // Runs over all seven tier lists: whatever a tier can try must also be in the default order,
    // or switching the mode off would lose that popup. The reverse does not hold, as the next
    // loops show.
    for (const auto* list : {&queue->Priority1List, &queue->Priority2List_Home, &queue->Priority3List_Home,
                             &queue->Priority4List_Home, &queue->Priority2List_Gameplay,
                             &queue->Priority3List_Gameplay, &queue->Priority4List_Gameplay})
        for (const Q::Candidate* slot : *list)
            EXPECT_TRUE(distinct.count(slot)) << Q::SlotName(slot);
    // The four default-only candidates are in no tier.
    for (const Q::Candidate* only : {&Q::freebiesPopup, &Q::welcomeGift, &Q::additionalSceneChangePopup,
                                     &Q::dailyVerseAtLobby})
        for (const auto* list : {&queue->Priority1List, &queue->Priority2List_Home, &queue->Priority3List_Home,
                                 &queue->Priority4List_Home, &queue->Priority2List_Gameplay,
                                 &queue->Priority3List_Gameplay, &queue->Priority4List_Gameplay})
            EXPECT_EQ(std::count(list->begin(), list->end(), only), 0) << Q::SlotName(only);
}

}  // namespace
