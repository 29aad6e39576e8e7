// The tournaments manager without a network: the unlock knob, the replies
// handed over as the request layer would, the payout of a finished tournament
// (once), the stored record, the tournament-over reminder and the debug
// entry points. The requests themselves go to the stand-in back-end in the
// tests at the end.
#include <gtest/gtest.h>
#include <httplib.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/app/NotificationCenter.h"
#include "core/app/TrackerManager.h"
#include "core/net/JsonApiRequester.h"
#include "core/util/MXRDateTime.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Culture.h"
#include "framework/behaviour/ZBLMetaGameBehavior.h"
#include "services/LocalNotificationsPlugin.h"
#include "social/competition/TournamentsEconomy.h"
#include "social/competition/TournamentsManager.h"
#include "social/competition/TournamentsV2ResultsPopup.h"
#include "social/leagues/Profile.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/NotificationRecords.h"
#include "tests/support/RecordingTracker.h"
#include "tests/trivia/quiz/TriviaQuizFixture.h"
#include "trivia/quiz/ZBLStarsManager.h"

namespace tournaments_test {
namespace {

using engine::Json;
using harbrook::plugins::NotificationType;

// Notes the window requests the manager makes and then passes them on to the real behaviour, so a
// test can count them without looking for an open window. The flag lets a test play a title
// without tournaments.
class RecordingMeta : public ZBLMetaGameBehavior {
public:
    std::vector<std::pair<std::string, bool>> requested;
    bool tournaments = true;
    bool supportsTournaments() const override { return tournaments; }
    MXRWindow* ShowUGUIMonolith(const std::string& type, bool showNext) override {
        // Noted before the base call, so the request counts whatever the base class does with it.
        requested.emplace_back(type, showNext);
        return ZBLMetaGameBehavior::ShowUGUIMonolith(type, showNext);
    }
    using MetaGameBehavior::ShowUGUIMonolith;
};

// `count` rows ranked 1..count, scores falling; the player's row at `mine` (0: none).
Json Rows(int count, int mine, int myScore = 48) {
    // Row i holds rank i + 1. With 50 rows and the player at 4, row 3 has score 48 and is_me,
    // while row 4 has score 495 and no is_me key at all, so the reader must take a missing is_me
    // as false.
    Json rows = Json::array();
    for (int rank = 1; rank <= count; ++rank) {
        Json row{{"name", "Rival " + std::to_string(rank)}, {"score", rank == mine ? myScore : 500 - rank},
                 {"avatar_id", rank % 25}, {"use_fb_pic", false}, {"rank", rank}, {"portrait_id", nullptr},
                 {"fb_id", nullptr}};
        if (rank == mine) row["is_me"] = true;
        rows.push_back(std::move(row));
    }
    return rows;
}

// Builds the part of a reply that describes the running tournament. tier_priority counts from 1
// and the manager's tier index from 0, so priority 20 is read as index 19, Bronze VII.
Json Current(int priority, int count, int mine) {
    return Json{{"tier_priority", priority}, {"ends_at", "2027-01-17T08:00:00Z"}, {"rankings", Rows(count, mine)}};
}

// Shared ground for the manager tests: a recording meta behaviour, a recording tracker and a
// player at level 12. Replies are handed straight to the manager, so most tests need no back-end.
class TournamentsManagerTest : public trivia_test::TriviaTest {
protected:
    void SetUp() override {
        TriviaTest::SetUp();
        engine::Log::SetEcho(false);
        meta = std::make_shared<RecordingMeta>();
        App::getBehavior()->metaGameBehavior = meta;
        // The reminder test expects this name as the notification's title, and the player id below
        // is the last part of the expected request paths.
        App::config->appConfig->gameName = "Zorbalee Quiz";
        App::player->id = "tp-1";
        SetLevel(12);
        TrackerManager::Instance()->addTracker(&tracker);
        // The on/off switch and the player count are static, so both classes start from their
        // defaults here, whatever ran before.
        TournamentsManager::ResetStatics();
        TournamentsEconomy::ResetStatics();
    }
    void TearDown() override {
        // The tracker is a member of the fixture and is registered by address, so it has to be
        // taken out before the fixture is destroyed. Existing() may give null, hence the test.
        if (TrackerManager* m = TrackerManager::Existing()) m->removeTracker(&tracker);
        // The current culture is shared by the whole process, and the end time test leaves it on
        // the last one it tried.
        engine::Culture::SetCurrent(*engine::Culture::Find("en-US"));
        TournamentsManager::ResetStatics();
        TournamentsEconomy::ResetStatics();
        TriviaTest::TearDown();
    }

