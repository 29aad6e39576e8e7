// The leagues records: decoding, merging into known records, club ranks and
// the season reward brackets.
#include <gtest/gtest.h>

#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "social/leagues/Guild.h"
#include "social/leagues/LeaguesEconomy.h"
#include "social/leagues/LeaguesManager.h"
#include "social/leagues/LeaguesServerController.h"
#include "social/leagues/SeasonReward.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Decimal;
using engine::Json;
using MXR::Social::Profile;
using MXR::Social::Leagues::Guild;
using MXR::Social::Leagues::GuildJoinRequest;
using MXR::Social::Leagues::GuildMembers;
using MXR::Social::Leagues::Guilds;
using MXR::Social::Leagues::LeaguesEconomy;
using MXR::Social::Leagues::SeasonReward;
using TemplateModel = EncodableModel::TemplateModel;

// Makes a new profile on each call. Coins are given as text and read back as a Decimal through
// GetLeagueCoins.
std::shared_ptr<Profile> Member(int id, int points, const char* coins) {
    auto p = std::make_shared<Profile>();
    p->ServerId = id;
    p->leaguePoints = points;
    p->leagueCoins = coins;
    return p;
}

// A missing key decodes to a default, and Merge copies that default over the known value. A
// partial profile merged into a full one therefore loses data: level 40 falls back to 1 and the
// club id 3 to -1.
TEST(LeaguesRecords, AProfileWithoutKeysReadsItsDefaultsAndMergesThemBack) {
    Profile decoded;
    // Points and coins arrive as strings here, and "12.5" must keep its fraction.
    decoded.Decode(Json{{"id", 7}, {"points", "12.5"}, {"coins", "300"}}, TemplateModel::Server);
    EXPECT_EQ(decoded.Name, "Player");
    EXPECT_EQ(decoded.Level, 1);
    EXPECT_EQ(decoded.GuildServerId, -1);
    EXPECT_EQ(decoded.LastSeasonRankInClub, -1);
    EXPECT_EQ(decoded.leaguePoints, Decimal::Parse("12.5", engine::NumberStyles::Number, engine::Culture::Invariant()));
    EXPECT_EQ(decoded.GetLeagueCoins(), Decimal(300));

    Profile known;
    known.Decode(Json{{"id", 7}, {"name", "Witty Falcon"}, {"level", 40}, {"guild_id", 3}, {"last_season_rank", 2},
                      {"use_fb", true}, {"contributed_at", 86400}},
                 TemplateModel::Server);
    ASSERT_EQ(known.Name, "Witty Falcon");
    // The time is counted in seconds from the Unix epoch, so 86400 is exactly one day after it.
    EXPECT_TRUE(known.GetContributedAt() == engine::DateTime::UnixEpoch.AddSeconds(86400));
    known.Merge(decoded);
    EXPECT_EQ(known.Name, "Player");
    EXPECT_EQ(known.Level, 1);
    EXPECT_EQ(known.GuildServerId, -1);
    EXPECT_EQ(known.LastSeasonRankInClub, -1);
    EXPECT_FALSE(known.UseFacebook);
    EXPECT_EQ(known.GetLeagueCoins(), Decimal(300));
}

TEST(LeaguesRecords, EncodingWritesEveryKeyedField) {
    // Left at its defaults, so the check shows that unset fields are written too and not skipped.
    Profile profile;
    const Json encoded = profile.Encode(TemplateModel::Server);
    for (const char* key : {"id", "name", "level", "llp", "last_season_lp", "best_season_lp", "last_season_rank",
                            "avatar", "portrait_id", "fbid", "use_fb", "mxr_cs", "guild_id", "u_id",
                            "first_club_joined_at", "points", "leader", "co_leader", "contributed_at", "coins",
                            "pending", "mvp", "mvp_rew", "golden_currency", "gt_subscription", "active"})
        EXPECT_TRUE(encoded.contains(key)) << key;
    // Together with the list of 26 keys above, the count shows that no other key is written. A new
    // keyed field has to be added to both.
    EXPECT_EQ(encoded.size(), 26u);
    const Json club = Guild().Encode(TemplateModel::Server);
    // Only the number of club keys is fixed here, so a new club field means raising it.
    EXPECT_EQ(club.size(), 20u);
    EXPECT_EQ(club["tier"], 15);
    EXPECT_EQ(club["level"], 1);
}

