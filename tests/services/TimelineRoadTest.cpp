// The whole game against the local back-end: a player who installed and
// played a day ago comes back, plays a quiz of three questions, and every
// answer reaches the level-generation service; the return of day one is
// tracked once for the install.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/app/AdjustConfig.h"
#include "core/app/TrackerManager.h"
#include "core/persistence/CPlayerPrefs.h"
#include "engine/json/JsonHelpers.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/behaviour/SceneType.h"
#include "services/DeviceIdPlugin.h"
#include "services/KVTimelineTracker.h"
#include "services/Tracker.h"
#include "platform/analytics/AnalyticsServices.h"
#include "tests/core/sync/SyncFixture.h"
#include "trivia/progression/ZBLQuestionComplete.h"
#include "trivia/quiz/ZBLCategorySelection.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "HbTestPaths.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;
using engine::TimeSpan;

// Relaunch empties the list, so a count covers the current run and not the whole install.
class EventNames : public Tracker {
public:
    EventNames() { AddEventPattern(".*"); }
    void trackEvent(const std::string& eventName, const Json&) override { events.push_back(eventName); }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : events) n += e == name;
        return n;
    }
    std::vector<std::string> events;
};

// What the player answered, in order.
struct Played {
    std::string id, category, question, answer;
    int difficulty = 0;
};

class TimelineRoad : public sync_test::SyncTest {
protected:
    void SetUp() override {
        SyncTest::SetUp();
        std::string pattern = (fs::temp_directory_path() / "hb-timeline-device-XXXXXX").string();
        // mkdtemp writes the unique name over the X characters in place, so it needs the string's
        // own buffer and not a constant.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        deviceDir = pattern;
        InstallDevice();
        TrackerManager::Instance()->addTracker(&events);
    }
    void TearDown() override {
        if (TrackerManager* m = TrackerManager::Existing()) m->removeTracker(&events);
        SyncTest::TearDown();
        // With an error code, remove_all reports a failure instead of throwing, so a folder that
        // cannot be removed does not break the teardown.
        std::error_code ec;
        fs::remove_all(deviceDir, ec);
    }

    // The device's own files live beside the engine, so a relaunch finds them.
    void InstallDevice() {
        // The folder is the same on each call, so the new platform object finds the files the last
        // one left.
        platform::Platform::Uninstall();
        platform::PlatformConfig pc;
        pc.dataFolder = deviceDir;
        platform::Platform::Install(std::move(pc));
    }

    // The process ends and starts again `later` on the same device; then boots.
    void Relaunch(TimeSpan later) {
        // The old manager must let go of the tracker before the engine stops, and the bus must
        // stop writing to the list that is emptied below.
        if (TrackerManager* m = TrackerManager::Existing()) m->removeTracker(&events);
        sync_test::BusRecorder::sink = nullptr;
        // Written out before the stop, because the next run knows the install by its stored flags.
        engine::PlayerPrefs::Save();
        StopEngine();
        now = now + later;
        StartEngine(std::string(HB_CONTENT_DIR));
        InstallDevice();
        // Statics survive inside the test process, while a real restart would lose them.
        CPlayerPrefs::ResetStatics();
        // The clock moves before the game is registered and booted, so the whole start sees the
        // later time.
        engine::WallClock::SetFixed(now);
        RegisterGame();
        heard.clear();
        events.events.clear();
        sync_test::BusRecorder::sink = &heard;
        // The listener is back in place before Boot, because the return event goes out while the
        // game starts.
        TrackerManager::Instance()->addTracker(&events);
        Boot();
    }

    template <class T>
    static T* Open() {
        // Skips windows that exist but are not showing, and answers null when none is open.
        for (T* w : engine::Object::FindObjectsOfType<T>())
            if (w->isActiveAndEnabled()) return w;
        return nullptr;
    }
    static ZBLQuizProgress* Quiz() {
        ZBLMainController* c = ZBLMainController::Instance();
        // Null until a controller exists and a category has been chosen. The pointer belongs to
        // the controller, so it is fetched again for each use across frames.
        return c ? c->currentGame.get() : nullptr;
    }

