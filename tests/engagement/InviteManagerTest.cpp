// The friend inviter's manager with its requests kept for the test to answer:
// codes and links, qualification and the first-answer rule, the friend coins
// and tier chests, the sync triggers, the install-code check, typed codes,
// the stored progression and the recommend rule.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/ApplicationConfig.h"
#include "core/app/CompanyDevices.h"
#include "core/app/NotificationCenter.h"
#include "core/app/TrackingComponent.h"
#include "core/persistence/CurrencyController.h"
#include "core/persistence/Player.h"
#include "core/util/DateTimeCheat.h"
#include "engagement/KVInviteManager.h"
#include "engagement/KVRecommendPopup.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Culture.h"
#include "engine/text/DateTime.h"
#include "events/framework/GameEventsManager.h"
#include "events/framework/KavelinEventsController.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "platform/Platform.h"
#include "services/AdjustPlugin.h"
#include "store/purchases/InAppPurchasesManager.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::Json;
using IM = KVInviteManager;

// One request as the manager handed it over. The answer callback is kept with it, so the test
// decides when the reply comes and what it says, or that none comes. The body is a copy, and null
// when the request had none.
struct Sent {
    std::string method, path;
    Json body;
    IM::Answer answer;
};

// Counts "OnInvitesReady".
class ReadyListener : public engine::Behaviour {
public:
    // Runs on across the cases of a test, so tests compare it with a value noted earlier.
    int heard = 0;
    void Heard(const Notification&) { ++heard; }
};

// A title behaviour whose scene, level and windows the test sets.
class InviteMeta : public MetaGameBehavior {
public:
    // These defaults let the recommend popup through: a game scene and level 121, one above the
    // highest level that is refused.
    SceneType scene = SceneType::Game;
    int level = 121;
    bool recommend = true;
    std::vector<std::string> opened;
    SceneType getActiveSceneType() const override { return scene; }
    int PlayerLevel() const override { return level; }
    bool supportsRecommendPopup() const override { return recommend; }
    // Only the name is noted and null is returned, so no real window is built. Tests read the list
    // to learn what the manager tried to open.
    MXRWindow* ShowUGUIMonolith(const std::string& windowType, bool) override {
        opened.push_back(windowType);
        return nullptr;
    }
};

// The tests count days and intervals from this moment; day 0 of the recommend rule is 2026-12-01.
const engine::DateTime kStart(2026, 12, 1, 9, 0, 0, engine::DateTimeKind::Utc);

// An events controller whose event game mode the test switches.
class PlayingController : public KavelinEventsController {
public:
    bool playing = false;
    bool ActivelyPlayingEventGameMode() override { return playing; }
};

