// The leaderboard and the wild weekend on one device against the stand-in
// back-end: the lobby panel's button, the event windows at the game scene's
// start, one quiz that meets the weekend's goal and earns the stars that the
// leaderboard reports as apples, the weekend's reward from the panel, and the
// leaderboard's result after its end, paid once and gone after a restart.
// Time moves through the event clock, the device's and the server's at once.
#include <httplib.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "core/util/ButtonPlayGame.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/framework/EventButtonPanel.h"
#include "events/framework/KVEventButtonV2.h"
#include "events/framework/LeaderboardEventHandler.h"
#include "events/framework/LeaderboardEventViews.h"
#include "events/framework/WildWeekendHandler.h"
#include "events/framework/WildWeekendPopup.h"
#include "engine/ui/Image.h"
#include "social/competition/KVLeaderboardPopup.h"
#include "tests/e2e/MainRoadFixture.h"
#include "tests/support/EventClock.h"
#include "trivia/progression/ZBLLeaderboardIntroPopup.h"
#include "trivia/progression/ZBLLevelCompleteV2.h"
#include "trivia/progression/ZBLQuestionComplete.h"
#include "trivia/quiz/ZBLCategorySelection.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "HbTestPaths.h"

namespace e2e {
namespace {

using engine::Json;

constexpr int kStartLevel = 8;
// Only a starting balance; the weekend's award is measured against the coins held just before it
// is collected.
constexpr int kStartCoins = 1000;
constexpr int kQuestions = 3;  // the weekend's goal, and a quiz's length at this level
constexpr int kWeekendAward = 200;
// The reward for ranks 2 to 10. The player is meant to finish second, so this is the amount the
// result window must show and pay.
constexpr int kSecondTierGems = 50;
// The ids go into the schedule and into the back-end's paths, where the test reads progress and
// reports back.
constexpr int kLeaderboardId = 101;
constexpr int kWeekendId = 102;
// The type names serve twice: in the schedule, and as the key for finding an event's button in the
// lobby panel.
constexpr const char* kWeekend = "WildWordWeekend";
constexpr const char* kLeaderboard = "Leaderboard";

// Adds the event clock and the lobby helpers to the device test. The waiting helpers return an
// AssertionResult, so a failed ASSERT_TRUE prints the labels on screen at that moment.
class LeaderboardAndWildWeekendRoad : public DeviceTest {
protected:
    // The base is set up first, because the clock is then given the address of its back-end.
    // Moving this clock shifts device and server together, so they agree on when an event ends.
    void SetUp() override {
        road = "live-events";
        DeviceTest::SetUp();
        hbtest::EventClock::Options options;
        options.backend = &backend;
        clock = std::make_unique<hbtest::EventClock>(options);
    }
    // The reverse of the set-up: the base is taken down while the clock still exists, and the
    // clock goes last.
    void TearDown() override {
        DeviceTest::TearDown();
        clock.reset();
    }
    std::filesystem::path ShotFolder() const override {
        return std::filesystem::path(HB_BINARY_DIR) / "screenshots" / road;
    }

    // The back-end's progress of this player in the event.
    Json Progress(int eventId) {
        return Control("GET", "/test/game_events/" + std::to_string(eventId) + "/players/" + playerId)["progress"];
    }
    static Json Schedule() {
        // A tier covers the ranks from min to max, and a max of -1 leaves the last one open. Rank
        // 2 falls in the second tier and earns 50 gems.
        const Json tiers = Json::array({Json{{"min", 1}, {"max", 1}, {"rew", 100}},
                                        Json{{"min", 2}, {"max", 10}, {"rew", kSecondTierGems}},
                                        Json{{"min", 11}, {"max", -1}, {"rew", 10}}});
        // The bots' scores are far apart on purpose of the ranking: any result from 11 to 4999
        // stars puts the player between them, at rank 2 of 3.
        const Json bots = Json::array({Json{{"stats", 5000}, {"membership", {{"name", "Maple Marlow"}, {"avatar", 2}}}},
                                       Json{{"stats", 10}, {"membership", {{"name", "Pip Orchard"}, {"avatar", 5}}}}});
        // Offsets are in seconds. The leaderboard ends after an hour but expires a day later,
        // while the weekend runs for two days. Moving the clock by 3600 thus ends the leaderboard,
        // keeps its result available and leaves the weekend running.
        return Json{{"events",
                     {{{"id", kWeekendId}, {"type", kWeekend}, {"name", "Wild Weekend"}, {"start", -60},
                       {"end", 2 * 86400}, {"expire", 2 * 86400 + 3600},
                       {"data", {{"economy", {{"levels", kQuestions}, {"award", kWeekendAward}}}}}},
                      {{"id", kLeaderboardId}, {"type", kLeaderboard}, {"name", "Apple Harvest Leaderboard"},
                       {"start", -60}, {"end", 3600}, {"expire", 3600 + 86400},
                       {"data", {{"economy", {{"value", tiers}}}, {"leaderboard", bots}}}}}}};
    }

