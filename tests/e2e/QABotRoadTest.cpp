// The QA bot plays the main title on a tester's phone: from the lobby through
// a category, the intro, three right answers and the between-question screens
// to the level complete and its next quiz, every press by the title's rules.
// The test only starts the run and steps frames. Headless against the stand-in
// back-end; shots under screenshots/qa-bot/ (and qa-bot-reports/ for the run
// that reports to the stand-in's test-automation routes).
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <httplib.h>

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/ApplicationConfig.h"
#include "core/app/CompanyDevices.h"
#include "core/app/TrackerManager.h"
#include "core/persistence/Player.h"
#include "devtools/qabot/AutopilotButton.h"
#include "devtools/qabot/AutopilotManager.h"
#include "devtools/qabot/AutopilotRequester.h"
#include "devtools/qabot/AutopilotRun.h"
#include "devtools/qabot/AutopilotTools.h"
#include "engine/base/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/random/Random.h"
#include "engine/runtime/Time.h"
#include "engine/ui/controls/Button.h"
#include "services/DeviceIdPlugin.h"
#include "social/competition/KVPortraitDataController.h"
#include "social/competition/PortraitCollectionEcon.h"
#include "tests/e2e/MainRoadFixture.h"
#include "trivia/progression/ZBLLevelCompleteV2.h"
#include "trivia/progression/ZBLMissionsManager.h"
#include "trivia/progression/ZBLQuestionComplete.h"
#include "trivia/quiz/ZBLCategoryButton.h"
#include "trivia/quiz/ZBLCategorySelection.h"
#include "trivia/quiz/ZBLMainController.h"
#include "HbTestPaths.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using harbrook::Autopilot::AutopilotManager;
using harbrook::Autopilot::AutopilotOptions;
using harbrook::Autopilot::AutopilotRun;

constexpr int kStartLevel = 5;
constexpr int kStartCoins = 1000;
constexpr int kEntryCost = 100;
constexpr int kWinCoins = 150;
constexpr int kQuestions = 3;
constexpr int kSeed = 128;

// Every event with its properties, and the player's level and coins when it was tracked.
class DataTracker : public Tracker {
public:
    DataTracker() { AddEventPattern(".*"); }
    void trackEvent(const std::string& name, const engine::Json& data) override {
        events.push_back({name, data});
        const Player* player = App::Player();
        held.push_back({player ? player->level() : -1, player ? player->credits.ToString() : std::string()});
    }
    std::vector<engine::Json> Of(const std::string& name) const {
        std::vector<engine::Json> out;
        for (const auto& [n, d] : events)
            if (n == name) out.push_back(d);
        return out;
    }
    std::vector<std::pair<std::string, engine::Json>> events;
    std::vector<std::pair<int, std::string>> held;
};

// The main title's controls off the road, by object name, from its lobby,
// game screen and window templates.
const std::vector<std::string>& OffRoadControls() {
    static const std::vector<std::string> names = {
        // the lobby's corner and feature buttons
        "SettingsButton", "StarMultiplierPicker", "Tier0", "Tier1", "Tier2", "Tier3", "PlayerProgressButton",
        "QuestionOfTheDayButton", "EventsButton", "FriendInviterButton", "LeaguesButton", "StoreButton",
        "TournamentsButton", "ZBLExtraLifeButton",
        // the windows' home, menu, close, store, help, reroll and last-category buttons
        "HomeButton", "MenuButton", "CloseButton", "GemStoreButton", "HelpButton", "HowToPlayButton", "RerollButton",
        "LastCategoryButton", "CoinBalance", "GemBalance", "TouchArea", "PortraitEntryButton", "ExpertsButton",
        "LeaguesEntryButton",
        // the powerups of the question screen
        "HintButton", "ExpertButton", "ExtraLifeIcon"};
    return names;
}

class QABotRoad : public DeviceTest {
protected:
    void SetUp() override {
        road = "qa-bot";
        DeviceTest::SetUp();
    }
    void TearDown() override {
        if (TrackerManager* m = TrackerManager::Existing()) m->removeTracker(&data);
        CompanyDevices::TrackingAllowed = false;
        engine::Random::InitState(0);
        DeviceTest::TearDown();
    }
    // A tester's phone whose tracking switch is on, so the bot's breadcrumbs go out.
    void DeviceStarted() override {
        CompanyDevices::Instance()->deviceIds.emplace_back(DeviceIdPlugin::GetDeviceId(), "qa bot");
        CompanyDevices::TrackingAllowed = true;
    }
    fs::path ShotFolder() const override { return fs::path(HB_BINARY_DIR) / "screenshots" / road; }
    // After the first sync, before the lobby.
    virtual void Booted() {}
    // Right before the test stops the bot.
    virtual void BeforeStop() {}

