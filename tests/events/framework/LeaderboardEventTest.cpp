// The leaderboard event's handler: tiers and rank texts, the spaced apple
// reports that survive failures, the instance reset, the results period and
// its popups, the player's picture and the button caption.
#include <gtest/gtest.h>

#include "core/app/App.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/render/SpriteCache.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/Toggle.h"
#include "events/framework/LeaderboardEventHandler.h"
#include "events/framework/LeaderboardEventViews.h"
#include "events/framework/LeaderboardUIMemberGridItem.h"
#include "social/competition/KVLeaderboardPopup.h"
#include "social/leagues/AvatarSlotUGUI.h"
#include "social/leagues/Profile.h"
#include "social/leagues/SocialManager.h"
#include "tests/events/framework/EventScreensFixture.h"

namespace event_screens_test {
namespace {

// One captured report together with its unanswered callback. The test decides when it is answered
// and whether it succeeds, which makes reports in flight, failures and retries possible to stage.
struct Sent {
    int eventId;
    engine::Json table;
    std::function<void(bool)> done;
};

class LeaderboardEventTest : public EventScreensTest {
protected:
    void SetUp() override {
        EventScreensTest::SetUp();
        LoadLobby(8);
        LeaderboardEventHandler::SetReportTransport(
            [this](int id, engine::Json& table, std::function<void(bool)> done) {
                // Only stores the report and never calls back, so from the handler's side every
                // report stays under way until a test calls done. The table is copied, so later
                // changes by the handler cannot alter what was captured.
                sent.push_back({id, table, std::move(done)});
            });
    }
    void TearDown() override {
        // The stored lambda points at this fixture and must not outlive it.
        LeaderboardEventHandler::SetReportTransport(nullptr);
        EventScreensTest::TearDown();
    }

    // A "Leaderboard" record: times in seconds from now, the data as given.
    static std::shared_ptr<GameEventV2> Record(const engine::Json& data, int start = -60, int end = 3600,
                                               int expire = 7200, int timestamp = 1000) {
        auto record = std::make_shared<GameEventV2>();
        engine::Json json{{"id", 101},          {"type", "Leaderboard"}, {"name", "Leaderboard"},
                          {"start", start},     {"end", end},            {"expire", expire},
                          {"data", engine::Dump(data)}, {"timestamp", timestamp}};
        EXPECT_TRUE(record->init(json)) << engine::Dump(json);
        // Set by hand after init. This timestamp tells one instance of the event from the next: a
        // handler that meets a different value starts over, as the test with 1000 and then 2000
        // shows.
        record->serverTimestamp = timestamp;
        return record;
    }
    // Rank 1 pays 100, ranks 2 to 10 pay 50, and the last tier is open: a max of -1 means "from 11
    // on". The 10 in the open tier is not paid out, since a rank of 11 or more counts as outside
    // the leaderboard and has a reward of 0.
    static engine::Json Tiers() {
        return engine::Json{{"value", engine::Json::array({engine::Json{{"min", 1}, {"max", 1}, {"rew", 100}},
                                                           engine::Json{{"min", 2}, {"max", 10}, {"rew", 50}},
                                                           engine::Json{{"min", 11}, {"max", -1}, {"rew", 10}}})}};
    }
    std::shared_ptr<LeaderboardEventHandler> Made(const engine::Json& data, int start = -60, int end = 3600) {
        auto h = std::make_shared<LeaderboardEventHandler>();
        h->Init(Record(data, start, end));
        return h;
    }
    // Reads the saved count of apples not yet confirmed; a missing key counts as 0.
    int Pending() { return engine::PlayerPrefs::GetInt(LeaderboardEventHandler::kPendingApplesKey, 0); }

