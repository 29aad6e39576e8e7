// The portrait collection event: its stored document, the start-up order with
// the wait for the first server reply, counting stars into unlocks, the price
// table, expiry on the game clock, the kept stars per collection, the draw and
// the enable rule, and which award event each title feeds it from.
#include <algorithm>
#include <climits>
#include <map>

#include "core/persistence/CPlayerPrefs.h"
#include "core/util/DateTimeCheat.h"
#include "engine/text/DateTime.h"
#include "store/currency/GoldenApplesManager.h"
#include "tests/social/competition/PortraitFixture.h"
#include "trivia/quiz/ZBLStarsManager.h"

namespace portrait_test {
namespace {

// Takes the event controller through loading, counting, expiry and drawing on a fixed clock, with
// the data controller beside it. The two work together: the event prices the next portrait by how
// many the data controller holds unlocked, and awarded stars make it unlock more there. Its state
// lives under two preference keys, "collectionActive" for the running event and
// "collectionInActive" for the stars kept per collection. Tests that need a given collection
// either start it with RunEvent or pass a draw whose result is known.
const engine::DateTime kStart(2026, 5, 6, 12, 0, 0, engine::DateTimeKind::Utc);

class PortraitEventTest : public PortraitTest {
protected:
    void SetUp() override {
        PortraitTest::SetUp();
        // The clock is fixed before a controller is made, so start times can be compared exactly
        // and time passes just when a test calls After.
        engine::WallClock::SetFixed(kStart);
    }
    void TearDown() override {
        // The clock is shared by the whole process; left fixed, it would still be standing for the
        // tests that follow.
        engine::WallClock::Reset();
        PortraitTest::TearDown();
    }
    static void After(double seconds) { engine::WallClock::Advance(engine::TimeSpan::FromSeconds(seconds)); }
    // A data controller on A, B (and C) with "Special Rewards", past its first reply.
    KVPortraitDataController& Started(bool withC = false) {
        // "Special Rewards" is part of the asset in both forms, so the draw has a collection here
        // that it must leave out.
        KVPortraitDataController& d = Data(Asset(withC ? std::vector<std::string>{"A", "B", "C"}
                                                       : std::vector<std::string>{"A", "B"},
                                                 true));
        return d;
    }
};

// ---- the stored document ----

TEST_F(PortraitEventTest, TheEventDocumentKeepsItsKeysInOrderAndRoundTrips) {
    OMBPortraitProgress p;
    p.collectionStartTime = kStart;
    p.chosenCollection = "Ocean";
    p.starsCollected = 350;
    p.showUnlockedPortrait = true;
    const Json doc = p.ToJson();
    std::vector<std::string> keys;
    // The keys are collected by walking the document, because looking them up by name would not
    // show their order.
    for (auto it = doc.begin(); it != doc.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"collectionStartTime", "LastLPNSetupTime", "chosenCollection",
                                              "starsCollected", "collectionCompleted", "showUnlockedPortrait",
                                              "hasStartedInstance"}));
    EXPECT_EQ(doc["collectionStartTime"], "2026-05-06T12:00:00.0000000Z");
    // The time that was not set is written as the smallest date rather than left out, and it reads
    // back as MinValue.
    EXPECT_EQ(doc["LastLPNSetupTime"], "0001-01-01T00:00:00.0000000Z");
    EXPECT_EQ(doc["collectionCompleted"], false);
    EXPECT_EQ(doc["showUnlockedPortrait"], true);