    // The player has seen the current mission's popup on an earlier day.
    // Every collection but the special one is complete, so the portrait event
    // is off and the level complete plays the sequence the bot's pace expects.
    static void PortraitCollectionsDone() {
        auto asset = PortraitCollectionEcon::Load();
        ASSERT_TRUE(asset);
        engine::Json lists = engine::Json::object();
        for (const CollectionEcon& c : asset->MyCollections)
            lists[c.collectionName] = c.collectionName == KVPortraitDataController::kSpecialRewards
                                          ? std::vector<std::string>{}
                                          : c.progressPortraits;
        engine::PlayerPrefs::SetString(KVPortraitDataController::COLLECTION_KEY, engine::Dump(lists));
        engine::PlayerPrefs::SetInt(KVPortraitDataController::VersionPP, KVPortraitDataController::DataVersion);
        engine::PlayerPrefs::Save();
    }
    static void MissionAlreadyShown() {
        engine::Json record = engine::Json::object();
        record["index"] = 0;
        record["progress"] = 0;
        const std::string now = std::to_string(engine::DateTime::UtcNow().ToUnixTimeSeconds());
        record["startDate"] = now;
        record["gemRewardDate"] = "0";
        record["shown"] = true;
        record["category"] = "";
        engine::PlayerPrefs::SetString(ZBLMissionsManager::PP_MISSIONS_KEY, engine::Dump(record));
        engine::PlayerPrefs::Save();
    }
    // The player has had ask-an-expert's first-use help, which at level 5 would
    // hold the first question until the expert button (off the road) is tapped.
    // Its flag is the powerup base's plain int under the empty key.
    static void ExpertHelpAlreadyShown() {
        engine::PlayerPrefs::SetInt("", 1);
        engine::PlayerPrefs::Save();
    }

    int LinesWith(const std::string& part) {
        int n = 0;
        for (const auto& e : log().Entries())
            if (e.message.find(part) != std::string::npos) ++n;
        return n;
    }
    // Routes pressed by the free choice, with their counts.
    static std::map<std::string, int> NormalPresses(const AutopilotManager& bot) {
        std::map<std::string, int> out;
        for (const auto& [key, n] : bot.pressedBtn)
            if (key.rfind(AutopilotManager::HIDDEN_CLICKS, 0) != 0 && n > 0) out[key] = n;
        return out;
    }
    static int HiddenPressesOf(const AutopilotManager& bot, const std::string& part) {
        int n = 0;
        for (const auto& [key, count] : bot.pressedBtn)
            if (key.rfind(AutopilotManager::HIDDEN_CLICKS, 0) == 0 && key.find(part) != std::string::npos) n += count;
        return n;
    }
    // Each marked control: route, camera, pressable, and what a tap at its centre reaches.
    static std::string Marks(AutopilotManager& bot) {
        std::string out;
        bot.AttachButtonTracker();
        for (const auto& m : bot.aButtons) {
            if (!m) continue;
            engine::Camera* camera = harbrook::Autopilot::AutopilotTools::GetCamera(&m->transform());
            engine::Vector3 centre{0, 0, 0};
            const bool hit = harbrook::Autopilot::AutopilotTools::RaycastOnButton(m->gameObject(), camera, &centre);
            const engine::Vector3 screen = camera ? camera->WorldToScreenPoint(centre) : centre;
            const engine::RaycastResult top = engine::EventSystem::RaycastTop({screen.x, screen.y});
            out += "\n  " + m->route + " cam=" + std::to_string(m->CameraId) + " press=" +
                   std::to_string(m->CanBePressed()) + " hit=" + std::to_string(hit) + " top=" +
                   (top.gameObject ? harbrook::Autopilot::AutopilotTools::GetRoute(&top.gameObject->transform()) : "-");
        }
        return out;
    }
    static std::string Pressed(const AutopilotManager& bot) {
        std::string out;
        for (const auto& [key, n] : bot.pressedBtn) out += key + "=" + std::to_string(n) + "; ";
        return out;
    }