// Replaces the network by a list: the manager's requests land in sent, and Answer plays the
// server's part for the oldest one. Coins are observed through the balance event and the ready
// message through a listener, so tests can check both the amounts and the number of notifications.
class InviteManagerTest : public hbtest::GameTest {
protected:
    bool UseRealContent() const override { return true; }
    void SetUp() override {
        GameTest::SetUp();
        UseTitle(Kavelin::GameNames::Zorbalee);
        App::player = std::make_shared<Player>();
        App::player->id = "player-a";
        App::player->credits = 100;
        meta = std::make_shared<InviteMeta>();
        // The behaviour is installed before any manager is made, because the manager takes scene,
        // level and windows from it.
        App::myBehavior->metaGameBehavior = meta;
        engine::WallClock::SetFixed(kStart);
        // The callback is moved into the list and the body copied out of its pointer, which keeps
        // both usable after the call returns. The lambda holds this fixture, so TearDown has to
        // remove the transport.
        IM::SetTransport([this](const std::string& method, const std::string& path, const Json* body, IM::Answer a) {
            sent.push_back({method, path, body ? *body : Json(), std::move(a)});
        });
        // The handler is registered for the listener's type first; after that the listener can be
        // added as an observer of the message.
        NotificationCenter::RegisterHandler<ReadyListener>(IM::kReadyMessage, &ReadyListener::Heard);
        listener = &engine::GameObject::Create("Listener")->AddComponent<ReadyListener>();
        NotificationCenter::DefaultCenter()->AddObserver(listener, IM::kReadyMessage);
        // Each increase is kept as its own entry, which lets tests tell one credit of 480 from two
        // of 240.
        creditToken = CurrencyController::onBalanceIncreased.Add(
            [this](const engine::Decimal& amount) { credits.push_back(static_cast<int>(amount.ToDouble())); });
    }
    // The balance handler and the transport point into this fixture and are removed first. The
    // remaining lines reset static state that would otherwise reach the next test.
    void TearDown() override {
        CurrencyController::onBalanceIncreased.Remove(creditToken);
        IM::SetTransport(nullptr);
        AdjustPlugin::clickLabelInstall.clear();
        InAppPurchasesManager::inPurchaseIntent = false;
        TrackingComponent::ResetStatics();
        engine::WallClock::Reset();
        App::myBehavior.reset();
        App::player.reset();
        App::config.reset();
        GameTest::TearDown();
    }
    // The manager reads the stored progression as it starts, so a test that needs one must store
    // it before this call.
    IM& Make() {
        IM& m = engine::GameObject::Create("Invites")->AddComponent<IM>();
        Step();
        return m;
    }
    // The first server sync of the run, with no install code to look up.
    IM& Synced() {
        // Marks the install lookup as done, so the sync below opens no lookup request and the list
        // holds only profile requests.
        engine::PlayerPrefs::SetInt(IM::kCheckedInstallPref, 1);
        IM& m = Make();
        NotificationCenter::DefaultCenter()->PostNotification(nullptr, "OnServerSync");
        return m;
    }
    static std::shared_ptr<Json> J(const char* text) { return std::make_shared<Json>(engine::ParseJson(text)); }
    // Answers the oldest open request; null stands for no reply at all. The request leaves the
    // list before its callback runs, because the callback may send a new request and so change the
    // list while it is in use.
    void Answer(const char* json) {
        ASSERT_FALSE(sent.empty()) << "no request is open";
        Sent request = std::move(sent.front());
        sent.erase(sent.begin());
        request.answer(json ? J(json) : nullptr);
        Step();
    }
    // Counts open requests only, since answered ones have left the list. The path is compared as a
    // prefix, so a query string behind it does not matter.
    int Count(const std::string& path) const {
        int n = 0;
        for (const Sent& s : sent) n += s.path.rfind(path, 0) == 0;
        return n;
    }
    static GameEcon& Econ() { return *App::getGameEcon(); }
    // A stored progression, as an install that had its first answer holds it.
    static void StoreProgression(const std::vector<int>& coined, int lastTier = 0, int index = 0) {
        // The presence of this key alone marks an install as past its first answer. Ids in the
        // coined list count as paid and are not paid again.
        Json json{{"invite_code", "000RS"}, {"member_id", 1000}, {"last_invites_rwd", lastTier},
                  {"index_invites_rwd", index}, {"coined_friend", coined}};
        engine::PlayerPrefs::SetString(IM::kProgressionPref, engine::Dump(json));
    }

    std::shared_ptr<InviteMeta> meta;
    std::vector<Sent> sent;
    ReadyListener* listener = nullptr;
    std::vector<int> credits;
    int creditToken = 0;
};

TEST_F(InviteManagerTest, MemberIdsGiveFiveCharacterCodesAndTheLink) {
    const struct {
        std::int64_t member;
        const char* code;
    } cases[] = {{1000, "000RS"}, {0, "00000"}, {1679616, "10000"}, {60466176, "100000"}, {35, "0000Z"}};
    // Codes are the member id in base 36, padded with zeros to five characters. 1000 is 27 * 36 +
    // 28, which gives R and S, so "000RS". 36 to the fourth is 1679616, "10000"; 36 to the fifth
    // needs six characters and is not cut.
    IM& m = Make();
    engine::PlayerPrefs::SetString(IM::kProgressionPref, "{}");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        m.GetPlayerProfile();
        const std::string answer = "{\"profile\": {\"m_id\": " + std::to_string(c.member) + "}}";
        Answer(answer.c_str());
        EXPECT_EQ(m.MemberId, c.member);
        EXPECT_EQ(m.InviteCode, c.code);
    }
    // A profile without "m_id" keeps the id and recomputes its code.
    m.MemberId = 1000;
    // Cleared so that the code below can only come from a new computation and not from the earlier
    // answer.
    m.InviteCode.clear();
    m.GetPlayerProfile();
    Answer(R"({"profile": {"name": "pat"}})");
    EXPECT_EQ(m.MemberId, 1000);
    EXPECT_EQ(m.InviteCode, "000RS");

    // Before the title changes, the link carries the member id alone.
    EXPECT_EQ(m.GetInviteFriendURL(), "https://zorbalee-invite.harbrook-games.example/?a=1000");
    EXPECT_EQ(m.GetShareText(false),
              "Come play Zorbalee Trivia! It's a fun word game that helps me relax!  "
              "https://zorbalee-invite.harbrook-games.example/?a=1000");
    // With this title the same manager adds the code to the link, and the shared text names it
    // too. Member id and code stay as they were.
    App::SetGame(Kavelin::GameNames::Glimfen);
    EXPECT_TRUE(IM::isV2());
    EXPECT_EQ(m.GetInviteFriendURL(), "https://zorbalee-invite.harbrook-games.example/?a=1000&c=000RS");
    EXPECT_EQ(m.GetShareText(true),
              "Come play Zorbalee Trivia! It's a fun word game that helps me relax!\n "
              "https://zorbalee-invite.harbrook-games.example/?a=1000&c=000RS\nMy Friend code is: 000RS");
}