    // From the lobby into the game scene, then a category of the selection.
    void EnterQuiz() {
        MetaGameBehavior::Current().LoadScene(SceneType::Game, false);
        ZBLCategorySelection* selection = nullptr;
        // The selection can be on screen before its categories are filled in, and front() on an
        // empty list would be undefined, so the wait covers both.
        ASSERT_TRUE(StepUntil([&] {
            selection = Open<ZBLCategorySelection>();
            return selection && !selection->currentCategories.empty();
        })) << "no category selection in the game scene";
        selection->PlayCategory(selection->currentCategories.front());
        // The intro is the same kind of screen as the one between questions, so ContinueFromScreen
        // serves for both.
        ASSERT_TRUE(StepUntil([] { return Quiz() != nullptr && Open<ZBLQuestionComplete>() != nullptr; }))
            << "no quiz intro after choosing a category";
        ContinueFromScreen();
    }
    // The between screen's button, then frames until the screen has gone.
    void ContinueFromScreen() {
        ZBLQuestionComplete* screen = Open<ZBLQuestionComplete>();
        ASSERT_NE(screen, nullptr);
        screen->OnClick();
        // Waits for the screen to go. Otherwise the next wait for a between screen could be met by
        // this one.
        ASSERT_TRUE(StepUntil([] { return Open<ZBLQuestionComplete>() == nullptr; }));
    }
    // Answers question `n` (from 1) right once it is on screen.
    void AnswerRight(size_t n) {
        // The count n - 1 shows that the answer before has been taken in, and a start time other
        // than MinValue shows that this question's clock is running.
        ASSERT_TRUE(StepUntil([&] {
            ZBLQuizProgress* q = Quiz();
            return q && q->previousQuestions.size() == n - 1 && q->currentGameplayState && q->currentQuestionData &&
                   q->currentGameplayState->quizStartTime != engine::DateTime::MinValue;
        })) << "question " << n << " never started";
        ZBLQuizProgress& quiz = *Quiz();
        const QuestionData& q = *quiz.currentQuestionData;
        // Copied before the answer is given, because q refers to the quiz's current question,
        // which answering may replace.
        played.push_back({q.questionID, quiz.quizCategory, q.question, q.answer, q.difficulty});
        ZBLMainController::Instance()->OnAnswerClicked(q.answer);
        // The answer is counted within the call, without a frame in between.
        ASSERT_EQ(quiz.previousQuestions.size(), n);
    }

    // How often the attribution service of this device received the event
    // (its log outlives relaunches, like the device's own files).
    static int SentToAttribution(const std::string& eventName) {
        // The service knows an event by its token. Without one the count would be zero and could
        // pass for "not sent", so the test fails here and returns -1, which no check expects.
        const std::string* token = App::Configuration()->adjustConfig->ChooseConfig().Get(eventName);
        if (!token || token->empty()) {
            ADD_FAILURE() << "no attribution token for " << eventName;
            return -1;
        }
        int n = 0;
        // Adds one where both comparisons hold. A log entry without one of the fields reads as an
        // empty string and does not match.
        for (const auto& r : platform::Platform::Current()->AttributionService()->log().ReadAll())
            n += r.value("call", "") == "event" && r.value("token", "") == *token;
        return n;
    }

    Json LevelRecords() {
        auto res = Client().Get("/test/levelgen");
        // An unanswered request gives an empty list, so the loop that waits for records just asks
        // again.
        if (!res || res->status != 200) return Json::array();
        return engine::ParseJson(res->body)["records"];
    }

    fs::path deviceDir;
    // Relaunch moves this on: a day later it stands at March 6, 14:07:09, and after the last
    // relaunch at 17:07:09.
    engine::DateTime now{2024, 3, 5, 14, 7, 9, engine::DateTimeKind::Utc};
    EventNames events;
    std::vector<Played> played;
};