    auto back = OMBPortraitProgress::FromJson(doc);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->collectionStartTime, kStart);
    EXPECT_EQ(back->LastLPNSetupTime, engine::DateTime::MinValue);
    EXPECT_EQ(back->chosenCollection, "Ocean");
    EXPECT_EQ(back->starsCollected, 350);
    EXPECT_TRUE(back->showUnlockedPortrait);
    EXPECT_FALSE(back->collectionCompleted);
    EXPECT_FALSE(back->hasStartedInstance);

    const std::string text = p.ToString();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 5) << text;
    for (const char* line : {"start time ", "last setup at ", "chosen collection Ocean", "stars collected 350",
                             "completed? False", "show unlocked? True"})
        EXPECT_NE(text.find(line), std::string::npos) << line;

    // A document with one missing key, another shape, an unreadable date or a number given as text
    // is refused as a whole. The last two carry all seven keys with one bad value, so the refusal
    // must come from that value.
    for (const char* bad : {R"({"chosenCollection": "A"})", R"([1])",
                            R"({"collectionStartTime": "soon", "LastLPNSetupTime": "0001-01-01T00:00:00Z",
                                "chosenCollection": "A", "starsCollected": 1, "collectionCompleted": false,
                                "showUnlockedPortrait": false, "hasStartedInstance": false})",
                            R"({"collectionStartTime": "2026-05-06T12:00:00Z", "LastLPNSetupTime": "0001-01-01T00:00:00Z",
                                "chosenCollection": "A", "starsCollected": "1", "collectionCompleted": false,
                                "showUnlockedPortrait": false, "hasStartedInstance": false})"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(OMBPortraitProgress::FromJson(engine::ParseJson(bad)));
    }
}

// ---- start-up ----

TEST_F(PortraitEventTest, WithoutAStoredEventTheFirstIsDrawnOnlyAfterTheServerReply) {
    KVPortraitDataController& d = Started();
    // With "Special Rewards" left out, the draw is between A and B. Position 1 of 2 samples at 3/4
    // of the range, the middle of the second half, which lands on B.
    FixedDraw draw(1, 2);
    OMBPortraitCollectionController& e = Event(&draw);
    EXPECT_TRUE(e.waitingForServerResponse);
    EXPECT_EQ(e.currentProgress(), nullptr);
    e.CheckAndUpdateCollection();
    EXPECT_EQ(e.currentProgress(), nullptr) << "no draw while waiting";

    Reply(d, R"({"success": false})");
    EXPECT_TRUE(e.waitingForServerResponse) << "a failed reply does not end the wait";
    // The reply must be taken into the lists before the waiting event draws. With b0 unlocked the
    // next price is 2000; a draw made on the old lists could start a collection that the server
    // already knows as complete.
    Reply(d, R"({"success": true, "portrait_collections": {"1": [0]}})");
    EXPECT_FALSE(e.waitingForServerResponse);
    ASSERT_NE(e.currentProgress(), nullptr);
    EXPECT_EQ(e.currentProgress()->chosenCollection, "B");
    EXPECT_EQ(e.currentProgress()->collectionStartTime, kStart);
    EXPECT_EQ(e.currentProgress()->starsCollected, 0);
    EXPECT_EQ(e.GetCollectionNextUnlockCost(), 2000) << "the reply's b0 was taken in before the draw";
    const Json stored = engine::ParseJson(CPlayerPrefs::GetString("collectionActive"));
    EXPECT_EQ(stored["chosenCollection"], "B");
    // The drawn collection gets its entry in the kept map at once, with 0 stars.
    EXPECT_EQ(engine::ParseJson(CPlayerPrefs::GetString("collectionInActive")), (Json{{"B", 0}}));
}

TEST_F(PortraitEventTest, AStoredEventIsCheckedAtOnceAndUnreadableStateIsReset) {
    Started();
    OMBPortraitProgress p;
    // Ten hours into an event of 48, so the check at start-up finds it still running and keeps it.
    p.collectionStartTime = kStart - engine::TimeSpan::FromHours(10);
    p.chosenCollection = "A";
    p.starsCollected = 120;
    CPlayerPrefs::SetString("collectionActive", engine::Dump(p.ToJson()));
    CPlayerPrefs::SetString("collectionInActive", R"({"A": 120, "B": 75})");
    OMBPortraitCollectionController& e = Event();
    EXPECT_FALSE(e.waitingForServerResponse);
    ASSERT_NE(e.currentProgress(), nullptr);
    EXPECT_EQ(e.currentProgress()->starsCollected, 120);
    EXPECT_EQ(e.GetCollectionCurrentProgress("B"), 75);
    EXPECT_EQ(e.GetCollectionCurrentProgress("C"), 0);
    // The first controller is gone before the broken texts are stored, so the next one starts from
    // those texts alone.
    engine::Object::DestroyImmediate(&e.gameObject());

    CPlayerPrefs::SetString("collectionActive", "{broken");
    // Valid JSON, but with a text where a star count belongs. The two records are read separately,
    // so both errors are logged, and the controller then waits for the server as it does when
    // nothing is stored.
    CPlayerPrefs::SetString("collectionInActive", R"({"A": "many"})");
    OMBPortraitCollectionController& again = Event();
    EXPECT_TRUE(Logged(engine::LogLevel::Error,
                       "Error Loading Local Portrait Collection Inactive data, inactive progress will be reset"));
    EXPECT_TRUE(Logged(engine::LogLevel::Error,
                       "Error Loading Local Portrait Collection Active data, active progress will be reset"));
    EXPECT_EQ(again.currentProgress(), nullptr);
    EXPECT_TRUE(again.inactiveCollectionProgress.empty());
    EXPECT_TRUE(again.waitingForServerResponse);
}