TEST_F(InviteManagerTest, QualificationPaysEachFriendOncePastTheLevel) {
    // In each row, waiting holds the friends who qualified and are still to be paid, and
    // coinedAfter those who count as paid once the answer is in.
    const struct {
        const char* name;
        bool stored;
        std::vector<int> coined;
        const char* invites;
        std::vector<int> waiting, coinedAfter;
        int collected;
    } cases[] = {
        {"level 10 does not qualify, 11 does", true, {}, R"([{"m_id": 7, "level": 10}, {"m_id": 8, "level": 11}])",
         {8}, {}, 0},
        {"a rewarded id never pays again", true, {8}, R"([{"m_id": 8, "level": 90}, {"m_id": 9, "level": "12"}])",
         {9}, {8}, 1},
        {"a missing level never qualifies; a missing id waits as the smallest int", true, {},
         R"([{"level": 50}, {"m_id": 4}])", {INT_MIN}, {}, 0},
        {"an id listed twice waits twice", true, {}, R"([{"m_id": 5, "level": 20}, {"m_id": 5, "level": 20}])",
         {5, 5}, {}, 0},
        {"the first answer of an install pays nothing", false, {},
         R"([{"m_id": 1, "level": 30}, {"m_id": 2, "level": 30}, {"m_id": 3, "level": 30}])", {}, {1, 2, 3}, 0},
    };
    // A friend qualifies above level 10, and a level sent as the text "12" is read as a number. In
    // the last case three friends past the level are entered as paid without any coins, because
    // nothing was stored before the answer.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left a stored progression, and its presence alone would switch off the
        // first-answer rule.
        engine::PlayerPrefs::DeleteAll();
        if (c.stored) StoreProgression(c.coined);
        IM& m = Make();
        // Noted after the manager has started, so that only messages caused by the answer are
        // counted.
        const int heard = listener->heard;
        m.GetPlayerProfile();
        const std::string answer = std::string(R"({"profile": {"m_id": 1000}, "invites": )") + c.invites + "}";
        Answer(answer.c_str());
        EXPECT_EQ(m.needCoinedFriendIDs, c.waiting);
        EXPECT_EQ(m.coinedFriendIDs, c.coinedAfter);
        // In the first-answer case three ids are held as paid, yet this count stays 0: friends
        // from before the install bring no tier chest nearer.
        EXPECT_EQ(m.InvitesCollected(), c.collected);
        EXPECT_TRUE(engine::PlayerPrefs::HasKey(IM::kProgressionPref));
        EXPECT_EQ(listener->heard, heard + 1) << "OnInvitesReady follows the answer";
        // A window opens exactly when somebody is waiting for payment.
        EXPECT_EQ(meta->opened.empty(), c.waiting.empty()) << "waiting friends open the window in COLLECT";
        meta->opened.clear();
        // The old manager must be gone at once, or it would still be alive when the next case
        // makes its own.
        engine::Object::DestroyImmediate(&m.gameObject());
    }
}