    std::vector<Sent> sent;
};

TEST_F(LeaderboardEventTest, AnOpenTierTurnsRanksPastItsBoundIntoPlusTexts) {
    struct Case {
        int rank;
        const char* text;
        bool in;
        int reward;
    };
    // The open tier starts at 11, so ranks 11 and 40 both read "11+", while 10 is the last rank
    // shown as a plain number and the last one paid. GetCurrentRank still returns the true rank in
    // every case.
    for (const Case c : {Case{11, "11+", false, 0}, Case{40, "11+", false, 0}, Case{10, "10", true, 50},
                         Case{1, "1", true, 100}}) {
        SCOPED_TRACE(c.rank);
        auto h = Made(engine::Json{{"economy", Tiers()}, {"rank", c.rank}});
        EXPECT_EQ(h->GetCurrentRank(), c.rank);
        EXPECT_EQ(h->GetCurrentRankText(), c.text);
        EXPECT_EQ(h->IsInLeaderboard(), c.in);
        EXPECT_EQ(h->GetCurrentReward(), c.reward);
    }
    // With a single tier from 1 to 5 there is no open bound to pass. Rank 40 is then written as it
    // is and counts as being in the leaderboard, yet earns 0 because no tier covers it.
    auto closed = Made(engine::Json{{"economy", {{"value", engine::Json::array({engine::Json{{"min", 1}, {"max", 5}, {"rew", 9}}})}}},
                                    {"rank", 40}});
    EXPECT_EQ(closed->GetCurrentRankText(), "40") << "without an open tier, plain numbers";
    EXPECT_TRUE(closed->IsInLeaderboard());
    EXPECT_EQ(closed->GetCurrentReward(), 0);
}

TEST_F(LeaderboardEventTest, TiersStopAtTheFirstIncompleteOneAndNumbersReadFromText) {
    // The first tier has its numbers as text and is accepted. The second lacks "max" and ends the
    // reading, so the third is dropped although it is complete, and one tier remains.
    engine::Json data{{"economy", {{"value", engine::Json::array({engine::Json{{"min", "1"}, {"max", "3"}, {"rew", "70"}},
                                                                   engine::Json{{"min", 4}, {"rew", 5}},
                                                                   engine::Json{{"min", 5}, {"max", 9}, {"rew", 1}}})}}},
                      {"rank", "x"},
                      {"leaderboard", engine::Json::array({engine::Json{{"stats", "120"}, {"rank", 1}}})}};
    auto h = Made(data);
    ASSERT_EQ(h->leaderboardTiers.size(), 1u);
    EXPECT_EQ(h->leaderboardTiers[0].reward, 70);
    EXPECT_EQ(h->GetCurrentRank(), 0) << "an unreadable number reads as 0";
    ASSERT_EQ(h->rankedPlayerInfo.size(), 1u);
    EXPECT_EQ(h->rankedPlayerInfo[0].getApples(), 120);
    // The listed row has no "membership", so its picture stays at -1 and its name falls back to
    // the player's profile name.
    EXPECT_EQ(h->rankedPlayerInfo[0].getAvatar(), -1);
    EXPECT_EQ(h->rankedPlayerInfo[0].getName(), MXR::Social::SocialManager::ProfileName());
}

TEST_F(LeaderboardEventTest, TwoAwardsFiveSecondsApartGoOutOnceWithTheirSumAfterTheSpacing) {
    auto h = Made(engine::Json{{"economy", Tiers()}});
    h->OnAppleAwarded(3);
    RunFor(5);
    h->OnAppleAwarded(4);
    EXPECT_TRUE(sent.empty()) << "within 20 s of the class's first use";
    // Together with the 5 seconds above this makes 20.5, just past the 20 second spacing.
    RunFor(15.5);
    // An award of 0 adds nothing but gives the handler a chance to send what is waiting: 3 + 4 = 7
    // in one report, the first, with id 1.
    h->OnAppleAwarded(0);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].eventId, 101);
    EXPECT_EQ(sent[0].table.value("apples", -1), 7);
    EXPECT_EQ(sent[0].table.value("report_id", -1), 1);
    EXPECT_FALSE(sent[0].table.contains("rewarded"));
    // Sending a report marks the handler's data as no longer current, before any answer has come.
    EXPECT_FALSE(h->dataInitialized);
    EXPECT_EQ(Pending(), 7) << "kept until the back-end confirms";
    sent[0].done(true);
    EXPECT_EQ(Pending(), 0);
}

TEST_F(LeaderboardEventTest, ThePeriodicFlushSendsNothingWithoutApplesOrAWaitingReward) {
    auto h = Made(engine::Json{{"economy", Tiers()}});
    // The spacing is over before the first call, so what holds back the award of 0 is only that
    // there is nothing to send.
    RunFor(21);
    h->OnAppleAwarded(0);
    EXPECT_TRUE(sent.empty());
    // Goes out at once, which shows that the empty flush before it did not start a new 20 second
    // wait.
    h->OnAppleAwarded(2);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].table.value("apples", -1), 2);
}