// ---- counting ----

TEST_F(PortraitEventTest, OneAwardCanUnlockSeveralPortraitsAndKeepsTheRest) {
    KVPortraitDataController& d = Started();
    Econ().starsPerPortrait = {1000, 2000, 3000};
    OMBPortraitCollectionController& e = Event();
    RunEvent(e, "A", 900);
    // 900 + 2500 makes 3400. The first price leaves 2400, the second leaves 400, and the third
    // price of 3000 is out of reach, so two portraits unlock and 400 stars stay.
    e.OnStarsGained(2500);
    ASSERT_NE(e.currentProgress(), nullptr);
    EXPECT_EQ(e.currentProgress()->starsCollected, 400);
    EXPECT_TRUE(e.currentProgress()->showUnlockedPortrait);
    EXPECT_TRUE(e.currentProgress()->hasStartedInstance);
    EXPECT_EQ(d.GetUnlockedPortraitsByCollection("A"), (std::vector<std::string>{"a0", "a1"}));
    EXPECT_EQ(NonCoin("Portrait Complete"), 2);
    EXPECT_EQ(NonCoin("Portrait Collection Complete"), 0);
    EXPECT_EQ(e.GetCollectionCurrentProgress("A"), 400) << "saved into the kept map";
    EXPECT_EQ(engine::ParseJson(CPlayerPrefs::GetString("collectionActive"))["starsCollected"], 400);
    // Seeing the progress clears the mark, and the change is stored as well, so the same unlock is
    // not announced again after a restart.
    e.OnProgressSeen();
    EXPECT_FALSE(e.currentProgress()->showUnlockedPortrait);
    EXPECT_EQ(engine::ParseJson(CPlayerPrefs::GetString("collectionActive"))["showUnlockedPortrait"], false);
}

TEST_F(PortraitEventTest, AnAwardThatCompletesTheCollectionKeepsTheRestAndLaterAwardsChangeNothing) {
    KVPortraitDataController& d = Started();
    // With eleven unlocked, the next portrait is the last one and costs 100000. The award of
    // 100500 pays for it and leaves 500.
    Unlock(d, "A", 11);
    OMBPortraitCollectionController& e = Event();
    RunEvent(e, "A", 0);
    EXPECT_EQ(e.GetCollectionNextUnlockCost(), 100000);
    e.OnStarsGained(100500);
    EXPECT_TRUE(d.IsCollectionFullyUnlocked("A"));
    EXPECT_TRUE(e.currentProgress()->collectionCompleted);
    EXPECT_EQ(e.currentProgress()->starsCollected, 500);
    EXPECT_EQ(NonCoin("Portrait Collection Complete"), 1);
    // Enough for two more portraits at the last price, but a completed collection no longer counts
    // stars, so the 500 stay as they are.
    e.OnStarsGained(250000);
    EXPECT_EQ(e.currentProgress()->starsCollected, 500);
    EXPECT_EQ(d.GetUnlockedPortraitsByCollection("A").size(), 12u);
    // Eleven of these come from the Unlock call above and one from the award.
    EXPECT_EQ(NonCoin("Portrait Complete"), 12);
}

