// The schedule manager's reply handling: merging by id, the lenient reading
// of records, the defaults and the server offset, the purge on the unscaled
// frame time, the stored list and the request spacing on the device clock.
#include <gtest/gtest.h>

#include <functional>

#include "core/app/CompanyDevices.h"
#include "core/util/DateTimeCheat.h"
#include "engine/runtime/Time.h"
#include "services/DeviceIdPlugin.h"
#include "tests/events/framework/EventsFixture.h"

namespace events_test {
namespace {

using Phase = GameEventV2::Phase;

// Replies are handed straight to the manager's handlers, so no network is involved. Time moves
// with frames or clock->Advance; between a reply and its check it stands still, which allows exact
// comparisons of times.
class GameEventsManagerTest : public EventsTest {
protected:
    // Feeds the replies, in order, through the schedule reply handling.
    static void Feed(GameEventsManager& m, const std::vector<std::string>& replies) {
        // An empty string becomes a null reply, the form in which a body that is not JSON reaches
        // the manager.
        for (const auto& r : replies) m.requestResponse(GameEventsManager::ApiUrl, r.empty() ? nullptr : Reply(r));
    }
    // Frames for this much unscaled time.
    void Run(double seconds) { RunFor(seconds); }
};

// Each case feeds its replies in order to a new manager and checks the end state: what was merged,
// and how often the data message was posted. The message goes out for failed replies too, so that
// listeners waiting for an answer are not left hanging.
TEST_F(GameEventsManagerTest, ReplyHandlingEdgeCases) {
    struct Case {
        const char* name;
        std::vector<std::string> replies;
        std::function<void(GameEventsManagerTest&, GameEventsManager&, MessageLog&)> check;
    };
    // A valid first reply: cases that must change nothing start from it, so there is a record that
    // could be changed or lost.
    const std::string one = R"({"success": true, "game_events": [{"id": 1, "name": "first", "start": -10, "end": 100, "expire": 200}]})";
    const std::vector<Case> cases = {
        {"a failed reply changes nothing and still posts",
         {one, R"({"success": false, "game_events": [{"id": 1, "name": "changed"}, {"id": 2}]})"},
         [](auto&, GameEventsManager& m, MessageLog& received) {
             EXPECT_EQ(Ids(m), std::vector<int>{1});
             EXPECT_EQ(Find(m, 1)->name, "first");
             EXPECT_EQ(received.heard.size(), 2u);
         }},
        {"a reply without game_events changes nothing and still posts",
         {one, R"({"success": true, "srv_time": 1.0})"},
         [](auto&, GameEventsManager& m, MessageLog& received) {
             EXPECT_EQ(Ids(m), std::vector<int>{1});
             // Nothing of the reply is taken, the server clock neither.
             EXPECT_EQ(m._serverOffsetTime, engine::TimeSpan::Zero);
             EXPECT_EQ(received.heard.size(), 2u);
         }},
        {"a transport failure or a reply that is not JSON posts too",
         {one, R"({"success": false, "errors": ["WebException"], "error_status": 500})", ""},
         [](auto&, GameEventsManager& m, MessageLog& received) {
             EXPECT_EQ(Ids(m), std::vector<int>{1});
             EXPECT_EQ(received.heard.size(), 3u);
             // The waiting flag is cleared by a failure as well; left set, it would hold back
             // later requests.
             EXPECT_FALSE(m.synching);
         }},
        {"success that is not the boolean true, or records that are no list, merge nothing",
         {R"({"success": "true", "game_events": [{"id": 1}]})", R"({"success": 1, "game_events": [{"id": 2}]})",
          R"({"success": true, "game_events": {"id": 3}})"},
         [](auto&, GameEventsManager& m, MessageLog& received) {
             // The flag is not converted: neither the text "true" nor the number 1 passes as
             // success. The third reply does succeed, but its records are an object instead of an
             // array.
             EXPECT_TRUE(m.getGameEvents().empty());
             EXPECT_EQ(received.heard.size(), 3u);
         }},
        {"a new record takes the defaults",
         {R"({"success": true, "game_events": [{"id": 7}]})"},
         [](auto&, GameEventsManager& m, MessageLog&) {
             auto e = Find(m, 7);
             ASSERT_TRUE(e);
             EXPECT_EQ(e->timeStart, Now());
             // A missing end becomes the start plus seven days and a missing expiry takes the end.
             // The start equals the present moment, which already counts as running.
             EXPECT_EQ(e->timeEnd, Now().AddDays(7));
             EXPECT_EQ(e->timeExpire, e->timeEnd);
             EXPECT_TRUE(e->masterEnable);
             EXPECT_EQ(e->lastTimestamp, engine::DateTime::MinValue);
             EXPECT_EQ(e->GetPhase(), Phase::Running);
         }},
        {"an update without times keeps them and takes the rest",
         {R"({"success": true, "game_events": [{"id": 7, "start": 30, "end": 90, "expire": 120, "enable": false}]})",
          R"({"success": true, "game_events": [{"id": 7, "name": "renamed", "timestamp": "12"}]})"},
         [](auto&, GameEventsManager& m, MessageLog&) {
             auto e = Find(m, 7);
             ASSERT_TRUE(e);
             // The second reply has neither times nor "enable", so the values of the first stay,
             // including the switched-off state; defaults are for new records. The timestamp sent
             // as the text "12" is read as a number.
             EXPECT_DOUBLE_EQ(SecondsFromNow(e->timeStart), 30);
             EXPECT_DOUBLE_EQ(SecondsFromNow(e->timeEnd), 90);
             EXPECT_DOUBLE_EQ(SecondsFromNow(e->timeExpire), 120);
             EXPECT_FALSE(e->masterEnable);
             EXPECT_EQ(e->name, "renamed");
             EXPECT_EQ(e->serverTimestamp, 12);
         }},
        {"a server 100 s ahead and a start 60 s back start 40 s from now",
         {R"({"success": true, "srv_time": 1798372900, "game_events": [{"id": 4711, "start": -60, "end": 600, "expire": 1200}]})"},
         [](auto&, GameEventsManager& m, MessageLog&) {
             auto e = Find(m, 4711);
             ASSERT_TRUE(e);
             // The clock stands at 1798372800, so the offset is 100 s. Record times are relative
             // to server time: the start is 100 - 60 = 40 s from now and the end 100 + 600 = 700
             // s, hence still advertised.
             EXPECT_DOUBLE_EQ(m._serverOffsetTime.TotalSeconds(), 100);
             EXPECT_DOUBLE_EQ(SecondsFromNow(e->timeStart), 40);
             EXPECT_DOUBLE_EQ(SecondsFromNow(e->timeEnd), 700);
             EXPECT_EQ(e->GetPhase(), Phase::Advertised);
         }},
        {"srv_time as text with a fraction is read too",
         {R"({"success": true, "srv_time": "1798372800.250", "game_events": [{"id": 5, "start": 0}]})"},
         [](auto&, GameEventsManager& m, MessageLog&) {
             EXPECT_DOUBLE_EQ(m._serverOffsetTime.TotalSeconds(), 0.25);
             EXPECT_DOUBLE_EQ(SecondsFromNow(Find(m, 5)->timeStart), 0.25);
         }},
        {"two records with one id end as one, with the second's values",
         {R"({"success": true, "game_events": [{"id": 3, "name": "a", "type": "BigQuiz"}, {"id": 3, "name": "b"}]})"},
         [](auto&, GameEventsManager& m, MessageLog&) {
             ASSERT_EQ(Ids(m), std::vector<int>{3});
             EXPECT_EQ(Find(m, 3)->name, "b");
             // Records are merged field by field: the second one has no type, so the first one's
             // type stays while the name is replaced.
             EXPECT_EQ(Find(m, 3)->type, "BigQuiz");
         }},
        {"an unreadable value or a missing id skips that record alone",
         {R"({"success": true, "game_events": [{"id": 1, "start": 1.5}, {"name": "no id"}, {"id": "2x"},
             {"id": 8, "start": "abc"}, {"id": 9, "enable": "yes"}, {"id": 10, "data": {"a": 1}},
             {"id": "+4", "start": "-20", "enable": "TRUE", "in_expire_interval": "False", "unlock_level": "6",
              "dlc": null, "data": "{\"economy\": {\"goal\": \"5\"}}"}]})"},
         [](auto&, GameEventsManager& m, MessageLog&) {
             // Refused are a fractional start, a missing id, "2x" and "abc" as numbers, "yes" as a
             // boolean and data given as an object instead of text. None of these leaves a
             // half-filled record, and none stops the ones after it. "+4" is accepted as 4.
             ASSERT_EQ(Ids(m), std::vector<int>{4});
             auto e = Find(m, 4);
             EXPECT_DOUBLE_EQ(SecondsFromNow(e->timeStart), -20);
             EXPECT_TRUE(e->masterEnable);
             EXPECT_FALSE(e->inExpireInterval);
             EXPECT_EQ(e->minPlayerLevel, 6);
             EXPECT_TRUE(e->dlcJson.empty());
             ASSERT_TRUE(e->eventData);
             // Values inside the event data are not converted; the goal stays the text "5".
             EXPECT_EQ((*e->eventData)["economy"]["goal"], "5");
         }},
        {"data that is not a JSON object is kept as text without a table",
         {R"({"success": true, "game_events": [{"id": 6, "data": "[1, 2]"}]})"},
         [](auto&, GameEventsManager& m, MessageLog&) {
             EXPECT_EQ(Find(m, 6)->eventDataJson, "[1, 2]");
             // The text parses, but as an array, so no table is made from it.
             EXPECT_FALSE(Find(m, 6)->eventData);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The manager reads the stored list when it initializes, so records saved by the case
        // before would otherwise appear in this one.
        engine::PlayerPrefs::DeleteAll();
        RestartClock();
        GameEventsManager& m = ReadyManager();
        MessageLog& received = MessageLog::Watch(GameEventsManager::Notification_OnGameEventDataReceived);
        Feed(m, c.replies);
        c.check(*this, m, received);
        // Both objects go before the next case: an old manager or log would go on hearing
        // messages. The Step carries the destruction out.
        engine::Destroy(&m.gameObject());
        engine::Destroy(&received.gameObject());
        Step();
    }
}

TEST_F(GameEventsManagerTest, MergedListIsStoredInItsKeyOrderAndReadOnTheNextRun) {
    GameEventsManager& m = ReadyManager();
    Feed(m, {R"({"success": true, "game_events": [{"id": 12, "timestamp": 3, "type": "Leaderboard", "name": "Apples",
              "start": -60, "end": 600, "expire": 1200, "enable": true, "dlc": "", "data": "{\"a\": 1}",
              "unlock_level": 6}, {"id": 13, "start": 0, "end": 5, "expire": 10}]})"});
    const engine::Json stored = engine::ParseJson(engine::PlayerPrefs::GetString("GameEventsDataV2"));
    ASSERT_TRUE(stored.is_array());
    ASSERT_EQ(stored.size(), 2u);
    std::vector<std::string> keys;
    for (auto it = stored[0].begin(); it != stored[0].end(); ++it) keys.push_back(it.key());
    // The order of the keys is part of the stored form, so they are compared as a sequence and not
    // looked up one by one.
    EXPECT_EQ(keys, (std::vector<std::string>{"sts", "lt", "ts", "te", "tx", "id", "n", "t", "me", "dlc", "dat", "mpl"}));
    // Times are stored as absolute UTC: a start of -60 s from 12:00:00 is 11:59:00. The enable
    // flag is stored as the text "True" and the data in its original text form.
    EXPECT_EQ(stored[0]["ts"], "2026-12-27T11:59:00Z");
    EXPECT_EQ(stored[0]["lt"], "0001-01-01T00:00:00Z");
    EXPECT_EQ(stored[0]["me"], "True");
    EXPECT_EQ(stored[0]["dat"], "{\"a\": 1}");
    EXPECT_EQ(engine::PlayerPrefs::GetString("GameEventsTimeCheat"), "2026-12-27T12:00:00Z");

