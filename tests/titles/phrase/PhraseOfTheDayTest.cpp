// The daily phrases of the phrase title on the level loop's stage: the day's
// status in the store, eligibility and the lobby button, the draw of the
// day's phrase and its used list, the day's set through right and wrong
// solves, resuming a phrase left midway, the rewards, the 16:00 reminder, the
// tracking and the language change.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/app/CompanyDevices.h"
#include "core/persistence/CPlayerPrefs.h"
#include "engine/base/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Templates.h"
#include "engine/text/DateTime.h"
#include "engine/ui/Image.h"
#include "titles/phrase/ui/OMBKeyboard.h"
#include "core/util/WidgetStyle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/NotificationRecords.h"
#include "tests/support/Screenshots.h"
#include "tests/titles/phrase/PhraseLoopFixture.h"
#include "titles/phrase/modes/OMBPhraseOfTheDayController.h"
#include "titles/phrase/modes/OMBPhraseOfTheDayGameplayController.h"
#include "titles/phrase/modes/OMBQotdButton.h"
#include "ui/widgets/UGUINetworkedButton.h"

namespace phrase_test {
namespace {

// 10:00 on the fixed date, in a device zone pinned to UTC.
const engine::DateTime kMorning(2027, 4, 12, 10, 0, 0, engine::DateTimeKind::Utc);
// Midnight of the fixed date. The daily status keeps dates without a time of day: Play at 10:00
// leaves LastPlayedTime equal to this value, so the tests compare with it directly and move it
// with AddDays.
const engine::DateTime kToday(2027, 4, 12);
constexpr const char* kQotdFile = "game/Ombrisa/Levels/Standard/OMBLevelsQOTD.txt";

// Every test starts at 10:00 UTC with five daily phrases and a level 8 player. The controller
// under test is held in `daily` and the scene's loop in the base's `game`. MakeDaily stands for an
// app restart and StartScene for entering the game scene, and the tests combine the two to tell
// what is stored from what is only held in memory.
class PhraseOfTheDayTest : public PhraseLoopTest {
protected:
    void SetUp() override {
        PhraseLoopTest::SetUp();
        // The zone is pinned so that the local day and the 16:00 reminder fall the same way on
        // every machine. With a zero offset 10:00 UTC is also 10:00 local.
        engine::LocalTimeZone::SetFixedOffset(engine::TimeSpan::Zero);
        engine::WallClock::SetFixed(kMorning);
        hbtest::StartNotifications();
        // Five phrases give four that a draw can return, Q0 to Q3, because the last one of the
        // list is never drawn.
        WriteDailyPhrases({"TIME IS MONEY", "RISE AND SHINE", "PRACTICE MAKES PERFECT", "LOOK BEFORE YOU LEAP",
                           "BETTER LATE THAN NEVER"});
        // Level 8 is past the unlock: in the button pictures, which keep the economy's own unlock
        // level, level 5 shows the lock and level 8 does not.
        SetPlayerLevel(8);
        // The sink captures this fixture, so it must be removed before the fixture goes. It keeps
        // the bare message text, which Logged compares in full.
        logToken_ = engine::Log::AddSink([this](const engine::LogEntry& e) { logs.push_back(e.message); });
    }
    void TearDown() override {
        engine::Log::RemoveSink(logToken_);
        // The mode is static and outlives the scene. Left on qotd it would decide which loop the
        // next test's stage runs.
        OMBGameplayController::currentGameplayMode = OMBGameplayMode::normal;
        PhraseLoopTest::TearDown();
        // The clock and the zone are released last, so the base teardown still runs on the fixed
        // time.
        engine::WallClock::Reset();
        engine::LocalTimeZone::UseSystem();
    }

