// The quiz show's day: restoring and rolling the save over, recording answers,
// the stakes and the episode text, the knobs, the reminders and the experts'
// categories.
#include <array>
#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "core/app/Localization.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/trivia/quizshow/QuizShowFixture.h"
#include "HbTestPaths.h"

namespace quiz_show_test {
namespace {

// The same moment at which QuizShowTest::SetUp stops the clock, so a save made at launch starts
// exactly here.
const DateTime kMorning(2026, 5, 14, 9, 0, 0, DateTimeKind::Utc);

// TwoGames has questions for games 1 and 2 only, while the cases reach games 5 and 7. The test
// therefore looks at the save and not at the questions.
TEST_F(QuizShowTest, SaveRollsOverToTheNextGameOnANewDayOnly) {
    struct Case {
        const char* name;
        // The show has 30 games, and after game 30 it starts again at 1. Days without play are not
        // made up for: game 4 from two days ago becomes 5, not 6.
        int game;
        DateTime started;
        int expectedGame;
        bool keepsProgress;
    };
    const Case cases[] = {
        {"game 30 yesterday: game 1", 30, DateTime(2026, 5, 13, 18, 0, 0, DateTimeKind::Utc), 1, false},
        {"game 4 two days ago: one game on only", 4, DateTime(2026, 5, 12, 8, 0, 0, DateTimeKind::Utc), 5, false},
        {"game 7 earlier today: kept", 7, DateTime(2026, 5, 14, 0, 0, 1, DateTimeKind::Utc), 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The save must be stored before Launch, which restores it. It has round 1 done, so kept
        // progress and a fresh start can be told apart: CurrentRound is 2 in the first case and 1
        // in the second.
        Store(SaveOf(c.game, c.started, true));
        // Set in every case, so that the flag's absence afterwards shows that the roll-over has
        // reset it.
        CPlayerPrefs::SetBool(DailyQuizShowManager::DAILY_QUIZ_SEEN_START_POPUP, true);
        DailyQuizShowManager& show = Launch();
        EXPECT_EQ(show.currentGameNum, c.expectedGame);
        const DailyQuizDataSave stored = Stored();
        EXPECT_EQ(stored.currentGame, c.expectedGame);
        EXPECT_EQ(stored.round1Completed, c.keepsProgress);
        EXPECT_EQ(show.CurrentRound(), c.keepsProgress ? 2 : 1);
        EXPECT_EQ(show.HasSeenStartPopupToday(), c.keepsProgress) << "a fresh save shows the start popup again";
        if (!c.keepsProgress) {
            EXPECT_EQ(stored.startTime, MXRDateTime::SerializeInvariant(kMorning));
            // A fresh save runs to the next midnight, not for 24 hours: started on 14 May at
            // 09:00, it ends on 15 May at 00:00.
            EXPECT_EQ(stored.endTime, MXRDateTime::SerializeInvariant(DateTime(2026, 5, 15, 0, 0, 0)));
            EXPECT_EQ(stored.round1Saves, std::vector<int>(9, 0));
        }
    }
}

TEST_F(QuizShowTest, TodaysProgressSurvivesARestart) {
    DailyQuizShowManager& first = Launch();
    EXPECT_EQ(first.CurrentRound(), 1) << "no save yet";
    // Indexes 0, 3 and 6 are answered wrongly. In the save 1 stands for right, -1 for wrong and 0
    // for open, which gives the pattern -1, 1, 1 three times.
    for (int i = 0; i < 9; ++i) first.UpdateSave(1, i, i % 3 != 0);
    first.UpdateSave(2, 4, false);
    first.SetHasSeenStartPopupToday(true);
    // Kept as raw text, so that the comparison after the restart covers every member of the save.
    const std::string written = CPlayerPrefs::GetString(DailyQuizShowManager::DAILY_QUIZ_SAVE_PREF);

    At(DateTime(2026, 5, 14, 23, 59, 0, DateTimeKind::Utc));
    // Launch destroys the earlier manager, so the reference first must not be used from here on.
    // Everything checked below has to come from the stored save.
    DailyQuizShowManager& again = Launch();
    EXPECT_EQ(CPlayerPrefs::GetString(DailyQuizShowManager::DAILY_QUIZ_SAVE_PREF), written);
    EXPECT_EQ(again.CurrentRound(), 2);
    ASSERT_NE(again.CurrentQuizSave(), nullptr);
    EXPECT_EQ(again.CurrentQuizSave()->round1Saves, (std::vector<int>{-1, 1, 1, -1, 1, 1, -1, 1, 1}));
    EXPECT_EQ(again.CurrentQuizSave()->round2Saves[4], -1);
    // The total counts answers given, not right ones: a single wrong answer makes it 1.
    EXPECT_EQ(again.CurrentQuizSave()->round2Total, 1);
    EXPECT_TRUE(again.HasSeenStartPopupToday());
}

TEST_F(QuizShowTest, TheNinthAnswerCompletesItsRound) {
    DailyQuizShowManager& show = Launch();
    for (int i = 0; i < 8; ++i) show.UpdateSave(1, i, true);
    EXPECT_EQ(show.CurrentRound(), 1) << "eight answers keep round 1 open";
    EXPECT_FALSE(Stored().round1Completed);
    EXPECT_EQ(Stored().round1Total, 8);
    // The ninth answer is wrong and still closes the round, as only the number of answers matters.
    show.UpdateSave(1, 8, false);
    EXPECT_EQ(show.CurrentRound(), 2);
    EXPECT_TRUE(Stored().round1Completed);
    EXPECT_EQ(Stored().round1Saves[8], -1);
    for (int i = 0; i < 9; ++i) show.UpdateSave(2, i, true);
    EXPECT_EQ(show.CurrentRound(), 3);
    show.UpdateSave(3, 0, true);
    // The final is a single question, so one answer completes it. Round 4 is how CurrentRound says
    // that nothing is left to play today.
    EXPECT_EQ(show.CurrentRound(), 4);
    EXPECT_EQ(Stored().round3Save, 1);
    EXPECT_TRUE(Stored().finalRoundCompleted);

    // Without a stored save nothing is recorded.
    CPlayerPrefs::DeleteKey(DailyQuizShowManager::DAILY_QUIZ_SAVE_PREF);
    // UpdateSave only changes a save that exists and never creates one. CurrentRound then reports
    // 1, as it does before the first save.
    show.UpdateSave(1, 0, true);
    EXPECT_FALSE(CPlayerPrefs::HasKey(DailyQuizShowManager::DAILY_QUIZ_SAVE_PREF));
    EXPECT_EQ(show.CurrentRound(), 1);
}

TEST_F(QuizShowTest, AnUnreadableSaveIsReplacedByAFreshOne) {
    CPlayerPrefs::SetString(DailyQuizShowManager::DAILY_QUIZ_SAVE_PREF, "{not json");
    DailyQuizShowManager& show = Launch();
    EXPECT_EQ(Errors("Error parsing Daily Quiz Show Progress, resetting progress"), 1);
    // Stored reads the preference again, so the fresh save must have been written and not just
    // held by the manager.
    EXPECT_EQ(Stored().currentGame, 1);
    EXPECT_EQ(show.CurrentRound(), 1);
}

// The stored text is compared character by character, so renaming, adding or moving a member of
// the save breaks this test. Dates are written month first with a 24-hour clock.
TEST_F(QuizShowTest, SaveIsWrittenWithItsMembersInOrder) {
    DailyQuizDataSave save = SaveOf(3, kMorning);
    // Makes the two boards differ, so that exchanged arrays would show.
    save.round2Saves[0] = -1;
    EXPECT_EQ(save.ToJson(),
              R"({"startTime":"05/14/2026 09:00:00","endTime":"05/15/2026 00:00:00","currentGame":3,)"
              R"("round1Saves":[0,0,0,0,0,0,0,0,0],"round2Saves":[-1,0,0,0,0,0,0,0,0],"round3Save":0,)"
              R"("round1Total":0,"round2Total":0,"round1Completed":false,"round2Completed":false,)"
              R"("finalRoundCompleted":false})");
    auto back = DailyQuizDataSave::FromJson(save.ToJson());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->ToJson(), save.ToJson());
    // A board must have nine entries. A shorter list makes the whole save unreadable instead of
    // being filled up, so code that indexes 0 to 8 can rely on the length.
    EXPECT_FALSE(DailyQuizDataSave::FromJson(R"({"round1Saves":[0,0]})").has_value()) << "a board of two questions";
}

TEST_F(QuizShowTest, EpisodeTextGivesTheRoundsWithTheirStakes) {
    DailyQuizShowManager& show = Launch();
    auto data = show.GetCurrentQuizData();
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->round1Questions.size(), 9u);
    ASSERT_EQ(data->round2Questions.size(), 9u);
    // A board is a flat list of three categories with three questions each: i / 3 gives the
    // category and i % 3 the stake. Index 5 is the third question of the second category, worth 30
    // in round 1 and 60 in round 2.
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const DailyQuizQuestionData& one = data->round1Questions[static_cast<size_t>(i)];
        const DailyQuizQuestionData& two = data->round2Questions[static_cast<size_t>(i)];
        EXPECT_EQ(one.rewardCost, (std::vector<int>{10, 20, 30})[static_cast<size_t>(i % 3)]);
        EXPECT_EQ(two.rewardCost, (std::vector<int>{20, 40, 60})[static_cast<size_t>(i % 3)]);
        // indexInList runs from 0 to 8 over the whole board, while questionNum starts again at 1
        // in each category.
        EXPECT_EQ(one.indexInList, i);
        EXPECT_EQ(two.indexInList, i);
        EXPECT_EQ(one.questionNum, i % 3 + 1);
        EXPECT_EQ(one.gameNum, 1);
        EXPECT_EQ(one.round, 1);
    }
    // TwoGames forms ids as game * 100 + line number. The first line of game 1 is 101, and the
    // final comes after two boards of nine, so it is 119.
    EXPECT_EQ(data->round1Questions[0].quizId, 101);
    EXPECT_EQ(data->round1Questions[3].category, "Food");
    EXPECT_EQ(data->round2Questions[8].category, "Marvel");
    EXPECT_EQ(data->round1Questions[0].question, "Question 101?");
    EXPECT_EQ(data->round1Questions[0].wrongAnswers, (std::vector<std::string>{"W1", "W2", "W3"}));
    EXPECT_EQ(data->round1Questions[0].correctAnswer, "Right 101");
    EXPECT_EQ(data->round3Question.quizId, 119);
    EXPECT_EQ(data->round3Question.round, 3);
    // The final has no stake from the lists, so its cost stays 0.
    EXPECT_EQ(data->round3Question.rewardCost, 0);
    EXPECT_EQ(data->round3Question.category, "Capital Cities");
}