    // Builds a manager and runs one frame so that its start code has run before the test uses it.
    // Tests that call this in a loop destroy the object and step a frame first, so two managers
    // don't overlap.
    TournamentsManager& Manager() {
        TournamentsManager& m = engine::GameObject::Create("TournamentsManager")->AddComponent<TournamentsManager>();
        Step(1);
        // The counter is cleared and the listener added after that frame, so updates raised during
        // the start are not counted.
        updates = 0;
        m.OnTournamentUpdate.Add([this] { ++updates; });
        return m;
    }
    // Calls the response handler directly with a copy of the reply. No request is made, so the
    // effects can be checked right after the call.
    static void Reply(TournamentsManager& m, const Json& reply) {
        m.OnTournamentDataResponse("/api/tournaments/tp-1", std::make_shared<Json>(reply));
    }
    // Only writes the settings section to the preferences; the manager acts on it when
    // ReadFromKnobs runs.
    static void Knobs(const Json& section) { engine::PlayerPrefs::SetString("zezi_daraplay", engine::Dump(section)); }
    static Json StoredLast() { return engine::ParseJson(engine::PlayerPrefs::GetString("lst_tnmt")); }
    // A bare result with no player rows, no own row and no end time set. Tests put it straight
    // into lastTournamentInfo, which skips the storing and tracking done for a result that comes
    // in a reply.
    static std::shared_ptr<TournamentInfo> Finished(int tier, int rank, int score = 48) {
        auto info = std::make_shared<TournamentInfo>();
        info->tierIndex = tier;
        info->myRank = rank;
        info->myScore = score;
        return info;
    }
    // Keeps the requests for the results window in the order made and drops those for other
    // windows, so these can't upset a count.
    std::vector<std::pair<std::string, bool>> ResultsRequests() const {
        std::vector<std::pair<std::string, bool>> out;
        for (const auto& r : meta->requested)
            if (r.first == "TournamentsV2ResultsPopup") out.push_back(r);
        return out;
    }