TEST_F(PortraitEventTest, PricesFollowTheTableAndItsLastEntryPastTheEnd) {
    KVPortraitDataController& d = Started();
    OMBPortraitCollectionController& e = Event();
    // B's list grows past the asset's twelve for the 13th position.
    const struct {
        // With n portraits unlocked, next is the table's entry n and previous the entry n - 1,
        // both held at the last entry once n runs past the end. For n = 6 that gives 7000 and
        // 6000; for n = 12 both are 100000.
        int unlocked;
        int next;
        int previous;
    } cases[] = {{0, 1000, 0},          {1, 2000, 1000},       {6, 7000, 6000},        {11, 100000, 50000},
                 {12, 100000, 100000}, {13, 100000, 100000}, {20, 100000, 100000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unlocked);
        // The name repeated here does not matter, because the price depends on the length of the
        // list.
        d.progressData["B"].assign(static_cast<size_t>(c.unlocked), "b");
        EXPECT_EQ(e.GetCollectionNextUnlockCost("B"), c.next);
        EXPECT_EQ(e.GetCollectionPreviousUnlockCost("B"), c.previous);
    }
    d.progressData["B"].clear();
    // With nothing unlocked there is no earlier entry to read, so the answer is 0 and an error is
    // logged.
    EXPECT_EQ(e.GetCollectionPreviousUnlockCost("B"), 0);
    EXPECT_TRUE(Logged(engine::LogLevel::Error,
                       "trying to get the unlock cost of a portrait when we've not unlocked any"));
}

TEST_F(PortraitEventTest, KeptStarsComeBackWhenTheirCollectionIsDrawnAgain) {
    Started();
    FixedDraw draw(0, 2);
    OMBPortraitCollectionController& e = Event(&draw);
    // No server reply is sent in this test, so the wait is ended by hand; otherwise the check
    // would not draw.
    e.waitingForServerResponse = false;
    RunEvent(e, "A", 0);
    e.OnStarsGained(350);
    // One second past the 48 hours, because an event that has run for exactly its length still
    // counts as running.
    After(48 * 3600 + 1);
    draw.Set(1, 2);
    e.CheckAndUpdateCollection();
    ASSERT_NE(e.currentProgress(), nullptr);
    EXPECT_EQ(e.currentProgress()->chosenCollection, "B");
    EXPECT_EQ(e.currentProgress()->starsCollected, 0);
    e.OnStarsGained(40);
    After(48 * 3600 + 1);
    draw.Set(0, 2);
    // A's 350 stars were put into the kept map when they were gained, so the new event on A starts
    // from 350 instead of 0, while B's 40 stay in the map.
    e.CheckAndUpdateCollection();
    ASSERT_NE(e.currentProgress(), nullptr);
    EXPECT_EQ(e.currentProgress()->chosenCollection, "A");
    EXPECT_EQ(e.currentProgress()->starsCollected, 350);
    EXPECT_EQ(e.GetCollectionCurrentProgress("B"), 40);
}

