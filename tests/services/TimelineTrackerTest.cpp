// The timeline trackers: the load step and its saved timeline, the word-game
// events and their PUT bodies, the title records, and what is never sent.
#include "services/KVTimelineTracker.h"

#include <string>
#include <vector>

#include "core/app/KVManagerLoader.h"
#include "core/util/MXRDateTime.h"
#include "engine/prefs/PlayerPrefs.h"
#include "core/util/DateTimeCheat.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "services/DeviceIdPlugin.h"
#include "services/DeviceProperties.h"
#include "services/KVSerialTracker.h"
#include "titles/answers/CVNDataParser.h"
#include "tests/services/TrackersFixture.h"
#include "trivia/quiz/ZBLDataParser.h"

namespace trackers_test {
namespace {

using engine::PlayerPrefs;
using engine::TimeSpan;
using engine::WallClock;
using Mode = MainController::GameModeForTracking;

// Expected back whole as a record's event_data. Tests that must tell records apart copy it and
// change only the id.
const Json kAnswer{{"id", "q-17"}, {"difficulty", 2}, {"question", "Which?"}, {"answer", "A"}, {"user_answer", "B"}};

// Runs one tracker at a time against the fixture's back-end and watches its requester. Attach
// stores the address of `sent` in the requester's hook, so `sent` has to stay in place for as long
// as a tracker can still finish a request.
class TimelineTest : public TrackersTest {
protected:
    // A tracker of type T, started (loaded) and watched.
    template <class T>
    T& Started() {
        // The step has to come before the checks, since loading happens in it. The hook is
        // attached only afterwards, so a request sent by the load itself may go uncounted. A
        // tracker without a requester is let through and simply leaves `sent` at zero.
        T& t = Make<T>("Timeline");
        Step();
        EXPECT_TRUE(KVTimelineTracker::IsLoaded());
        if (t.apiRequester) sent.Attach(*t.apiRequester);
        return t;
    }
    // Steps until `n` PUTs ended, then reads what the service kept.
    Json Received(int n) {
        // `n` is the total of finished requests since the test began, not the number of new ones.
        // Failed requests count too, so the list returned can be shorter than `n`.
        EXPECT_TRUE(WaitFor(sent, n));
        return LevelRecords();
    }
    // Shared by every tracker the test starts and not reset between them.
    FinishedCount sent;
};

// Starts one tracker per title in turn, sends the same answer through each and compares the stored
// record field by field. Key order is part of the check: Halvesta puts iso_lang before type, the
// other two after it.
TEST_F(TimelineTest, TitleRecordsCarryTheirTagsAndKeysInOrder) {
    // The two parsers get different locales, so a tracker that reads the wrong one shows up in
    // iso_lang.
    ZBLDataParser::desiredLocale = "en-us";
    CVNDataParser::desiredLocale = "es-419";
    struct Case {
        Kavelin::GameNames title;
        int version;
        const char* game;
        const char* isoLang;
        std::vector<std::string> keys;
    } cases[] = {
        {Kavelin::GameNames::Zorbalee, 2, "trivia", "en-us",
         {"version", "game", "lang", "type", "iso_lang", "platform", "event_data", "client_version"}},
        {Kavelin::GameNames::Corvane, 1, "wpx", "es-419",
         {"version", "game", "lang", "type", "iso_lang", "platform", "event_data", "client_version"}},
        {Kavelin::GameNames::Halvesta, 2, "hvs", "en-us",
         {"version", "game", "lang", "iso_lang", "type", "platform", "event_data", "client_version"}},
    };
    // The back-end keeps the records of earlier rounds, so this one number is both the finished
    // total to wait for and the size of the list. The round's own record is the last.
    int expected = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        UseTitle(c.title);
        // Held through the base class so that one set of checks serves three types. A title that
        // matches no branch leaves it null and stops at the assertion.
        KVTimelineTracker* tracker = nullptr;
        if (c.title == Kavelin::GameNames::Zorbalee) tracker = &Started<ZBLTimelineTracker>();
        if (c.title == Kavelin::GameNames::Corvane) tracker = &Started<CVNTimelineTracker>();
        if (c.title == Kavelin::GameNames::Halvesta) tracker = &Started<HVSTimelineTracker>();
        ASSERT_NE(tracker, nullptr);
        ASSERT_EQ(KVTimelineTracker::Instance(), tracker);
        tracker->LevelComplete(kAnswer);
        const Json records = Received(++expected);
        ASSERT_EQ(records.size(), static_cast<size_t>(expected));
        const Json& r = records.back();
        EXPECT_EQ(Keys(r), c.keys);
        EXPECT_EQ(r["version"], c.version);
        EXPECT_EQ(r["game"], c.game);
        EXPECT_EQ(r["lang"], MetaGameBehavior::Current().GetCurrentLanguage());
        EXPECT_EQ(r["type"], "LevelComplete");
        EXPECT_EQ(r["iso_lang"], c.isoLang);
        EXPECT_EQ(r["platform"], DeviceProperties::Platform());
        EXPECT_EQ(r["event_data"], kAnswer);
        EXPECT_EQ(r["client_version"], DeviceIdPlugin::GetClientVersion());
        // The instance slot must be free before the next round: a tracker started while another
        // lives is removed, as OneTrackerForTheRunAndEachTitleHasItsOwn shows.
        engine::Object::DestroyImmediate(&tracker->gameObject());
        EXPECT_EQ(KVTimelineTracker::Instance(), nullptr);
    }
}

// The setting is turned off before the tracker starts. Every kind of event must then leave no
// trace in the pending list, the start stamp, the preferences or the back-end.
TEST_F(TimelineTest, WithLevelTrackingOffNothingIsRecordedOrSent) {
    App::getGameEcon()->LevelTrackingEnabled = false;
    auto& tracker = Started<ZBLTimelineTracker>();
    // Started has already required IsLoaded, so a disabled tracker still counts as loaded.
    EXPECT_FALSE(tracker.enabled);
    tracker.LevelStarted("CAT", "CAT,ACT", Mode::NormalProgression, "en");
    tracker.WordSpelled("CAT");
    tracker.HintUsed();
    tracker.LevelComplete(kAnswer);
    EXPECT_TRUE(tracker.timeline.empty());
    EXPECT_EQ(tracker.startStamp, engine::DateTime::MinValue);
    EXPECT_FALSE(PlayerPrefs::HasKey(KVTimelineTracker::kVersionKey));
    // Checking at once would pass even with a request under way, so the loop gets time to finish
    // one first.
    Settle(20);
    EXPECT_EQ(sent.count, 0);
    EXPECT_TRUE(LevelRecords().empty());
}

// The clock is frozen and moves only by the Advance calls, so every time can be stated exactly.
// Each event carries the time since the level started and, where time has passed, the time since
// the event before it.
TEST_F(TimelineTest, WordGameEventsArePutOneByOneWithTheirTimes) {
    App::player->SetLevel(12);
    auto& tracker = Started<KVTimelineTracker>();
    ASSERT_TRUE(tracker.enabled);
    tracker.LevelStarted("CAT", "CAT,ACT,TAC", Mode::DailyChallenge, "en");
    // With the start at 0, CAT gets stamp 1500 and delta 1500. TA comes at 1500 + 250 = 1750 with
    // delta 250, and the hint in the same instant has no delta. Completion comes at 1750 + 2000 =
    // 3750 with delta 2000.
    WallClock::Advance(TimeSpan::FromMilliseconds(1500));
    tracker.WordSpelled("CAT");
    WallClock::Advance(TimeSpan::FromMilliseconds(250));
    tracker.ExtraWordSpelled("TA");
    tracker.HintUsed();
    WallClock::Advance(TimeSpan::FromSeconds(2));
    tracker.LevelCompleted();
    EXPECT_TRUE(tracker.timeline.empty()) << "each event is sent at once";

    const Json records = Received(5);
    ASSERT_EQ(records.size(), 5u);
    // Zero seconds and an empty word mean that the key must be missing, not that it holds such a
    // value. The date drops the fraction: 3750 ms after kNow gives an offset of 3, and 1750 ms
    // gives 1.
    struct Want {
        const char* type;
        int dateOffset;  // whole seconds after kNow
        double stamp;
        double seconds;    // 0: absent
        const char* word;  // "": absent
        bool isLevelWord;
    } want[] = {
        {"LevelStart", 0, 0, 0, "", false},          {"SpellWord", 1, 1500, 1500, "CAT", true},
        {"SpellExtraWord", 1, 1750, 250, "TA", false}, {"UseHint", 1, 1750, 0, "", false},
        {"LevelComplete", 3, 3750, 2000, "", false},
    };
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(want[i].type);
        const Json& r = records[i];
        EXPECT_EQ(Keys(r),
                  (std::vector<std::string>{"version", "game", "date", "user", "game_mode", "type", "lang",
                                            "event_data"}));
        EXPECT_EQ(r["version"], 2);
        EXPECT_EQ(r["game"], "zorbalee");
        EXPECT_EQ(r["date"], kNowUnixSeconds + want[i].dateOffset) << "the server clock in whole seconds";
        EXPECT_EQ(r["user"], DeviceIdPlugin::GetDeviceId());
        EXPECT_EQ(r["game_mode"], "DailyChallenge");
        EXPECT_EQ(r["type"], want[i].type);
        EXPECT_EQ(r["lang"], "en");
        const Json& d = r["event_data"];
        EXPECT_EQ(d["l_index"], 12);
        EXPECT_EQ(d["l_word"], "CAT");
        EXPECT_EQ(d["l_words"], "CAT,ACT,TAC");
        // Both t_seconds and seconds carry milliseconds: 3750 stands for the 3.75 seconds the
        // clock was advanced.
        EXPECT_EQ(d["t_seconds"], want[i].stamp);
        EXPECT_EQ(d["is_level_word"], want[i].isLevelWord);
        EXPECT_EQ(d.contains("seconds"), want[i].seconds != 0);
        if (want[i].seconds != 0) {
            EXPECT_EQ(d["seconds"], want[i].seconds);
        }
        EXPECT_EQ(d.contains("word"), *want[i].word != '\0');
        if (*want[i].word) {
            EXPECT_EQ(d["word"], want[i].word);
        }
    }
    // What the next run loads: the start stamp and the version; no pending list.
    EXPECT_EQ(PlayerPrefs::GetInt(KVTimelineTracker::kVersionKey, 0), 2);
    EXPECT_EQ(MXRDateTime::ParseInvariant(PlayerPrefs::GetString(KVTimelineTracker::kStartStampKey),
                                          engine::DateTime::MinValue),
              tracker.startStamp);
    EXPECT_FALSE(PlayerPrefs::HasKey(KVTimelineTracker::kTimelineKey));
}