// Merge takes over plain fields such as name and points but leaves the four collections alone. A
// club reply without members or chat must not empty what is already known.
TEST(LeaguesRecords, AMergedClubKeepsItsMembersRequestsChatAndLog) {
    // Shared ownership is needed because each request points back to its club through a weak
    // reference, which is locked further down.
    auto club = std::make_shared<Guild>();
    club->ServerId = 4;
    club->Name = "Owls";
    club->AddMember(Member(1, 10, "0"));
    club->MergeInvites(Json::array({Json{{"id", 55}, {"membership", {{"id", 9}, {"name", "Keen Swan"}}}}}));
    club->MergeChat(Json::array({"Ann: hi", "notice|Bo joined the club"}));
    club->MergeLog(Json::array({"log line"}));

    Guild reply;
    reply.Decode(Json{{"id", 4}, {"name", "Night Owls"}, {"points", 120}}, TemplateModel::Server);
    club->Merge(reply);

    EXPECT_EQ(club->Name, "Night Owls");
    EXPECT_EQ(club->LeaguePoints, Decimal(120));
    EXPECT_EQ(club->members.size(), 1u);
    ASSERT_EQ(club->pendingRequests.size(), 1u);
    EXPECT_EQ(club->pendingRequests[0]->ServerId, 55);
    EXPECT_EQ(club->pendingRequests[0]->sender->Name, "Keen Swan");
    EXPECT_EQ(club->pendingRequests[0]->requestedGuild.lock(), club);
    EXPECT_EQ(club->chat, (MXR::Social::Leagues::Conversation{"Ann: hi", "notice|Bo joined the club"}));
    EXPECT_EQ(club->log.size(), 1u);

    // An empty chat list clears the conversation, so MergeChat does not simply append.
    club->MergeChat(Json::array());
    EXPECT_TRUE(club->chat.empty());
}

TEST(LeaguesRecords, RankInClubOrdersByPointsThenCoinsAndKeepsInsertionOrderOnTies) {
    Guild club;
    // Ids out of order: the map keeps insertion order, so 30 stays before 20.
    club.AddMember(Member(30, 50, "100"));
    club.AddMember(Member(20, 50, "100"));
    club.AddMember(Member(10, 50, "250"));
    club.AddMember(Member(40, 80, "0"));
    // Member 40 leads with 80 points. The others tie on 50, so 10 comes second with 250 coins, and
    // 30 stays ahead of 20 because it was added first. Ranks start at 1, and 0 means the id is not
    // in the club.
    struct Case {
        int id;
        int rank;
    } cases[] = {{40, 1}, {10, 2}, {30, 3}, {20, 4}, {99, 0}};
    for (const auto& c : cases) EXPECT_EQ(club.GetRankInGuildById(c.id), c.rank) << "member " << c.id;
    // GetMembers returns the order of insertion, not of rank: 30 and 20 come first although they
    // rank third and fourth.
    const auto members = club.GetMembers();
    ASSERT_EQ(members.size(), 4u);
    EXPECT_EQ(members[0]->ServerId, 30);
    EXPECT_EQ(members[1]->ServerId, 20);
}

// Adding an id the club already holds updates the existing object and drops no reference to it.
// The leader flag arrives with that update, yet guildMaster must point to the kept profile and not
// to the one passed in.
TEST(LeaguesRecords, AddingAKnownMemberMergesAndALeaderBecomesTheMaster) {
    Guild club;
    auto first = Member(5, 1, "0");
    club.AddMember(first);
    auto update = Member(5, 9, "0");
    update->GuildMaster = true;
    club.AddMember(update);
    EXPECT_EQ(club.members.size(), 1u);
    EXPECT_EQ(club.members.Find(5), first);
    EXPECT_EQ(first->leaguePoints, Decimal(9));
    EXPECT_EQ(club.guildMaster, first);
    // Takes a plain pointer; the local shared_ptr keeps the profile alive after the club lets go
    // of it.
    club.RemoveMember(first.get());
    EXPECT_TRUE(club.members.empty());
}