TEST_F(LeaderboardEventTest, AFailedReportKeepsItsApplesForTheNextOneWithANewId) {
    auto h = Made(engine::Json{{"economy", Tiers()}});
    RunFor(21);
    h->OnAppleAwarded(5);
    ASSERT_EQ(sent.size(), 1u);
    h->OnAppleAwarded(2);  // while the first is under way, within the spacing
    // The failure returns nothing and loses nothing: the 5 that were sent are still in the saved
    // count, and with the 2 earned meanwhile it stands at 7.
    sent[0].done(false);
    EXPECT_EQ(Pending(), 7);
    RunFor(21);
    h->OnAppleAwarded(0);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].table.value("apples", -1), 7);
    // A retry is a new report with the next id, not a repeat of the first, because its total has
    // changed from 5 to 7.
    EXPECT_EQ(sent[1].table.value("report_id", -1), 2);
    // Earned while the report of 7 is in flight, so the saved count is 8. Success takes off only
    // the 7 that were sent and leaves 1; resetting the count to zero would lose this apple.
    h->OnAppleAwarded(1);
    sent[1].done(true);
    EXPECT_EQ(Pending(), 1) << "apples earned meanwhile stay";
}

TEST_F(LeaderboardEventTest, TheRewardedReportSkipsTheSpacingAndWaitsForASuccess) {
    auto h = Made(engine::Json{{"economy", Tiers()}});
    RunFor(21);
    h->OnAppleAwarded(5);
    ASSERT_EQ(sent.size(), 1u);
    // Sent with no new apples, right after another report that has not been answered yet. The
    // reward flag alone is enough to pass the spacing.
    h->UpdateProgressionToServer(0, true);
    ASSERT_EQ(sent.size(), 2u) << "not held by the 20 s spacing";
    EXPECT_EQ(sent[1].table.value("rewarded", false), true);
    sent[1].done(false);
    // The retry of a failed reward report does not skip the spacing on its own; it travels with
    // the next ordinary report, so the 20 seconds have to pass first.
    RunFor(21);
    h->OnAppleAwarded(1);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2].table.value("rewarded", false), true) << "resent with the next report";
    sent[2].done(true);
    // The saved flag is removed only by a successful answer, so a reward report that fails remains
    // to be sent again.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(LeaderboardEventHandler::kRewardPendingKey));
}

TEST_F(LeaderboardEventTest, AParseNeverTakesBackACollectedRewardOfTheSameInstance) {
    auto h = Made(engine::Json{{"economy", Tiers()}, {"rewarded", true}});
    EXPECT_TRUE(h->EventCompleted());
    // Newer data for the same record now says the reward was not collected. The timestamp is
    // unchanged, so this is the same instance and the collected state must win over the data.
    h->myEvent->eventData = std::make_shared<engine::Json>(engine::Json{{"economy", Tiers()}, {"rewarded", false}});
    // Cleared so that the update really parses the new data; otherwise the check below could pass
    // without anything having been read.
    h->dataInitialized = false;
    h->OnDataUpdated(h->myEvent);
    EXPECT_TRUE(h->EventCompleted());
}

TEST_F(LeaderboardEventTest, ANewServerTimestampClearsTheFirstEntrySoTheIntroShowsAgain) {
    auto h = Made(engine::Json{{"economy", Tiers()}});
    // The call that returns true also saves the first-entry key, so the second call on the same
    // handler returns false.
    EXPECT_TRUE(h->OnGameSceneBegan()) << "the first start shows the intro";
    EXPECT_EQ(engine::PlayerPrefs::GetInt(LeaderboardEventHandler::kFirstEntryKey, 0), 1);
    EXPECT_FALSE(h->OnGameSceneBegan());
    auto again = std::make_shared<LeaderboardEventHandler>();
    // Everything matches the first record except the timestamp, 2000 in place of 1000. Init alone
    // removes the saved key, before any scene starts.
    again->Init(Record(engine::Json{{"economy", Tiers()}}, -60, 3600, 7200, 2000));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(LeaderboardEventHandler::kFirstEntryKey));
    EXPECT_TRUE(again->OnGameSceneBegan());
}