    // The road from the lobby to the level complete's next quiz, checked
    // step by step, then the stop; `afterStartQuiz` runs once, in the frame
    // START QUIZ was pressed.
    void PlayTheRoad(const std::function<void()>& afterStartQuiz = {}) {
        PreparedPlayer start;
        start.level = kStartLevel;
        start.coins = kStartCoins;
        start.device = "an-e2e-qa-bot";
        ASSERT_NO_FATAL_FAILURE(Prepare(start));
        MissionAlreadyShown();
        ExpertHelpAlreadyShown();
        ASSERT_NO_FATAL_FAILURE(PortraitCollectionsDone());
        ASSERT_TRUE(Boot());
        ASSERT_NO_FATAL_FAILURE(Booted());
        ASSERT_EQ(App::Player()->level(), kStartLevel);
        ASSERT_EQ(Coins(), kStartCoins);
        TrackerManager::Instance()->addTracker(&data);
        ASSERT_TRUE(RunUntil([&] { return PlayButtonOnScreen() != nullptr; }, 10.0)) << VisibleLabels();
        ASSERT_TRUE(Shot("01-lobby"));

        engine::Random::InitState(kSeed);
        AutopilotOptions options;
        options.timeScale = 2;
        options.ignore = OffRoadControls();
        bot = engine::Ref<AutopilotManager>(AutopilotRun::Start(options));
        ASSERT_TRUE(bot) << "no run on a listed device";
        EXPECT_EQ(engine::Time::timeScale(), 2.0f);

        // The road, watched frame by frame; the bot does all the pressing.
        bool selectionShot = false, questionShot = false, completeShot = false;
        long long coinsAtComplete = -1;
        int levelAtComplete = -1, completesTrackedAtOpen = -1;
        std::string category;
        std::map<std::string, std::string> categoryOfButton;
        int rightAnswersAtComplete = -1;
        double questionSeen = -1, buttonsSeen = -1;
        bool startQuizSeen = false;
        const double began = Now();
        const bool reached = RunUntil(
            [&] {
                if (!bot) return true;
                if (ZBLCategorySelection* open = Open<ZBLCategorySelection>())
                    for (const auto& button : open->catButtons)
                        if (button) categoryOfButton[button->gameObject().name()] = button->myCat;
                if (!selectionShot) {
                    ZBLCategorySelection* selection = Open<ZBLCategorySelection>();
                    if (selection && !selection->currentCategories.empty() &&
                        ButtonLabelled(selection->currentCategories.front().categoryName)) {
                        selectionShot = true;
                        EXPECT_TRUE(Shot("02-selection", false));
                    }
                }
                ZBLQuizProgress* quiz = Quiz();
                // Half a second into the first question, once its clock shows.
                if (!questionShot && quiz && quiz->previousQuestions.empty() && RightAnswerButton() &&
                    quiz->currentGameplayState->quizStartTime != engine::DateTime::MinValue) {
                    if (questionSeen < 0) questionSeen = Now();
                    if (Now() - questionSeen >= 0.5) {
                        questionShot = true;
                        category = quiz->quizCategory;
                        EXPECT_TRUE(Shot("03-question-1", false));
                    }
                }
                if (coinsAtComplete < 0 && Open<ZBLLevelCompleteV2>()) {
                    coinsAtComplete = Coins();
                    levelAtComplete = App::Player()->level();
                    completesTrackedAtOpen = tracker.Count("ZBL Level Complete");
                    if (ZBLQuizProgress* played = Quiz()) {
                        rightAnswersAtComplete = 0;
                        for (const auto& answer : played->previousQuestions)
                            if (answer.answeredCorrectly()) ++rightAnswersAtComplete;
                    }
                }
                if (!completeShot && Open<ZBLLevelCompleteV2>()) {
                    ZBLLevelCompleteV2* complete = Open<ZBLLevelCompleteV2>();
                    // After the buttons' scale-in, before the bot's next step takes them.
                    if (complete->nextLevelButton && complete->nextLevelButton->IsInteractable() &&
                        Tappable(complete->nextLevelButton->gameObject())) {
                        if (buttonsSeen < 0) buttonsSeen = Now();
                        if (Now() - buttonsSeen >= 0.6) {
                            completeShot = true;
                            EXPECT_TRUE(Shot("04-level-complete", false));
                        }
                    }
                }
                if (afterStartQuiz && !startQuizSeen && LinesWith("Follow instruction: NextQuestionButton") > 0) {
                    startQuizSeen = true;
                    afterStartQuiz();
                }
                return LinesWith("Follow instruction: postQuestionButton") > 0;
            },
            120.0);
        ASSERT_TRUE(bot);
        ASSERT_TRUE(reached) << "the bot did not get to the level complete's next quiz in 120 s; pressed: " << Pressed(*bot)
                             << "; labels: " << VisibleLabels() << "; marks:" << Marks(*bot);
        EXPECT_LE(Now() - began, 120.0);

        // Every press by instruction, none by the free choice.
        EXPECT_TRUE(NormalPresses(*bot).empty()) << Pressed(*bot);
        EXPECT_EQ(LinesWith("Follow instruction: ZBL_Button_Green"), 1);
        EXPECT_EQ(HiddenPressesOf(*bot, "/ZBL_Button_Green/"), 1) << Pressed(*bot);
        EXPECT_EQ(LinesWith("Follow instruction: CategoryButton"), 1);
        EXPECT_EQ(HiddenPressesOf(*bot, "/CategoryButton"), 1) << Pressed(*bot);
        // START QUIZ, NEXT QUESTION twice and CONTINUE.
        EXPECT_EQ(LinesWith("Follow instruction: NextQuestionButton"), 4);
        EXPECT_EQ(HiddenPressesOf(*bot, "/NextQuestionButton"), 4) << Pressed(*bot);
        EXPECT_EQ(LinesWith("Follow instruction: Answer"), kQuestions);
        EXPECT_EQ(HiddenPressesOf(*bot, "/Answer"), kQuestions) << Pressed(*bot);
        EXPECT_EQ(LinesWith("Follow instruction: postQuestionButton"), 1);
        EXPECT_EQ(HiddenPressesOf(*bot, "/postQuestionButton"), 1) << Pressed(*bot);
        for (const auto& [key, n] : bot->pressedBtn) EXPECT_EQ(key.find("DebugConsoleRoot"), std::string::npos) << key;

        // The category pressed is the one played, and every answer was right.
        EXPECT_FALSE(category.empty());
        std::string pressedCategory;
        for (const auto& [key, n] : bot->pressedBtn)
            if (const size_t at = key.rfind("/CategoryButton"); key.rfind(AutopilotManager::HIDDEN_CLICKS, 0) == 0 &&
                                                                 at != std::string::npos && n > 0)
                pressedCategory = key.substr(at + 1);
        ASSERT_TRUE(categoryOfButton.count(pressedCategory)) << pressedCategory;
        EXPECT_EQ(categoryOfButton[pressedCategory], category);
        EXPECT_EQ(rightAnswersAtComplete, kQuestions);

        // The level complete opened on a paid win.
        EXPECT_EQ(coinsAtComplete, kStartCoins - kEntryCost + kWinCoins);
        EXPECT_EQ(levelAtComplete, kStartLevel + 1);
        EXPECT_EQ(completesTrackedAtOpen, 1);
        EXPECT_EQ(tracker.Count("ZBL Level Complete"), 1);

        // One breadcrumb per press, each naming the pressed route and its count.
        const std::vector<engine::Json> crumbs = data.Of("auto_breadcrumb");
        const int presses = 1 + 1 + 4 + kQuestions + 1;
        EXPECT_EQ(static_cast<int>(crumbs.size()), presses);
        std::map<std::string, int> crumbsPerRoute;
        for (const engine::Json& crumb : crumbs) {
            ASSERT_TRUE(crumb.contains("timestamp") && crumb.contains("route") && crumb.contains("count") &&
                        crumb.contains("unique_tag"))
                << engine::Dump(crumb);
            EXPECT_TRUE(crumb["timestamp"].is_number_integer());
            EXPECT_GT(crumb["timestamp"].get<long long>(), 1'600'000'000LL);
            const std::string route = crumb["route"].get<std::string>();
            ++crumbsPerRoute[route];
            EXPECT_EQ(crumb["count"].get<int>(), crumbsPerRoute[route]) << route;
            const std::string tag = crumb["unique_tag"].get<std::string>();
            EXPECT_FALSE(tag.empty());
            EXPECT_EQ(tag.find_first_not_of("0123456789"), std::string::npos) << tag;
        }
        for (const auto& [route, n] : crumbsPerRoute) EXPECT_EQ(bot->ButtonPressedCount(route, true), n) << route;

        // The four screens were photographed.
        EXPECT_TRUE(selectionShot);
        EXPECT_TRUE(questionShot);
        EXPECT_TRUE(completeShot);
        for (const std::string& step : shots) EXPECT_TRUE(ShotIsThere(step)) << step;

        // The stop ends the run: no step after it.
        const int crumbsBefore = static_cast<int>(data.Of("auto_breadcrumb").size());
        const std::map<std::string, int> pressedBefore = bot->pressedBtn;
        const int noButtonsBefore = LinesWith("No Buttons found!!");
        BeforeStop();
        bot->StopAutomation();
        EXPECT_EQ(LinesWith("[AUTOPILOT]: STOP AUTOMATION"), 1);
        const std::vector<engine::Json> stops = data.Of("auto_stop_actions");
        ASSERT_EQ(stops.size(), 1u);
        EXPECT_TRUE(stops[0].contains("timestamp") && stops[0].contains("unique_tag")) << engine::Dump(stops[0]);
        RunWithIo(4 * AutopilotManager::REPEAT_ACTION_RATE);
        EXPECT_EQ(static_cast<int>(data.Of("auto_breadcrumb").size()), crumbsBefore);
        EXPECT_EQ(bot->pressedBtn, pressedBefore);
        EXPECT_EQ(LinesWith("No Buttons found!!"), noButtonsBefore);
        EXPECT_EQ(data.Of("auto_stop_actions").size(), 1u) << "a step after the stop found the minute gone";
    }

    DataTracker data;
    engine::Ref<AutopilotManager> bot;
};

TEST_F(QABotRoad, PlaysTheMainTitleFromTheLobbyToALevelComplete) { ASSERT_NO_FATAL_FAILURE(PlayTheRoad()); }

// The same road, reporting to the stand-in's test-automation routes as a
// tester: batches of eleven, an error and the stop sent at once with their
// screenshots, every event with the player's globals and the device data.
class QABotReports : public QABotRoad {
protected:
    void SetUp() override {
        road = "qa-bot-reports";
        DeviceTest::SetUp();
    }
    // Draws the screen only in the frames that end with a screenshot the test
    // asked for (drawing every frame would take minutes). Made before the
    // run, it decides before the bot's error feed does in a frame, so the
    // game's own error lines find nothing drawn and are sent without one.
    class DrawForShots : public engine::Behaviour {
    public:
        engine::render::Renderer* screen = nullptr;
        engine::Ref<AutopilotManager> bot;
        bool armed = false;