    // Writes a header and one tab-separated row per phrase. The id counts from 0 and the level
    // from 1, so the first default phrase becomes Q0, 1, CLUE, TIME IS MONEY. Since the id carries
    // the row index, a test can check a drawn index against the returned level. Call MakeDaily
    // afterwards, as the tests do, to get a controller made with the new list.
    void WriteDailyPhrases(const std::vector<std::string>& phrases) {
        std::string text = "id\tlevel\tclue\tphrase\n";
        for (size_t i = 0; i < phrases.size(); ++i)
            text += "Q" + std::to_string(i) + "\t" + std::to_string(i + 1) + "\tCLUE\t" + phrases[i] + "\n";
        WriteContent(kQotdFile, text);
    }
    // The controller as the manager loader makes it, reading the stored status.
    OMBPhraseOfTheDayController& MakeDaily() {
        // The old controller is destroyed at once, so a second call works as a restart: values
        // held only in memory, such as IsPlaying, are lost, and the new controller has just the
        // stored record. References taken from Status() before the call are then invalid.
        if (daily) engine::DestroyImmediate(&daily->gameObject());
        daily = &engine::GameObject::Create("Daily")->AddComponent<OMBPhraseOfTheDayController>();
        return *daily;
    }
    // The game scene's controller object with both loops, started in the mode.
    OMBGameplayController& StartScene(OMBGameplayMode mode = OMBGameplayMode::qotd) {
        // The mode is set before the holder exists, because both loops are added to the same
        // object and the mode decides which of them ends up as the instance.
        OMBGameplayController::currentGameplayMode = mode;
        // A controller the test already made is kept with its current status. This is what lets a
        // test change Status() and then start a scene on it.
        if (!daily) MakeDaily();
        if (game) engine::DestroyImmediate(&game->gameObject());
        engine::GameObject* holder = engine::GameObject::Create("Level");
        holder->AddComponent<OMBGameplayController>();
        holder->AddComponent<OMBPhraseOfTheDayGameplayController>();
        // One frame has to run before the instance is read, so that the loops have started and the
        // one that does not fit the mode has given way.
        Step(1);
        game = OMBGameplayController::Instance();
        EXPECT_NE(game, nullptr);
        return *game;
    }
    // SOLVE, every blank slot typed (the first one wrong unless `right`), SOLVE.
    void Solve(bool right) {
        game->SolveModeEnter(false);
        OMBGameplayState& s = State();
        // For a right solve the wrong letter counts as already typed, so no slot is altered.
        bool wrongDone = right;
        for (size_t i = 0; i < s.phraseSlotState.size(); ++i) {
            if (s.phraseSlotState[i] != OMBLetterSlotState::Blank) continue;
            char32_t c = s.phraseSlotCorrectValue[i];
            if (!wrongDone) {
                // Q serves as the wrong letter, except where the slot really holds Q; there Z is
                // typed. A slot for T gets Q, a slot for Q gets Z, so the letter is wrong in
                // either case.
                c = c == U'Q' ? U'Z' : U'Q';
                wrongDone = true;
            }
            game->OnLetterPressed(c);
        }
        // A failed ASSERT leaves only this helper, not the test that called it.
        // ProcessLevelComplete is then skipped and the caller's next checks run on a phrase that
        // has not ended.
        ASSERT_EQ(game->CheckAnswer(false, true), right);
        // The screen ends the phrase; the test's screen records, so it is done here.
        game->ProcessLevelComplete(right);
    }
    // Needs a controller from MakeDaily or StartScene; before that `daily` is null.
    OMBQotdStatus& Status() { return *daily->Status; }
    static std::vector<hbtest::PendingNotification> Pending() {
        return hbtest::PendingOf(NotificationType::ZBL_QUESTION_OF_THE_DAY);
    }
    static int Posts() { return static_cast<int>(hbtest::PostsOf(NotificationType::ZBL_QUESTION_OF_THE_DAY).size()); }
    static int Cancels() { return hbtest::CancelsOf(NotificationType::ZBL_QUESTION_OF_THE_DAY); }
    // Returns the newest event of that name, or an empty value when none was tracked. The newest
    // matters where one test ends two phrases.
    engine::Json Last(const std::string& name) const {
        const std::vector<engine::Json> all = tracker.Of(name);
        return all.empty() ? engine::Json() : all.back();
    }
    // Counts whole-message matches since SetUp. The list is not cleared within a test, so later
    // checks have to include the earlier hits.
    int Logged(const std::string& line) const {
        return static_cast<int>(std::count(logs.begin(), logs.end(), line));
    }