    // The next run reads the list before any answer, then purges by expiry.
    engine::Destroy(&m.gameObject());
    Step();
    // Puts the clock past the 10 s expiry of record 13 but well before the 1200 s of record 12, so
    // the purge at start-up has one to drop and one to keep.
    clock->Advance(30);
    GameEventsManager& next = MakeManager();
    // Waking the manager reads nothing; the list comes in with Initialize.
    EXPECT_TRUE(next.getGameEvents().empty());
    next.Initialize();
    ASSERT_EQ(Ids(next), std::vector<int>{12});
    auto e = Find(next, 12);
    EXPECT_EQ(e->name, "Apples");
    EXPECT_EQ(e->type, "Leaderboard");
    EXPECT_EQ(e->serverTimestamp, 3);
    EXPECT_EQ(e->minPlayerLevel, 6);
    EXPECT_EQ(e->timeStart, kBase.AddSeconds(-60));
    EXPECT_EQ(e->timeExpire, kBase.AddSeconds(1200));
    ASSERT_TRUE(e->eventData);
    EXPECT_EQ((*e->eventData)["a"], 1);
}

TEST_F(GameEventsManagerTest, UnreadableStoredListKeepsWhatWasReadBeforeTheFault) {
    GameEventV2 good;
    good.id = 1;
    // An expiry in the future keeps the purge from removing the good record, which would look like
    // a failed reading.
    good.timeExpire = kBase.AddHours(1);
    // The second entry's date is not in the stored format. Reading stops there, and the record
    // before it is kept.
    engine::Json list = engine::Json::array({good.Serialize(), engine::Json{{"id", 2}, {"ts", "27/12/2026 12:00"}}});
    engine::PlayerPrefs::SetString("GameEventsDataV2", engine::Dump(list));
    GameEventsManager& m = ReadyManager();
    EXPECT_EQ(Ids(m), std::vector<int>{1});
    EXPECT_TRUE(log().Contains("Unable to parse game event data, requestin from server."));
    EXPECT_TRUE(m.initialized);
    EXPECT_TRUE(m.synching);
}