TEST_F(PortraitEventTest, BelowTheUnlockLevelNothingIsCounted) {
    Started();
    OMBPortraitCollectionController& e = Event();
    RunEvent(e, "A", 100);
    const struct {
        const char* name;
        int unlockLevel;
        int level;
        int counted;
    } cases[] = {{"below", 20, 19, 100}, {"switched off", -1, 50, 100}, {"at the level", 20, 20, 600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Econ().portriatCollectionUnlockLevel = c.unlockLevel;
        SetLevel(c.level);
        e.OnStarsGained(500);
        EXPECT_EQ(e.currentProgress()->starsCollected, c.counted);
        EXPECT_EQ(e.IsEnabled(), c.counted == 600);
    }
}

TEST_F(PortraitEventTest, AnEventOfExactlyItsLengthStillRunsAndOneSecondLaterTheCheckReplacesIt) {
    Started();
    OMBPortraitCollectionController& e = Event();
    e.waitingForServerResponse = false;
    RunEvent(e, "A", 10);
    After(48 * 3600);
    // Nothing remains at 48 hours, yet the event is active and keeps its start time: it ends when
    // the remaining time drops below zero, not when it reaches it.
    EXPECT_EQ(e.GetTimeRemaining(), engine::TimeSpan());
    EXPECT_TRUE(e.isEventActive());
    EXPECT_EQ(e.currentProgress()->collectionStartTime, kStart);
    After(1);
    e.CheckAndUpdateCollection();
    ASSERT_NE(e.currentProgress(), nullptr);
    EXPECT_EQ(e.currentProgress()->collectionStartTime, kStart + engine::TimeSpan::FromSeconds(48 * 3600 + 1));
    EXPECT_EQ(e.GetTimeRemaining(), engine::TimeSpan::FromHours(48));

    Econ().PortraitCollectionDurationHours = 2;
    // The replacement began 48 hours and one second after kStart. Two hours and one second later
    // makes 50 hours and two seconds, which is the new start time expected below.
    After(2 * 3600 + 1);
    // Asking is enough to replace an expired event, as no separate check is called here, and the
    // answer is about the new event.
    EXPECT_TRUE(e.isEventActive());
    EXPECT_EQ(e.currentProgress()->collectionStartTime, kStart + engine::TimeSpan::FromSeconds(50 * 3600 + 2))
        << "the economy's length";
}

TEST_F(PortraitEventTest, WithoutAnEventThePriceIsTheLargestIntAndTheTimeIsNegative) {
    OMBPortraitCollectionController& e = Event();
    EXPECT_EQ(e.currentProgress(), nullptr);
    // With no event there is no price. The largest int is returned, so comparing stars with the
    // price does not take the missing event for one that can be paid.
    EXPECT_EQ(e.GetCollectionNextUnlockCost(), INT_MAX);
    // One day, hour, minute, second and millisecond, negated: a fixed negative value that tells a
    // missing event from one with exactly zero time left.
    EXPECT_EQ(e.GetTimeRemaining(), -engine::TimeSpan(1, 1, 1, 1, 1));
    EXPECT_LT(e.GetTimeRemaining().TotalMilliseconds(), 0);
    EXPECT_EQ(e.GetNextUnlockedPortrait(), "");
    EXPECT_FALSE(e.isEventActive());
    e.OnStarsGained(5000);
    EXPECT_EQ(e.currentProgress(), nullptr);
}

TEST_F(PortraitEventTest, QueriesNameTheNextAndTheRewardPortraitsAndTheBanner) {
    KVPortraitDataController& d = Started();
    OMBPortraitCollectionController& e = Event();
    RunEvent(e, "B", 0);
    Unlock(d, "B", 3);
    // Without an argument the query uses the running event's collection, here B with three
    // unlocked, so the next is b3. With a name it answers for that collection, running or not.
    EXPECT_EQ(e.GetNextUnlockedPortrait(), "b3");
    EXPECT_EQ(e.GetNextUnlockedPortrait("A"), "a0");
    // The reward portrait is the last one in the asset's list, whatever is already unlocked.
    EXPECT_EQ(e.GetCollectionRewardPotrait("A"), "a11");
    EXPECT_EQ(e.GetCollectionRewardPotrait("Nope"), "");
    EXPECT_EQ(e.GetCollectionBanner("B"), "UI/Portraits/Banner_B");
    EXPECT_EQ(e.GetCollectionBanner("Nope"), "");
    Unlock(d, "A", 12);
    EXPECT_EQ(e.GetNextUnlockedPortrait("A"), "") << "nothing left";
    EXPECT_FALSE(e.HasAnySpecialRewards());
    KVPortraitDataController::SavePortraitToSpecialRewards("s_NewUserRewards_Tiger", "New User Rewards");
    EXPECT_TRUE(e.HasAnySpecialRewards());
    EXPECT_EQ(e.myEcon(), d.getEcon);
    e.OnEventStartSeen();
    EXPECT_TRUE(e.currentProgress()->hasStartedInstance);
}

// ---- the draw ----

TEST_F(PortraitEventTest, TheDrawPicksEvenlyAmongTheIncompleteCollectionsButTheSpecialOne) {
    KVPortraitDataController& d = Started(true);
    // A fixed seed gives the same sequence in every run, so the counts below do not vary by
    // chance.
    engine::Random seeded(1234);
    OMBPortraitCollectionController& e = Event(&seeded);
    e.waitingForServerResponse = false;
    std::map<std::string, int> drawn;
    constexpr int kDraws = 3000;
    for (int i = 0; i < kDraws; ++i) {
        // The running event is cleared first, so that a collection found afterwards can only come
        // from this draw.
        e.currentProgress(std::nullopt);
        e.SetupNewCollectionProgress();
        ASSERT_NE(e.currentProgress(), nullptr);
        ++drawn[e.currentProgress()->chosenCollection];
    }
    EXPECT_EQ(drawn.count("Special Rewards"), 0u);
    for (const char* name : {"A", "B", "C"}) {
        SCOPED_TRACE(name);
        // 1000 draws are expected per collection. The standard deviation is about 26, the root of
        // 3000 * 1/3 * 2/3, so the margin of 150 is wide for an even draw and still fails a
        // clearly uneven one.
        EXPECT_NEAR(drawn[name], kDraws / 3, 150);
    }

    // Only A and the special collection incomplete: always A.
    Unlock(d, "B", 12);
    Unlock(d, "C", 12);
    for (int i = 0; i < 50; ++i) {
        e.currentProgress(std::nullopt);
        e.SetupNewCollectionProgress();
        ASSERT_NE(e.currentProgress(), nullptr);
        EXPECT_EQ(e.currentProgress()->chosenCollection, "A");
    }
    EXPECT_TRUE(e.IsEnabled());

    // The special collection complete does not take the last real one away.
    for (const char* name : {"s_NewUserRewards_Tiger", "s_RewardVideoPrimer_Owl", "s_StarterPack_Fox"})
        KVPortraitDataController::SavePortraitToSpecialRewards(name, "t");
    ASSERT_TRUE(d.IsCollectionFullyUnlocked("Special Rewards"));
    // The special collection must not count when the event decides whether something is left to
    // play: A is still incomplete, so it stays on.
    EXPECT_TRUE(e.IsEnabled());
    e.currentProgress(std::nullopt);
    e.SetupNewCollectionProgress();
    ASSERT_NE(e.currentProgress(), nullptr);
    EXPECT_EQ(e.currentProgress()->chosenCollection, "A");

    // Only the special collection left: the event is off and nothing starts.
    d.progressData["Special Rewards"].clear();
    Unlock(d, "A", 12);
    // The reverse case: the special collection is empty again, but it can't be drawn, so with A, B
    // and C complete nothing keeps the event on.
    EXPECT_FALSE(e.IsEnabled());
    e.currentProgress(std::nullopt);
    e.SetupNewCollectionProgress();
    EXPECT_EQ(e.currentProgress(), nullptr);
    e.CheckAndUpdateCollection();
    EXPECT_EQ(e.currentProgress(), nullptr);
}

// ---- the titles' feeds ----

TEST_F(PortraitEventTest, EachTitleFeedsItsOwnAwardEvent) {
    const struct {
        const char* name;
        Kavelin::GameNames title;
        int fromStars;
        int fromApples;
    } cases[] = {
        {"main trivia title", Kavelin::GameNames::Zorbalee, 300, 0},
        {"its premium edition", Kavelin::GameNames::Wendmark, 300, 0},
        {"the phrase title", Kavelin::GameNames::Ombrisa, 0, 70},
        {"any other title", Kavelin::GameNames::Glimfen, 0, 0},
    };
    Started();
    ZBLStarsManager& stars = engine::GameObject::Create("ZBLStarsManager")->AddComponent<ZBLStarsManager>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        App::SetGame(c.title);
        // Made after the title is set, so a controller starts under the title whose feed the row
        // expects.
        OMBPortraitCollectionController& e = Event();
        RunEvent(e, "A", 0);
        stars.AwardStar(300, "", "", nullptr);
        EXPECT_EQ(e.currentProgress()->starsCollected, c.fromStars);
        GoldenApplesManager::OnAppleAwarded.Invoke(70);
        // The apples come on top of the stars already counted: 300 + 0 for the titles fed by
        // stars, 0 + 70 for the phrase title, and 0 for the other one.
        EXPECT_EQ(e.currentProgress()->starsCollected, c.fromStars + c.fromApples);
        engine::Object::DestroyImmediate(&e.gameObject());
        // Gone with its object: no listener is left behind.
        stars.AwardStar(300, "", "", nullptr);
        GoldenApplesManager::OnAppleAwarded.Invoke(70);
    }
    // The title belongs to the whole app, not to this test, so it is set to the main trivia title
    // again at the end.
    App::SetGame(Kavelin::GameNames::Zorbalee);
}

}  // namespace
}  // namespace portrait_test