// The saved stamp is three days old, which under the current version would record a drop-off. That
// no record arrives therefore shows that the version is judged before the stamp and the list are
// used.
TEST_F(TimelineTest, ASavedTimelineOfAnotherVersionIsDiscarded) {
    const std::string event = TimelineEvent{}.ToJson().dump();
    // All three keys must be written before the tracker starts, because the load reads them during
    // its first step.
    PlayerPrefs::SetInt(KVTimelineTracker::kVersionKey, 1);
    PlayerPrefs::SetString(KVTimelineTracker::kStartStampKey,
                           MXRDateTime::SerializeInvariant(DateTimeCheat::Now().AddDays(-3)));
    PlayerPrefs::SetString(KVTimelineTracker::kTimelineKey, "[" + event + "]");
    auto& tracker = Started<ZBLTimelineTracker>();
    EXPECT_FALSE(PlayerPrefs::HasKey(KVTimelineTracker::kStartStampKey));
    EXPECT_FALSE(PlayerPrefs::HasKey(KVTimelineTracker::kTimelineKey));
    EXPECT_TRUE(tracker.timeline.empty());
    EXPECT_EQ(tracker.startStamp, engine::DateTime::MinValue);
    Settle(20);
    EXPECT_TRUE(LevelRecords().empty()) << "an old start stamp of another version recorded a drop-off";
}