TEST_F(GameEventsManagerTest, UnlistedRecordStaysUntilItsExpiryAndThenGoesWithinASecond) {
    GameEventsManager& m = ReadyManager();
    // The second reply leaves out id 1, which does not delete it. Id 2 comes without times and so
    // keeps its expiry of 900 s.
    Feed(m, {R"({"success": true, "game_events": [{"id": 1, "start": -5, "end": 2, "expire": 5}, {"id": 2, "expire": 900}]})",
             R"({"success": true, "game_events": [{"id": 2}]})"});
    // At 4.5 s record 1 is past its end at 2 s but not yet at its expiry of 5 s. The further 1.6 s
    // below reach 6.1 s, more than one purge interval after the expiry.
    Run(4.5);
    EXPECT_EQ(Ids(m), (std::vector<int>{1, 2}));
    EXPECT_EQ(Find(m, 1)->GetPhase(), Phase::Ended);
    // Expiry of the purge counts on unscaled time: a paused game still drops it.
    engine::Time::SetTimeScale(0);
    Run(1.6);
    EXPECT_EQ(Ids(m), std::vector<int>{2});
    engine::Time::SetTimeScale(1);
    // The purge alone does not store the list.
    EXPECT_EQ(engine::ParseJson(engine::PlayerPrefs::GetString("GameEventsDataV2")).size(), 2u);
}