    // Takes the first panel that is active and enabled, or null when there is none, as outside the
    // lobby.
    static EventButtonPanel* LobbyPanel() {
        for (EventButtonPanel* p : engine::Object::FindObjectsOfType<EventButtonPanel>())
            if (p->isActiveAndEnabled()) return p;
        return nullptr;
    }
    // Null can mean no panel or no button for the type. A check that a button is absent therefore
    // needs the lobby on screen.
    static KVEventButtonV2* PanelButton(const std::string& type) {
        EventButtonPanel* panel = LobbyPanel();
        return panel ? panel->GetEventButton(type) : nullptr;
    }
    static std::string LabelOf(const KVEventButtonV2* button) {
        return button && button->ButtonLabel() ? button->ButtonLabel()->text() : std::string("<none>");
    }
    // A missing button counts as not shown, so the same call serves for checks in both directions.
    static bool Shows(const engine::Ref<engine::Button>& b) { return b && b->gameObject().activeInHierarchy(); }
    // The type has to be named by the caller, as no argument carries it. The default wait suits a
    // plain close; the weekend's window gets 10 seconds because coins fly first.
    template <class T>
    ::testing::AssertionResult Gone(double wait = 5.0) {
        if (RunUntil([] { return Open<T>() == nullptr; }, wait)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the window stayed open; labels " << VisibleLabels();
    }
    // The lobby once its play button can be tapped (the new-mission popup closed).
    ::testing::AssertionResult InLobby() {
        // The order matters: first the scene, then the popup that can lie over it, then the play
        // button. A failure to close the popup is handed on with its own message.
        if (!RunUntil([&] { return ActiveScene() == "LaunchScene"; }, 15.0))
            return ::testing::AssertionFailure() << "no lobby; active scene " << ActiveScene();
        if (auto closed = CloseNewMissionPopup(); !closed) return closed;
        if (!RunUntil([] { return PlayButtonOnScreen() != nullptr; }, 10.0))
            return ::testing::AssertionFailure() << "no play button in the lobby; labels " << VisibleLabels();
        return ::testing::AssertionSuccess();
    }
    std::unique_ptr<hbtest::EventClock> clock;
};

// The road follows the quiz's stars: earned on the device, reported as apples, ranked between two
// bots, paid as gems at the end of the event and not paid again after a restart. The weekend is
// played and collected along the way, before the clock moves.
TEST_F(LeaderboardAndWildWeekendRoad, PlaysBothEventsFromTheLobbyToTheirRewards) {
    PreparedPlayer start;
    start.level = kStartLevel;
    start.coins = kStartCoins;
    start.gems = 0;
    start.device = "an-e2e-live-events";
    ASSERT_NO_FATAL_FAILURE(Prepare(start));
    // Put in place before Boot, so the app finds both events in the first schedule it fetches.
    Control("PUT", "/test/game_events", Schedule());
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(RunUntil([] { return WildWeekendHandler::Instance && LeaderboardEventHandler::Instance(); }, 20.0))
        << "the schedule's two events never got their handlers";
    // The baseline for the stars earned by the quiz, which are later compared with the apples.
    const int startStars = App::Player()->stars();

    // ---- the lobby: the weekend's button, none for the leaderboard ----
    ASSERT_TRUE(InLobby());
    KVEventButtonV2* weekendButton = nullptr;
    // The pointer is assigned inside the condition, so the wait ends with the button that was on
    // the panel at that moment.
    ASSERT_TRUE(RunUntil([&] { return (weekendButton = PanelButton(kWeekend)) && ButtonLabelled("WILD WORDS"); }, 10.0))
        << "the panel shows no WILD WORDS button; its weekend button reads " << LabelOf(PanelButton(kWeekend))
        << "; labels " << VisibleLabels();
    // The handler is asked with the panel's own layout and context, the same situation in which
    // the button must be missing below. LobbyPanel() is not null here, since the weekend's button
    // was just found on it.
    EXPECT_FALSE(LeaderboardEventHandler::Instance()->ShowEventUI(static_cast<int>(LobbyPanel()->layout),
                                                                  static_cast<int>(LobbyPanel()->displayContext)));
    EXPECT_EQ(PanelButton(kLeaderboard), nullptr) << "the leaderboard got a panel button";
    ASSERT_TRUE(Shot("01-lobby"));

    // ---- the game scene: each event's window once ----
    ButtonPlayGame* play = PlayButtonOnScreen();
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(TapCentreOf(play->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Game"; }, 10.0)) << "the game scene did not load";
    int weekendShown = 0, introShown = 0, boardShown = 0;
    // Six rounds are the upper limit for three windows. The loop stops once each has been seen,
    // and a window that opened twice on the way shows up as a count of 2 in the checks after it.
    for (int round = 0; round < 6 && (weekendShown == 0 || introShown == 0 || boardShown == 0); ++round) {
        WildWeekendPopup* weekend = nullptr;
        ZBLLeaderboardIntroPopup* intro = nullptr;
        KVLeaderboardPopup* board = nullptr;
        // An open window counts only when its button can be tapped, so one that lies beneath
        // another waits for a later round.
        const bool any = RunUntil(
            [&] {
                weekend = Open<WildWeekendPopup>();
                intro = Open<ZBLLeaderboardIntroPopup>();
                board = Open<KVLeaderboardPopup>();
                return (weekend && weekend->button_continue && Tappable(weekend->button_continue->gameObject())) ||
                       (intro && intro->continueButton && Tappable(intro->continueButton->gameObject())) ||
                       (board && board->closeButton && Tappable(board->closeButton->gameObject()));
            },
            15.0);
        ASSERT_TRUE(any) << "an event window is missing (weekend " << weekendShown << ", intro " << introShown
                         << ", board " << boardShown << "); labels " << VisibleLabels();
        // Several windows may be open together, so the branch asks again which one can be tapped.
        // The last branch needs no test: something was tappable, and it was neither the board nor
        // the intro.
        if (board && Tappable(board->closeButton->gameObject())) {
            ++boardShown;
            ASSERT_TRUE(Shot("04-leaderboard"));
            EXPECT_EQ(TextOf(board->titleText), "LEADERBOARDS");
            EXPECT_FALSE(TextOf(board->remainingTime).empty());
            // The two bots and the player, who is listed once.
            ASSERT_TRUE(board->membersView);
            // The grid can hold inactive row objects, so only the active ones are counted: two
            // bots and the player make 3.
            int rows = 0;
            for (const auto& row : board->membersView->memberGridItems) rows += row && row->activeSelf() ? 1 : 0;
            EXPECT_EQ(rows, 3);
            EXPECT_EQ(LeaderboardEventHandler::Instance()->rankedPlayerInfo.size(), 3u);
            ASSERT_TRUE(TapButton(board->closeButton));
            ASSERT_TRUE(Gone<KVLeaderboardPopup>());
        } else if (intro && Tappable(intro->continueButton->gameObject())) {
            ++introShown;
            ASSERT_TRUE(Shot("03-leaderboard-intro"));
            ASSERT_TRUE(TapButton(intro->continueButton));
            ASSERT_TRUE(Gone<ZBLLeaderboardIntroPopup>());
        } else {
            ++weekendShown;
            ASSERT_TRUE(Shot("02-wild-weekend"));
            // The goal is kQuestions, so the text changes with that constant.
            EXPECT_EQ(TextOf(weekend->progress), "0/3");
            // COLLECT must stay hidden until the goal is met; the window opened from REWARD later
            // has to show it.
            EXPECT_FALSE(Shows(weekend->button_collect));
            ASSERT_TRUE(TapButton(weekend->button_continue));
            ASSERT_TRUE(Gone<WildWeekendPopup>());
        }
    }
    EXPECT_EQ(weekendShown, 1);
    EXPECT_EQ(introShown, 1);
    EXPECT_EQ(boardShown, 1) << "the intro's CONTINUE opened no leaderboard";

    // ---- one quiz: three right answers ----
    ZBLCategorySelection* selection = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (selection = Open<ZBLCategorySelection>()) != nullptr; }, 10.0))
        << "no category selection; labels " << VisibleLabels();
    // Both event windows have had their turn; neither may lie over the category selection.
    EXPECT_EQ(Open<WildWeekendPopup>(), nullptr);
    EXPECT_EQ(Open<ZBLLeaderboardIntroPopup>(), nullptr);
    ASSERT_FALSE(selection->currentCategories.empty());
    // Copied, because the name is needed after the selection has closed.
    const std::string played = selection->currentCategories.front().categoryName;
    ASSERT_TRUE(RunUntil([&] { return ButtonLabelled(played) != nullptr; }, 10.0)) << VisibleLabels();
    ASSERT_TRUE(Shot("05-selection"));
    ASSERT_TRUE(TapLabelled(played));
    ASSERT_TRUE(RunUntil([&] { return Open<ZBLQuestionComplete>() && ButtonLabelled("START QUIZ"); }, 10.0))
        << "no intro; labels " << VisibleLabels();
    ASSERT_NE(Quiz(), nullptr);
    // Fatal, because the weekend's goal is met by this one quiz only if it has three questions.
    ASSERT_EQ(Quiz()->quizLength, kQuestions);
    ASSERT_TRUE(TapLabelled("START QUIZ"));
    for (int q = 1; q <= kQuestions; ++q) {
        SCOPED_TRACE("question " + std::to_string(q));
        std::string next;
        ASSERT_TRUE(AnswerRightUntilNext(next, 15.0));
        if (q == 1) {
            ASSERT_TRUE(Shot("06-answered"));
        }
        EXPECT_EQ(next, q < kQuestions ? "NEXT QUESTION" : "CONTINUE");
        ASSERT_TRUE(TapLabelled(next));
    }
    ZBLLevelCompleteV2* complete = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (complete = Open<ZBLLevelCompleteV2>()) != nullptr; }, 10.0))
        << "no level complete; labels " << VisibleLabels();
    // The star total is read only after the level complete has reached the state in which its
    // buttons can be used.
    ASSERT_TRUE(WinButtonsReady(*complete));
    ASSERT_TRUE(Shot("07-level-complete"));
    const int earned = App::Player()->stars() - startStars;
    // Between the two bots: rank 2.
    ASSERT_GT(earned, 10);
    // Outside 11 to 4999 the rank would no longer be surely second, and the "2nd" and 50 gems
    // expected below would have no ground. Hence ASSERT and not EXPECT.
    ASSERT_LT(earned, 5000);
    // One quiz gives 3 here: the weekend's "levels" advance with the questions answered, not with
    // the quizzes.
    EXPECT_EQ(WildWeekendHandler::Instance->GetLevelsComplete(), kQuestions);

    // ---- home to the lobby ----
    ASSERT_TRUE(HomeThroughMenu(*complete, false));
    ASSERT_TRUE(InLobby());

    // ---- the weekend's reward from the panel ----
    ASSERT_TRUE(RunUntil([&] { return (weekendButton = PanelButton(kWeekend)) && LabelOf(weekendButton) == "REWARD"; },
                         10.0))
        << "the weekend button reads " << LabelOf(PanelButton(kWeekend));
    // Fatal, since the next line dereferences the badge. The button is the one found by the wait
    // above, not the one from before the quiz.
    ASSERT_NE(weekendButton->NotifBadgeIcon(), nullptr);
    EXPECT_TRUE(weekendButton->NotifBadgeIcon()->gameObject().activeInHierarchy()) << "no badge on REWARD";
    ASSERT_TRUE(Shot("08-lobby-reward"));
    ASSERT_TRUE(TapLabelled("REWARD"));
    WildWeekendPopup* weekend = nullptr;
    // Waiting for the window alone would be too early; the checks below need COLLECT to be
    // visible.
    ASSERT_TRUE(RunUntil([&] { return (weekend = Open<WildWeekendPopup>()) && Shows(weekend->button_collect); }, 10.0))
        << "the REWARD tap opened no window with COLLECT; labels " << VisibleLabels();
    EXPECT_EQ(TextOf(weekend->progress), "3/3");
    EXPECT_EQ(TextOf(weekend->amount), std::to_string(kWeekendAward));
    ASSERT_TRUE(Shot("09-wild-weekend-collect"));
    // Read just before the tap, so coins gained earlier on the road do not enter the sum.
    const long long coinsBefore = Coins();
    const int freeCoinsBefore = tracker.Count("Free Coins");
    ASSERT_TRUE(TapButton(weekend->button_collect));
    // The 200 coins are in the balance directly after the tap, while the animation and the closing
    // of the window come later.
    EXPECT_EQ(Coins(), coinsBefore + kWeekendAward);
    const auto freeCoins = tracker.Data("Free Coins");
    // Exactly one new tracking event for one payment. The check is fatal, as back() below needs a
    // list that is not empty.
    ASSERT_EQ(static_cast<int>(freeCoins.size()), freeCoinsBefore + 1);
    EXPECT_EQ(freeCoins.back().value("Source", ""), WildWeekendHandler::kCoinSource);
    RunWithIo(0.4);
    ASSERT_TRUE(Shot("10-coins-flying", false));
    ASSERT_TRUE(Gone<WildWeekendPopup>(10.0));
    EXPECT_TRUE(WildWeekendHandler::Instance->HasCollected());
    // Asks the panel to update now, so the wait below does not depend on when it would do so
    // itself.
    LobbyPanel()->ForceDisplayUpdate();
    // Checks the panel and the visible labels, so neither the button nor a leftover REWARD label
    // may remain.
    ASSERT_TRUE(RunUntil([] { return PanelButton(kWeekend) == nullptr && !ButtonLabelled("REWARD"); }, 5.0))
        << "the collected weekend kept its panel button";
    ASSERT_TRUE(Shot("11-lobby-collected"));

    // ---- the 30 s refresh reports the quiz's stars as apples ----
    RunWithIo(31.0);
    // Declared outside the wait so that the last answer can be printed on failure and reused for
    // the "rewarded" check later.
    Json progress;
    // Each pass asks the back-end again. A progress without "apples" does not equal the number and
    // simply keeps the wait going.
    EXPECT_TRUE(RunUntil(
        [&] {
            progress = Progress(kLeaderboardId);
            return NumberIn(progress, "apples") == static_cast<double>(earned);
        },
        5.0))
        << "the back-end holds " << engine::Dump(progress) << ", not " << earned << " apples";

    // ---- the end: the result at the next scene change ----
    clock->Advance(3600);
    // The event has ended but not expired: 3600 seconds on is past its end, and its expiry lies
    // another 86400 seconds ahead.
    ASSERT_TRUE(LeaderboardEventHandler::Instance()->InExpireSession());
    // Looked up again, because the pointer from the start of the road belongs to a lobby that has
    // since been left.
    play = PlayButtonOnScreen();
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(TapCentreOf(play->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Game"; }, 10.0)) << "the game scene did not load";
    // An hour on from late in the day is the next day, whose new mission shows first.
    ASSERT_TRUE(CloseNewMissionPopup());
    ASSERT_TRUE(RunUntil(
        [&] {
            selection = Open<ZBLCategorySelection>();
            return selection && selection->closeButton && Tappable(selection->closeButton->gameObject());
        },
        15.0))
        << "no category selection to leave; labels " << VisibleLabels();
    // Entering the game scene must not bring the result yet; it belongs to the way back to the
    // lobby.
    EXPECT_EQ(Open<KVLeaderboardCompletePopup>(), nullptr) << "the result came at the first game scene of its period";
    ASSERT_TRUE(TapCentreOf(selection->closeButton->gameObject()));
    KVLeaderboardCompletePopup* result = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            result = Open<KVLeaderboardCompletePopup>();
            // All parts must hold in the same pass: the lobby is active, the window is open, and
            // COLLECT is both shown and free to be tapped.
            return ActiveScene() == "LaunchScene" && result && Shows(result->collect_button) &&
                   Tappable(result->collect_button->gameObject());
        },
        20.0))
        << "no result with COLLECT back in the lobby; labels " << VisibleLabels();
    // The player's stars lie between 10 and 5000, so one bot is ahead: rank 2, suffix "nd", second
    // tier, 50 gems.
    EXPECT_EQ(TextOf(result->winner_rank), "2");
    EXPECT_EQ(TextOf(result->winner_rank_suffix), "nd");
    EXPECT_EQ(TextOf(result->winner_reward), std::to_string(kSecondTierGems));
    EXPECT_TRUE(result->gemIcon && result->gemIcon->activeInHierarchy());
    ASSERT_TRUE(Shot("12-leaderboard-result"));
    // Measured here and not assumed to be the starting 0, so gems from other sources on the road
    // do not disturb the check. The check after the restart uses it again.
    const int gemsBefore = App::Player()->gems;
    ASSERT_TRUE(TapButton(result->collect_button));
    EXPECT_EQ(App::Player()->gems, gemsBefore + kSecondTierGems);
    ASSERT_TRUE(Gone<KVLeaderboardCompletePopup>());
    // The payment is also recorded on the back-end. Waiting for it here makes sure the record
    // exists before the restart tests that the result stays away.
    EXPECT_TRUE(RunUntil([&] { return (progress = Progress(kLeaderboardId)).value("rewarded", false); }, 10.0))
        << "the back-end holds " << engine::Dump(progress);
    ASSERT_TRUE(Shot("13-lobby-after-result"));

    // Every report carried a new id, and together they carried the quiz's stars.
    int reported = 0, lastId = 0;
    bool rewardReported = false;
    // Goes through each progress report the back-end received for the leaderboard, in the order in
    // which they are listed.
    for (const Json& put : Requests("PUT", "/api/game_events/" + std::to_string(kLeaderboardId))) {
        const Json body = engine::ParseJson(put["body"].get<std::string>());
        // A report without an id becomes -1 and fails the comparison below, as lastId starts at 0.
        // Ids must rise strictly, so a repeated one fails too.
        const int id = static_cast<int>(NumberIn(body, "report_id").value_or(-1));
        EXPECT_GT(id, lastId) << engine::Dump(body);
        lastId = id;
        // Each report carries the apples gained since the one before, so the sum has to match the
        // quiz. A report without apples adds 0.
        reported += static_cast<int>(NumberIn(body, "apples").value_or(0));
        rewardReported = rewardReported || body.value("rewarded", false);
    }
    // A larger sum would mean that the same stars were reported twice, a smaller one that some
    // were lost.
    EXPECT_EQ(reported, earned);
    EXPECT_TRUE(rewardReported);

    // ---- a restart: the result does not come back ----
    ASSERT_TRUE(Restart());
    // The restarted app has to build its handler again. Without it the missing result window below
    // would prove nothing.
    ASSERT_TRUE(RunUntil([] { return LeaderboardEventHandler::Instance() != nullptr; }, 20.0));
    ASSERT_TRUE(InLobby());
    // An absence cannot be waited for with a condition, so the lobby runs for three seconds to
    // give a returning result time to open.
    RunWithIo(3.0);
    EXPECT_EQ(Open<KVLeaderboardCompletePopup>(), nullptr) << "the paid result came back after a restart";
    // The balance survives the restart with the reward in it once: neither lost nor paid a second
    // time.
    EXPECT_EQ(App::Player()->gems, gemsBefore + kSecondTierGems);
    ASSERT_TRUE(Shot("14-lobby-after-restart"));

    for (const std::string& step : shots) EXPECT_TRUE(ShotIsThere(step)) << step;
}

}  // namespace
}  // namespace e2e