    protected:
        void Update() override {
            const bool capturing = bot && bot->requester && bot->requester->Capturing();
            engine::UiSystem::SetRenderer(armed || capturing ? screen : nullptr);
            armed = false;
        }
    };
    void TearDown() override {
        engine::UiSystem::SetRenderer(nullptr);
        QABotRoad::TearDown();
    }
    void BeforeStop() override { engine::UiSystem::SetRenderer(&screen); }
    void Booted() override {
        engine::GameObject* go = engine::GameObject::Create("DrawForShots");
        engine::DontDestroyOnLoad(go);
        draw = &go->AddComponent<DrawForShots>();
        draw->screen = &screen;
        httplib::Client client(backend.Host(), backend.Port());
        auto marked =
            client.Put("/test/players/" + App::Player()->id + "/tester", R"({"tester": true})", "application/json");
        ASSERT_TRUE(marked && marked->status == 200);
    }
    engine::Json Control(const std::string& path) {
        httplib::Client client(backend.Host(), backend.Port());
        auto res = client.Get(path);
        EXPECT_TRUE(res && res->status == 200) << path;
        return res ? engine::Json::parse(res->body, nullptr, false) : engine::Json();
    }
    std::string UploadLines() {
        std::string out;
        for (const auto& e : log().Entries())
            if (e.message.find("screenshot") != std::string::npos || e.message.find("Sending") != std::string::npos)
                out += "\n  " + e.message;
        return out;
    }
    engine::render::OffscreenRenderer screen;
    engine::Ref<DrawForShots> draw;
    static std::vector<std::string> Keys(const engine::Json& object) {
        std::vector<std::string> keys;
        for (const auto& item : object.items()) keys.push_back(item.key());
        return keys;
    }
};

TEST_F(QABotReports, SendsBatchesAndScreenshotsToTheTestServer) {
    constexpr const char* kError = "Texture missing: quiz/backdrop";
    ASSERT_NO_FATAL_FAILURE(PlayTheRoad([&] {
        ASSERT_TRUE(draw);
        draw->bot = bot;
        draw->armed = true;
        engine::Log::Error(kError);
    }));
    ASSERT_TRUE(bot);
    harbrook::Autopilot::AutopilotRequester* requester = bot->requester;
    ASSERT_NE(requester, nullptr);
    // PlayTheRoad stopped the bot; the stop's screenshot goes out, and the
    // batches land.
    auto uploaded = [&] { return !requester->Busy(); };
    ASSERT_TRUE(RunUntil(uploaded, 30.0));
    RunWithIo(1);
    const engine::Json batches = Control("/test/automated_tests/events")["batches"];
    ASSERT_TRUE(RunUntil(uploaded, 30.0));
    EXPECT_EQ(LinesWith("Error on uploading screenshot"), 0) << UploadLines();
    ASSERT_TRUE(batches.is_array());
    ASSERT_GE(batches.size(), 3u);
    std::vector<engine::Json> sent;
    // Besides the test's error and the stop, the game's own error lines on
    // this road are reported too, each at once.
    std::vector<engine::Json> reports;
    for (const engine::Json& batch : batches) {
        EXPECT_EQ(batch["valid"], "q7v");
        EXPECT_EQ(batch["player_id"], App::Player()->id);
        const engine::Json& events = batch["events"];
        ASSERT_FALSE(events.empty());
        const std::string last = events.back()["event_name"].get<std::string>();
        if (last == "auto_errors" || last == "auto_stop_actions")
            reports.push_back(events.back());
        else
            EXPECT_EQ(events.size(), 11u) << "a batch not sent at once holds eleven";
        for (const engine::Json& e : events) sent.push_back(e);
    }
    EXPECT_GE(reports.size(), 2u);

    // The events sent are the tracked ones, in order, from the run's start on.
    size_t first = data.events.size();
    for (size_t i = 0; first == data.events.size() && i + sent.size() <= data.events.size(); ++i) {
        bool same = true;
        for (size_t j = 0; same && j < sent.size(); ++j)
            same = data.events[i + j].first == sent[j]["event_name"].get<std::string>();
        if (same) first = i;
    }
    ASSERT_LT(first, data.events.size()) << "the sent events are not a run of the tracked ones";
    const std::vector<std::string> globalKeys = {"Purchaser",
                                                 "Network Purchaser",
                                                 "Level",
                                                 "Coins",
                                                 "Hacker",
                                                 "total_transactions",
                                                 "total_purchase",
                                                 "Vavede Zarade Sub Active",
                                                 "Vavede Zarade Sub Purchases",
                                                 "Silver Ticket Sub Active",
                                                 "Silver Ticket Sub Purchases",
                                                 "Goal Extra Words",
                                                 "Goal Use Hints",
                                                 "Goal Golden Currency",
                                                 "Goal Daily Challenge",
                                                 "Goal Twitter Post",
                                                 "Goal Friend Inviter",
                                                 "User IQ"};
    std::set<std::string> names;
    std::string startTime;
    engine::Json errorEvent, stopEvent;
    size_t errorAt = 0;
    for (size_t i = 0; i < sent.size(); ++i) {
        const engine::Json& e = sent[i];
        const auto& [name, tracked] = data.events[first + i];
        ASSERT_EQ(e["event_name"], name) << i;
        names.insert(name);
        std::vector<std::string> expected = Keys(tracked);
        for (const char* k :
             {"player_id", "device_id", "game", "env", "branch", "bucket", "platform", "client_version"})
            expected.push_back(k);
        if (!tracked.contains("timestamp")) expected.push_back("timestamp");
        for (const char* k : {"globals", "event_name", "start_time"}) expected.push_back(k);
        EXPECT_EQ(Keys(e), expected) << name;
        for (const auto& [key, value] : tracked.items()) EXPECT_EQ(e[key], value) << name << " " << key;
        EXPECT_EQ(e["player_id"], App::Player()->id);
        EXPECT_EQ(e["device_id"], DeviceIdPlugin::GetDeviceId());
        EXPECT_EQ(e["game"], App::Configuration()->appConfig->gameName);
        EXPECT_EQ(e["env"], "PRODUCTION");
        EXPECT_EQ(e["platform"], "android");
        EXPECT_TRUE(e["timestamp"].is_number_integer()) << name;
        EXPECT_EQ(Keys(e["globals"]), globalKeys) << name;
        const auto& [level, coins] = data.held[first + i];
        EXPECT_EQ(e["globals"]["Level"], level) << name;
        EXPECT_EQ(e["globals"]["Coins"], coins) << name;
        if (startTime.empty()) startTime = e["start_time"].get<std::string>();
        EXPECT_EQ(e["start_time"], startTime);
        if (name == "auto_errors" && e.value("message", std::string()) == kError) {
            errorEvent = e;
            errorAt = i;
        }
        if (name == "auto_stop_actions") {
            stopEvent = e;
            // The stop went at once, with everything queued before it.
            size_t upToStop = 0;
            for (const engine::Json& batch : batches) {
                upToStop += batch["events"].size();
                if (upToStop > i) {
                    EXPECT_EQ(batch["events"].back()["event_name"], "auto_stop_actions");
                    EXPECT_EQ(upToStop, i + 1);
                    break;
                }
            }
        }
    }
    EXPECT_TRUE(names.count("ZBL Level Start")) << "the game's own events go too";
    EXPECT_TRUE(names.count("ZBL Level Complete"));
    ASSERT_TRUE(errorEvent.is_object());
    EXPECT_EQ(errorEvent["message"], kError);
    // The error went at once, with everything queued before it.
    size_t upToError = 0;
    for (const engine::Json& batch : batches) {
        upToError += batch["events"].size();
        if (upToError > errorAt) {
            EXPECT_EQ(batch["events"].back()["event_name"], "auto_errors");
            EXPECT_EQ(upToError, errorAt + 1);
            break;
        }
    }
    ASSERT_TRUE(stopEvent.is_object());
    // "MM/dd/yyyy HH:mm:ss"
    ASSERT_EQ(startTime.size(), 19u) << startTime;
    EXPECT_EQ(startTime[2], '/');
    EXPECT_EQ(startTime[5], '/');
    EXPECT_EQ(startTime[10], ' ');

    // The error's and the stop's screenshots.
    const engine::Json shots = Control("/test/automated_tests/screenshots")["screenshots"];
    ASSERT_EQ(shots.size(), 2u);
    auto shotOf = [&](const engine::Json& report) -> const engine::Json* {
        for (const engine::Json& shot : shots)
            if (shot["uniqueTag"] == report["unique_tag"]) return &shot;
        return nullptr;
    };
    ASSERT_NE(shotOf(errorEvent), nullptr);
    ASSERT_NE(shotOf(stopEvent), nullptr);
    EXPECT_NE((*shotOf(errorEvent))["sha256"], (*shotOf(stopEvent))["sha256"]) << "the question and the level complete";
    for (const engine::Json* report : {&errorEvent, &stopEvent}) {
        const engine::Json* shot = shotOf(*report);
        ASSERT_NE(shot, nullptr) << engine::Dump(*report);
        EXPECT_EQ((*shot)["actionTimestamp"], (*report)["timestamp"]);
        EXPECT_EQ((*shot)["game"], App::Configuration()->appConfig->gameName);
        EXPECT_EQ((*shot)["startTime"], startTime);
        EXPECT_EQ((*shot)["valid"], "q7v");
        EXPECT_EQ((*shot)["file_name"], std::to_string((*report)["timestamp"].get<long long>()) + ".png");
        EXPECT_EQ((*shot)["content_type"], "image/png");
        EXPECT_EQ((*shot)["width"], engine::Screen::width());
        EXPECT_EQ((*shot)["height"], engine::Screen::height());
        EXPECT_GT((*shot)["size"].get<long long>(), 1000);
    }
    EXPECT_EQ(LinesWith("[AUTOPILOT]: Form upload complete!"), 2) << UploadLines();
}

}  // namespace
}  // namespace e2e