TEST(LeaguesRecords, MapsUpdateFromServerListsInArrivalOrder) {
    GuildMembers members;
    // The last argument names an id to leave out. Of the four entries, 5 is skipped for that
    // reason and the last for having no id, so two remain.
    members.UpdateMembers(Json::array({Json{{"id", 8}, {"name", "A"}}, Json{{"id", 3}, {"name", "B"}},
                                       Json{{"id", 5}, {"name", "Me"}}, Json{{"name", "no id"}}}),
                          TemplateModel::Server, 5);
    ASSERT_EQ(members.size(), 2u);
    // 8 stays ahead of 3, so entries follow arrival and are not sorted by id.
    EXPECT_EQ(members.entries()[0].first, 8);
    EXPECT_EQ(members.entries()[1].first, 3);
    auto kept = members.Find(3);
    // None of these ids is -1, so nothing is left out this time.
    members.UpdateMembers(Json::array({Json{{"id", 3}, {"name", "B2"}}}), TemplateModel::Server, -1);
    // The same object is updated in place, so pointers held elsewhere stay valid and see the new
    // name.
    EXPECT_EQ(members.Find(3), kept);
    EXPECT_EQ(kept->Name, "B2");
    EXPECT_NE(members.ToString().find("[GuildMembers] "), std::string::npos);

    Guilds clubs;
    clubs.Update(Json::array({Json{{"id", 12}, {"name", "Z"}}, Json{{"id", 2}, {"name", "Y"}}}), TemplateModel::Server);
    auto z = clubs.Find(12);
    clubs.Update(Json::array({Json{{"id", 12}, {"name", "Z2"}}}), TemplateModel::Server);
    EXPECT_EQ(clubs.Find(12), z);
    EXPECT_EQ(z->Name, "Z2");
    // Updating club 12 does not move it from the front.
    EXPECT_EQ(clubs.begin()->first, 12);
    clubs.RemoveKnownGuild(12);
    // Club 2 was not named in the second update and is still there, so an update never drops the
    // clubs it leaves out.
    EXPECT_EQ(clubs.size(), 1u);
}

// Create also changes the profile it is given, setting its GuildMaster flag. The id stays 0, and
// the tier takes the same default of 15 that a plain Guild encodes.
TEST(LeaguesRecords, CreateMakesTheMasterLeaderAndLeavesTheIdUnset) {
    auto master = std::make_shared<Profile>();
    auto club = Guild::Create("Owls", 3, "Hoot", master, true, 500);
    EXPECT_EQ(club->ServerId, 0);
    EXPECT_EQ(club->Name, "Owls");
    EXPECT_EQ(club->AvatarId, 3);
    EXPECT_TRUE(club->InviteRequired);
    EXPECT_EQ(club->requiredVIPLevel, 500);
    EXPECT_EQ(club->guildMaster, master);
    EXPECT_TRUE(master->GuildMaster);
    EXPECT_EQ(club->tier, 15);
}

TEST(LeaguesRecords, ProgressAndFinalPointsFollowTheLevelTable) {
    // The expected figures depend on a static level table, so it is reset before any is read.
    LeaguesEconomy::ResetStatics();
    Guild club;
    // Levels 0 and 1 need nothing, and level 25 gives the same total as level 20, so a level
    // beyond the table does not fail.
    struct Case {
        int level;
        int coins;
    } cases[] = {{0, 0}, {1, 0}, {2, 1000}, {3, 2250}, {20, 242750}, {25, 242750}};
    for (const auto& c : cases) EXPECT_EQ(club.ProgressThisLevel(c.level), Decimal(c.coins)) << "level " << c.level;
    // 101 points times 1.5 is 151.5, and the fraction is dropped rather than rounded up, giving
    // 151.
    club.LeaguePoints = 101;
    club.LeaguePointsMultiplier = Decimal::Parse("1.5", engine::NumberStyles::Number, engine::Culture::Invariant());
    EXPECT_EQ(club.LeaguePointsFinal(), Decimal(151));
    club.guildLevel = 19;
    EXPECT_EQ(club.Level().MaximumMembers, 97);
    // The step from level 19 to the next raises the member limit from 97 to 100.
    EXPECT_EQ(club.NextLevel().MaximumMembers, 100);
}

