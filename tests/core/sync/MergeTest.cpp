// The player's merge with the server's record, in the running game: the
// always-taken values, the trust decision, the trusted merge with its save and
// messages, the bag's share, and the restore of an imported account.
#include <functional>

#include "core/util/D.h"
#include "engagement/RestoreProgressManager.h"
#include "engine/text/Decimal.h"
#include "tests/core/sync/SyncFixture.h"

namespace {

using engine::Decimal;
using sync_test::Json;

// Hands server records to the running player, directly through UpdateData or by way of a sync or
// an import, and checks which fields change. Some keys are taken from any answer; progress and
// wallet change only when the server is trusted, through a higher level, more purchases, an
// override key or the local forceUpdateFromServer. A trusted merge posts "OnServerDataReceived" at
// once and "TrustingServerData" three seconds later. The table's rows share one player, so
// Baseline runs before each of them.
class MergeTest : public sync_test::SyncTest {
protected:
    // A known local record: level 10, 500 coins, 8 stars, 20 gems, experience 7,
    // no purchases, no ads bought (2), 35 plays, a verified e-mail.
    void Baseline(::Player& p) {
        // Only the fields listed here are reset. Others, such as hackerType or samePurchases, keep
        // what an earlier row left, so a row that depends on them sets them in its own `local`
        // step.
        p.SetLevel(10);
        p.credits = Decimal(500);
        p._stars = 8;
        p.gems = 20;
        p._experience = Decimal(7);
        p.total_purchased = 0;
        p.no_ads = 2;
        p.lifetimePlays = 35;
        p.email = "old@example.org";
        // A flag left on would make the next merge trusted whatever its record says.
        p.forceUpdateFromServer = false;
        p.Properties().verifiedEmail = true;
        p.Properties().online_fb_id.clear();
        p.Properties().incentivisedVideosWatched = 0;
        p.Properties().treasure_chest = "{}";
        p.Properties().prizeBalloonTapped = 0;
    }
};

TEST_F(MergeTest, EdgeCases) {
    Boot();
    ::Player& me = Me();
    // Copied before any merge, so the row with a foreign id is compared with the original one.
    const std::string myId = me.id;
    struct Case {
        const char* name;
        const char* diff;
        std::function<void(::Player&)> local;  // after the baseline
        bool trusted;
        std::function<void(::Player&)> check;
    } cases[] = {
        {"server ahead in level: trusted, coins taken, stars only rise",
         R"({"level": "12", "credits": "900", "stars": "5", "gems": "30", "experience_bind": "44"})", nullptr, true,
         [](::Player& p) {
             // Level 12 beats the local 10, so the record is trusted: credits go from 500 to 900
             // and gems from 20 to 30. Stars take the larger of 8 and 5 and stay at 8.
             EXPECT_EQ(p.level(), 12);
             EXPECT_EQ(p.credits, Decimal(900));
             EXPECT_EQ(p.stars(), 8);
             EXPECT_EQ(p.gems, 30);
             EXPECT_EQ(p.experience(), Decimal(44));
         }},
        {"higher server stars are taken", R"({"level": 12, "stars": 11})", nullptr, true,
         [](::Player& p) { EXPECT_EQ(p.stars(), 11); }},
        {"server behind: only the always-taken values change",
         R"({"level": "10", "credits": "1", "gems": "1", "support": "AB-CD-EF", "hacker": "true",
             "hacker_type": "Time Traveler", "troll": "TRUE", "network_purchaser": "TRUE", "ex_n": "exp_b",
             "total_sub_p": "12", "word_fbid": "fb-77", "total_ivds": "9"})",
         [](::Player& p) { p.SetLevel(12); }, false,
         [](::Player& p) {
             // The device is at level 12 and the server at 10, so level, credits and gems stay as
             // they are. The values checked after them arrive without trust.
             EXPECT_EQ(p.level(), 12);
             EXPECT_EQ(p.credits, Decimal(500));
             EXPECT_EQ(p.gems, 20);
             EXPECT_EQ(p.support, "AB-CD-EF");
             EXPECT_TRUE(p.isHacker);
             EXPECT_EQ(p.hackerType, "Time Traveler");
             EXPECT_TRUE(p.isTroll);
             EXPECT_EQ(p.network_purchaser, "true");
             EXPECT_EQ(p.experiment_name, "exp_b");
             EXPECT_EQ(p.total_revenue_sub, 12);
             EXPECT_EQ(p.Properties().online_fb_id, "fb-77");
             EXPECT_EQ(p.Properties().incentivisedVideosWatched, 9);
         }},
        {"a null hacker type keeps the local one", R"({"hacker_type": null})",
         [](::Player& p) { p.hackerType = "Unknown"; }, false,
         [](::Player& p) { EXPECT_EQ(p.hackerType, "Unknown"); }},
        {"no experience_bind gives 0 and a missing verified_email false", R"({"level": "11"})", nullptr, true,
         [](::Player& p) {
             // In a trusted merge a missing key does not always mean "keep": experience falls from
             // 7 to 0 and the verified e-mail from true to false.
             EXPECT_EQ(p.experience(), Decimal(0));
             EXPECT_FALSE(p.Properties().verifiedEmail);
         }},
        {"server no_ads 1 keeps the local 2", R"({"level": "11", "no_ads": "1"})", nullptr, true,
         [](::Player& p) { EXPECT_EQ(p.no_ads, 2); }},
        {"server lifetime_plays 40 against 35 gives 41", R"({"level": "11", "lifetime_plays": "40"})", nullptr, true,
         [](::Player& p) { EXPECT_EQ(p.lifetimePlays, 41); }},
        {"lower server lifetime_plays keeps the local count", R"({"level": "11", "lifetime_plays": 30})", nullptr,
         true, [](::Player& p) { EXPECT_EQ(p.lifetimePlays, 35); }},
        {"lifetime_plays stops below the int limit", R"({"level": "11", "lifetime_plays": 2147483647})", nullptr,
         true, [](::Player& p) { EXPECT_EQ(p.lifetimePlays, 2147483646); }},
        {"an id once set is kept", R"({"id": "someone-else", "level": "11"})", nullptr, true,
         [&myId](::Player& p) { EXPECT_EQ(p.id, myId); }},
        {"override_user_data trusts a server behind", R"({"level": "10", "credits": "3", "override_user_data": true})",
         [](::Player& p) { p.SetLevel(12); }, true,
         [](::Player& p) {
             // Trust works downwards too: the override key takes the level from 12 back to 10 and
             // the credits from 500 to 3.
             EXPECT_EQ(p.level(), 10);
             EXPECT_EQ(p.credits, Decimal(3));
         }},
        {"more server purchases trust a server behind in level",
         R"({"level": "10", "total_purchase": "4.99", "credits": "2000"})", [](::Player& p) { p.SetLevel(12); }, true,
         [](::Player& p) {
             // The server's 4.99 exceeds the local 0, and that alone brings trust although its
             // level is lower.
             EXPECT_FLOAT_EQ(p.total_purchased, 4.99f);
             EXPECT_EQ(p.credits, Decimal(2000));
         }},
        {"no level: progress and wallet are left alone", R"({"credits": "9999", "override_user_data": true})",
         nullptr, false, [](::Player& p) { EXPECT_EQ(p.credits, Decimal(500)); }},
        {"a bad value skips only its own key",
         R"({"level": "12", "credits": "lots", "stars": "20", "gems": "x", "email": "new@example.org"})", nullptr,
         true,
         [](::Player& p) {
             // "lots" and "x" are not numbers, so credits and gems keep 500 and 20. The keys after
             // them are still merged and the save still runs.
             EXPECT_EQ(p.level(), 12);
             EXPECT_EQ(p.credits, Decimal(500));
             EXPECT_EQ(p.stars(), 20);
             EXPECT_EQ(p.gems, 20);
             EXPECT_EQ(p.email, "new@example.org");
             EXPECT_EQ(engine::PlayerPrefs::GetInt("player_level", 0), 12);  // still saved
         }},
        {"number and truth styles", R"({"level": " 11 ", "credits": "1,500.25", "same_purchases": "FALSE",
                                        "g_mult": "1.5", "www_col": "2", "treasure_chest": [1],
                                        "balloon_tapped": 99, "last_purchase": "100.5"})",
         [](::Player& p) {
             // Baseline sets the property to 0, so the 4 expected below can only come from this
             // stored preference.
             engine::PlayerPrefs::SetInt("balloon_tapped", 4);
             p.samePurchases = true;
         },
         true,
         [](::Player& p) {
             // Blanks around a number and commas between thousands are accepted: " 11 " gives 11
             // and "1,500.25" gives 1500.25. "last_purchase" counts seconds, so "100.5" becomes
             // 100500 ms after the epoch.
             EXPECT_EQ(p.level(), 11);
             EXPECT_EQ(p.credits, Decimal::Parse("1500.25"));
             EXPECT_FALSE(p.samePurchases);
             EXPECT_FLOAT_EQ(p.Properties().GoldenMultiplier, 1.5f);
             EXPECT_EQ(p.Properties().wWWEventCollected, 0);
             EXPECT_EQ(p.Properties().treasure_chest, "null");
             EXPECT_EQ(p.Properties().prizeBalloonTapped, 4);  // the local count, not the server's
             EXPECT_EQ(p.last_purchase, engine::DateTime::UnixEpoch.AddMilliseconds(100500));
         }},
    };
    // Two rules behind the rows: a record without a level is not trusted, even with the override
    // key; and a higher server play count is taken plus one, so 40 against 35 gives 41, while 30
    // leaves 35 and the largest int ends at 2147483646 instead of overflowing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Baseline(me);
        if (c.local) c.local(me);
        // The counts run on through the whole table, so each row is measured as a difference from
        // here.
        const int trusting = Count("TrustingServerData"), received = Count("OnServerDataReceived");
        const Json diff = Json::parse(c.diff);
        me.UpdateData(diff);
        c.check(me);
        EXPECT_EQ(Count("OnServerDataReceived") - received, c.trusted ? 1 : 0);
        EXPECT_EQ(Count("TrustingServerData"), trusting);  // it comes 3 s later
        // Passes the three-second delay and also lets this row's late message arrive before the
        // next row takes its counts.
        RunFor(3.1);
        // Must stop the test on failure, because the lines below read the last such message and
        // need one to exist.
        ASSERT_EQ(Count("TrustingServerData") - trusting, c.trusted ? 1 : 0);
        if (c.trusted) {
            EXPECT_EQ((*Last("TrustingServerData")->data)["response"], diff);
        }
    }
    // The row with bad values has to leave an error that names each skipped key.
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "\"credits\""));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "\"gems\""));
}