// The two ages lie on either side of one day. At half a day the saved event is only loaded and
// waits; at one and a half days the load adds a drop-off and sends both.
TEST_F(TimelineTest, AStartStampOlderThanADayRecordsADropoffAndTheSavedListIsSentOnce) {
    struct Case {
        double daysAgo;
        bool dropoff;
    } cases[] = {{0.5, false}, {1.5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.daysAgo);
        TimelineEvent pending;
        pending.type = TimelineEvent::Type::SpellWord;
        pending.word = "DOG";
        pending.levelWord = "DOG";
        pending.language = "en";
        pending.stamp = 900;
        // The version has to match, or the load would discard the stamp and the event. Each round
        // writes all three keys anew, so nothing from the previous round decides the result.
        PlayerPrefs::SetInt(KVTimelineTracker::kVersionKey, 2);
        PlayerPrefs::SetString(KVTimelineTracker::kStartStampKey,
                               MXRDateTime::SerializeInvariant(DateTimeCheat::Now().AddDays(-c.daysAgo)));
        PlayerPrefs::SetString(KVTimelineTracker::kTimelineKey, "[" + pending.ToJson().dump() + "]");
        // Empties the back-end's list so that each round counts its records from zero.
        ASSERT_TRUE(Client().Delete("/test/levelgen"));

        auto& tracker = Started<ZBLTimelineTracker>();
        if (!c.dropoff) {
            EXPECT_EQ(tracker.timeline.size(), 1u) << "loaded, waiting for the next event";
            Settle(20);
            EXPECT_TRUE(LevelRecords().empty());
        } else {
            // Sent from the load itself, before anything could watch the requester.
            ASSERT_TRUE(StepUntil([&] { return LevelRecords().size() >= 2; }));
            // Polling stops at two records, so a third one sent by mistake needs this extra time
            // to show up before the exact count.
            Settle(10);
            const Json records = LevelRecords();
            ASSERT_EQ(records.size(), 2u);
            // The saved event goes out ahead of the drop-off, which keeps the records in the order
            // in which things happened.
            EXPECT_EQ(records[0]["type"], "SpellWord");
            EXPECT_EQ(records[0]["event_data"]["word"], "DOG");
            EXPECT_EQ(records[1]["type"], "Dropoff");
            // The time since the saved start, in milliseconds: 1.5 days is 129600000, give or take
            // one second.
            EXPECT_NEAR(records[1]["event_data"]["t_seconds"].get<double>(), c.daysAgo * 86400000.0, 1000);
            EXPECT_FALSE(PlayerPrefs::HasKey(KVTimelineTracker::kTimelineKey)) << "would be sent again";
        }
        engine::Object::DestroyImmediate(&tracker.gameObject());
    }
}