TEST_F(InviteManagerTest, WaitingFriendsPayInOneCreditAndAreStoredInOrder) {
    // Friend 3 is already paid. The answer lists that friend again next to two new ones, so only
    // the two may wait.
    StoreProgression({3});
    IM& m = Make();
    m.GetPlayerProfile();
    Answer(R"({"profile": {"m_id": 1000}, "invites": [{"m_id": 3, "level": 40}, {"m_id": 11, "level": 12},
               {"m_id": 12, "level": 15}]})");
    ASSERT_EQ(m.PendingInvites(), 2);
    // Two friends at 240 coins each.
    EXPECT_EQ(m.RewardCoinsCount(), 480);
    EXPECT_TRUE(IM::RewardAvailable());
    const int heard = listener->heard;
    m.RewardInviteSuccessfull();
    // One entry of 480, not two of 240: the waiting friends are paid together.
    EXPECT_EQ(credits, std::vector<int>{480});
    // The player started with 100 coins, so 100 + 480.
    EXPECT_EQ(App::player->credits, engine::Decimal(580));
    EXPECT_EQ(listener->heard, heard + 1);
    EXPECT_EQ(m.PendingInvites(), 0);
    // One friend paid earlier and two paid now.
    EXPECT_EQ(IM::TotalValidInvites(), 3);
    // The full text is compared because installs read this format back. New ids are appended
    // behind the old one in the order in which they waited.
    EXPECT_EQ(engine::PlayerPrefs::GetString(IM::kProgressionPref, ""),
              R"({"invite_code":"000RS","member_id":1000,"last_invites_rwd":0,"index_invites_rwd":0,"coined_friend":[3,11,12]})");
    // Paying moved the ids from waiting to paid, so a repeated call finds nobody and credits
    // nothing.
    m.RewardInviteSuccessfull();
    EXPECT_EQ(credits.size(), 1u) << "nothing waits any more";

    // A restart reads the same state back.
    engine::Object::DestroyImmediate(&m.gameObject());
    IM& again = Make();
    EXPECT_EQ(again.coinedFriendIDs, (std::vector<int>{3, 11, 12}));
    EXPECT_EQ(again.MemberId, 1000);
    EXPECT_EQ(again.InviteCode, "000RS");
}

TEST_F(InviteManagerTest, TierChestsPayAtTheirCountsAndGoldStartsANewCycle) {
    IM& m = Make();
    // Sets the number of paid friends directly, without requests; the ids themselves do not matter
    // here.
    auto reward = [&](int friends) {
        m.coinedFriendIDs.clear();
        for (int i = 0; i < friends; ++i) m.coinedFriendIDs.push_back(100 + i);
    };
    reward(4);
    EXPECT_EQ(m.NextTier(), IM::TierReward::Bronze);
    EXPECT_FALSE(m.TierRewardAvailable());
    // Four friends are one short of the bronze chest, and collecting too early must leave the
    // balance alone.
    m.CollectNextTierReward();
    EXPECT_TRUE(credits.empty());

    reward(5);
    EXPECT_EQ(m.FreeCoinsTracking(), "FriendInviter_Bronze");
    const int heard = listener->heard;
    // One call pays one chest: five friends give bronze at 250 and make silver, at 20 friends, the
    // next target.
    m.CollectNextTierReward();
    EXPECT_EQ(credits, std::vector<int>{250});
    EXPECT_EQ(listener->heard, heard + 1);
    EXPECT_EQ(m.NextTier(), IM::TierReward::Silver);
    EXPECT_EQ(m.NextTargetTierInvites(), 20);
    m.CollectNextTierReward();
    EXPECT_EQ(credits.size(), 1u) << "a second call without new friends pays nothing";

    // Fifty friends are enough for silver and gold at once, but each still needs its own call: 600
    // first, then 1300.
    reward(50);
    m.CollectNextTierReward();  // silver
    EXPECT_EQ(m.NextTier(), IM::TierReward::Gold);
    EXPECT_EQ(m.FreeCoinsTracking(), "FriendInviter_Gold");
    m.CollectNextTierReward();  // gold
    EXPECT_EQ(credits, (std::vector<int>{250, 600, 1300}));
    // Gold ends the cycle. The count starts again from the friends held at that moment, so of 50
    // friends none counts towards the next bronze chest.
    EXPECT_EQ(m.InvitesCollected(), 0);
    EXPECT_EQ(m.NextTier(), IM::TierReward::Bronze);
    EXPECT_EQ(m.LastIndexTierRewardCollected, 50);
    // 54 - 50 = 4 friends are too few and 55 - 50 = 5 are enough, so the old total does not earn
    // chests again.
    reward(54);
    EXPECT_FALSE(m.TierRewardAvailable());
    reward(55);
    EXPECT_TRUE(m.TierRewardAvailable()) << "the next bronze chest comes at 55";

    // A bronze reward equal to gold's closes the cycle at once.
    m.LastIndexTierRewardCollected = 0;
    // Both progress fields are set back, which puts the manager at the start of a first cycle.
    m.LastInviteTierCollected = 0;
    reward(5);
    // The end of a cycle is recognised by the amount paid, not by the tier. With bronze worth as
    // much as gold, five friends pay 1300, the tier falls back to 0 and the next cycle counts from
    // 5.
    Econ().FInviter_BR_R = Econ().FInviter_GO_R;
    m.CollectNextTierReward();
    EXPECT_EQ(credits.back(), 1300);
    EXPECT_EQ(m.LastInviteTierCollected, 0);
    EXPECT_EQ(m.LastIndexTierRewardCollected, 5);
    EXPECT_EQ(m.NextTier(), IM::TierReward::Bronze);
}