TEST_F(GameEventsManagerTest, ExpiryEqualToNowSurvivesInPhaseNoneThenGoes) {
    GameEventsManager& m = ReadyManager();
    Feed(m, {R"({"success": true, "game_events": [{"id": 1, "start": -10, "end": 0, "expire": 0}]})"});
    // The purge removes records whose expiry is earlier than now; an equal one stays until time
    // has moved on.
    m.PurgeExpiredList();
    ASSERT_EQ(Ids(m), std::vector<int>{1});
    EXPECT_EQ(Find(m, 1)->timeExpire, DateTimeCheat::UtcNow());
    EXPECT_EQ(Find(m, 1)->GetPhase(), Phase::None);
    Run(1.05);
    EXPECT_TRUE(m.getGameEvents().empty());
}

TEST_F(GameEventsManagerTest, PhasesFollowTheRecordTimes) {
    GameEventV2 e;
    e.timeStart = kBase.AddSeconds(10);
    e.timeEnd = kBase.AddSeconds(20);
    e.timeExpire = kBase.AddSeconds(30);
    const struct {
        double at;
        Phase phase;
    } cases[] = {{0, Phase::Advertised}, {10, Phase::Running}, {19.9, Phase::Running}, {20, Phase::None},
                 {25, Phase::Ended},     {30, Phase::None},    {30.5, Phase::Remove}};
    for (const auto& c : cases) EXPECT_EQ(e.GetPhase(kBase.AddSeconds(c.at)), c.phase) << c.at;
}