TEST_F(LeaderboardEventTest, InTheResultsPeriodTheFirstSceneStartShowsNothingAndTheNextTheResult) {
    // The event ended 60 seconds ago and has not expired yet, which is the results period; rank 2
    // leaves a reward of 50 to show.
    auto h = Made(engine::Json{{"economy", Tiers()}, {"rank", 2}}, -7200, -60);
    ASSERT_TRUE(h->InExpireSession());
    EXPECT_FALSE(h->OnGameSceneBegan());
    EXPECT_TRUE(h->OnGameSceneBegan());
    RunFor(0.5);
    bool result = false;
    // Looks for the popup's name within each queued entry, so an entry may hold more text than the
    // name.
    for (const std::string& name : MainQueue()) result = result || name.find("KVLeaderboardCompletePopup") != std::string::npos;
    EXPECT_TRUE(result) << "the result popup was asked for";
    // The 9 apples are followed by more than a full spacing and a flush, so neither the 20 second
    // wait nor a missing trigger can be the reason that nothing is sent.
    h->OnAppleAwarded(9);
    RunFor(21);
    h->OnAppleAwarded(0);
    EXPECT_TRUE(sent.empty()) << "no apples count in the results period";
}

TEST_F(LeaderboardEventTest, ARankAboveAHundredUsesThePlayersOwnPicture) {
    engine::Json board = engine::Json::array();
    board.push_back(engine::Json{{"stats", 50}, {"rank", 1}, {"membership", {{"name", "Ada"}, {"avatar", 7}}}});
    // The index points at Ada in both handlers and only the rank differs. At 150 her entry is
    // passed over for the player's own picture; at rank 1 her picture, 7, is used.
    auto far = Made(engine::Json{{"economy", Tiers()}, {"rank", 150}, {"index", 1}, {"leaderboard", board}});
    MXR::Social::Profile own = far->GetPlayerProfile();
    EXPECT_EQ(own.AvatarId, MXR::Social::SocialManager::AvatarID());
    EXPECT_FALSE(own.UseFacebook);
    auto near = Made(engine::Json{{"economy", Tiers()}, {"rank", 1}, {"index", 1}, {"leaderboard", board}});
    EXPECT_EQ(near->GetPlayerProfile().AvatarId, 7) << "the list's entry otherwise";
}

TEST_F(LeaderboardEventTest, AWrongRecordTypeLogsItsErrorAndChangesNothing) {
    auto h = Made(engine::Json{{"economy", Tiers()}, {"rank", 4}});
    // The type is changed after a proper Init, so the handler already holds good data that a
    // rejected update must leave alone.
    h->myEvent->type = "PiggyBank";
    h->dataInitialized = false;
    h->myEvent->eventData = std::make_shared<engine::Json>(engine::Json{{"rank", 9}});
    h->OnDataUpdated(h->myEvent);
    // Besides the single error, rank 4 rather than 9 shows that the data was not read, and the
    // flag staying false shows that the update was not counted as done.
    EXPECT_EQ(LogCount(engine::LogLevel::Error, "Attempting to update Handler with non-matching event type: "), 1);
    EXPECT_EQ(h->GetCurrentRank(), 4);
    EXPECT_FALSE(h->dataInitialized);
}

TEST_F(LeaderboardEventTest, TheTextsOfTheMainTitleAndOfTheOthers) {
    auto out = Made(engine::Json{{"economy", Tiers()}, {"rank", 11}});
    EXPECT_EQ(out->GetMainMenuButtonText(), "LEADERBOARDS");
    EXPECT_EQ(out->GetEventDisplayName(), "LEADERBOARDS");
    // The texts are worked out when asked for: the same handler, made under the first title,
    // answers differently as soon as the title changes.
    App::SetGame(Kavelin::GameNames::Ombrisa);
    EXPECT_EQ(out->GetMainMenuButtonText(), "LEADERBOARD 11<size=45>+</size>");
    // The game button uses other sizes than the menu button for the small sign after the rank, 54
    // against 45 for the plus and 36 against 40 for the ordinal suffix.
    EXPECT_EQ(out->GetGameButtonText(), "11<size=54>+</size>");
    auto in = Made(engine::Json{{"economy", Tiers()}, {"rank", 3}});
    EXPECT_EQ(in->GetMainMenuButtonText(), "LEADERBOARD 3<size=40>rd</size>");
    EXPECT_EQ(in->GetGameButtonText(), "3<size=36>rd</size>");
    EXPECT_EQ(in->GetEventDisplayName(), "LEADERBOARD");
    // This class's own TearDown does not set the title back, so the test does it here. It uses
    // only EXPECT checks, which do not leave the test early, so this line is always reached.
    App::SetGame(Kavelin::GameNames::Zorbalee);
}