TEST_F(QuizShowTest, BadLinesAreSkippedWithTheirLineNamed) {
    std::string text = TwoGames();
    // CR LF ends make empty lines in between; they are skipped as short lines.
    std::string crlf;
    // Every LF becomes CR LF. The parser splits at both characters, so each line is followed by an
    // empty one that counts as well.
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    crlf += "150\t1\t1\t2\tBirds\n";                       // too few columns
    // From here to question number 4 the lines have all their columns, so only the round or the
    // question number can be the reason for skipping them.
    crlf += Line(151, 1, 4, 1, "Birds");                   // no such round
    crlf += Line(152, 1, 1, 0, "Birds");                   // question number 0
    crlf += Line(153, 1, 2, 4, "Birds");                   // question number 4
    crlf += "x\n";
    DailyQuizShowManager& show = Launch(crlf);
    auto data = show.GetCurrentQuizData();
    ASSERT_NE(data, nullptr);
    // The bad lines all name game 1 or no game, so one that got through would make a board longer
    // than nine.
    EXPECT_EQ(data->round1Questions.size(), 9u);
    EXPECT_EQ(data->round2Questions.size(), 9u);
    EXPECT_EQ(data->round3Question.quizId, 119);
    EXPECT_GE(Errors("line 77 skipped"), 1) << "the short line is named";
    EXPECT_GE(Errors("Daily Quiz Show line"), 4);

    DailyQuizShowManager& none = Launch(std::nullopt);
    // Launch skips the parsing when it is given no text, so the test has to call it here to get
    // the error.
    none.ParseQuizEcon();
    EXPECT_GE(Errors("dailyQuizDataText is null"), 1);
    EXPECT_FALSE(none.IsQuizDataValid());
}