TEST_F(InviteManagerTest, AnUnreadableStoredProgressionIsDeletedAndTheNextAnswerStartsAfresh) {
    // Text that is no JSON, a member id of the wrong type, and a single wrong entry in the list of
    // paid ids. One bad value is enough to discard the whole progression.
    for (const char* stored : {"not json", R"({"invite_code": "000RS", "member_id": "ten"})",
                               R"({"invite_code": "000RS", "member_id": 1000, "last_invites_rwd": 0,
                                   "index_invites_rwd": 0, "coined_friend": [1, "x"]})"}) {
        SCOPED_TRACE(stored);
        engine::PlayerPrefs::SetString(IM::kProgressionPref, stored);
        IM& m = Make();
        // The key is gone as soon as the manager has started, before any answer. That matters
        // because the presence of the key decides about the first-answer rule.
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(IM::kProgressionPref));
        EXPECT_TRUE(m.coinedFriendIDs.empty());
        m.GetPlayerProfile();
        // Friend 1 is at level 30 and would normally wait for payment. After the loss the friend
        // is entered as paid without coins, so friends rewarded earlier are not paid twice.
        Answer(R"({"profile": {"m_id": 1000}, "invites": [{"m_id": 1, "level": 30}]})");
        EXPECT_EQ(m.PendingInvites(), 0) << "the first-answer rule applies again";
        EXPECT_EQ(m.coinedFriendIDs, std::vector<int>{1});
        engine::Object::DestroyImmediate(&m.gameObject());
    }
}