TEST_F(LeaderboardEventTest, TheButtonCaptionShowsThePlusMarkerOrTheSuffixAndFitsOneCharacter) {
    const engine::GameObject* prefab =
        engine::Resources::LoadTemplate("game/Zorbalee/Prefabs/Events/EventButton_Leaderboard");
    ASSERT_NE(prefab, nullptr);
    // The open tier starts at 51, so rank 70 is past the bound and rank 3 well inside it.
    engine::Json openAt51{{"value", engine::Json::array({engine::Json{{"min", 1}, {"max", 50}, {"rew", 9}},
                                                         engine::Json{{"min", 51}, {"max", -1}, {"rew", 1}}})}};
    auto out = Made(engine::Json{{"economy", openAt51}, {"rank", 70}});
    engine::GameObject* made = engine::Instantiate(prefab, &canvas->transform(), false);
    // The argument makes the search include inactive children, so the caption is found even if it
    // starts hidden.
    auto* caption = made->GetComponentInChildren<KVEventButton_CustomEventText>(true);
    ASSERT_NE(caption, nullptr);
    caption->Setup("Leaderboard");
    EXPECT_TRUE(caption->plusText->activeSelf());
    EXPECT_FALSE(caption->textSuffix->gameObject().activeSelf());
    // The caption prints the rank itself, 70, and shows the plus as a separate object, unlike
    // GetCurrentRankText, which would give the tier's bound, "51+".
    EXPECT_EQ(caption->customEventText->text(), "LEADERBOARD 70");

    auto in = Made(engine::Json{{"economy", openAt51}, {"rank", 3}});
    // The same caption is set up a second time by name and now shows rank 3, so it reads the
    // handler made last. The plus and the suffix must swap, not merely appear.
    caption->Setup("Leaderboard");
    EXPECT_FALSE(caption->plusText->activeSelf());
    EXPECT_TRUE(caption->textSuffix->gameObject().activeSelf());
    EXPECT_EQ(caption->textSuffix->text(), "rd");
    // A one-digit rank gets an extra space before it and, as checked next, a text box 55 high.
    EXPECT_EQ(caption->customEventText->text(), "LEADERBOARD  3");
    EXPECT_FLOAT_EQ(caption->customEventText->GetComponent<engine::RectTransform>()->sizeDelta().y, 55);
}


// ---- the views ----

TEST_F(LeaderboardEventTest, TierRowsReadTheirRankRanges) {
    engine::GameObject* made =
        engine::Templates::Instantiate("game/Zorbalee/Prefabs/Events/tier_leaderboard_grid_item", &canvas->transform());
    ASSERT_NE(made, nullptr);
    auto* row = made->GetComponent<LeaderboardTierGridItem>();
    struct Case {
        LeaderboardTier tier;
        const char* text;
    };
    // One row object is used for all three cases: equal bounds give a single number, different
    // ones a range, and a max of -1 the lower bound with a plus.
    for (const Case& c : {Case{{1, 1, 100}, "1"}, Case{{2, 10, 50}, "2-10"}, Case{{11, -1, 10}, "11+"}}) {
        row->UpdateTier(c.tier);
        EXPECT_EQ(row->tierRank->text(), c.text);
        EXPECT_EQ(row->tierReward->text(), std::to_string(c.tier.reward));
    }
}

TEST_F(LeaderboardEventTest, TheCurrencyListShowsMedalsForTheFirstThreeAndNumbersBelow) {
    engine::GameObject* made = engine::Templates::Instantiate(
        "game/Zorbalee/Prefabs/Leaderboard/member_leaderboard_grid_item", &canvas->transform());
    ASSERT_NE(made, nullptr);
    auto* row = made->GetComponent<LeaderboardMemberGridItem>();
    LeaderboardPlayerInfo second("Bea", 2, 900);
    row->UpdateUIFromMember(&second);
    EXPECT_TRUE(row->medalGroup->activeSelf());
    EXPECT_FALSE(row->rank->gameObject().activeSelf());
    EXPECT_EQ(row->medalImage->sprite(), engine::render::SpriteCache::Default().Find(row->silverMedalSp));
    // The same row is filled again, so it has to switch off the medal left by the second place as
    // well as switch on the number.
    LeaderboardPlayerInfo fourth("Cy", 4, 12);
    row->UpdateUIFromMember(&fourth);
    EXPECT_FALSE(row->medalGroup->activeSelf());
    EXPECT_TRUE(row->rank->gameObject().activeSelf());
    EXPECT_EQ(row->rank->text(), "4");
    EXPECT_FALSE(row->profileImage->facebookImage->gameObject().activeSelf());
    LeaderboardPlayerInfo social("Dee", 5, 3);
    // Only the social id makes the difference: the row for "Cy" had none and kept the social
    // picture hidden.
    social.setFbid("10042");
    row->UpdateUIFromMember(&social);
    EXPECT_TRUE(row->profileImage->facebookImage->gameObject().activeSelf()) << "a social id shows the social picture";
    // A null member is allowed and hides the whole row, which is how a reused row can be left
    // empty.
    row->UpdateUIFromMember(nullptr);
    EXPECT_FALSE(made->activeSelf());
}