// A refused record is dropped, and the requester goes on to deliver the next one.
TEST_F(TimelineTest, AFailedPutIsNotRetried) {
    auto& tracker = Started<ZBLTimelineTracker>();
    Fault({{"path", "/levelgen/"}, {"status", 503}});
    tracker.LevelComplete(kAnswer);
    ASSERT_TRUE(WaitFor(sent, 1));
    EXPECT_EQ(sent.codes, std::vector<int>{503});
    // The fault is lifted before the wait, so a retry would now succeed and appear in both the
    // count and the list.
    ClearFaults();
    Settle(30);
    EXPECT_EQ(sent.count, 1) << "the failed record was sent again";
    EXPECT_TRUE(LevelRecords().empty());

    Json next = kAnswer;
    next["id"] = "q-18";
    tracker.LevelComplete(next);
    // Two requests have finished, the refused one and this one, but only one record was kept.
    const Json records = Received(2);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["event_data"]["id"], "q-18");
}

TEST_F(TimelineTest, RecordsGoOneAfterAnotherInTheirOrder) {
    auto& tracker = Started<ZBLTimelineTracker>();
    for (int i = 1; i <= 3; ++i) {
        Json props = kAnswer;
        props["id"] = "q-" + std::to_string(i);
        tracker.LevelComplete(props);
    }
    // No frame has run since the calls, so nothing can have finished: the first record is under
    // way and the other two are queued behind it.
    EXPECT_EQ(tracker.apiRequester->QueuedCount(), 2u) << "the later records did not wait for the first";
    const Json records = Received(3);
    ASSERT_EQ(records.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(records[i]["event_data"]["id"], "q-" + std::to_string(i + 1));
}

// Covers two rules: a second tracker gives way to the first, and each title's manager templates
// bring at most one timeline tracker, of the right class.
TEST_F(TimelineTest, OneTrackerForTheRunAndEachTitleHasItsOwn) {
    auto& first = Started<ZBLTimelineTracker>();
    // Built with Make because Started would expect it to live on. The steps destroy it, so the
    // reference must not be used afterwards.
    auto& second = Make<ZBLTimelineTracker>("Another");
    Step(2);
    EXPECT_EQ(KVTimelineTracker::Instance(), &first);
    EXPECT_TRUE(engine::Object::FindObjectsOfType<ZBLTimelineTracker>().size() == 1u)
        << "the second tracker stayed";
    (void)second;

    // For a title, None means that no tracker is expected and the list stays empty. A tracker
    // found with none of the three classes also becomes None, but as an entry, so it fails every
    // row.
    enum Kind { None, ZBL, CVN, HVS };
    struct Case {
        Kavelin::GameNames title;
        Kind tracker;
    } cases[] = {
        {Kavelin::GameNames::Zorbalee, ZBL},  {Kavelin::GameNames::Wendmark, ZBL}, {Kavelin::GameNames::Corvane, CVN},
        {Kavelin::GameNames::Halvesta, HVS},  {Kavelin::GameNames::Brockvale, HVS}, {Kavelin::GameNames::Ombrisa, None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.title));
        UseTitle(c.title);
        std::vector<Kind> trackers;
        int serial = 0;
        const auto assets = KVManagerLoader::LoadManagerTemplates();
        ASSERT_EQ(assets.size(), KVManagerLoader::managerTemplates.size());
        // Assets and templates are matched by index, which the size check above makes possible.
        // Templates that did not load or that belong to another title are passed over.
        for (size_t i = 0; i < assets.size(); ++i) {
            engine::GameObject* asset = assets[i].get();
            if (!asset || !KVManagerLoader::ForRunningTitle(KVManagerLoader::managerTemplates[i])) continue;
            if (auto* t = asset->GetComponent<KVTimelineTracker>()) {
                trackers.push_back(dynamic_cast<ZBLTimelineTracker*>(t)   ? ZBL
                                   : dynamic_cast<CVNTimelineTracker*>(t) ? CVN
                                   : dynamic_cast<HVSTimelineTracker*>(t) ? HVS
                                                                          : None);
            }
            serial += asset->GetComponent<KVSerialTracker>() != nullptr;
        }
        EXPECT_EQ(trackers, c.tracker == None ? std::vector<Kind>{} : std::vector<Kind>{c.tracker});
        EXPECT_EQ(serial, 1) << "every title has the serial tracker";
    }
}