TEST_F(GameEventsManagerTest, ProgressReplyMergesOnlyWithAnIdAndPostsACopy) {
    GameEventsManager& m = ReadyManager();
    Feed(m, {R"({"success": true, "game_events": [{"id": 4711, "name": "before"}]})"});
    MessageLog& put = MessageLog::Watch(GameEventsManager::Notification_OnGameEventPutResponse);
    std::vector<bool> heard;
    auto completion = [&heard](bool ok) { heard.push_back(ok); };

    // Set by hand so that the clearing by the reply can be seen.
    m.synching = true;
    // Without an id there is nothing to merge into; the message is still posted and the completion
    // hears true.
    m.putResponse(Reply(R"({"success": true, "apples": 3})"), completion);
    EXPECT_FALSE(m.synching);
    ASSERT_EQ(put.heard.size(), 1u);
    EXPECT_EQ((*put.heard[0])["apples"], 3);
    EXPECT_EQ(Find(m, 4711)->name, "before");

    m.putResponse(Reply(R"({"success": true, "id": 4711, "name": "after", "apples": 5})"), completion);
    ASSERT_EQ(put.heard.size(), 2u);
    EXPECT_EQ(Find(m, 4711)->name, "after");
    EXPECT_EQ(Ids(m), std::vector<int>{4711});

    // A failed reply still calls its completion, with false, but neither merges nor posts. The
    // null reply after it has an empty completion, which must not be called, so four calls leave
    // three results.
    m.putResponse(Reply(R"({"success": false, "id": 4711, "name": "failed"})"), completion);
    m.putResponse(nullptr, {});
    EXPECT_EQ(put.heard.size(), 2u);
    EXPECT_EQ(Find(m, 4711)->name, "after");
    EXPECT_EQ(heard, (std::vector<bool>{true, true, false}));
}

TEST_F(GameEventsManagerTest, ClientRecordJoinsOnlyWhenItsTypeIsNotListed) {
    GameEventsManager& m = ReadyManager();
    auto first = std::make_shared<GameEventV2>();
    first->type = "Special Categories";
    first->name = "first";
    // The copy differs in name alone, so the name tells which of the two was kept. The type
    // decides: the second record is dropped, not merged into the first.
    auto second = std::make_shared<GameEventV2>(*first);
    second->name = "second";
    m.UpdateGameEvent(first);
    m.UpdateGameEvent(second);
    ASSERT_EQ(m.getGameEvents().size(), 1u);
    EXPECT_EQ(m.getGameEvents()[0]->name, "first");
    // Not stored by itself.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("GameEventsDataV2"));
}