TEST_F(LeaderboardEventTest, AShorterListHidesTheSurplusRowsAndTheMainTitleAddsThePlayer) {
    auto h = Made(engine::Json{{"economy", Tiers()}, {"rank", 5}});
    auto* holder = engine::GameObject::Create<engine::RectTransform>("Tiers", canvas);
    auto& view = holder->AddComponent<LeaderboardTierGridView>();
    // The view is added to a bare object and not taken from a prefab, so its grid root has to be
    // given by hand before the frames run in which it builds its rows.
    view.gridRootTransform = &holder->transform();
    RunFor(0.2);
    ASSERT_EQ(view.memberGridItems.size(), 3u);
    // One tier fewer than there are rows. The view keeps its three row objects and hides the third
    // instead of destroying it, which is why index 2 can still be read below.
    h->leaderboardTiers.pop_back();
    view.DisplayPrizeTiers();
    RunFor(0.2);
    EXPECT_TRUE(view.memberGridItems[1]->activeSelf());
    EXPECT_FALSE(view.memberGridItems[2]->activeSelf()) << "the surplus row hides";

    engine::Json board = engine::Json::array();
    for (int i = 1; i <= 2; ++i) board.push_back(engine::Json{{"stats", 100 - i}, {"rank", i}, {"membership", {{"name", "P" + std::to_string(i)}}}});
    // Two entries, rank 2 and no "index": the player stands at the list's end without being marked
    // as listed, so a third row is added. It carries the profile name and repeats rank 2.
    auto listed = Made(engine::Json{{"economy", Tiers()}, {"rank", 2}, {"leaderboard", board}});
    auto* membersGo = engine::GameObject::Create<engine::RectTransform>("Members", canvas);
    auto& members = membersGo->AddComponent<LeaderboardUIMembersView>();
    members.gridRootTransform = &membersGo->transform();
    RunFor(0.2);
    ASSERT_EQ(members.memberGridItems.size(), 3u) << "the list and the player's own row";
    auto* own = members.memberGridItems[2]->GetComponent<LeaderboardUIMemberGridItem>();
    EXPECT_EQ(own->playerName->text(), MXR::Social::SocialManager::ProfileName());
    EXPECT_EQ(own->rank->text(), "2");
}

// The back-end lists the player among the entries and points "index" at it:
// a player ranked last must not get a second row of its own.
TEST_F(LeaderboardEventTest, APlayerListedLastGetsNoSecondRow) {
    engine::Json board = engine::Json::array();
    const char* names[] = {"Maple", "Pip", "Player"};
    for (int i = 1; i <= 3; ++i)
        board.push_back(engine::Json{{"stats", 100 - i}, {"rank", i}, {"membership", {{"name", names[i - 1]}}}});
    // The index counts from 1, so 3 points at the third entry, "Player", and the handler marks the
    // player as listed. Rank 3 in a list of three would otherwise call for an extra row.
    auto h = Made(engine::Json{{"economy", Tiers()}, {"rank", 3}, {"index", 3}, {"leaderboard", board}});
    ASSERT_TRUE(h->playerInfo.listed);
    auto* membersGo = engine::GameObject::Create<engine::RectTransform>("Members", canvas);
    auto& members = membersGo->AddComponent<LeaderboardUIMembersView>();
    members.gridRootTransform = &membersGo->transform();
    RunFor(0.2);
    // The message tells what a fourth row would mean.
    ASSERT_EQ(members.memberGridItems.size(), 3u) << "the listed player was added again past the list";
    auto* last = members.memberGridItems[2]->GetComponent<LeaderboardUIMemberGridItem>();
    EXPECT_EQ(last->playerName->text(), "Player");
    EXPECT_EQ(last->rank->text(), "3");

    // An index past the list is no listing: the own row is added.
    h->myEvent->eventData = std::make_shared<engine::Json>(
        engine::Json{{"economy", Tiers()}, {"rank", 3}, {"index", 4}, {"leaderboard", board}});
    // Parsing again works out the listed mark afresh: 4 is past the three entries, so the mark
    // from the first parse must be cleared and not kept.
    h->ParseEventData();
    EXPECT_FALSE(h->playerInfo.listed);
    members.DisplayMembers();
    RunFor(0.2);
    ASSERT_EQ(members.memberGridItems.size(), 4u) << "an unlisted player ranked last has its own row";
    auto* own = members.memberGridItems[3]->GetComponent<LeaderboardUIMemberGridItem>();
    EXPECT_TRUE(members.memberGridItems[3]->activeSelf());
    EXPECT_EQ(own->playerName->text(), MXR::Social::SocialManager::ProfileName());
}