TEST_F(MergeTest, ForcedUpdateTrustsOneMergeOnly) {
    Boot();
    ::Player& me = Me();
    Baseline(me);
    me.SetLevel(12);
    // The device is ahead, 12 against 10, and the record has no override, so only this flag can
    // make the merge trusted.
    me.forceUpdateFromServer = true;
    me.UpdateData(Json::parse(R"({"level": "10", "credits": "40"})"));
    EXPECT_EQ(me.level(), 10);
    EXPECT_EQ(me.credits, Decimal(40));
    EXPECT_FALSE(me.forceUpdateFromServer);

    me.SetLevel(12);
    // The flag was used up by the first merge, so the same kind of record is refused now: credits
    // stay at 40 and do not become 41.
    me.UpdateData(Json::parse(R"({"level": "10", "credits": "41"})"));
    EXPECT_EQ(me.level(), 12);
    EXPECT_EQ(me.credits, Decimal(40));
}

TEST_F(MergeTest, ServerCopyThatIsAheadComesThroughTheSync) {
    Boot();
    ::Player& me = Me();
    const int level = me.level();
    // The level is set relative to the booted player's, so the server is ahead whatever level the
    // start gave.
    ServerValues({{"level", std::to_string(level + 5)}, {"credits", "4321"}, {"gems", "77"}});
    SyncNow();
    EXPECT_EQ(me.level(), level + 5);
    EXPECT_EQ(me.credits, Decimal(4321));
    EXPECT_EQ(me.gems, 77);
    // The merged level has to reach the stored preferences as well as the player in memory.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("player_level", 0), level + 5);

    // Behind the device and told to override: the server's copy wins once.
    me.SetLevel(level + 9);
    me.credits = Decimal(10);
    me.SaveState();
    // The credits differ from the earlier 4321, so the final check shows that this second record
    // was merged. At 5 levels up against the device's 9 it needs the queued override.
    ServerValues({{"level", std::to_string(level + 5)}, {"credits", "4000"}});
    QueueForMe({{"override_user_data", true}});
    SyncNow();
    EXPECT_EQ(me.level(), level + 5);
    EXPECT_EQ(me.credits, Decimal(4000));
}