TEST_F(GameEventsManagerTest, StartUpRunsOnceTwoPointFourSecondsAfterCreation) {
    GameEventsManager& m = MakeManager();
    // 2.3 s is just short of the delay and the 0.2 s after it passes it. The stamp is checked
    // within a narrow range because start-up happens on a whole frame.
    RunFor(2.3);
    EXPECT_FALSE(m.initialized);
    EXPECT_TRUE(m.isAsynching);
    RunFor(0.2);
    EXPECT_TRUE(m.initialized);
    EXPECT_TRUE(m.isAvailable());
    EXPECT_TRUE(m.synching);
    EXPECT_FALSE(m.isAsynching);
    // The first request is stamped at the start-up.
    const double stamped = (GameEventsManager::lastServerUpdate - kBase).TotalSeconds();
    EXPECT_GE(stamped, 2.39);
    EXPECT_LE(stamped, 2.42);
}

TEST_F(GameEventsManagerTest, RequestsAreSpacedOnTheDeviceClockAndALanguageAsksAtOnce) {
    GameEventsManager& m = ReadyManager();
    const engine::DateTime first = GameEventsManager::lastServerUpdate;
    EXPECT_EQ(first, Now());
    // Awaiting the first answer, neither the scene trigger nor the quiz asks.
    m.CheckAndRequestServerEvents();
    EXPECT_EQ(m.requestChecks, 1);
    // 25 s is more than the spacing of 20 s, so what holds the request back here is the missing
    // first answer. The reply fed below ends that wait.
    clock->Advance(25);
    m.CheckAndRequestServerEvents();
    EXPECT_EQ(GameEventsManager::lastServerUpdate, first);
    m.requestResponse(GameEventsManager::ApiUrl, Reply(R"({"success": true, "game_events": []})"));

    m.RequestServerEvents();
    const engine::DateTime second = GameEventsManager::lastServerUpdate;
    EXPECT_EQ(second, first.AddSeconds(25));
    // Steps up to the limit: after 19 s the stamp stays, after exactly 20 s a request goes out.
    clock->Advance(19);
    m.RequestServerEvents();
    EXPECT_EQ(GameEventsManager::lastServerUpdate, second) << "within 20 s nothing is sent";
    clock->Advance(1);
    m.RequestServerEvents();
    EXPECT_EQ(GameEventsManager::lastServerUpdate, second.AddSeconds(20));

    // A new language asks at once, also while a first answer is awaited.
    clock->Advance(1);
    // With one second since the last request and an answer pending, both the spacing and the wait
    // would refuse. The language change passes over both, so the stamp moves to 21 s.
    m.synching = true;
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, "OnLocalize");
    EXPECT_EQ(GameEventsManager::lastServerUpdate, second.AddSeconds(21));
}

TEST_F(GameEventsManagerTest, TestDeviceShiftMovesPhasesButNotTheSpacingOrServerTime) {
    // The time shift is meant for listed devices, so this device's own id is written to the list
    // before the manager starts.
    WriteContent("data/Company_Devices.json",
                 R"({"deviceIds": [{"id": ")" + DeviceIdPlugin::GetDeviceId() + R"(", "description": "tester"}]})");
    GameEventsManager& m = ReadyManager();
    Feed(m, {R"({"success": true, "srv_time": 1798372900, "game_events": [{"id": 1, "start": 0, "end": 600, "expire": 1200}]})"});
    const engine::DateTime stamp = GameEventsManager::lastServerUpdate;
    const engine::DateTime server = m.ServerTime();
    ASSERT_EQ(Find(m, 1)->GetPhase(), Phase::Advertised);

    // The record runs from 100 s to 700 s and expires at 1300 s because of the server offset. A
    // shift of 1000 s therefore lands between end and expiry.
    DateTimeCheat::AddSecondsStatic(1000, false);
    ASSERT_EQ(DateTimeCheat::Seconds(), 1000);
    EXPECT_EQ(Find(m, 1)->GetPhase(), Phase::Ended);
    EXPECT_EQ(m.ServerTime(), server);
    m.RequestServerEvents();
    EXPECT_EQ(GameEventsManager::lastServerUpdate, stamp) << "the shift does not open the spacing";
    // The shift is static and would move the phases in later tests.
    DateTimeCheat::ResetDateStatic();
}

}  // namespace
}  // namespace events_test