    std::shared_ptr<RecordingMeta> meta;
    hbtest::RecordingTracker tracker;
    int updates = 0;
};

// ---- the start ----

TEST_F(TournamentsManagerTest, AtStartItListensForStarsOrLeavesATitleWithoutTournaments) {
    // Other code may listen too, so the test compares against the count found at the beginning and
    // not against zero.
    const int listeners = ZBLStarsManager::StarAwardedSubscribers();
    TournamentsManager& m = Manager();
    EXPECT_EQ(TournamentsManager::Instance(), &m);
    EXPECT_EQ(ZBLStarsManager::StarAwardedSubscribers(), listeners + 1);
    engine::Object::Destroy(&m.gameObject());
    // Destruction takes effect in the frame step, so the unsubscribing can't be checked before it.
    Step(1);
    EXPECT_EQ(ZBLStarsManager::StarAwardedSubscribers(), listeners) << "unsubscribed with the object";

    // Has to be set before the component is created, since the manager decides at its start
    // whether to stay.
    meta->tournaments = false;
    engine::GameObject* go = engine::GameObject::Create("TournamentsManager");
    go->AddComponent<TournamentsManager>();
    Step(2);
    EXPECT_EQ(TournamentsManager::Instance(), nullptr) << "the manager removed itself";
    EXPECT_EQ(ZBLStarsManager::StarAwardedSubscribers(), listeners);
}

// ---- the switch ----

TEST_F(TournamentsManagerTest, TheUnlockKnobSwitchesTheFeatureByLevel) {
    // One manager goes through all the cases, so their order matters: a case with a missing key
    // checks that the result of the case before it survives.
    TournamentsManager& m = Manager();
    // Before any settings are read the level is -1, the same value that later switches the feature
    // off.
    EXPECT_EQ(m.GetUnlockLevel(), -1);
    // A missing key skips the level test as well: after unlock level 10 was reached at level 12,
    // the feature stays on at level 3. Numbers may come as text, so "15" keeps it off at level 12
    // and turns it on at level 15.
    const struct {
        const char* what;
        Json section;
        int level;
        bool enabled;
        int unlock;
    } cases[] = {
        {"reached", {{"t_u_l", 10}}, 12, true, 10},
        {"a missing key keeps the state", Json::object(), 3, true, 10},
        {"-1 switches it off", {{"t_u_l", -1}}, 99, false, -1},
        {"a missing key keeps it off", Json::object(), 99, false, -1},
        {"above the level stays off", {{"t_u_l", "15"}}, 12, false, 15},
        {"a later sync finds the level reached", {{"t_u_l", "15"}}, 15, true, 15},
        {"text that is no number gives 0", {{"t_u_l", "soon"}}, 1, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Knobs(c.section);
        SetLevel(c.level);
        m.ReadFromKnobs();
        EXPECT_EQ(TournamentsManager::IsEnabled, c.enabled);
        EXPECT_EQ(m.GetUnlockLevel(), c.unlock);
    }
}

// ---- replies ----

TEST_F(TournamentsManagerTest, RepliesSetClearOrKeepTheTournaments) {
    struct Case {
        const char* what;
        Json reply;
        bool current;       // a current tournament after the reply
        int tierIndex;      // of the current one
        int myRank;         // of the current one
        int demotionRank;
        int raised;         // OnTournamentUpdate
        bool stored;        // "lst_tnmt" written
        int rollovers;      // "Tournament Rollover" tracked
        const char* log;    // logged at error level, "" for none
    };
    // The outer object has tier 5, three rows and no own row, the inner one tier 20, 50 rows and
    // the player at rank 7. Reading the wrong object would clear the tournament instead of giving
    // index 19 and rank 7.
    Json inner = Current(20, 50, 7);
    Json shadowed = Current(5, 3, 0);
    shadowed["tournament_info"] = inner;
    // Carries both tournaments at once: the running one at priority 19, rank 50, and the finished
    // one at priority 20, rank 4. The expected index 18 and rank 50 show that the two are not
    // mixed up.
    Json finished = Current(19, 50, 50);
    finished.update(Json{{"last_tier_priority", 20}, {"last_rank", 4}, {"last_score", 48}, {"last_rankings", Rows(50, 4)}});
    // The finished part lacks its rank, and then the running part isn't taken over either: the
    // earlier index 19 and rank 12 stay, not 18 and 9, and no update is raised.
    Json nullRank = Current(19, 50, 9);
    nullRank.update(Json{{"last_tier_priority", 20}, {"last_rank", nullptr}, {"last_score", 48}, {"last_rankings", Json::array()}});
    // 37 entries, two of them not objects. The expected demotion rank is 16, as for 35 plain rows,
    // so skipped entries don't count as players.
    Json withJunk = Current(20, 35, 2);
    withJunk["rankings"].push_back(5);
    withJunk["rankings"].push_back("row");
    // Here the row is an object but incomplete, which rejects the whole reply, unlike an entry of
    // the wrong type, which is merely skipped.
    Json missingKey = Current(20, 50, 3);
    missingKey["rankings"][10].erase("score");
    Json badNumber = Current(20, 50, 3);
    badNumber["rankings"][0]["rank"] = "first";
    // Row 5 is the one for rank 6. Rows was asked for no own row, so the text "True" is the sole
    // mark of the player and the text "6" gives the rank.
    Json texts = Current(20, 50, 0);
    texts["rankings"][5] = Json{{"name", 77}, {"score", "61"}, {"avatar_id", "3"}, {"use_fb_pic", "FALSE"},
                                {"rank", "6"}, {"is_me", "True"}, {"fb_id", "fb-9"}, {"portrait_id", "p-2"}};
    // Where the tournament is kept, the case expects index 19 and rank 12 from the reply sent
    // first. The demotion rank is 31 for 50 rows and 16 for 35; the failed request brings no rows,
    // so 31 stays from that first reply.
    const Case cases[] = {
        {"the inner object is read, not the top-level keys", shadowed, true, 19, 7, 31, 1, false, 0, ""},
        {"a finished and a current tournament", finished, true, 18, 50, 31, 1, true, 1, ""},
        {"a null last rank leaves the current one", nullRank, true, 19, 12, 31, 0, false, 0, ""},
        {"rankings without the player clear it", Current(20, 50, 0), false, 0, 0, 31, 0, false, 0, ""},
        {"35 rows", Current(20, 35, 2), true, 19, 2, 16, 1, false, 0, ""},
        {"a row that is no object is logged and skipped", withJunk, true, 19, 2, 16, 1, false, 0,
         "Error parsing Tournaments members:\n"},
        {"a row without a required key keeps the previous one", missingKey, true, 19, 12, 31, 0, false, 0,
         "bad tournament row"},
        {"a value that does not parse keeps the previous one", badNumber, true, 19, 12, 31, 0, false, 0,
         "bad tournament row"},
        {"numbers and booleans from their texts", texts, true, 19, 6, 31, 1, false, 0, ""},
        {"a failed request clears it", Json{{"success", false}, {"error_status", 500}}, false, 0, 0, 31, 0, false,
         0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Preferences, events and log are emptied so that a stored record or a message from the
        // case before can't satisfy this one.
        engine::PlayerPrefs::DeleteAll();
        tracker.events.clear();
        log().Clear();
        TournamentsManager& m = Manager();
        Reply(m, Current(20, 50, 12));  // the tournament before the reply
        ASSERT_TRUE(m.CurrentTournamentInfo());
        // The first reply raised an update of its own; from here on the count belongs to the reply
        // under test.
        updates = 0;
        Reply(m, c.reply);
        ASSERT_EQ(static_cast<bool>(m.CurrentTournamentInfo()), c.current);
        if (c.current) {
            EXPECT_EQ(m.CurrentTournamentInfo()->tierIndex, c.tierIndex);
            EXPECT_EQ(m.CurrentTournamentInfo()->myRank, c.myRank);
            // The own row must be linked as well as its rank copied, and both have to agree.
            ASSERT_TRUE(m.CurrentTournamentInfo()->me);
            EXPECT_EQ(m.CurrentTournamentInfo()->me->rank, c.myRank);
        }
        EXPECT_EQ(m.DemotionRank, c.demotionRank);
        EXPECT_EQ(updates, c.raised);
        EXPECT_EQ(engine::PlayerPrefs::HasKey("lst_tnmt"), c.stored);
        EXPECT_EQ(tracker.Of("Tournament Rollover").size(), static_cast<size_t>(c.rollovers));
        if (*c.log) EXPECT_TRUE(log().Contains(engine::LogLevel::Error, c.log)) << c.log;
        engine::Object::Destroy(&m.gameObject());
        Step(1);
    }
}

TEST_F(TournamentsManagerTest, ReadRowsKeepEveryFieldAndTheOwnRowGivesRankAndScore) {
    TournamentsManager& m = Manager();
    // Row 5 is replaced by one whose values come in other types than usual: a number as the name
    // and texts for the numbers and booleans. Row 7 uses plain types and stands for a rival with a
    // picture.
    Json reply = Current(20, 50, 0);
    reply["rankings"][5] = Json{{"name", 77}, {"score", "61"}, {"avatar_id", "3"}, {"use_fb_pic", "FALSE"},
                                {"rank", "6"}, {"is_me", "True"}, {"fb_id", "fb-9"}, {"portrait_id", "p-2"}};
    reply["rankings"][7]["use_fb_pic"] = true;
    reply["rankings"][7]["fb_id"] = "fb-8";
    // This time the tournament comes wrapped in tournament_info next to a success flag; the other
    // form, with the keys at the top level, is what most tests send.
    Reply(m, {{"success", true}, {"tournament_info", reply}});
    const auto& info = m.CurrentTournamentInfo();
    ASSERT_TRUE(info);
    ASSERT_EQ(info->tournamentPlayers.size(), 50u);
    const TournamentPlayer& mine = info->tournamentPlayers[5];
    EXPECT_EQ(mine.name, "77");
    EXPECT_EQ(mine.score, 61);
    EXPECT_EQ(mine.avatarId, 3);
    EXPECT_FALSE(mine.useFacebook);
    EXPECT_TRUE(mine.isMe);
    EXPECT_EQ(mine.facebookId, "fb-9");
    EXPECT_EQ(mine.portrait_ID, "p-2");
    EXPECT_EQ(info->myRank, 6);
    EXPECT_EQ(info->myScore, 61);
    EXPECT_EQ(info->endTime, engine::DateTime(2027, 1, 17, 8, 0, 0, engine::DateTimeKind::Utc));
    const TournamentPlayer& rival = info->tournamentPlayers[7];
    EXPECT_FALSE(rival.isMe);
    EXPECT_EQ(rival.portrait_ID, "") << "a null portrait is not read";
    // The profile is made from the row's own fields, so the name, avatar and picture settings must
    // come through unchanged.
    auto profile = rival.ToProfile();
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->Name, "Rival 8");
    EXPECT_EQ(profile->AvatarId, 8);
    EXPECT_EQ(profile->FacebookId, "fb-8");
    EXPECT_TRUE(profile->UseFacebook);
}

// Cultures differ in how they write dates and numbers, and a parser that followed the current one
// could misread the back-end's fixed format or shift the day and month.
TEST_F(TournamentsManagerTest, TheEndTimeReadsTheSameUnderEveryCulture) {
    for (const char* culture : {"en-US", "de-DE", "fr-FR", "tr-TR", "ja-JP"}) {
        SCOPED_TRACE(culture);
        const engine::Culture* c = engine::Culture::Find(culture);
        ASSERT_NE(c, nullptr);
        // Set before the manager is built and the reply read, so that the whole path runs under
        // this culture.
        engine::Culture::SetCurrent(*c);
        TournamentsManager& m = Manager();
        Reply(m, Current(20, 50, 3));
        ASSERT_TRUE(m.CurrentTournamentInfo());
        // Both sides are compared in universal time, so the check holds in whatever time zone the
        // machine is set to.
        EXPECT_EQ(m.CurrentTournamentInfo()->endTime.ToUniversalTime(),
                  engine::DateTime(2027, 1, 17, 8, 0, 0, engine::DateTimeKind::Utc));
        engine::Object::Destroy(&m.gameObject());
        Step(1);
    }
}

TEST_F(TournamentsManagerTest, AFinishedTournamentIsStoredTrackedAndReplacedOnlyWhenItDiffers) {
    TournamentsManager& m = Manager();
    // The running tournament is priority 19, the finished one priority 20 with rank 4, so the held
    // result must have index 19 and not 18.
    Json first = Current(19, 50, 50);
    first.update(Json{{"last_tier_priority", 20}, {"last_rank", 4}, {"last_score", 48}, {"last_rankings", Rows(50, 4)}});
    Reply(m, first);
    ASSERT_NE(m.LastTournamentInfo(), nullptr);
    EXPECT_EQ(m.LastTournamentInfo()->tierIndex, 19);
    EXPECT_EQ(m.LastTournamentInfo()->myRank, 4);
    const Json stored = StoredLast();
    // The key order is part of the check; tierIndex before endTime is not alphabetical, so the
    // order is the one in which they were written. There is no "paid" key until the result has
    // been paid out.
    std::vector<std::string> keys;
    for (auto it = stored.begin(); it != stored.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"tierIndex", "endTime", "tournamentPlayers", "me", "myRank", "myScore"}));
    EXPECT_EQ(stored["myRank"], 4);
    EXPECT_EQ(stored["me"]["rank"], 4);
    EXPECT_EQ(stored["tournamentPlayers"].size(), 50u);
    EXPECT_EQ(stored["tournamentPlayers"][0].begin().key(), "name");
    EXPECT_TRUE(stored["endTime"].is_string());
    auto rollovers = tracker.Of("Tournament Rollover");
    ASSERT_EQ(rollovers.size(), 1u);
    std::vector<std::string> props;
    for (auto it = rollovers[0].begin(); it != rollovers[0].end(); ++it) props.push_back(it.key());
    EXPECT_EQ(props, (std::vector<std::string>{"Player Demoted", "Player League Points", "Player Promoted",
                                               "Tournament Rank", "Tournament Tier"}));
    // Rank 4 lies in a group that moves up, and index 19 is Bronze VII. The points are the
    // finished tournament's last_score.
    EXPECT_EQ(rollovers[0], (Json{{"Player Demoted", false}, {"Player League Points", 48}, {"Player Promoted", true},
                                  {"Tournament Rank", 4}, {"Tournament Tier", "Bronze VII"}}));