TEST_F(MergeTest, ImportedAccountIsMergedByForce) {
    Boot();
    ::Player& me = Me();
    Baseline(me);
    // Level 30 against the import's 4 rules out trust by level.
    me.SetLevel(30);
    // Stored beforehand, so that the import has something to remove.
    engine::PlayerPrefs::SetString(RestoreProgressManager::kPreviousProgressionKey, "{}");
    auto& restore = engine::GameObject::Create("Restore")->AddComponent<RestoreProgressManager>();
    auto answer = std::make_shared<Json>(Json::parse(
        R"({"old_support_id": "ZZ-YY-XX", "user": {"level": "4", "credits": "60"}, "meta": {"versions": {}}})"));
    const int responded = Count("OnServerResponded");
    restore.ImportUser(answer);

    EXPECT_FALSE(engine::PlayerPrefs::HasKey(RestoreProgressManager::kPreviousProgressionKey));
    EXPECT_TRUE(me.Properties().imported);
    EXPECT_EQ(me.Properties().oldSupportId, "ZZ-YY-XX");
    EXPECT_EQ(me.level(), 4);  // forced: a server behind the device still wins
    EXPECT_EQ(me.credits, Decimal(60));
    const sync_test::Heard* imported = Last("OnServerImportResponded");
    ASSERT_NE(imported, nullptr);
    // The message carries the whole answer, including the old support code, not just the "user"
    // part that was merged.
    EXPECT_EQ((*imported->data)["response"], *answer);
    EXPECT_EQ(Count("OnServerResponded"), responded);  // the import posts its own message only

    // Without an old support code the bag's copy is emptied.
    restore.ImportUser(std::make_shared<Json>(Json::parse(R"({"user": {"level": "4"}})")));
    // The first import left "ZZ-YY-XX" here, so an empty text proves that the second one overwrote
    // it.
    EXPECT_EQ(me.Properties().oldSupportId, "");
}

}  // namespace