TEST_F(TimelineRoad, EachAnswerIsPutToTheLevelGenerationService) {
    // Installed and played a day ago ...
    ASSERT_NO_FATAL_FAILURE(Boot());
    ASSERT_NE(KVTimelineTracker::Instance(), nullptr) << "the main title runs without its timeline tracker";
    // The day of the install tracks no return. This is the base from which the single send below
    // is counted.
    EXPECT_EQ(SentToAttribution("retention_d1"), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ret_d1", 0), 0);
    // ... back today.
    ASSERT_NO_FATAL_FAILURE(Relaunch(TimeSpan::FromDays(1)));
    // Here the name just has to appear. That it went out once is checked by the attribution count
    // that follows.
    EXPECT_GE(events.Count("retention_d1"), 1) << "the serial tracker did not track the return";
    EXPECT_EQ(SentToAttribution("retention_d1"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ret_d1", 0), 1);
    ASSERT_TRUE(KVTimelineTracker::Instance() && KVTimelineTracker::Instance()->enabled);
    // Nothing has been recorded before the quiz, so the three records found later are its own.
    ASSERT_TRUE(LevelRecords().empty());

    ASSERT_NO_FATAL_FAILURE(EnterQuiz());
    ASSERT_EQ(Quiz()->quizLength, 3);
    for (size_t n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        ASSERT_NO_FATAL_FAILURE(AnswerRight(n));
        // No between screen is awaited after the third answer, as there is no further question to
        // go on to.
        if (n < 3) {
            ASSERT_TRUE(StepUntil([] { return Open<ZBLQuestionComplete>() != nullptr; }));
            ASSERT_NO_FATAL_FAILURE(ContinueFromScreen());
        }
    }
    ASSERT_TRUE(StepUntil([&] { return LevelRecords().size() >= 3; })) << backend.ReadLog();
    // The wait above ends at three records. These extra frames give an unwanted fourth time to
    // arrive before the exact count is checked.
    Settle(30);
    const Json records = LevelRecords();
    ASSERT_EQ(records.size(), 3u);
    ASSERT_EQ(played.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Json& r = records[i];
        EXPECT_EQ(Keys(r), (std::vector<std::string>{"version", "game", "lang", "type", "iso_lang", "platform",
                                                     "event_data", "client_version"}));
        EXPECT_EQ(r["version"], 2);
        EXPECT_EQ(r["game"], "trivia");
        EXPECT_EQ(r["lang"], "en");
        EXPECT_EQ(r["type"], "LevelComplete");
        EXPECT_EQ(r["iso_lang"], ZBLDataParser::desiredLocale);
        // Keeps the comparison above from passing on two empty strings.
        EXPECT_FALSE(ZBLDataParser::desiredLocale.empty());
        EXPECT_EQ(r["platform"], "android");
        EXPECT_EQ(r["client_version"], DeviceIdPlugin::GetClientVersion());
        const Json& d = r["event_data"];
        EXPECT_EQ(Keys(d),
                  (std::vector<std::string>{"id", "category", "difficulty", "question", "answer", "user_answer"}));
        EXPECT_EQ(d["id"], played[i].id) << "records out of answer order";
        EXPECT_EQ(d["category"], played[i].category);
        EXPECT_EQ(d["difficulty"], played[i].difficulty);
        EXPECT_EQ(d["question"], played[i].question);
        EXPECT_EQ(d["answer"], played[i].answer);
        // AnswerRight gives the correct answer each time, so both fields hold the same text.
        EXPECT_EQ(d["user_answer"], played[i].answer);
    }

    // Later the same day: the return of day one is not tracked again.
    ASSERT_NO_FATAL_FAILURE(Relaunch(TimeSpan::FromHours(3)));
    // It is now 27 hours after the first run, or 1.125 days, which still rounds to day one. The
    // day alone would track the return again, so the stored flag is what holds it back.
    EXPECT_EQ(events.Count("retention_d1"), 0);
    // This log covers the whole install, so the count stays at one, while the event list above
    // started empty with this run.
    EXPECT_EQ(SentToAttribution("retention_d1"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ret_d1", 0), 1);
}

}  // namespace