    // The game object owns the controller; this pointer only refers to it and is replaced by
    // MakeDaily.
    OMBPhraseOfTheDayController* daily = nullptr;
    std::vector<std::string> logs;

private:
    int logToken_ = 0;
};

// ---- the status ----

TEST_F(PhraseOfTheDayTest, StatusReadsItsOwnRecordAndLeavesDefaultsForBadOnes) {
    OMBQotdStatus written;
    written.LastPlayedTime = kToday;
    written.LastLPNSetupTime = kToday.AddDays(-1);
    written.qotdProgress = 2;
    written.savedLevelData = R"({"levelIndex":3})";
    written.IsPlaying = true;
    written.SaveToJSON();
    // The exact text pins the key names, their order and the date format that records already on a
    // device depend on. The level data is a JSON text stored as a string, hence the escaped quotes
    // inside it.
    EXPECT_EQ(engine::PlayerPrefs::GetString(OMBQotdStatus::kPrefKey),
              R"({"last_finished_time":"2027-04-12T00:00:00","last_lpn_setup_time":"2027-04-11T00:00:00",)"
              R"("qotd_prog":2,"level_data":"{\"levelIndex\":3}"})");
    OMBQotdStatus read;
    read.LoadFromJSON();
    EXPECT_EQ(read.LastPlayedTime, kToday);
    EXPECT_EQ(read.LastLPNSetupTime, kToday.AddDays(-1));
    EXPECT_EQ(read.qotdProgress, 2);
    EXPECT_EQ(read.savedLevelData, written.savedLevelData);
    EXPECT_FALSE(read.IsPlaying) << "playing is never stored";

    struct Case {
        const char* stored;
        engine::DateTime played;
        engine::DateTime planned;
        int progress;
        std::string level;
    };
    // MinValue stands for a date that was never set, which is what a missing or unreadable date
    // must leave behind.
    const engine::DateTime none = engine::DateTime::MinValue;
    // Each field is read on its own, so one bad value does not cost the others. In the fourth row
    // the date is unreadable and the level is null, yet the progress written as the text "2" still
    // reads as 2. In the fifth the progress "x" falls back to 0 while the planned date is kept. A
    // record that is no object gives all defaults.
    const Case cases[] = {
        {"not json", none, none, 0, ""},
        {"[1,2]", none, none, 0, ""},
        {"{}", none, none, 0, ""},
        {R"({"last_finished_time":"someday","qotd_prog":"2","level_data":null})", none, none, 2, ""},
        {R"({"last_lpn_setup_time":"2027-04-12T00:00:00","qotd_prog":"x"})", none, kToday, 0, ""},
        {R"({"last_finished_time":"2027-04-11T00:00:00","level_data":"abc"})", kToday.AddDays(-1), none, 0, "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        engine::PlayerPrefs::SetString(OMBQotdStatus::kPrefKey, c.stored);
        OMBQotdStatus s;
        s.LoadFromJSON();
        EXPECT_EQ(s.LastPlayedTime, c.played);
        EXPECT_EQ(s.LastLPNSetupTime, c.planned);
        EXPECT_EQ(s.qotdProgress, c.progress);
        EXPECT_EQ(s.savedLevelData, c.level);
    }
}

// ---- eligibility and the lobby button ----

TEST_F(PhraseOfTheDayTest, EligibilityAndTheButtonFollowLanguageLevelAndTheDay) {
    struct Case {
        const char* name;
        std::string language;
        int unlockLevel;
        int playerLevel;
        int progress;
        int playedDaysAgo;  // -1: never
        bool enabled;
        bool eligible;
        UiLockedState button;
    };
    // Language and an unlock level of -1 switch the feature off and hide the button. A low player
    // level only locks it. The day's use leaves it unlocked but not eligible. Progress 3 counts
    // only together with today's date: the same 3 dated yesterday is eligible again.
    const Case cases[] = {
        {"spanish", "es", 6, 8, 0, -1, false, false, UiLockedState::Hidden},
        {"switched off", "en", -1, 8, 0, -1, false, false, UiLockedState::Hidden},
        {"below the level", "en", 6, 5, 0, -1, true, false, UiLockedState::Locked},
        {"never played", "en", 6, 8, 0, -1, true, true, UiLockedState::Unlocked},
        {"two done today", "en", 6, 8, 2, 0, true, true, UiLockedState::Unlocked},
        {"set over today", "en", 6, 8, 3, 0, true, false, UiLockedState::Unlocked},
        {"set over yesterday", "en", 6, 8, 3, 1, true, true, UiLockedState::Unlocked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetLanguage(c.language);
        Econ().qotdUnlockLevel = c.unlockLevel;
        SetPlayerLevel(c.playerLevel);
        MakeDaily();
        Status().qotdProgress = c.progress;
        // With -1 the date stays as the controller loaded it; 0 gives today and 1 gives yesterday,
        // 11 April.
        if (c.playedDaysAgo >= 0) Status().LastPlayedTime = kToday.AddDays(-c.playedDaysAgo);
        EXPECT_EQ(daily->IsFeatureEnabled(), c.enabled);
        EXPECT_EQ(daily->IsEligible(), c.eligible);

        engine::GameObject* piece = engine::Templates::Instantiate(OMBQotdButton::kPiecePath);
        ASSERT_NE(piece, nullptr);
        auto* button = piece->GetComponent<OMBQotdButton>();
        ASSERT_NE(button, nullptr);
        // The button sets its state over its first frames, so it is read only after two of them.
        Step(2);
        EXPECT_EQ(button->myLastUiState, c.button);
        if (c.button == UiLockedState::Hidden) EXPECT_FALSE(piece->activeSelf());
        if (c.button == UiLockedState::Locked) EXPECT_TRUE(button->lockImage->gameObject().activeSelf());
        if (c.button == UiLockedState::Unlocked) {
            // An unlocked button still shows when the day is used up; only its touch and its badge
            // follow eligibility.
            EXPECT_EQ(button->button->IsInteractable(), c.eligible);
            EXPECT_EQ(button->indicatorBadge->activeSelf(), c.eligible);
            EXPECT_FALSE(button->lockImage->gameObject().activeSelf());
        }
        engine::DestroyImmediate(piece);
    }
}

TEST_F(PhraseOfTheDayTest, TheButtonFollowsTheDayWithinSixtyFrames) {
    MakeDaily();
    engine::GameObject* piece = engine::Templates::Instantiate(OMBQotdButton::kPiecePath);
    auto& button = *piece->GetComponent<OMBQotdButton>();
    Step(2);
    ASSERT_TRUE(button.button->IsInteractable());
    // The status is changed directly and nothing is announced to the button, so it can only notice
    // through its own periodic refresh.
    Status().LastPlayedTime = kToday;
    Status().qotdProgress = 3;
    // One frame more than sixty, so a refresh made every sixty frames has run at least once,
    // wherever its count stood.
    Step(61);
    EXPECT_FALSE(button.button->IsInteractable());
    EXPECT_FALSE(button.indicatorBadge->activeSelf());
    // Only the clock moves. Progress stays at 3, but its date is now yesterday's, and that alone
    // must open the button again.
    engine::WallClock::SetFixed(kMorning.AddDays(1));
    Step(61);
    EXPECT_TRUE(button.button->IsInteractable());
    EXPECT_TRUE(button.indicatorBadge->activeSelf());
}

TEST_F(PhraseOfTheDayTest, TheLobbyButtonPicturesShowTheLockTheBadgeAndTheUsedUpDay) {
    // A canvas at the lobby's reference size.
    engine::GameObject* canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
    WidgetStyle::Stretch(*canvas);
    canvas->AddComponent<engine::Canvas>();
    auto& scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler.SetReferenceResolution({1080, 1920});
    scaler.SetMatchWidthOrHeight(0.5f);
    struct Case {
        const char* shot;
        int level;
        int progress;
        bool lock;
        bool badge;
    };
    for (const Case& c : {Case{"locked", 5, 0, true, false}, Case{"open", 8, 0, false, true},
                          Case{"used-up", 8, 3, false, false}}) {
        SCOPED_TRACE(c.shot);
        SetPlayerLevel(c.level);
        MakeDaily();
        // All three cases carry today's date, so the level decides the lock and the progress alone
        // separates the open button from the used-up one.
        Status().LastPlayedTime = kToday;
        Status().qotdProgress = c.progress;
        engine::GameObject* piece = engine::Templates::Instantiate(OMBQotdButton::kPiecePath, &canvas->transform());
        ASSERT_NE(piece, nullptr);
        Step(2);
        const auto frame = hbtest::SaveScreenshot(engine(), std::string("daily-phrases/button-") + c.shot, 2);
        // The lock's yellow and the badge's red show only in their states.
        EXPECT_EQ(hbtest::PixelsNear(frame, 0xFFC83D, 0, 1, 12) > 20, c.lock);
        // The comparison with the expected flag works both ways: too few matching pixels fail
        // where the badge belongs, and more than 20 fail where it does not. The margin lets a few
        // blended edge pixels pass.
        EXPECT_EQ(hbtest::PixelsNear(frame, 0xE8302F, 0, 1, 12) > 20, c.badge);
        engine::DestroyImmediate(piece);
    }
}

// ---- the draw ----

TEST_F(PhraseOfTheDayTest, DrawsAllButTheLastPhraseAndRepeatsOnlyAfterAFullCycle) {
    // With n phrases the indexes 0 to n-2 can be drawn. For 2 that is index 0 alone, so every draw
    // completes a cycle and the list is always empty afterwards. For 5 the list grows to three
    // entries and the fourth draw empties it.
    for (int n : {2, 3, 5}) {
        SCOPED_TRACE(n);
        std::vector<std::string> phrases;
        for (int i = 0; i < n; ++i) phrases.push_back("PHRASE NUMBER " + std::string(1, static_cast<char>('A' + i)));
        WriteDailyPhrases(phrases);
        // The used list lives in the preferences and not in the controller, so MakeDaily alone
        // would not clear it for the next list size.
        CPlayerPrefs::DeleteKey(OMBPhraseOfTheDayController::kUsedIndexesKey);
        MakeDaily();
        // A fixed seed for each size, 1002, 1003 and 1005, repeats the same draws on every run.
        engine::Random::InitState(1000 + n);
        std::set<int> cycle;
        std::map<int, int> drawn;
        // A thousand draws make 1000, 500 and 250 full cycles for the three sizes.
        for (int draw = 0; draw < 1000; ++draw) {
            // An index of -1 asks for a draw, and the method writes the drawn index back. It must
            // be reset each time, because an index already inside the list is taken without a
            // draw.
            int index = -1;
            const OMBLevelObject* level = daily->GetNextOMBQOTDLevel(index);
            ASSERT_NE(level, nullptr);
            ASSERT_GE(index, 0);
            ASSERT_LE(index, n - 2) << "the last phrase was drawn";
            EXPECT_EQ(level->id, "Q" + std::to_string(index));
            ASSERT_TRUE(cycle.insert(index).second) << "a repeat within a cycle at draw " << draw;
            ++drawn[index];
            const std::vector<int> used = OMBPhraseOfTheDayController::UsedIndexes();
            // The draw that completes the cycle empties the list itself, so the next draw does not
            // start with every candidate used. That is why the no-candidate message must stay at
            // zero below.
            if (static_cast<int>(cycle.size()) == n - 1) {
                EXPECT_TRUE(used.empty()) << "the full cycle empties the list";
                cycle.clear();
            } else {
                EXPECT_EQ(std::set<int>(used.begin(), used.end()), cycle) << "each draw is recorded";
            }
        }
        EXPECT_EQ(static_cast<int>(drawn.size()), n - 1);
        EXPECT_EQ(Logged(OMBPhraseOfTheDayController::kNoCandidateLog), 0);
    }
}

TEST_F(PhraseOfTheDayTest, AStaleOrOverlongUsedListIsEmptiedAndTooShortAListSwitchesTheModeOff) {
    MakeDaily();
    // Every candidate used (an older list): logged, emptied, drawn again.
    OMBPhraseOfTheDayController::SetUsedIndexes({0, 1, 2, 3});
    int index = -1;
    ASSERT_NE(daily->GetNextOMBQOTDLevel(index), nullptr);
    EXPECT_EQ(Logged(OMBPhraseOfTheDayController::kNoCandidateLog), 1);
    // The list holds just the new index, which shows that it was emptied first and that the new
    // draw was then recorded.
    EXPECT_EQ(OMBPhraseOfTheDayController::UsedIndexes(), std::vector<int>{index});
    // count + 2 entries: emptied before the draw, without the message.
    OMBPhraseOfTheDayController::SetUsedIndexes({0, 1, 2, 0, 1, 2, 0});
    index = -1;
    ASSERT_NE(daily->GetNextOMBQOTDLevel(index), nullptr);
    // Index 3 was still free in that list, so a draw was possible without emptying it. A single
    // entry here shows that the length of seven alone caused the reset.
    EXPECT_EQ(OMBPhraseOfTheDayController::UsedIndexes(), std::vector<int>{index});
    EXPECT_EQ(Logged(OMBPhraseOfTheDayController::kNoCandidateLog), 1);
    // An index inside the list is taken as it is.
    index = 4;
    // Index 4 is the last phrase, which a draw never returns, so getting Q4 back proves that the
    // given index was used.
    const OMBLevelObject* last = daily->GetNextOMBQOTDLevel(index);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->id, "Q4");
    EXPECT_EQ(index, 4);
    // A list of one phrase: the mode is off and nothing is drawn.
    WriteDailyPhrases({"ONLY ONE"});
    MakeDaily();
    // With the last phrase left out, a list of one has nothing to draw, so the whole mode counts
    // as off and not merely as used up.
    EXPECT_FALSE(daily->IsFeatureEnabled());
    EXPECT_FALSE(daily->IsEligible());
    index = -1;
    EXPECT_EQ(daily->GetNextOMBQOTDLevel(index), nullptr);
}

// ---- the day's set ----

TEST_F(PhraseOfTheDayTest, AWrongSolveOnPhraseTwoEndsTheDayAndTheNextDayStartsAgain) {
    MakeDaily();
    daily->Play();
    EXPECT_TRUE(daily->IsPlaying());
    EXPECT_EQ(OMBGameplayController::currentGameplayMode, OMBGameplayMode::qotd);
    EXPECT_EQ(meta->loads, std::vector<SceneType>{SceneType::Game});
    // The day is marked at the start of play and not at its end. Progress is what keeps the day
    // open after that.
    EXPECT_EQ(Status().LastPlayedTime, kToday);

    StartScene();
    ASSERT_NE(dynamic_cast<OMBPhraseOfTheDayGameplayController*>(game), nullptr);
    // The token budget falls with the progress: 150 for the first phrase and 80 for the second,
    // checked again after the reward below.
    EXPECT_EQ(State().tokensRemaining, 150);
    Solve(true);
    EXPECT_EQ(App::Player()->level(), 8) << "no level for a daily phrase";
    EXPECT_EQ(State().starsEarned, 0);
    EXPECT_EQ(meta->Requested(OMBPhraseOfTheDayController::kRewardPopup), 1);
    EXPECT_EQ(Status().qotdProgress, 0) << "the progress rises when the reward is collected";
    // A right solve only asks for the reward popup. Collecting, here without the video, is the
    // step that moves the progress from 0 to 1.
    daily->CollectReward(false);
    EXPECT_EQ(Status().qotdProgress, 1);
    daily->StartNextQOTDQuestion();

    StartScene();
    EXPECT_EQ(State().tokensRemaining, 80);
    Solve(false);
    // A wrong solve jumps from 1 straight to 3, the same value a finished set has, so one check
    // covers both ways to use up the day.
    EXPECT_EQ(Status().qotdProgress, 3);
    EXPECT_EQ(meta->Requested(OMBPhraseOfTheDayController::kIncorrectPopup), 1);
    const engine::Json done = Last("Level Complete");
    EXPECT_EQ(done.value("Level Failed", std::string()), "Incorrect Guess");
    EXPECT_FALSE(daily->IsEligible());
    daily->Complete();
    EXPECT_FALSE(daily->IsPlaying());
    EXPECT_EQ(meta->loads.back(), SceneType::Lobby);

    // A restart the same day keeps the day used up.
    MakeDaily();
    // The fresh controller knows only the stored record, so the date and the progress of 3 must
    // have been saved when the phrase ended.
    EXPECT_FALSE(daily->IsEligible());
    engine::WallClock::SetFixed(kMorning.AddDays(1));
    EXPECT_TRUE(daily->IsEligible());
    daily->Play();
    // The first Play of a new day resets the finished 3 to 0 and moves the date. Without the reset
    // the new day would begin as used up.
    EXPECT_EQ(Status().qotdProgress, 0);
    EXPECT_EQ(Status().LastPlayedTime, kToday.AddDays(1));
}

TEST_F(PhraseOfTheDayTest, APhraseLeftMidwayResumesFromTheStatusAndTheStandardSaveStays) {
    // A marker under the standard loop's save key. The daily loop shares that loop's code but must
    // keep its save in the status, so this text has to survive every step below.
    CPlayerPrefs::SetString(kLevelSaveKey, "standard level");
    MakeDaily();
    daily->Play();
    StartScene();
    // The id and the index are copied, because the next StartScene replaces the state they come
    // from.
    const std::string id = State().levelData->id;
    const int index = State().levelIndex;
    // Two letters of the phrase, bought.
    std::u32string bought;
    // Picks the first two different consonants of the phrase. TIME IS MONEY would give T and M.
    // Both are in the phrase and cost 5 each, whereas a vowel would cost 15 and change the sum
    // checked below.
    for (char32_t c : State().phraseSlotCorrectValueNormalized())
        if (OMBKeyboard::IsLetter(c) && !OMBKeyboard::IsVowel(c) && bought.find(c) == std::u32string::npos &&
            bought.size() < 2)
            bought += c;
    Press(bought);
    const int tokens = State().tokensRemaining;
    EXPECT_EQ(tokens, 150 - 2 * 5);
    EXPECT_FALSE(Status().savedLevelData.empty());
    EXPECT_EQ(CPlayerPrefs::GetString(kLevelSaveKey), "standard level");
    // Taken after the draw, so it already contains this phrase; a second draw on resuming would
    // change it.
    const std::vector<int> usedAfterDraw = OMBPhraseOfTheDayController::UsedIndexes();

    // The lobby and back, and a restart on the stored status.
    OMBGameplayController::currentGameplayMode = OMBGameplayMode::normal;
    // Acts as a restart: the playing flag is gone, but the saved level in the stored status
    // remains and is what Play and StartScene pick up.
    MakeDaily();
    EXPECT_FALSE(daily->IsPlaying());
    daily->Play();
    StartScene();
    EXPECT_EQ(State().levelData->id, id);
    EXPECT_EQ(State().levelIndex, index);
    EXPECT_EQ(State().tokensRemaining, tokens);
    EXPECT_EQ(State().lettersPurchased, std::vector<char32_t>(bought.begin(), bought.end()));
    EXPECT_EQ(OMBPhraseOfTheDayController::UsedIndexes(), usedAfterDraw) << "a resumed phrase is no new draw";
    EXPECT_EQ(CPlayerPrefs::GetString(kLevelSaveKey), "standard level");

    // A save that does not read is dropped for a new phrase.
    Status().savedLevelData = "{broken";
    // No new controller is made here, so the broken text just put in the status is what this scene
    // tries to read. A full budget of 150 and no bought letters show that a new phrase was
    // started.
    StartScene();
    ASSERT_TRUE(State().levelData.has_value());
    EXPECT_EQ(State().tokensRemaining, 150);
    EXPECT_TRUE(State().lettersPurchased.empty());
}

TEST_F(PhraseOfTheDayTest, RevealSpendingAndTheNormalModeStayWithTheirLoops) {
    MakeDaily();
    daily->Play();
    StartScene();
    App::Player()->gems = 100;
    game->SpendGems(30, "Hint");
    EXPECT_EQ(App::Player()->gems, 70);
    // Revealing gives the phrase up: all slots are confirmed, yet it counts like a wrong solve. It
    // ends the day at 3, clears the saved level and asks for the incorrect popup.
    game->RevealAnswer();
    EXPECT_EQ(Slots(State(), OMBLetterSlotState::Confirmed), static_cast<int>(State().phraseSlotState.size()));
    EXPECT_EQ(Status().qotdProgress, 3);
    EXPECT_TRUE(Status().savedLevelData.empty());
    EXPECT_EQ(meta->Requested(OMBPhraseOfTheDayController::kIncorrectPopup), 1);

    // In the normal mode the standard loop runs and a language change stays put.
    StartScene(OMBGameplayMode::normal);
    EXPECT_EQ(dynamic_cast<OMBPhraseOfTheDayGameplayController*>(game), nullptr);
    // Counted after the scene has started, so only a load caused by the language call can change
    // it.
    const size_t loads = meta->loads.size();
    SetLanguage("en");
    Step(1);
    EXPECT_EQ(meta->loads.size(), loads);
    // In the daily mode a language change goes to the lobby.
    StartScene(OMBGameplayMode::qotd);
    // The language is English already, so the call itself counts as the change. The daily mode
    // leaves for the lobby even when the value stays the same.
    SetLanguage("en");
    Step(1);
    ASSERT_GT(meta->loads.size(), loads);
    EXPECT_EQ(meta->loads.back(), SceneType::Lobby);
}

// ---- rewards and tracking ----

TEST_F(PhraseOfTheDayTest, CollectingPaysTheEntryOfTheProgressOnceOrTwice) {
    struct Case {
        int progress;
        bool video;
        int coins;
        int gems;
    };
    // The progress picks the entry and the video doubles it: entry 0 pays 100 coins or 200, and
    // entries 1 and 2 pay 10 gems, so progress 2 with a video gives 20.
    const Case cases[] = {{0, true, 200, 0}, {0, false, 100, 0}, {1, false, 0, 10}, {2, true, 0, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.progress << (c.video ? " video" : ""));
        MakeDaily();
        // Both balances start above zero and both are checked, so a reward paid in the wrong
        // currency, or in both, is noticed.
        App::Player()->credits = 1000;
        App::Player()->gems = 50;
        Status().qotdProgress = c.progress;
        daily->CollectReward(c.video);
        EXPECT_EQ(App::Player()->credits, engine::Decimal(1000 + c.coins));
        EXPECT_EQ(App::Player()->gems, 50 + c.gems);
        EXPECT_EQ(Status().qotdProgress, c.progress + 1);
    }
}

TEST_F(PhraseOfTheDayTest, LevelStartTracksTheDailyPhrase) {
    MakeDaily();
    daily->Play();
    StartScene();
    const engine::Json start = Last("Level Start");
    // The default is false, so a missing key fails here just as a wrong value does.
    EXPECT_EQ(start.value("Daily Phrases", false), true);
    // The event key ends with a space. It is part of the tracked name and must match exactly.
    EXPECT_EQ(start.value("Phrase ID ", std::string()), State().levelData->id);
}

// ---- the reminder ----

TEST_F(PhraseOfTheDayTest, TheReminderIsPlannedOnceBeforeFourAndWithdrawnWhenTheSetEndsEarly) {
    CompanyDevices::Instance()->ReturnType(true);
    MakeDaily();
    daily->CheckQOTD();
    auto pending = Pending();
    ASSERT_EQ(pending.size(), 1u);
    // Midnight plus sixteen hours, on the same day because the check runs at 10:00.
    EXPECT_EQ(pending[0].time, kToday.AddHours(16));
    EXPECT_EQ(pending[0].title, "Daily Phrases");
    EXPECT_EQ(pending[0].message, "Daily Phrases are now available!");
    EXPECT_EQ(pending[0].extraData, (engine::Json{{"notification_type", "daily_phrases"}}));
    EXPECT_FALSE(pending[0].repeats);
    // This stored date keeps later checks of the same day from posting again, even after a
    // restart.
    EXPECT_EQ(Status().LastLPNSetupTime, kToday);
    daily->CheckQOTD();
    EXPECT_EQ(Posts(), 1) << "once a day";
    // Posting a kind replaces its pending one, which counts as a cancel too.
    const int cancels = Cancels();

    // The set ends at 11:00: the reminder goes, once.
    engine::WallClock::SetFixed(kMorning.AddHours(1));
    daily->Play();
    // The end of the set is written straight into the progress, and Complete then finds it over at
    // 11:00 with the reminder still pending.
    Status().qotdProgress = 3;
    daily->Complete();
    EXPECT_TRUE(Pending().empty());
    EXPECT_EQ(Cancels(), cancels + 1);
    EXPECT_EQ(Logged(OMBPhraseOfTheDayController::kKillNotificationLog), 1);
    // The same controller has already withdrawn the reminder, so another check must not cancel it
    // a second time.
    daily->CheckQOTD();
    EXPECT_EQ(Cancels(), cancels + 1);
    // After a restart the day's ended set withdraws it at a check before 16:00.
    MakeDaily();
    daily->CheckQOTD();
    // That the reminder was withdrawn is not remembered across a restart, so the new controller
    // cancels once more. The stored setup date still prevents a new post.
    EXPECT_EQ(Cancels(), cancels + 2);
    EXPECT_EQ(Posts(), 1);

    // The next day after 16:00: nothing planned, nothing withdrawn.
    engine::WallClock::SetFixed(kMorning.AddDays(1).AddHours(7));
    // The clock now shows 17:00 on 13 April, an hour past the reminder's time.
    MakeDaily();
    daily->CheckQOTD();
    EXPECT_EQ(Posts(), 1);
    EXPECT_EQ(Cancels(), cancels + 2);
    // The setup date stays at the 12th: a day on which nothing was planned is not recorded as
    // planned.
    EXPECT_EQ(Status().LastLPNSetupTime, kToday);
}

}  // namespace
}  // namespace phrase_test