TEST_F(LeaderboardEventTest, TheResultPaysTheTierRewardInGemsOnceAndReportsIt) {
    auto h = Made(engine::Json{{"economy", Tiers()}, {"rank", 2}}, -7200, -60);
    // Emptied first, so that the balance of 50 checked later is exactly the prize for rank 2.
    App::player->gems = 0;
    MetaGameBehavior::Current().ShowUGUIMonolith("KVLeaderboardCompletePopup", false);
    RunFor(0.5);
    auto* popup = ShownWindow<KVLeaderboardCompletePopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->winner_section->activeSelf());
    EXPECT_EQ(popup->winner_rank->text(), "2");
    EXPECT_EQ(popup->winner_rank_suffix->text(), "nd");
    EXPECT_EQ(popup->winner_reward->text(), "50");
    EXPECT_TRUE(popup->gemIcon->activeSelf());
    ASSERT_TRUE(Photographed("leaderboard-result"));
    ASSERT_TRUE(Tapped(popup->collect_button->gameObject()));
    // Much shorter than the payout animation: the credit, the collected mark and the report are
    // all due soon after the tap, not when the window closes.
    RunFor(0.5);
    EXPECT_EQ(App::player->gems, 50);
    EXPECT_TRUE(h->EventCompleted());
    ASSERT_FALSE(sent.empty());
    // Looks at the last report, since the one that carries the reward is the newest.
    EXPECT_EQ(sent.back().table.value("rewarded", false), true);
    // The window closes once the payout animation has played.
    RunFor(8.0);
    EXPECT_EQ(ShownWindow<KVLeaderboardCompletePopup>(), nullptr);
}

TEST_F(LeaderboardEventTest, TheLeaderboardWindowShowsTheTimeTheRankTheListAndThePrizes) {
    engine::Json board = engine::Json::array();
    for (int i = 1; i <= 3; ++i)
        board.push_back(engine::Json{{"stats", 5000 / i}, {"rank", i}, {"membership", {{"name", "Racer " + std::to_string(i)}, {"avatar", i}}}});
    // The player is not among the racers (no "index" into the list).
    auto h = Made(engine::Json{{"economy", Tiers()}, {"rank", 3}, {"leaderboard", board}});
    h->ShowLeaderboardPopup();
    RunFor(1.0);
    auto* popup = ShownWindow<KVLeaderboardPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->titleText->text(), "LEADERBOARDS");
    EXPECT_EQ(popup->rank->text(), "3");
    const std::string before = popup->remainingTime->text();
    // A full second, so that the countdown must have moved on by at least one step whatever
    // fraction it started from.
    RunFor(1.0);
    EXPECT_NE(popup->remainingTime->text(), before) << "the time left moves each second";
    EXPECT_EQ(popup->membersView->memberGridItems.size(), 4u) << "three racers, and the player ranked at the list's end";
    ASSERT_TRUE(Photographed("leaderboard-window"));
    // The prizes tab shows the tiers in the list's place.
    ASSERT_TRUE(Tapped(popup->prizes->gameObject()));
    RunFor(0.5);
    // One row for each of the three tiers, the open one included.
    EXPECT_EQ(popup->tiersView->memberGridItems.size(), 3u);
    EXPECT_FALSE(popup->membersView->gameObject().activeSelf());
    ASSERT_TRUE(Photographed("leaderboard-window-prizes"));
}

}  // namespace
}  // namespace event_screens_test