TEST_F(QuizShowTest, KnobsSetTheLevelAndStakesAndShortListsKeepTheOld) {
    struct Case {
        const char* name;
        const char* knobs;
        int level;
        std::vector<int> round1;
        std::vector<int> round2;
        const char* error;
    };
    // Each knob is judged alone. A number written as text, "15", is accepted, a list of fewer than
    // three stakes leaves the old list in place, and the other knobs still apply. In the last case
    // the level becomes -1 although both lists are absent.
    const Case cases[] = {
        {"all three", R"({"q_s": {"ul": 7, "qcr1": [5, "15", 25], "qcr2": [50, 100, 150]}})", 7, {5, 15, 25},
         {50, 100, 150}, nullptr},
        {"a short round-2 list", R"({"q_s": {"ul": 5, "qcr1": [10, 20, 30], "qcr2": [1, 2]}})", 5, {10, 20, 30},
         {20, 40, 60}, "qcr2 has fewer than 3 stakes"},
        {"no section", R"({"other": 1})", 5, {10, 20, 30}, {20, 40, 60}, "Daily Quiz Show knob ul not found"},
        {"switched off", R"({"q_s": {"ul": -1}})", -1, {10, 20, 30}, {20, 40, 60}, "knob qcr1 not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The errors are counted exactly below, so those of the case before must go first.
        log().Clear();
        engine::PlayerPrefs::SetString("zezi_daraplay", c.knobs);
        // A new manager for each case starts from the defaults, level 5 and stakes of 10, 20, 30
        // and 20, 40, 60. Otherwise the knobs of the first case would show up as the old values in
        // the next.
        DailyQuizShowManager& show = Launch();
        show.ApplyServerSync();
        EXPECT_EQ(show.UnlockLevel(), c.level);
        EXPECT_EQ(show.Round1Costs(), c.round1);
        EXPECT_EQ(show.Round2Costs(), c.round2);
        if (c.error) EXPECT_EQ(Errors(c.error), 1);
        else EXPECT_EQ(Errors("Daily Quiz Show knob"), 0);
        // The stakes on the board follow the knobs.
        EXPECT_EQ(show.GetCurrentQuizData()->round1Questions[2].rewardCost, c.round1[2]);
    }
}

TEST_F(QuizShowTest, ShowIsOnInEnglishWithALevel) {
    auto& loc = engine::GameObject::Create("Localization")->AddComponent<Localization>();
    engine::DontDestroyOnLoad(&loc.gameObject());
    // Both languages need an entry here, since the cases switch between them on this one object.
    loc.languages = {{"en", "k = v"}, {"es", "k = v"}};
    struct Case {
        const char* name;
        const char* language;
        int level;
        // Two conditions must hold: the language is English and the level is not -1. The Spanish
        // case has a valid level and is still off.
        bool enabled;
    };
    const Case cases[] = {
        {"English", "en", 5, true},
        {"switched off", "en", -1, false},
        {"Spanish", "es", 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loc.SetCurrentLanguage(c.language);
        DailyQuizShowManager& show = Launch();
        // Set after Launch, so that the case's level is the one IsEnabled sees.
        show.unlockLevel = c.level;
        EXPECT_EQ(show.IsEnabled(), c.enabled);
    }
}

// The start reminder belongs to 11:00 and the end reminder to 19:00 local time, which the fixture
// fixes to UTC. Each one moves to tomorrow on its own once its hour has passed, so at 12:00 the
// start falls on the 15th and the end still on the 14th.
TEST_F(QuizShowTest, RemindersFallOnTodayOrTomorrow) {
    struct Case {
        const char* name;
        DateTime now;
        DateTime start;
        DateTime end;
    };
    const Case cases[] = {
        {"at 20:00: both tomorrow", DateTime(2026, 5, 14, 20, 0, 0, DateTimeKind::Utc),
         DateTime(2026, 5, 15, 11, 0, 0, DateTimeKind::Utc), DateTime(2026, 5, 15, 19, 0, 0, DateTimeKind::Utc)},
        {"at 10:00: both today", DateTime(2026, 5, 14, 10, 0, 0, DateTimeKind::Utc),
         DateTime(2026, 5, 14, 11, 0, 0, DateTimeKind::Utc), DateTime(2026, 5, 14, 19, 0, 0, DateTimeKind::Utc)},
        {"at 12:00: the start tomorrow", DateTime(2026, 5, 14, 12, 0, 0, DateTimeKind::Utc),
         DateTime(2026, 5, 15, 11, 0, 0, DateTimeKind::Utc), DateTime(2026, 5, 14, 19, 0, 0, DateTimeKind::Utc)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        At(c.now);
        DailyQuizShowManager& show = Launch();
        show.SetLPN();
        const auto starts = hbtest::PendingOf(NotificationType::QUIZ_SHOW_START);
        const auto ends = hbtest::PendingOf(NotificationType::QUIZ_SHOW_END);
        // The reminders of the earlier cases are still pending when SetLPN runs again. It has to
        // replace them, or the second case would find two.
        ASSERT_EQ(starts.size(), 1u) << "the earlier reminder is replaced";
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_EQ(starts[0].time, c.start);
        EXPECT_EQ(ends[0].time, c.end);
        EXPECT_EQ(starts[0].title, "Quiz Show");
        EXPECT_EQ(starts[0].message, "\"Quiz Show\" starts now!");
        EXPECT_EQ(ends[0].message, "The current episode of \"Quiz Show\" ends today!");
        EXPECT_EQ(starts[0].extraData["notification_type"], "quiz_show_start");
        EXPECT_EQ(ends[0].extraData["notification_type"], "quiz_show_end");
        // The time of scheduling is stored too, and not the time of the reminder. A later launch
        // can tell from it how old the reminders are.
        EXPECT_EQ(CPlayerPrefs::GetString(DailyQuizShowManager::DAILY_QUIZ_SHOW_LPN),
                  MXRDateTime::SerializeInvariant(c.now));
    }
}

TEST_F(QuizShowTest, RemindersOlderThanThreeDaysAreWithdrawnAtTheFirstSync) {
    struct Case {
        const char* name;
        int daysLater;
        bool kept;
    };
    // The limit itself is still kept: reminders set on 14 May at 09:00 stay at the same hour on
    // the 17th and are withdrawn on the 18th.
    const Case cases[] = {{"three days", 3, true}, {"four days", 4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before has moved the clock on, so it is set back before new reminders are made.
        At(kMorning);
        Launch().SetLPN();
        ASSERT_EQ(hbtest::PendingOf(NotificationType::QUIZ_SHOW_START).size(), 1u);
        At(kMorning.AddDays(c.daysLater));
        // The age is checked at a manager's first sync, so a new launch is needed after the clock
        // has moved.
        DailyQuizShowManager& show = Launch();
        show.OnServerSync(Notification(nullptr, "OnServerSync"));
        EXPECT_EQ(hbtest::PendingOf(NotificationType::QUIZ_SHOW_START).size(), c.kept ? 1u : 0u);
        EXPECT_EQ(hbtest::PendingOf(NotificationType::QUIZ_SHOW_END).size(), c.kept ? 1u : 0u);
    }
}

TEST_F(QuizShowTest, RemainingTimeRunsToMidnightAndThenRollsTheDay) {
    DailyQuizShowManager& show = Launch();
    At(DateTime(2026, 5, 14, 22, 30, 0, DateTimeKind::Utc));
    const engine::TimeSpan left = show.GetRemainingTime();
    // From 22:30 to the save's end at midnight is one hour and thirty minutes.
    EXPECT_EQ(left, engine::TimeSpan(1, 30, 0));
    EXPECT_EQ(show.CurrentQuizSave()->currentGame, 1);
    At(DateTime(2026, 5, 15, 0, 0, 5, DateTimeKind::Utc));
    // Five seconds past midnight the result is negative and does not jump to the new day's time
    // left. Callers have to expect a value below zero once, at the change of day.
    EXPECT_LT(show.GetRemainingTime().Ticks(), 0);
    EXPECT_EQ(show.CurrentQuizSave()->currentGame, 2) << "the next day brings the next game";
    // The questions follow the save: 201 is the first line of game 2.
    EXPECT_EQ(show.GetCurrentQuizData()->round1Questions[0].quizId, 201);
}

// The lookup is static and needs no manager. A category without an entry of its own comes back
// unchanged, as "Birds" does, so new show categories work when an expert of the same name exists.
TEST(QuizShowExperts, ShowCategoriesMapToTheirExperts) {
    const std::pair<const char*, const char*> cases[] = {
        {"Films Released in 1980s", "Movies 90s"}, {"Pop Culture Celebrities", "Pop Culture"},
        {"Harry Potter", "Movies 00s"},            {"US Presidents", "U.S. History"},
        {"70s, 80s, 90s, 00s TV", "TV 00s"},       {"Toys", "Video Games"},
        {"Birds", "Birds"},
    };
    for (const auto& [show, expert] : cases) EXPECT_EQ(DailyQuizShowManager::GetExpertCategory(show), expert) << show;
}

// ---- the packaged episodes ----

std::string PackagedText() {
    // Opened in binary, so the line ends reach the tests just as they are in the file. If the file
    // can't be opened the result is an empty string, which the first assertion of the next test
    // reports.
    std::ifstream in(std::string(HB_CONTENT_DIR) + "/game/Zorbalee/Levels/android/en/DailyQuizShow/DailyQuizShow.txt",
                     std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

TEST(QuizShowEpisodes, ThirtyGamesOfTwoBoardsAndAFinal) {
    const std::string text = PackagedText();
    ASSERT_FALSE(text.empty()) << "the episode text is not packaged";
    // Four slots, so that rounds 1 to 3 can be used as indexes directly and slot 0 stays unused. A
    // game's counts start at zero when it is first seen.
    std::map<int, std::array<int, 4>> perGame;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        SCOPED_TRACE("line " + std::to_string(number));
        std::vector<std::string> cols;
        std::stringstream split(line);
        std::string col;
        while (std::getline(split, col, '\t')) cols.push_back(col);
        // getline gives no last field when the line ends with a tab, so the empty one is added by
        // hand. Without this an empty last column would be reported as a wrong column count.
        if (!line.empty() && line.back() == '\t') cols.emplace_back();
        // This has to stop the test, because the columns up to index 10 are read below.
        ASSERT_EQ(cols.size(), 11u);
        const int game = std::stoi(cols[1]);
        const int round = std::stoi(cols[2]);
        const int q = std::stoi(cols[3]);
        ASSERT_GE(game, 1);
        ASSERT_LE(game, 30);
        // The range check also protects the counter array, which is indexed by the round.
        ASSERT_GE(round, 1);
        ASSERT_LE(round, 3);
        ASSERT_GE(q, 1);
        ASSERT_LE(q, 3);
        // Ids are built from the game number: 1319 / 100 is 13, so the id must belong to game 13.
        EXPECT_EQ(std::stoi(cols[0]) / 100, game);
        // The sixth column must be empty and all the other text columns filled. The first four are
        // covered by the number conversions above.
        EXPECT_TRUE(cols[5].empty());
        for (size_t i : {4u, 6u, 7u, 8u, 9u, 10u}) EXPECT_FALSE(cols[i].empty());
        ++perGame[game][static_cast<size_t>(round)];
    }
    // Games are limited to 1 to 30 above, so 30 different ones mean that none is absent.
    ASSERT_EQ(perGame.size(), 30u);
    for (const auto& [game, counts] : perGame) {
        // Nine, nine and one make 19 lines for each game, which is 570 in the whole file.
        EXPECT_EQ(counts[1], 9) << "game " << game;
        EXPECT_EQ(counts[2], 9) << "game " << game;
        EXPECT_EQ(counts[3], 1) << "game " << game;
    }
}

TEST_F(QuizShowTest, PackagedEpisodeParsesWithTheDefaultStakes) {
    // Runs the packaged text through the manager's own parsing, where the test before splits the
    // lines itself. With no save stored, the episode is game 1.
    DailyQuizShowManager& show = Launch(PackagedText());
    auto data = show.GetCurrentQuizData();
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->round1Questions.size(), 9u);
    for (size_t i = 0; i < 9; ++i) EXPECT_EQ(data->round1Questions[i].rewardCost, (std::vector<int>{10, 20, 30})[i % 3]);
    // Not one line may be skipped, and that includes an empty piece from a line end, so the
    // packaged file has to use plain LF.
    EXPECT_EQ(Errors("Daily Quiz Show line"), 0);
    // Three categories per board, each in its own row.
    EXPECT_NE(data->round1Questions[0].category, data->round1Questions[3].category);
    // Indexes 0 and 2 lie in the first row of three and 3 opens the second, so together the two
    // checks show that the categories are not mixed within a row.
    EXPECT_EQ(data->round1Questions[0].category, data->round1Questions[2].category);
}

}  // namespace
}  // namespace quiz_show_test