TEST_F(InviteManagerTest, ProfileRequestsFollowTheirTriggersAndTheInterval) {
    IM& m = Synced();
    // 2.4 s is just short of the delay after the first sync, and the next 0.2 s cross the mark at
    // 2.5 s.
    RunFor(2.4);
    EXPECT_EQ(Count(IM::kProfilesPath), 0);
    RunFor(0.2);
    ASSERT_EQ(Count(IM::kProfilesPath), 1) << "2.5 s after the first sync";
    EXPECT_EQ(sent[0].body, (Json{{"id", "player-a"}}));
    Answer(R"({"profile": {"m_id": 1000}})");

    // Inside the interval a resume sends nothing.
    engine::WallClock::Advance(engine::TimeSpan::FromSeconds(599));
    // A pause followed by a resume, as when the player leaves the game and returns. The last sync
    // is 599 s old, still within the interval.
    m.OnApplicationPause(true);
    m.OnApplicationPause(false);
    // Later steps see a request go out within 1.2 s of a resume, so after 1.5 s an empty list
    // means refused, not still pending.
    RunFor(1.5);
    EXPECT_EQ(Count(IM::kProfilesPath), 0);

    // Right after an SMS invite a resume sends nothing either.
    engine::WallClock::Advance(engine::TimeSpan::FromSeconds(10));
    // The last sync is now 609 s old and the interval is over, so only the text message just sent
    // can hold the request back.
    m.SendText();
    EXPECT_EQ(TrackingComponent::CurrentIntent(), AppPauseIntent::SmsInviter);
    // The test moves the intent from current to last by hand, so that the resume finds the SMS
    // invite as the intent that has just ended.
    TrackingComponent::lastIntent = TrackingComponent::currentIntent;
    TrackingComponent::currentIntent = AppPauseIntent::None;
    m.OnApplicationPause(false);
    RunFor(1.5);
    EXPECT_EQ(Count(IM::kProfilesPath), 0);
    // Nor while a purchase is in progress.
    TrackingComponent::lastIntent = AppPauseIntent::None;
    // The last intent was cleared on the line above, which leaves the purchase as the only reason
    // for a refusal.
    InAppPurchasesManager::inPurchaseIntent = true;
    m.OnApplicationPause(false);
    RunFor(1.5);
    EXPECT_EQ(Count(IM::kProfilesPath), 0);
    InAppPurchasesManager::inPurchaseIntent = false;

    // Two triggers within the scheduling delay may both send.
    m.OnApplicationPause(false);
    // The second resume comes while the first is still waiting out its delay. Each tests the
    // interval when its delay ends, not when it is scheduled, so the first request stamps the time
    // and the second finds the interval unfinished.
    RunFor(0.5);
    m.OnApplicationPause(false);
    RunFor(1.2);
    EXPECT_EQ(Count(IM::kProfilesPath), 1);
    RunFor(0.5);
    EXPECT_EQ(Count(IM::kProfilesPath), 1) << "the first request set the time the second trigger tests";
    // The open request is dropped unanswered; otherwise the counts below would include it.
    sent.clear();

    // No answer at all makes the next trigger send again.
    engine::WallClock::Advance(engine::TimeSpan::FromSeconds(601));
    m.OnApplicationPause(false);
    m.OnApplicationPause(false);
    RunFor(1.2);
    EXPECT_EQ(Count(IM::kProfilesPath), 1) << "both fired in the same frame; the first stamps the time";
    // A missing reply sets the sync time back to the earliest date. The next resume can then send
    // at once, although the clock has not been moved on.
    Answer(nullptr);
    EXPECT_EQ(m.lastProfileSync, engine::DateTime::MinValue);
    m.OnApplicationPause(false);
    RunFor(1.2);
    EXPECT_EQ(Count(IM::kProfilesPath), 1);

    // On a test device the interval is 20 s.
    CompanyDevices::Instance()->ReturnType(true);
    EXPECT_EQ(IM::ProfileSyncSec(), 20);
    // Exactly 20 s ago is already enough, so the end of the interval is included.
    m.lastProfileSync = engine::WallClock::UtcNow().AddSeconds(-20);
    EXPECT_TRUE(m.ShouldSyncWServer());
    // The economy switch wins over an interval that has run out.
    Econ().FInviterEnabled = false;
    EXPECT_FALSE(m.ShouldSyncWServer());
}

TEST_F(InviteManagerTest, TheInstallCodeIsLookedUpOnceAndSentUntilItIsTaken) {
    IM& m = Make();
    // Codes go out only when the member id is known. It is set directly here, so no profile
    // request is needed first.
    m.MemberId = 1000;
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, "OnServerSync");
    ASSERT_EQ(Count(IM::kAmbassadorPath), 1);
    EXPECT_EQ(sent[0].method, "GET");
    EXPECT_NE(sent[0].path.find("?platform="), std::string::npos);
    EXPECT_NE(sent[0].path.find("&os="), std::string::npos);
    EXPECT_NE(sent[0].path.find("&device_model="), std::string::npos);
    // A transport failure counts as no inviter, for good.
    Answer(R"({"success": false, "error_status": 503})");
    // The lookup is marked as done even though it failed, so the repeated check below opens no
    // second request.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(IM::kCheckedInstallPref, 0), 1);
    m.ParseInstallCode();
    EXPECT_EQ(Count(IM::kAmbassadorPath), 0);
    EXPECT_EQ(Count(IM::kRecruitsPath), 0);

    // A deep link's code is stored and sent; a refusal keeps it for the next check.
    IM::SafeSaveAndSend("");
    // An empty code sends nothing.
    EXPECT_TRUE(sent.empty());
    // The code is sent at once with the player's id, as text, just as it arrived.
    IM::SafeSaveAndSend("1234");
    ASSERT_EQ(Count(IM::kRecruitsPath), 1);
    EXPECT_EQ(sent[0].body["amb_code"], "1234");
    EXPECT_EQ(sent[0].body["id"], "player-a");
    Answer(R"({"success": false, "error_status": "invalid code"})");
    // The stored code is dropped only after a success. The refusal leaves it in place, and the
    // next check reads it from there and sends it again.
    EXPECT_EQ(engine::PlayerPrefs::GetString(IM::kAmbCodePref, ""), "1234");
    m.ParseInstallCode();
    ASSERT_EQ(Count(IM::kRecruitsPath), 1);
    Answer(R"({"success": true})");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(IM::kAmbCodePref));
    EXPECT_TRUE(IM::isInvited());

    // The attribution label's code goes out at every check while it is set.
    AdjustPlugin::clickLabelInstall = "777";
    // Two rounds show that a success does not end this: the label is read again at every check,
    // while a code that was only stored goes out until it is accepted.
    for (int i = 0; i < 2; ++i) {
        m.ParseInstallCode();
        ASSERT_EQ(Count(IM::kRecruitsPath), 1);
        EXPECT_EQ(sent[0].body["amb_code"], "777");
        Answer(R"({"success": true})");
    }
    // Without a member id nothing is sent; the code waits.
    m.MemberId = 0;
    // The label's code is stored before the member id is tested, so the check leaves "777" behind
    // although no request goes out.
    m.ParseInstallCode();
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(engine::PlayerPrefs::GetString(IM::kAmbCodePref, ""), "777");
}