// A plain test, since the event's text and JSON forms need neither clock nor back-end.
TEST(TimelineEventText, NamesFieldsAndOrder) {
    TimelineEvent e;
    e.type = TimelineEvent::Type::SpellWord;
    e.gameMode = MainController::GameModeForTracking::SpeedChallenge;
    e.word = "CAT";
    e.levelWord = "CAT";
    e.levelWords = "CAT,ACT";
    e.language = "en";
    e.stamp = 1500;
    e.delta = 250;
    e.isLevelWord = true;
    EXPECT_EQ(e.ToString(),
              "[TimelineEvent: type: SpellWord gameMode: SpeedChallenge word: CAT levelWord: CAT isLevelword: True "
              "levelWords: CAT,ACT language: en stamp: 1500 delta: 250]");
    // A mode without a name of its own is written as its number, and that includes None.
    EXPECT_EQ(MainController::NameOf(static_cast<MainController::GameModeForTracking>(9)), "9");
    EXPECT_EQ(MainController::NameOf(MainController::GameModeForTracking::None), "0");
    TimelineEvent back;
    // The text form lists every field set above, so equal texts show that the JSON form lost none
    // of them.
    ASSERT_TRUE(TimelineEvent::FromJson(e.ToJson(), back));
    EXPECT_EQ(back.ToString(), e.ToString());
    // A type alone is not enough: an event with its other fields missing is refused, not filled
    // with defaults.
    EXPECT_FALSE(TimelineEvent::FromJson(Json{{"type", 2}}, back));
}

}  // namespace
}  // namespace trackers_test