    // The same result again (the back-end resends it until acknowledged): kept, not tracked again.
    ASSERT_TRUE(m.ShowTournamentResults());
    // The payout sets the mark on the held record. The resent reply carries no such mark, so the
    // comparison must not treat that as a difference; a replaced record would lose the mark and
    // could be paid a second time.
    ASSERT_TRUE(m.LastTournamentInfo()->paid);
    log().Clear();
    Reply(m, first);
    EXPECT_TRUE(m.LastTournamentInfo()->paid) << "the held record keeps its mark";
    EXPECT_EQ(tracker.Of("Tournament Rollover").size(), 1u);
    EXPECT_FALSE(log().Contains("Strange occurrence!"));

    // A different one replaces it after the log.
    Json second = Current(20, 50, 50);
    second.update(Json{{"last_tier_priority", 19}, {"last_rank", 11}, {"last_score", 30}, {"last_rankings", Rows(50, 0)}});
    Reply(m, second);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error,
                               "TournamentsManager.OnTournamentDataResponse() - Strange occurrence! Attempting to "
                               "overwrite existing lastTournamentInfo {"));
    ASSERT_NE(m.LastTournamentInfo(), nullptr);
    EXPECT_EQ(m.LastTournamentInfo()->myRank, 11) << "the rank is the back-end's last_rank, counted from 1";
    EXPECT_FALSE(m.LastTournamentInfo()->paid);
    EXPECT_EQ(StoredLast()["myRank"], 11);
    EXPECT_EQ(StoredLast()["me"], Json()) << "no own row in that ranking";
    rollovers = tracker.Of("Tournament Rollover");
    ASSERT_EQ(rollovers.size(), 2u);
    // Rank 11 is the first of group 5, whose move is 0: neither up nor down.
    EXPECT_EQ(rollovers[1]["Player Promoted"], false) << "rank 11 stays";
    EXPECT_EQ(rollovers[1]["Tournament Rank"], 11);
}