TEST_F(InviteManagerTest, TheLookupsCodeBecomesTheInstallCode) {
    IM& m = Make();
    m.MemberId = 1000;
    m.ParseInstallCode();
    Answer(R"({"success": true, "amb_code": "1001"})");
    EXPECT_EQ(m.InstallCode, "1001");
    EXPECT_EQ(engine::PlayerPrefs::GetString(IM::kAmbCodePref, ""), "1001");
    // The answer to the lookup led straight to this second request, with no further check or sync
    // in between.
    ASSERT_EQ(Count(IM::kRecruitsPath), 1);
    EXPECT_EQ(sent[0].body["amb_code"], "1001");
}

TEST_F(InviteManagerTest, TypedCodesGoOutAsTheirBase36Value) {
    IM& m = Make();
    std::vector<std::string> answers;
    auto keep = [&](const std::string& a) { answers.push_back(a); };
    m.SentInviteCode("abc", keep);
    ASSERT_EQ(Count(IM::kRecruitsPath), 1);
    // Letters count in either case as base 36 digits: a, b and c are 10, 11 and 12, so 10 * 1296 +
    // 11 * 36 + 12 = 13368. Typed codes go out as a number, whereas codes from links go out as
    // text.
    EXPECT_EQ(sent[0].body["amb_code"], 13368);
    Answer(R"({"success": false})");
    // A refusal without a status is reported with this exact word, as is a missing reply further
    // down.
    EXPECT_EQ(answers, std::vector<std::string>{"unknow"});

    // The question mark is no base 36 digit, so the code is refused before a request is made.
    m.SentInviteCode("a?c", keep);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(answers.size(), 1u) << "a rejected code calls no callback";

    m.SentInviteCode("ZZ", keep);
    Answer(R"({"success": false, "error_status": 503})");
    // A numeric status reaches the callback as text.
    EXPECT_EQ(answers.back(), "503");
    m.SentInviteCode("ZZ", keep);
    Answer(nullptr);
    EXPECT_EQ(answers.back(), "unknow");

    // A code from elsewhere is still waiting to be accepted. The success of the typed code below
    // removes it, so it will not be sent afterwards.
    engine::PlayerPrefs::SetString(IM::kAmbCodePref, "55");
    m.SentInviteCode(" 1a ", keep);
    // The spaces around the code are ignored: 1 * 36 + 10 = 46.
    EXPECT_EQ(sent[0].body["amb_code"], 46);
    Answer(R"({"success": true})");
    EXPECT_EQ(answers.back(), "success");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(IM::kAmbCodePref));
    EXPECT_TRUE(IM::isInvited());
    EXPECT_TRUE(IM::CodeManuallyEntered());
    EXPECT_FALSE(m.codeResponse);
}

TEST_F(InviteManagerTest, ShareActionsCountInvitesAndHandOverTheirTexts) {
    IM& m = Make();
    m.MemberId = 1000;
    m.InviteCode = "000RS";
    // Each way of sharing leaves its own pause intent; for e-mail it differs from the one for the
    // general share.
    m.SendEmail();
    EXPECT_EQ(TrackingComponent::CurrentIntent(), AppPauseIntent::Incentive);
    m.ShareMore();
    EXPECT_EQ(TrackingComponent::CurrentIntent(), AppPauseIntent::Share);
    m.SendWhatsApp();
    m.CopyToClipboard();
    // Four actions and three invites: the e-mail, the general share and the WhatsApp message.
    EXPECT_EQ(IM::invitesSend(), 3) << "the clipboard copy counts no invite";
    // Counting invites does not set this flag; it changes only through its own setter.
    EXPECT_FALSE(IM::InviteSent());
    IM::SetInviteSent(true);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(IM::kInviteSentPref, 0), 1);
}