TEST(LeaguesRecords, ZeroBasedPlacesPickTheirRewardBracket) {
    SeasonReward reward;
    // The keys count places from 1 while the code counts from 0, so "1_2" covers places 0 and 1,
    // "3_5" covers 2 to 4, and "6_11" covers 5 to 10. The last key, "12", has no upper end: place
    // 30 still earns "40".
    reward.Decode(Json{{"1_2", "500"}, {"3_5", "300"}, {"6_11", "150.5"}, {"12", "40"}}, TemplateModel::Server);
    struct Case {
        int place;
        int bracket;
        const char* amount;
    } cases[] = {{0, 1, "500"}, {1, 1, "500"}, {2, 2, "300"}, {4, 2, "300"}, {5, 3, "150.5"},
                 {10, 3, "150.5"}, {11, 4, "40"}, {30, 4, "40"}};
    for (const auto& c : cases) {
        EXPECT_EQ(SeasonReward::CategoryOfPlace(c.place), c.bracket) << "place " << c.place;
        EXPECT_EQ(reward.GetRewardForPlace(c.place),
                  Decimal::Parse(c.amount, engine::NumberStyles::Number, engine::Culture::Invariant()))
            << "place " << c.place;
    }
}

using LeaguesJoinRequests = engine::testing::EngineTest;

// Accepting needs the player to lead; the request leaves the club either way
// it is decided, and an accepted sender joins the members.
TEST_F(LeaguesJoinRequests, DecisionsMoveTheRequestAndSendItsAnswer) {
    using MXR::Social::Leagues::LeaguesManager;
    using MXR::Social::Leagues::LeaguesServerController;
    using MXR::Social::Leagues::RequestType;
    // Keeps only the paths, which are enough to tell an accept from a reject and show which invite
    // was meant.
    std::vector<std::string> sent;
    LeaguesServerController::SetTransport(
        [&](RequestType, const std::string& uri, const Json&, int, harbrook::net::JsonCallback) { sent.push_back(uri); });
    auto& manager = engine::GameObject::Create("Leagues")->AddComponent<LeaguesManager>();
    auto club = std::make_shared<Guild>();
    club->ServerId = 9;
    // The club is made known before the profile arrives, so that guild_id 9 leads to this very
    // object, as the MyGuild check confirms.
    manager.DAO()->AddOrMergeKnownGuild(club);
    manager.DAO()->DataFilter(Json{{"myself", {{"id", 1}, {"guild_id", 9}, {"leader", true}}}});
    ASSERT_EQ(manager.DAO()->MyGuild(), club.get());
    // Drops anything sent during the set-up, so the final list holds only the two decisions.
    sent.clear();
    club->MergeInvites(Json::array({Json{{"id", 71}, {"membership", {{"id", 2}}}},
                                    Json{{"id", 72}, {"membership", {{"id", 3}}}}}));
    ASSERT_EQ(club->pendingRequests.size(), 2u);

    // The club's list holds the only reference to each request.
    club->pendingRequests[0]->AcceptRequest();
    EXPECT_TRUE(club->members.Contains(2));
    // Accepting took request 71 off the list, so index 0 now holds request 72.
    club->pendingRequests[0]->RejectRequest();
    EXPECT_TRUE(club->pendingRequests.empty());
    EXPECT_FALSE(club->members.Contains(3));
    EXPECT_EQ(sent, (std::vector<std::string>{"/api/league/invites/71/accept/", "/api/league/invites/72/reject/"}));
    // The transport refers to the local list of paths, so the statics are reset before that list
    // goes out of scope.
    LeaguesServerController::ResetStatics();
}

}  // namespace