TEST_F(TournamentsManagerTest, TheDemotionTestOfTheRolloverUsesTheLastRowCount) {
    TournamentsManager& m = Manager();
    // This reply sets the player count to 35, which puts the demotion line at rank 16. With 50
    // players the same rank would stay where it is.
    Reply(m, Current(20, 35, 3));  // 35 players: demoted from rank 16
    Json finished = Current(19, 35, 3);
    finished.update(Json{{"last_tier_priority", 18}, {"last_rank", 16}, {"last_score", 2}, {"last_rankings", Rows(35, 16)}});
    Reply(m, finished);
    auto rollovers = tracker.Of("Tournament Rollover");
    ASSERT_EQ(rollovers.size(), 1u);
    EXPECT_EQ(rollovers[0]["Player Demoted"], true);
    EXPECT_EQ(rollovers[0]["Tournament Tier"], "Bronze V");
}

// ---- the stored record ----

TEST_F(TournamentsManagerTest, AnEmptyStoredRecordIsDeletedWithItsLog) {
    // Neither text holds a record. Such a key has to go, and the manager then behaves as if
    // nothing had been stored.
    for (const char* text : {"{}", ""}) {
        SCOPED_TRACE(text);
        engine::PlayerPrefs::SetString("lst_tnmt", text);
        // Cleared before the manager is built, so the message found below must come from this
        // round.
        log().Clear();
        TournamentsManager& m = Manager();
        EXPECT_EQ(m.LastTournamentInfo(), nullptr);
        EXPECT_TRUE(log().Contains(engine::LogLevel::Error,
                                   "TournamentsManager.LastTournamentInfo failed to parse saved player pref for last "
                                   "tournament. Deleting useless empty key."));
        EXPECT_FALSE(engine::PlayerPrefs::HasKey("lst_tnmt"));
        EXPECT_FALSE(m.ShowTournamentResults());
        engine::Object::Destroy(&m.gameObject());
        Step(1);
    }
}

// ---- the payout ----