TEST_F(InviteManagerTest, RecommendPopupShowsThreeTimesAWeekApartThenRestsUntilDayTwenty) {
    IM& m = Make();
    auto day = [](int d) { return kStart.AddDays(d); };
    // Puts the clock on the given day after the start and asks for the popup. The result says
    // whether it was opened on this call.
    auto at = [&](int d) {
        engine::WallClock::SetFixed(day(d));
        return m.ShowRecommendPopupWhenReady();
    };
    EXPECT_TRUE(at(0));
    EXPECT_EQ(meta->opened, std::vector<std::string>{"KVRecommendPopup"});
    // The counter starts at -1, so the first showing makes it 0 and the third makes it 2.
    EXPECT_EQ(KVRecommendPopup::ShownTimes(), 0);
    EXPECT_EQ(KVRecommendPopup::LastShownDate(), "2026-12-01");
    // Six days after the first showing is too early and the seventh day is enough.
    EXPECT_FALSE(at(6));
    EXPECT_TRUE(at(7));
    EXPECT_TRUE(at(14));
    EXPECT_EQ(KVRecommendPopup::ShownTimes(), 2);
    // A week has passed since the showing on day 14, so only the full series of three can refuse
    // here.
    EXPECT_FALSE(at(21)) << "the series is full";
    // Day 33 is 19 days after the third showing and changes nothing; day 34 is the twentieth.
    EXPECT_FALSE(at(33));
    EXPECT_EQ(KVRecommendPopup::ShownTimes(), 2);
    // The call that finds the rest over only resets the counter and opens nothing. The next call
    // on the same day starts the new series.
    EXPECT_FALSE(at(34)) << "20 days after the third showing the series resets";
    EXPECT_EQ(KVRecommendPopup::ShownTimes(), -1);
    EXPECT_TRUE(at(34));
    // Opened on days 0, 7, 14 and 34.
    EXPECT_EQ(meta->opened.size(), 4u);

    // Never while the level is too low, out of a game scene, or after an invite was sent.
    KVRecommendPopup::ResetRFLogic();
    // The series is put back to its start, so each refusal below has a single cause.
    KVRecommendPopup::SetShownTimes(-1);
    // Level 120 is still too low; the popup needs a level above it.
    meta->level = 120;
    EXPECT_FALSE(m.IsRecommendPopupAvailable());
    meta->level = 121;
    meta->scene = SceneType::Lobby;
    EXPECT_FALSE(m.IsRecommendPopupAvailable());
    meta->scene = SceneType::Game;
    EXPECT_TRUE(m.IsRecommendPopupAvailable());

    // Nor while a live event's game mode is played.
    auto& controller = engine::GameObject::Create("Events")->AddComponent<PlayingController>();
    auto& events = engine::GameObject::Create("GameEvents")->AddComponent<GameEventsManager>();
    // The frame lets both objects become the current instances. This is asserted first, because
    // the popup's answers below depend on these two being found.
    Step();
    ASSERT_EQ(KavelinEventsController::Instance(), &controller);
    ASSERT_EQ(GameEventsManager::Instance(), &events);
    controller.playing = true;
    // The game mode alone does not block the popup; an event must be listed as well. The two
    // conditions are added one at a time to show it.
    EXPECT_TRUE(m.IsRecommendPopupAvailable()) << "no event listed";
    events.getGameEvents().push_back(std::make_shared<GameEventV2>());
    EXPECT_FALSE(m.IsRecommendPopupAvailable());
    // The event stays listed, so the return to true shows that a listed event alone does not block
    // either.
    controller.playing = false;
    EXPECT_TRUE(m.IsRecommendPopupAvailable());

    // Once an invite was sent, both the question and the attempt to open the popup are refused,
    // although everything else still permits it.
    IM::SetInviteSent(true);
    EXPECT_FALSE(m.IsRecommendPopupAvailable());
    EXPECT_FALSE(m.ShowRecommendPopupWhenReady());
}

}  // namespace