TEST_F(TournamentsManagerTest, ResultsPayByTheTablesOnceAndAskForTheWindowAtTheEnd) {
    struct Case {
        int tier, rank, coins, gems;
    } cases[] = {{0, 4, 250, 35}, {19, 4, 5, 1}, {19, 10, 3, 0}, {18, 15, 0, 0}, {8, 0, 0, 50}, {12, 50, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tier " << c.tier << " rank " << c.rank);
        engine::PlayerPrefs::DeleteAll();
        meta->requested.clear();
        TournamentsManager& m = Manager();
        m.lastTournamentInfo = Finished(c.tier, c.rank);
        // The player keeps what earlier cases paid, so the balances are read anew and the checks
        // are on the difference.
        const engine::Decimal coins = App::player->credits;
        const int gems = App::player->gems;
        // True means that the window was asked for, not that something was paid; the cases with no
        // coins and no gems return it too.
        ASSERT_TRUE(m.ShowTournamentResults());
        EXPECT_EQ(App::player->credits, coins + engine::Decimal(c.coins));
        EXPECT_EQ(App::player->gems, gems + c.gems);
        EXPECT_EQ(ResultsRequests(), (std::vector<std::pair<std::string, bool>>{{"TournamentsV2ResultsPopup", false}}))
            << "queued at the end";

        // Again: the window again, no second credit.
        ASSERT_TRUE(m.ShowTournamentResults());
        EXPECT_EQ(App::player->credits, coins + engine::Decimal(c.coins));
        EXPECT_EQ(App::player->gems, gems + c.gems);
        EXPECT_EQ(ResultsRequests().size(), 2u);
        engine::Object::Destroy(&m.gameObject());
        Step(1);
    }
}

TEST_F(TournamentsManagerTest, TheCoinsAndGemsAreTrackedAsTournamentRewards) {
    TournamentsManager& m = Manager();
    m.lastTournamentInfo = Finished(0, 4);
    ASSERT_TRUE(m.ShowTournamentResults());
    bool coins = false, gems = false;
    // Looks at the whole text of an event, so the check doesn't depend on its name or on which
    // property holds the amount. The source text has to be in the same event as the number.
    for (const auto& e : tracker.events) {
        const std::string text = engine::Dump(e.data);
        if (text.find("Tournament Reward") == std::string::npos) continue;
        if (text.find("250") != std::string::npos) coins = true;
        if (text.find("35") != std::string::npos) gems = true;
    }
    EXPECT_TRUE(coins) << "the 250 coins are tracked with their source";
    EXPECT_TRUE(gems) << "the 35 gems are tracked with their source";
}

TEST_F(TournamentsManagerTest, APaidRecordSurvivesARestartWithoutPayingAgain) {
    {
        // The block ends with the manager destroyed, while the preferences stay, as they would
        // over a restart of the app.
        TournamentsManager& m = Manager();
        Json finished = Current(19, 50, 50);
        finished.update(Json{{"last_tier_priority", 20}, {"last_rank", 4}, {"last_score", 48}, {"last_rankings", Rows(50, 4)}});
        Reply(m, finished);
        // Read after the reply and before the results are shown: receiving a result stores it but
        // must not pay it.
        const engine::Decimal coins = App::player->credits;
        ASSERT_TRUE(m.ShowTournamentResults());
        EXPECT_EQ(App::player->credits, coins + engine::Decimal(5));
        // If the mark were kept in memory alone, the next manager would find an unpaid record and
        // pay the 5 coins and 1 gem again.
        EXPECT_EQ(StoredLast()["paid"], true) << "the mark is saved with the credit";
        engine::Object::Destroy(&m.gameObject());
        Step(1);
    }
    // Taken after the first payout, so any change from here on would be a second credit.
    const engine::Decimal coins = App::player->credits;
    const int gems = App::player->gems;
    // The new manager has to get the record from the preferences, with its rank, its 50 rows and
    // the paid mark.
    TournamentsManager& again = Manager();
    ASSERT_NE(again.LastTournamentInfo(), nullptr);
    EXPECT_EQ(again.LastTournamentInfo()->myRank, 4);
    EXPECT_EQ(again.LastTournamentInfo()->tournamentPlayers.size(), 50u);
    ASSERT_TRUE(again.ShowTournamentResults()) << "the results open again";
    EXPECT_EQ(App::player->credits, coins);
    EXPECT_EQ(App::player->gems, gems);
}

TEST_F(TournamentsManagerTest, ValuesOutsideTheTablesLogGrantNothingAndOpenNoWindow) {
    struct Case {
        int tier, rank;
        const char* first;
        const char* second;
    } cases[] = {
        {0, -1, "TournamentsManager.ShowTournamentResults() - bad rank! -1 is not in range.",
         "TournamentsManager.ShowTournamentresults() bad rank:\n{"},
        {0, 51, "TournamentsManager.ShowTournamentResults() - bad rank! 51 is not in range.",
         "TournamentsManager.ShowTournamentresults() bad rank:\n{"},
        {20, 4, "TournamentsManager.ShowTournamentResults() - bad tier index! 20 is not in range.",
         "TournamentsManager.ShowTournamentresults() bad tier index:\n{"},
        {-1, 4, "TournamentsManager.ShowTournamentResults() - bad tier index! -1 is not in range.",
         "TournamentsManager.ShowTournamentresults() bad tier index:\n{"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        log().Clear();
        meta->requested.clear();
        TournamentsManager& m = Manager();
        m.lastTournamentInfo = Finished(c.tier, c.rank);
        const engine::Decimal coins = App::player->credits;
        const int gems = App::player->gems;
        EXPECT_FALSE(m.ShowTournamentResults());
        EXPECT_TRUE(log().Contains(engine::LogLevel::Error, c.first));
        EXPECT_TRUE(log().Contains(engine::LogLevel::Error, c.second));
        EXPECT_EQ(App::player->credits, coins);
        EXPECT_EQ(App::player->gems, gems);
        EXPECT_TRUE(ResultsRequests().empty());
        // A refused record must stay unpaid, since nothing was credited for it.
        EXPECT_FALSE(m.lastTournamentInfo->paid);
        engine::Object::Destroy(&m.gameObject());
        Step(1);
    }
    // A fresh manager with no record held or stored; the records above were put in directly and
    // did not reach the preferences.
    EXPECT_FALSE(Manager().ShowTournamentResults()) << "nothing held";
}

// The entries are reached through member pointers, so one loop can check them all against their
// own ranges.
TEST_F(TournamentsManagerTest, EachDebugEntryBuildsARecordInItsRangesAndShowsItWithoutStoringIt) {
    TournamentsManager& m = Manager();
    struct Case {
        const char* name;
        void (TournamentsManager::*entry)();
        int rankLow, rankHigh, tierLow, tierHigh;  // upper bounds excluded
    } cases[] = {
        {"Hack_1_thru_3", &TournamentsManager::Hack_1_thru_3, 0, 3, 0, 20},
        {"Hack_4_thru_10", &TournamentsManager::Hack_4_thru_10, 3, 10, 0, 20},
        {"Hack_11_thru_30", &TournamentsManager::Hack_11_thru_30, 10, 30, 0, 20},
        {"Hack_31_thru_50", &TournamentsManager::Hack_31_thru_50, 30, 49, 0, 20},
        {"Hack_Master_Promoted", &TournamentsManager::Hack_Master_Promoted, 0, 10, 0, 1},
        {"Hack_BronzeVII_Demoted", &TournamentsManager::Hack_BronzeVII_Demoted, 30, 49, 19, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The entries promise ranges, not fixed values, so each is called 40 times to give a stray
        // value a chance to show up.
        for (int i = 0; i < 40; ++i) {
            // Cleared in every round, so a count of 1 means that this very call asked for the
            // window.
            meta->requested.clear();
            (m.*c.entry)();
            ASSERT_TRUE(m.lastTournamentInfo);
            EXPECT_GE(m.lastTournamentInfo->myRank, c.rankLow);
            EXPECT_LT(m.lastTournamentInfo->myRank, c.rankHigh);
            EXPECT_GE(m.lastTournamentInfo->tierIndex, c.tierLow);
            EXPECT_LT(m.lastTournamentInfo->tierIndex, c.tierHigh);
            EXPECT_GE(m.lastTournamentInfo->myScore, 1);
            EXPECT_LT(m.lastTournamentInfo->myScore, 1000);
            EXPECT_EQ(ResultsRequests().size(), 1u) << "shown";
            // Storing would let a made-up result take the place of a real one at the next start.
            EXPECT_FALSE(engine::PlayerPrefs::HasKey("lst_tnmt")) << "not stored";
        }
    }
}

// ---- the reminder ----

TEST_F(TournamentsManagerTest, PausingSchedulesTheTournamentOverReminderOnlyWhenTheRankPays) {
    // The same moment as ends_at in the replies built by Current.
    const engine::DateTime end(2027, 1, 17, 8, 0, 0, engine::DateTimeKind::Utc);
    struct Case {
        const char* what;
        int priority, rank;
        bool enabled, paused;
        int cancels;
        bool scheduled;
    } cases[] = {
        {"a paying rank", 20, 4, true, true, 1, true},
        {"a rank that pays nothing", 19, 15, true, true, 1, false},
        {"coming back", 20, 4, true, false, 0, false},
        {"the feature off", 20, 4, false, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cancels add up over the cases, so each case looks at the increase.
        const int cancelsBefore = hbtest::CancelsOf(NotificationType::TOURNAMENTS_ENDED);
        TournamentsManager& m = Manager();
        Reply(m, Current(c.priority, 50, c.rank));
        // Set after the reply, so the tournament is held in all cases and the switch alone makes
        // the last one differ. It is static and would otherwise keep the value from the case
        // before.
        TournamentsManager::IsEnabled = c.enabled;
        m.OnApplicationPause(c.paused);
        // The reminder's own cancel comes first; posting may cancel the kind's earlier one as well.
        const int cancels = hbtest::CancelsOf(NotificationType::TOURNAMENTS_ENDED) - cancelsBefore;
        if (c.cancels)
            EXPECT_GE(cancels, c.cancels);
        else
            EXPECT_EQ(cancels, 0);
        // The first case leaves a reminder waiting. The second must find none although it posts
        // nothing new, so the cancel has to happen before the decision whether the rank pays.
        auto pending = hbtest::PendingOf(NotificationType::TOURNAMENTS_ENDED);
        // Asserted first because the checks below read entry 0.
        ASSERT_EQ(pending.size(), c.scheduled ? 1u : 0u);
        if (c.scheduled) {
            EXPECT_LE(std::abs((pending[0].time - end).TotalSeconds()), 1.0) << "at the end, to the scheduler's second";
            EXPECT_EQ(pending[0].title, "Zorbalee Quiz");
            EXPECT_EQ(pending[0].message, "Tournament Over! Collect your reward now!");
            EXPECT_EQ(pending[0].extraData["notification_type"], "tournament_end");
        }
        engine::Object::Destroy(&m.gameObject());
        Step(1);
    }
}

// ---- against the stand-in back-end ----

class TournamentsRequestTest : public TournamentsManagerTest {
protected:
    void SetUp() override {
        TournamentsManagerTest::SetUp();
        // The requester can only be built once the base class has set the app up. The back-end is
        // a member, so it already exists here and its address can be asked for.
        App::networkManager = std::make_unique<harbrook::net::JsonApiRequester>(
            backend.BaseUrl(), [] { App::ApiRequester()->Dequeue(); }, false, std::nullopt, true);
    }
    void TearDown() override {
        // The requester goes first, while the app it calls back into and the back-end it talks to
        // are still there.
        App::networkManager.reset();
        TournamentsManagerTest::TearDown();
    }
    // The tournaments requests the back-end received, as "METHOD path body".
    std::vector<std::string> Requests() const {
        httplib::Client client(backend.Host(), backend.Port());
        auto res = client.Get("/test/requests");
        std::vector<std::string> out;
        // No answer gives an empty list, and a caller inside StepUntil simply asks again.
        if (!res) return out;
        const Json journal = engine::ParseJson(res->body);
        for (const Json& r : journal["requests"]) {
            const std::string path = r["path"].get<std::string>();
            // rfind with position 0 tests for a prefix; requests to other paths, such as the
            // journal's own, are left out.
            if (path.rfind("/api/tournaments/", 0) != 0) continue;
            // A request without a body still gets the second space, which is why the GET expected
            // further down ends in one.
            out.push_back(r["method"].get<std::string>() + " " + path + " " + r["body"].get<std::string>());
        }
        return out;
    }
    hbtest::BackendProcess backend;
};

TEST_F(TournamentsRequestTest, AnIncompleteFinishedTournamentIsAcknowledgedWithoutAReward) {
    TournamentsManager& m = Manager();
    Json nullRank = Current(19, 50, 9);
    // With last_rank null no result can be shown or paid. It must still be acknowledged, because
    // the back-end resends a finished tournament until that happens.
    nullRank.update(Json{{"last_tier_priority", 20}, {"last_rank", nullptr}, {"last_score", 48}, {"last_rankings", Json::array()}});
    Reply(m, nullRank);
    // The request goes out over the network, so frames are stepped until the journal shows it.
    ASSERT_TRUE(StepUntil([&] { return !Requests().empty(); }));
    EXPECT_EQ(Requests(), (std::vector<std::string>{"POST /api/tournaments/tp-1/rewarded {\"rewarded\":true}"}));
    EXPECT_EQ(m.LastTournamentInfo(), nullptr);
    EXPECT_FALSE(m.ShowTournamentResults());
}

TEST_F(TournamentsRequestTest, StarsAndSyncsReachThePlayersPathEncodedAndAFailedCollectionIsKept) {
    EXPECT_EQ(TournamentsManager::PlayerPath("abc_123-X"), "/api/tournaments/abc_123-X");
    // The slashes and the question mark are encoded, so an odd id stays one part of the path and
    // can't lead to another path or start a query. Dots need no encoding and stay.
    EXPECT_EQ(TournamentsManager::PlayerPath("a b/../c?d"), "/api/tournaments/a%20b%2F..%2Fc%3Fd");
    TournamentsManager& m = Manager();
    TournamentsManager::IsEnabled = false;
    m.UpdateGoldenCurrency(30);
    // A request would need some frames to go out, so a few are run before its absence is checked.
    Step(5);
    EXPECT_TRUE(Requests().empty()) << "nothing while the feature is off";
    TournamentsManager::IsEnabled = true;
    m.UpdateGoldenCurrency(30);
    ASSERT_TRUE(StepUntil([&] { return Requests().size() == 1; }));
    EXPECT_EQ(Requests()[0], "PUT /api/tournaments/tp-1 {\"points\":30}");
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "earned 30 stars for tournament"));

    // Without a session the back-end refuses: the collection is not confirmed,
    // the record stays and goes out again at the next sync.
    m.lastTournamentInfo = Finished(19, 4);
    // Stored by hand, since a record put in directly doesn't reach the preferences, and the checks
    // below need the key to be there to see that it is kept.
    engine::PlayerPrefs::SetString("lst_tnmt", m.lastTournamentInfo->ToJsonText());
    m.HandleTournamentResultsCollected();
    // The journal can show the request before the manager has handled the refusal, so both the
    // count and the log message are waited for.
    ASSERT_TRUE(StepUntil([&] { return Requests().size() == 2 && log().Contains("not confirmed"); }));
    EXPECT_EQ(Requests()[1], "POST /api/tournaments/tp-1/rewarded {\"rewarded\":true}");
    EXPECT_NE(m.LastTournamentInfo(), nullptr);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("lst_tnmt"));
    // The player is at level 12 from the setup, so an unlock level of 10 keeps the feature on when
    // the settings are read.
    Knobs({{"t_u_l", 10}});
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, "OnServerSync");
    // The PUT and the refused POST make two; the sync adds a fetch of the current state and the
    // second try at the collection.
    ASSERT_TRUE(StepUntil([&] { return Requests().size() == 4; }));
    const auto sent = Requests();
    // Skips the two earlier requests and counts instead of comparing positions, so the two new
    // ones may arrive in either order.
    EXPECT_EQ(std::count(sent.begin() + 2, sent.end(), "POST /api/tournaments/tp-1/rewarded {\"rewarded\":true}"), 1);
    EXPECT_EQ(std::count(sent.begin() + 2, sent.end(), "GET /api/tournaments/tp-1 "), 1);
}

}  // namespace
}  // namespace tournaments_test
