// The sports edition (title 26) on its packaged content: the economy and its
// knobs, the four-sport offer and its pictures, the sport window, the quiz
// flow and the question screen's top bar, the level complete and the screen
// between questions.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/app/NotificationCenter.h"
#include "core/net/StorageManager.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/CurrencyController.h"
#include "core/util/DeviceKeypressManager.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Templates.h"
#include "engine/random/Random.h"
#include "engine/text/Decimal.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/BKVMetaGameBehavior.h"
#include "framework/economy/GiftRewardDraw.h"
#include "services/KVTimelineTracker.h"
#include "store/purchases/PurchaseProxy.h"
#include "store/screens/GameStoreManager.h"
#include "store/screens/KVStoreProxy.h"
#include "tests/trivia/TriviaSceneFixture.h"
#include "titles/editions/BKVCategorySelection.h"
#include "titles/editions/BKVDataParser.h"
#include "titles/editions/BKVEcon.h"
#include "titles/editions/BKVGameplayUI.h"
#include "titles/editions/BKVHintButton.h"
#include "titles/editions/BKVLevelComplete.h"
#include "titles/editions/BKVMainController.h"
#include "titles/editions/BKVQuestionComplete.h"
#include "trivia/progression/ZBLPlayerPersistenceManager.h"
#include "trivia/quiz/ZBLQuestionOfTheDayManager.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "ui/widgets/MultiGraphicButton.h"

namespace sports_test {
namespace {

using engine::LogLevel;

// The edition's behaviour, recording every window request. The sport window
// is made from its template; a store gets a bare proxy that keeps its close
// action; other types are only recorded.
class ProbeBKVMeta : public BKVMetaGameBehavior {
public:
    using BKVMetaGameBehavior::ShowUGUIFlyOut;
    using BKVMetaGameBehavior::ShowUGUIMonolith;

    // Both kinds of window end in Open and share one request list, so Count does not tell a
    // monolith from a fly-out.
    MXRWindow* ShowUGUIMonolith(const std::string& type, bool) override { return Open(type); }
    MXRWindow* ShowUGUIFlyOut(const std::string& type, bool) override { return Open(type); }
    // Only notes the scene, so code that leaves for another scene can run on inside the test.
    void LoadScene(SceneType type, bool) override { loadedScenes.push_back(type); }
    SceneType getActiveSceneType() const override { return SceneType::Lobby; }
    bool ArePopupsAllowedForSceneType(SceneType type) const override {
        // Counted before the real rule is asked, so a refused popup counts as well. The counter is
        // mutable because the method is const.
        ++popupQuestions;
        return BKVMetaGameBehavior::ArePopupsAllowedForSceneType(type);
    }
    int Count(const std::string& type) const {
        int n = 0;
        for (const std::string& t : requests) n += t == type ? 1 : 0;
        return n;
    }

    std::vector<std::string> requests;
    std::vector<SceneType> loadedScenes;
    mutable int popupQuestions = 0;
    engine::Ref<BKVCategorySelection> sportWindow;
    engine::Ref<KVStoreProxy> store;

private:
    // Records the request first, so a type that gets no window still counts. The sport window is
    // built once and shown again on later requests, which keeps a test's reference to it valid
    // after it closes. Each store request replaces the store held before it. All other types
    // return null.
    MXRWindow* Open(const std::string& type) {
        requests.push_back(type);
        if (type == "BKVCategorySelection") {
            if (!sportWindow) {
                engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>(type);
                BKVCategorySelection::BuildTemplate(*go);
                sportWindow = go->GetComponent<BKVCategorySelection>();
            }
            sportWindow->gameObject().SetActive(true);
            return sportWindow.get();
        }
        if (type == "KVStoreProxy") {
            engine::GameObject* go = engine::GameObject::Create(type);
            // The object is switched off before the proxy is added, so the store is never attached
            // to an active object.
            go->SetActive(false);
            store = &go->AddComponent<KVStoreProxy>();
            return store.get();
        }
        return nullptr;
    }
};

// Keeps the sender of every "CoinsStatViewUpdate".
class CoinPosts : public engine::Behaviour {
public:
    // The pointers serve only for comparing identity; the list owns none of the senders.
    std::vector<const engine::Component*> senders;
    void Heard(const Notification& n) { senders.push_back(n.sender.get()); }
};

// Keeps the properties instead of passing them on. The answer tests read one record per reported
// question from it, although the overridden method is named for the level.
class RecordingTracker : public HVSTimelineTracker {
public:
    void LevelComplete(const engine::Json& properties) override { records.push_back(properties); }
    std::vector<engine::Json> records;
};

// Common ground for all the sports tests: storage, a fixed clock, the recording behaviour and a
// player at level 5. Tests make their parser and controller themselves, the parser first, because
// the controller's quizzes are loaded through it.
class SportsTest : public trivia_scene::TriviaSceneTest {
protected:
    Kavelin::GameNames Title() const override { return Kavelin::GameNames::Brockvale; }

    void SetUp() override {
        TriviaSceneTest::SetUp();
        // The knob section is read from the device's storage.
        App::storageManager = std::make_unique<harbrook::storage::StorageManager>(dataDir.string());
        App::storageManager->initialize();
        engine::WallClock::SetFixed(engine::DateTime(2026, 5, 6, 9, 0, 0, engine::DateTimeKind::Utc));
        probe = std::make_shared<ProbeBKVMeta>();
        // The app and the fixture share ownership of the probe, so a test can still read the
        // requests through its own pointer.
        App::myBehavior->metaGameBehavior = probe;
        // Statics outlive a single test in the same process. One flow test leaves the entry type
        // on the question of the day, for example, and the reset keeps that from reaching the next
        // test.
        ZBLMainController::ResetStatics();
        ZBLLevelComplete::ResetStatics();
        DeviceKeypressManager::ResetStatics();
        trivia_scene::AddSilentAudio({"ZBLQuestionCorrect", "ZBLQuestionIncorrect", "ZBLCategorySelected"});
        SetLevel(5);
    }

    void TearDown() override {
        // Released before the base class tears down, in the reverse order of SetUp, where the
        // manager was built on the base's data directory.
        App::storageManager.reset();
        TriviaSceneTest::TearDown();
    }

    // The economy that the parser and controller work with. A test changes it here to steer them,
    // while an economy returned by Read is separate and affects nothing else.
    static BKVEcon& Econ() { return *App::GetGameSpecificEcon<BKVEcon>(); }
    static void SetLevel(int level) { App::player->SetLevel(level); }
    // A fresh economy after one knob read of the section `{"pad": 1, <members>}`.
    static std::unique_ptr<BKVEcon> Read(const std::string& members) {
        // With members such as "sat": false the section becomes {"pad": 1, "sat": false}. The
        // extra key matters because a section with a single key is not accepted, as the knob test
        // shows. The preference stays set after the call.
        engine::PlayerPrefs::SetString("zezi_daraplay", "{\"pad\": 1" + (members.empty() ? "" : ", " + members) + "}");
        auto econ = std::make_unique<BKVEcon>();
        econ->ReadFromKnobs();
        return econ;
    }
    BKVDataParser& MakeParser() {
        auto& p = engine::GameObject::Create("BKVDataParser")->AddComponent<BKVDataParser>();
        // One step passes before the component is handed out, so tests do not meet it in the same
        // frame in which it was added.
        Step(1);
        return p;
    }
    BKVMainController& MakeController() {
        auto& c = engine::GameObject::Create("BKVMainController")->AddComponent<BKVMainController>();
        Step(1);
        return c;
    }
    static ZBLPlayerPersistenceManager& Save() { return *ZBLDataParser::CurrentSave(); }
    // Counts over the whole log so far, not since the last call. A test that wants one particular
    // event has to take the count before and after it.
    int LogCount(LogLevel level, const std::string& fragment) {
        int n = 0;
        for (const auto& e : log().Entries())
            if (e.level == level && e.message.find(fragment) != std::string::npos) ++n;
        return n;
    }

    std::shared_ptr<ProbeBKVMeta> probe;
};

// ---- economy ----

using SportsEcon = SportsTest;

TEST_F(SportsEcon, TheTitleRunsTheEditionsEconomyWithItsOwnLimits) {
    // Checks the type the app itself chose for this title; the local economies below never read
    // knobs and so show the built-in values.
    ASSERT_NE(dynamic_cast<BKVEcon*>(App::getGameEcon()), nullptr);
    BKVEcon econ;
    ZBLEcon main;
    EXPECT_EQ(econ.veryEasyLevelLimit, 3);
    EXPECT_EQ(econ.maxExtraLives, 1);
    EXPECT_EQ(econ.extraLifeCoolDown, 180);
    EXPECT_EQ(econ.lowGemThreshold, 30);
    EXPECT_EQ(main.veryEasyLevelLimit, 15);
    EXPECT_EQ(main.maxExtraLives, 3);
    const PowerupEcon& hint = econ.HintPowerupEcon;
    // Comparing the five numbers as one list shows them all in a single failure message, in the
    // order unlock, first use, free limit, reminder, cost.
    EXPECT_EQ(std::vector<int>({hint.unlockLevel, hint.ftuxLevel, hint.freeLevelLimit, hint.reminderTimeRemaining,
                                hint.cost}),
              (std::vector<int>{3, 3, 4, 12, 40}));
    EXPECT_TRUE(econ.shouldTrackPlayerAnswers);
    // The key is the quiz length and the list has one difficulty per question, so the entry for 7
    // has seven numbers.
    EXPECT_EQ(econ.quizDifficultyOrders.at(7), (std::vector<int>{0, 0, 0, 1, 2, 3, 3}));
    EXPECT_EQ(econ.quizDifficultyOrders.at(3), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(econ.FTUX2quizDifficultyOrders.at(7), (std::vector<int>{0, 0, 0, 0, 0, 1, 1}));
    EXPECT_EQ(econ.FTUX2quizDifficultyOrders.at(5), (std::vector<int>{0, 0, 0, 0, 1}));
    // The plain entry cost: the knob as it stands, no floor and no tiers.
    EXPECT_EQ(Read("\"qec_c\": 50")->dynamicQuizEntryCost(), 50);
    EXPECT_EQ(econ.dynamicQuizEntryCost(), 100);
}

TEST_F(SportsEcon, ChapterCoinsComeFromTheFirstLimitAtOrAboveTheBalance) {
    BKVEcon econ;
    ASSERT_NE(econ.ChapterRewardData(), nullptr);
    // The rows sit on the edges of the bands: 250 still draws from its own limit, 251 already
    // falls to the next one. A balance of 20000000 lies above the last limit, finds no row and
    // draws 0.
    struct Case {
        long long balance;
        std::set<int> amounts;
    } cases[] = {{100, {100, 120, 150}}, {250, {80, 100, 120}}, {251, {60, 80, 100}}, {1000, {40, 60, 80}},
                 {10000000, {20, 40, 60}}, {20000000, {0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        // A fixed seed makes the 200 draws repeatable. Comparing whole sets then proves two things
        // at once: every amount of the band turns up, and no amount from another band does.
        engine::Random rng(11);
        std::set<int> drawn;
        for (int i = 0; i < 200; ++i)
            drawn.insert(GiftRewardDraw::ChapterRewardCoins(*econ.ChapterRewardData(), engine::Decimal(c.balance), rng));
        EXPECT_EQ(drawn, c.amounts);
    }
}

TEST_F(SportsEcon, HintAndTrackingKnobs) {
    // The rows show how unusable values differ by type. A decimal is cut, 25.9 to 25, whether
    // number or text. A tutorial level that cannot be read becomes 0, not the built-in 3, and a
    // flag that cannot be read becomes false, not the built-in true.
    struct Case {
        const char* name;
        std::string members;
        int cost;
        int tutorial;
        bool track;
    } cases[] = {
        {"none", "", 40, 3, true},
        {"a decimal cost is cut", "\"hint_cost\": 25.9", 25, 3, true},
        {"a decimal cost as text", "\"hint_cost\": \"25.9\"", 25, 3, true},
        {"an unreadable tutorial level", "\"hint_tutorial_level\": \"soon\"", 40, 0, true},
        {"tracking off", "\"sat\": false", 40, 3, false},
        {"tracking that is no flag", "\"sat\": \"maybe\"", 40, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto econ = Read(c.members);
        EXPECT_EQ(econ->HintPowerupEcon.cost, c.cost);
        EXPECT_EQ(econ->HintPowerupEcon.ftuxLevel, c.tutorial);
        EXPECT_EQ(econ->shouldTrackPlayerAnswers, c.track);
    }
    // One key is no knob section: nothing of the edition's is read.
    engine::PlayerPrefs::SetString("zezi_daraplay", "{\"hint_cost\": 5}");
    BKVEcon lone;
    lone.ReadFromKnobs();
    EXPECT_EQ(lone.HintPowerupEcon.cost, 40);
    // A lower bound, because the log also covers the reads made earlier in this test.
    EXPECT_GE(LogCount(LogLevel::Warning, "Knobs Not Found! This should never be the case!"), 1);
}

TEST_F(SportsEcon, DifficultyArrayReplacesQuizLengthsAndOrders) {
    // Never reads knobs, so its tables are the built-in ones that the rows compare with wherever a
    // value should stay as it was.
    const BKVEcon plain;
    // The tables turn the knob's shape round. In the knob the member name is the quiz length and
    // "ul" the level it starts from; in lengths the level is the key. So "4" with "ul" 21 becomes
    // {21, 4}, while orders stays keyed by length. A null warning means the log is not checked for
    // that row.
    struct Case {
        const char* name;
        std::string dif;
        ZBLEcon::LevelTable lengths;
        ZBLEcon::DifficultyOrders orders;
        const char* warning;
    } cases[] = {
        {"absent", "", plain.quizLength(), plain.quizDifficultyOrders, nullptr},
        {"the example", R"("dif_ar": {"3": {"ul": 0, "da": [0, 0, 1]}, "4": {"ul": 21, "da": [0, 0, 0, 1]}})",
         {{0, 3}, {21, 4}}, {{3, {0, 0, 1}}, {4, {0, 0, 0, 1}}}, nullptr},
        {"the same ul twice: the later member wins",
         R"("dif_ar": {"3": {"ul": 10, "da": [0, 0, 1]}, "5": {"ul": 10, "da": [0, 0, 0, 1, 2]}})",
         {{10, 5}}, {{3, {0, 0, 1}}, {5, {0, 0, 0, 1, 2}}}, nullptr},
        {"a da of other values: its order is skipped, its ul counts",
         R"("dif_ar": {"3": {"ul": 0, "da": [0, "hard", 1]}, "4": {"ul": 30, "da": [0, 0, 0, 1]}})",
         {{0, 3}, {30, 4}}, {{4, {0, 0, 0, 1}}}, "is not a list of whole numbers"},
        {"no ul at all: the lengths stay", R"("dif_ar": {"3": {"da": [1, 1, 1]}})", plain.quizLength(),
         {{3, {1, 1, 1}}}, "names no \"ul\""},
        {"names that are no length are skipped", R"("dif_ar": {"x": {"ul": 0, "da": [2]}, "3": {"ul": "q", "da": [0]}})",
         {{0, 3}}, {{3, {0}}}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken before the read, so that exactly one new warning can be asked for whatever earlier
        // rows have logged.
        const int before = c.warning ? LogCount(LogLevel::Warning, c.warning) : 0;
        auto econ = Read(c.dif);
        EXPECT_EQ(econ->quizLength(), c.lengths);
        EXPECT_EQ(econ->quizDifficultyOrders, c.orders);
        EXPECT_EQ(econ->FTUX2quizDifficultyOrders, plain.FTUX2quizDifficultyOrders) << "first-use orders stay";
        if (c.warning) {
            EXPECT_EQ(LogCount(LogLevel::Warning, c.warning), before + 1);
        }
    }
    // The example's lengths through the parser: 3 from level 0, 4 from level 21.
    auto example = Read(R"("dif_ar": {"3": {"ul": 0, "da": [0, 0, 1]}, "4": {"ul": 21, "da": [0, 0, 0, 1]}})");
    // The parser works from the app's economy and not from the one just read, so the lengths are
    // copied over by hand.
    Econ().quizLengthUpdate = example->quizLength();
    BKVDataParser& parser = MakeParser();
    // Level 20 is the last with three questions and 21 the first with four. Level 300 has no row
    // of its own and keeps the length of the last row at or below it.
    for (auto [level, length] : {std::pair{1, 3}, {20, 3}, {21, 4}, {300, 4}}) {
        SetLevel(level);
        EXPECT_EQ(parser.GetQuizLength(), length) << "level " << level;
    }
}

TEST_F(SportsEcon, BelowLevelThreeEveryQuestionIsAtDifficultyZero) {
    BKVDataParser& parser = MakeParser();
    // A harder first-use order than the packaged one shows which level applies it.
    Econ().FTUX2quizDifficultyOrders[3] = {1, 2, 3};
    // At level 2 the changed order {1, 2, 3} must not show, and all three questions come at 0. At
    // level 3 the same order is followed question by question.
    for (auto [level, expected] : {std::pair{2, std::vector<int>{0, 0, 0}}, {3, std::vector<int>{1, 2, 3}}}) {
        SCOPED_TRACE(level);
        SetLevel(level);
        // The quiz is built straight from the question bank, without a controller, so only the
        // choice of questions is under test.
        ZBLQuizProgress quiz(parser.LoadSubCategoryData("FootballQS", ""));
        ASSERT_EQ(quiz.quizLength, 3);
        std::vector<int> asked;
        for (int i = 0; i < 3; ++i) {
            // A question is current only after an advance, so the loop advances before it reads,
            // the first time included.
            quiz.AdvanceQuiz(false);
            ASSERT_NE(quiz.currentQuestionData, nullptr);
            asked.push_back(quiz.currentQuestionData->difficulty);
        }
        EXPECT_EQ(asked, expected);
    }
}

// ---- the four sports and their data ----

using SportsData = SportsTest;

TEST_F(SportsData, TheOfferIsTheFourSportsEvenWithOneFinished) {
    BKVDataParser& parser = MakeParser();
    EXPECT_EQ(parser.categoryChooseThreshold(), 4);
    Save().GetSubCatProgress("BasketballQS").isFinished = true;
    // The list has to be built again after the save was changed by hand; the flag asks for that on
    // the next call.
    parser.ForceUpdateSubCategories = true;
    auto available = parser.getAvailableSubCategories();
    const auto* basketball = ZBLSubCategoryDictionary::Find(*available, "Basketball");
    ASSERT_NE(basketball, nullptr);
    EXPECT_TRUE(basketball->empty()) << "a finished sport is not available";
    EXPECT_EQ(ZBLSubCategoryDictionary::Find(*available, "QOTD"), nullptr) << "the question of the day is excluded";
    auto offer = parser.GetNewCategories(std::nullopt);
    ASSERT_TRUE(offer.has_value());
    // Two lists are at odds on purpose: the available one is empty for basketball, yet the offer
    // still names it, because the offer is the fixed four and is not filtered by progress.
    EXPECT_EQ(*offer, (std::vector<std::string>{"FootballQS", "BasketballQS", "BaseballQS", "SoccerQS"}));
    // Making the offer also stores it in the save, which is where later code finds the current
    // choice.
    EXPECT_EQ(Save().getCurrentAvailableCategories(), *offer);
}

TEST_F(SportsData, ASubCategoryWithoutAnUnlockRowIsAvailableFromLevelOne) {
    BKVDataParser& parser = MakeParser();
    // Takes the place of the parser's own unlock table and has no row for soccer. At level 1 the
    // row of 5 locks football, the row of 1 just admits baseball, and soccer without a row counts
    // as level 0.
    auto table = std::make_shared<ZBLEcon::ZBLCategoryEcon>();
    table->locale = "en-us";
    table->categoryUnlockLevels = {{"FootballQS", 5}, {"BasketballQS", 0}, {"BaseballQS", 1}};
    parser.currentCategoryEcon = table;
    SetLevel(1);
    parser.ForceUpdateSubCategories = true;
    auto available = parser.getAvailableSubCategories();
    auto names = [&](const char* primary) {
        const auto* list = ZBLSubCategoryDictionary::Find(*available, primary);
        // The marker keeps a primary category that is absent apart from one that is present with
        // an empty list, which the football check depends on.
        return list ? *list : std::vector<std::string>{"<no primary>"};
    };
    EXPECT_EQ(names("Soccer"), (std::vector<std::string>{"SoccerQS"})) << "no row: level 0";
    EXPECT_EQ(names("Baseball"), (std::vector<std::string>{"BaseballQS"}));
    EXPECT_TRUE(names("Football").empty()) << "unlocks at level 5";
    // The unlock-all switch of the main title does not apply here.
    Econ().unlockAllCategories = true;
    // Needed a second time, since the list was built once already; without it an unchanged answer
    // would prove nothing about the switch.
    parser.ForceUpdateSubCategories = true;
    EXPECT_TRUE(ZBLSubCategoryDictionary::Find(*parser.getAvailableSubCategories(), "Football")->empty());
}

TEST_F(SportsData, PicturesOnlyForFtuxpicIdsFromTheSportsFolder) {
    BKVDataParser& parser = MakeParser();
    EXPECT_NE(parser.GetQuestionImageFromID("FootballQS", "FTUXPIC-FBL-0001"), nullptr);
    EXPECT_NE(parser.GetQuestionImageFromID("SoccerQS", "FTUXPIC-SOC-0002"), nullptr);
    EXPECT_EQ(parser.GetQuestionImageFromID("FootballQS", "BKV-FBL-0001"), nullptr);
    // Must come before the soccer lookup below, which logs the error on purpose. A plain id
    // returns null silently, whereas a picture id with no picture in its folder is reported.
    EXPECT_EQ(LogCount(LogLevel::Error, "Could not find image"), 0) << "a plain id has no picture to miss";
    // The folder is the icon name less "QS": Football's picture is not Soccer's.
    EXPECT_EQ(parser.GetQuestionImageFromID("SoccerQS", "FTUXPIC-FBL-0001"), nullptr);
    EXPECT_EQ(LogCount(LogLevel::Error, "Could not find image: Brockvale/UI/GameplayImages/Soccer/FTUXPIC-FBL-0001"), 1);
    // A question of the packaged file shows its picture on the question's data.
    auto bank = parser.LoadSubCategoryData("BasketballQS", "");
    ASSERT_NE(bank, nullptr);
    EXPECT_NE(parser.GetQuestionFromID("", "BasketballQS", "FTUXPIC-BKB-0001"), nullptr);
}

// ---- the sport window ----

class SportsChoice : public SportsTest {
protected:
    static std::vector<ZBLCategorySelectionInfo> Four() {
        std::vector<ZBLCategorySelectionInfo> out;
        for (const std::string& name : BKVDataParser::OfferedSports()) out.emplace_back(name);
        return out;
    }
    // Gives -1 when there is no button, so an absent button cannot pass for one that has no
    // listeners yet.
    static int Listeners(const engine::Ref<MultiGraphicButton>& b) { return b ? b->onClick().listenerCount() : -1; }
};

TEST_F(SportsChoice, AWindowEnteredWhileHiddenWiresItsButtonsOnceWhenItShows) {
    engine::GameObject* holder = engine::GameObject::Create<engine::RectTransform>("Holder");
    // The parent is off before the window is made, so the window's first active moment comes only
    // when the holder is switched on.
    holder->SetActive(false);
    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>("BKVCategorySelection", holder);
    BKVCategorySelection::BuildTemplate(*go);
    BKVCategorySelection& window = *go->GetComponent<BKVCategorySelection>();
    std::vector<ZBLCategorySelectionInfo> offer = Four();
    offer.emplace_back("Hockey");  // no sport button: left unwired
    // While hidden, Init sets the level text at once but holds the wiring back in onStartAction.
    // Showing the window runs that action and clears it, after which wiredButtons is 4.
    window.Init(offer);
    EXPECT_EQ(window.wiredButtons, 0);
    EXPECT_TRUE(static_cast<bool>(window.onStartAction));
    EXPECT_EQ(window.levelText->text(), "LEVEL 5");
    holder->SetActive(true);
    EXPECT_EQ(window.wiredButtons, 4);
    EXPECT_FALSE(static_cast<bool>(window.onStartAction));
    for (const auto* b : {&window.baseballBtn, &window.basketballBtn, &window.footBallBtn, &window.soccerBtn})
        EXPECT_EQ(Listeners(*b), 1);
    // Hiding and showing once more must not wire again: a second listener would make one tap count
    // twice.
    holder->SetActive(false);
    holder->SetActive(true);
    EXPECT_EQ(Listeners(window.basketballBtn), 1) << "wired once";
    EXPECT_EQ(window.ButtonFor("basketballqs"), window.basketballBtn.get()) << "names match in any case";
    EXPECT_EQ(window.ButtonFor("Hockey"), nullptr);
}

TEST_F(SportsChoice, TheBackActionIsRegisteredWhileTheWindowIsEnabled) {
    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>("BKVCategorySelection");
    BKVCategorySelection::BuildTemplate(*go);
    Step(1);
    BKVCategorySelection& window = *go->GetComponent<BKVCategorySelection>();
    EXPECT_TRUE(window.BackActionRegistered());
    // Registration follows the enabled state both ways, so a hidden window leaves no back action
    // behind.
    go->SetActive(false);
    EXPECT_FALSE(window.BackActionRegistered());
    go->SetActive(true);
    EXPECT_TRUE(window.BackActionRegistered()) << "again once enabled again";
    // The key-press manager keeps none of them: the back key changes nothing here.
    EXPECT_TRUE(DeviceKeypressManager::BackStack.empty());
}

TEST_F(SportsChoice, ATapOnASportStoresItPlaysTheSoundClosesAndStartsTheQuiz) {
    MakeParser();
    BKVMainController& controller = MakeController();
    controller.Init(std::nullopt, false, false);
    ASSERT_TRUE(probe->sportWindow);
    // Closing only deactivates the object, which the probe goes on holding, so this reference can
    // still be read after the tap.
    BKVCategorySelection& window = *probe->sportWindow;
    EXPECT_EQ(window.wiredButtons, 4);
    // The count before the tap, so that only the sound caused by it is measured.
    const int sounds = trivia_scene::Played("ZBLCategorySelected");
    window.basketballBtn->onClick().Invoke();
    EXPECT_EQ(CPlayerPrefs::GetString("lstCatPlayed", ""), "BasketballQS");
    EXPECT_EQ(trivia_scene::Played("ZBLCategorySelected"), sounds + 1);
    EXPECT_FALSE(window.gameObject().activeSelf()) << "closed";
    ASSERT_NE(controller.currentGame, nullptr);
    EXPECT_EQ(controller.currentGame->quizCategory, "BasketballQS");
    EXPECT_EQ(ZBLMainController::entryType, ZBLMainControllerEntry::normal);
}

TEST_F(SportsChoice, TheGemStoreOpensOnGemsAndItsCloseOffersTheSportsAgain) {
    MakeParser();
    BKVMainController& controller = MakeController();
    controller.Init(std::nullopt, false, false);
    ASSERT_TRUE(probe->sportWindow);
    // Init has asked for the window once already, so the check after the close compares with this
    // count.
    const int offers = probe->Count("BKVCategorySelection");
    probe->sportWindow->gemStoreButton->onClick().Invoke();
    EXPECT_EQ(PurchaseProxy::currentPurchasePoint, TrackerPurchasePoints::Category_Select_store);
    EXPECT_EQ(GameStoreManager::StoreCategoryFocus, "GEMS");
    ASSERT_TRUE(probe->store);
    // The player opened this store by choice; the flag is true only on the path where coins ran
    // short, tested with the level complete.
    EXPECT_FALSE(probe->store->oocFlow);
    EXPECT_FALSE(probe->sportWindow->gameObject().activeSelf());
    ASSERT_TRUE(static_cast<bool>(probe->store->onClose));
    // Calling the stored action does what closing the store would do. The sport window was
    // inactive until now and is shown again by a second request.
    probe->store->onClose();
    EXPECT_EQ(probe->Count("BKVCategorySelection"), offers + 1) << "the quiz start shows the sports again";
    EXPECT_TRUE(probe->sportWindow->gameObject().activeSelf());
}

// ---- the quiz flow ----

class SportsFlow : public SportsTest {
protected:
    // The order matters: parser first, then controller. Both pointers refer to components of
    // engine objects and own nothing.
    void SetUp() override {
        SportsTest::SetUp();
        parser = &MakeParser();
        controller = &MakeController();
    }
    void After(double seconds) { engine::WallClock::Advance(engine::TimeSpan::FromSeconds(seconds)); }
    // The basketball quiz, its first question's clock started now.
    ZBLQuizProgress& Begin() {
        controller->Init(std::nullopt, false, false);
        // Checks here are non-fatal because a fatal one can only be used in a function returning
        // void. The if below therefore guards the tap when no window came up.
        EXPECT_TRUE(probe->sportWindow);
        if (probe->sportWindow) probe->sportWindow->basketballBtn->onClick().Invoke();
        EXPECT_NE(controller->currentGame, nullptr);
        controller->StartQuiz();
        return *controller->currentGame;
    }
    // The tap's result is not read at once: 1.8 seconds of frames run first, so the timed work
    // after the answer is over when the test looks at previousQuestions.
    void Answer(const std::string& answer) {
        controller->OnAnswerClicked(answer);
        RunFor(1.8);
    }
    // Right and Wrong read the current question, so they have to be called before that question is
    // concluded.
    static std::string Right(const ZBLQuizProgress& q) { return q.currentQuestionData->answer; }
    static std::string Wrong(const ZBLQuizProgress& q) { return q.currentQuestionData->incorrectAnswers.at(0); }

    BKVDataParser* parser = nullptr;
    BKVMainController* controller = nullptr;
};

TEST_F(SportsFlow, InitWithoutPopupsStillRunsTheAutomaticPopups) {
    const int before = probe->popupQuestions;
    // The last argument is false here and true in the second Init, yet popups are asked for only
    // here. What decides is the entry type, not the argument.
    controller->Init(std::nullopt, false, false);
    EXPECT_GT(probe->popupQuestions, before) << "the normal entry asks for its popups";
    EXPECT_EQ(probe->Count("BKVCategorySelection"), 1);
    EXPECT_EQ(probe->Count("ZBLCategorySelection"), 0);
    ZBLMainController::entryType = ZBLMainControllerEntry::questionOfTheDay;
    const int qotdBefore = probe->popupQuestions;
    controller->Init(std::nullopt, false, true);
    EXPECT_EQ(probe->popupQuestions, qotdBefore) << "only the normal entry";
}

TEST_F(SportsFlow, PointsAreTheWholeSecondsLeftAndALateTapIsATimeOut) {
    // The rest is rounded up: a tap after 0.4 seconds leaves 29.6 and earns 30, one after 29.2
    // leaves 0.8 and earns 1. At exactly 30 the time is already over, so even the right answer
    // earns 0 and is marked as a time-out.
    struct Case {
        double after;
        int points;
        bool timeOut;
    } cases[] = {{0.4, 30, false}, {29.2, 1, false}, {30, 0, true}, {31.5, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        // Every row plays the first question of a fresh Begin, so no time carries over from the
        // row before.
        ZBLQuizProgress& quiz = Begin();
        After(c.after);
        Answer(Right(quiz));
        ASSERT_FALSE(quiz.previousQuestions.empty());
        EXPECT_EQ(quiz.previousQuestions.back().pointsGained, c.points);
        EXPECT_EQ(quiz.previousQuestions.back().ranOutOfTime, c.timeOut);
        EXPECT_GE(quiz.previousQuestions.back().pointsGained, 0) << "never negative";
    }
}

TEST_F(SportsFlow, AnswersAreReportedOnlyWhileTracking) {
    auto& tracker = engine::GameObject::Create("HVSTimelineTracker")->AddComponent<RecordingTracker>();
    Step(1);
    ZBLQuizProgress& quiz = Begin();
    After(2);
    // The answer and the id are copied before the tap, to compare the record with what was on
    // screen at that moment.
    const std::string wrong = Wrong(quiz);
    const std::string id = quiz.currentQuestionData->questionID;
    Answer(wrong);
    ASSERT_EQ(tracker.records.size(), 1u);
    const engine::Json& r = tracker.records.front();
    EXPECT_EQ(r.value("id", ""), id);
    EXPECT_EQ(r.value("user_answer", ""), wrong);
    EXPECT_TRUE(r.contains("difficulty") && r.contains("question") && r.contains("answer"));
    EXPECT_FALSE(r.contains("category")) << "the main title's extra property";

    // Changed on the shared economy between two quizzes. The same tracker is still listening, so a
    // count that stays at 1 shows that the switch holds the report back.
    Econ().shouldTrackPlayerAnswers = false;
    ZBLQuizProgress& next = Begin();
    After(2);
    Answer(Right(next));
    EXPECT_EQ(tracker.records.size(), 1u) << "with \"sat\" false nothing is reported";
}

TEST_F(SportsFlow, TheHintIsFreeExactlyAtItsFirstUseLevel) {
    BKVPowerup hint;
    hint.econ = Econ().HintPowerupEcon;
    // Only an exact match is free. Level 4 is not, although the powerup's free level limit is 4,
    // so that limit plays no part in this question.
    for (auto [level, free] : {std::pair{2, false}, {3, true}, {4, false}, {12, false}}) {
        SetLevel(level);
        EXPECT_EQ(hint.IsFreeCost(), free) << "level " << level;
    }
    // The loop has left the player at level 12, where the hint costs, so the result here comes
    // from the flag alone.
    hint.forceFree = true;
    EXPECT_TRUE(hint.IsFreeCost()) << "the reminder's offer";
    hint.forceFree = false;
    // An unreadable tutorial level is 0: no level is free.
    hint.econ = Read("\"hint_tutorial_level\": \"x\"")->HintPowerupEcon;
    // Level 3 is in the list because it would be free with the built-in tutorial level.
    for (int level : {1, 3, 4}) {
        SetLevel(level);
        EXPECT_FALSE(hint.IsFreeCost()) << "level " << level;
    }
}

TEST_F(SportsFlow, AFiveQuestionQuizNeedingFiveEndsAtTheFirstWrongAnswerWithoutALife) {
    // One row starting at level 0 gives every level a quiz of five questions.
    Econ().quizLengthUpdate = {{0, 5}};
    // Spends the free life beforehand. With it still ready, the wrong answer would be absorbed, as
    // the next test shows.
    Save().UseFreeLife(engine::DateTime::UtcNow());
    ZBLQuizProgress& quiz = Begin();
    ASSERT_EQ(quiz.quizLength, 5);
    // Five right answers are needed out of five, so a single miss already makes the quiz
    // impossible to win.
    ASSERT_EQ(quiz.correctAnswerRequirement, 5);
    After(2);
    Answer(Right(quiz));
    controller->ConcludeQuestionComplete();
    EXPECT_FALSE(quiz.quizCompleted);
    // Each question's clock has to be started anew once the one before it is concluded.
    controller->StartQuiz();
    After(2);
    Answer(Wrong(quiz));
    const int ends = probe->Count("ZBLLevelComplete");
    // The quiz ends when the question is concluded, not at the tap, so the count of level complete
    // requests is taken just before this call.
    controller->ConcludeQuestionComplete();
    EXPECT_TRUE(quiz.quizCompleted);
    EXPECT_FALSE(quiz.successfullyCompletedQuiz);
    EXPECT_EQ(probe->Count("ZBLLevelComplete"), ends + 1) << "the pick-a-card screen's failure page";
    EXPECT_TRUE(Save().getCurrentAvailableCategories().empty()) << "the next start offers anew";
}

TEST_F(SportsFlow, AnExtraLifeKeepsTheFiveQuestionQuizGoing) {
    Econ().quizLengthUpdate = {{0, 5}};
    ZBLQuizProgress& quiz = Begin();
    After(2);
    Answer(Wrong(quiz));  // the free life is spent at once
    // The life is recorded on the answered question itself, before the conclusion, which then goes
    // on to another question instead of ending the quiz.
    ASSERT_TRUE(quiz.previousQuestions.back().extraLifeUsed());
    const int ends = probe->Count("ZBLLevelComplete");
    controller->ConcludeQuestionComplete();
    EXPECT_FALSE(quiz.quizCompleted);
    EXPECT_EQ(probe->Count("ZBLLevelComplete"), ends);
    EXPECT_NE(quiz.currentQuestionData, nullptr);
}

TEST_F(SportsFlow, TheQuestionOfTheDayTopBarHasNoPaddingAndShowsTheGoldenView) {
    engine::GameObject* canvas = trivia_scene::AddPortraitCanvas();
    engine::GameObject* go = engine::Templates::Instantiate(BKVGameplayUI::kTemplatePath, &canvas->transform());
    ASSERT_NE(go, nullptr);
    BKVGameplayUI* screen = go->GetComponent<BKVGameplayUI>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->gameName(), "Brockvale");
    ASSERT_TRUE(screen->topbarHorizontal && screen->topbarGoldenStateView && screen->topbarExtraLifeStateView &&
                screen->topbarGemStateView);
    // The base screen's hint button must be the edition's own type, so the cast is checked and not
    // just the presence of a button.
    EXPECT_NE(dynamic_cast<BKVHintButton*>(screen->hintButton.get()), nullptr);
    screen->SetupTopBar();
    EXPECT_EQ(screen->topbarHorizontal->padding().left, 150);
    EXPECT_EQ(screen->topbarHorizontal->padding().right, 150);
    EXPECT_TRUE(screen->topbarExtraLifeStateView->activeSelf());
    EXPECT_FALSE(screen->topbarGoldenStateView->activeSelf());
    ASSERT_TRUE(screen->topbarExtraLifeCount);
    EXPECT_EQ(screen->topbarExtraLifeCount->text(), "1") << "the free life is ready";
    Save().UseFreeLife(engine::DateTime::UtcNow());
    // The count is brought up to date by setting up the bar again: 1 while the free life is ready,
    // 0 once it is used.
    screen->SetupTopBar();
    EXPECT_EQ(screen->topbarExtraLifeCount->text(), "0");

    engine::GameObject::Create("QOTD")->AddComponent<ZBLQuestionOfTheDayManager>();
    Step(1);
    ZBLQuestionOfTheDayManager* qotd = ZBLQuestionOfTheDayManager::Instance();
    ASSERT_NE(qotd, nullptr);
    // The manager may come without a status, and the playing flag needs one to be set on.
    if (!qotd->Status) qotd->Status = std::make_unique<ZBLQotdStatus>();
    qotd->Status->playing = true;
    // The same screen is set up again, so this also proves that the earlier state is undone: the
    // padding goes from 150 to 0 and the extra life view is hidden.
    screen->SetupTopBar();
    EXPECT_EQ(screen->topbarHorizontal->padding().left, 0);
    EXPECT_EQ(screen->topbarHorizontal->padding().right, 0);
    EXPECT_FALSE(screen->topbarExtraLifeStateView->activeSelf());
    EXPECT_TRUE(screen->topbarGoldenStateView->activeSelf());
    EXPECT_TRUE(screen->topbarGemStateView->activeSelf());
    // Takes the flag back on the manager that other code reaches through Instance.
    qotd->Status->playing = false;
}

// ---- level complete and the screen between questions ----

class SportsLevelComplete : public SportsFlow {
protected:
    // A won quiz at `level` whose card was picked, then the window built and shown.
    BKVLevelComplete& Won(int level, bool animated = true) {
        // No question is played: the flags that a won quiz with a collected chest would carry are
        // set by hand, and the quiz is given to the controller before the window is built, since
        // the window shows the current game.
        SetLevel(level);
        quiz_ = std::make_shared<ZBLQuizProgress>(parser->LoadSubCategoryData("BasketballQS", ""));
        quiz_->quizCompleted = quiz_->successfullyCompletedQuiz = quiz_->hasCollectedChest = true;
        controller->currentGame = quiz_;
        // Marks the reveal for this level as already shown, so the window comes up settled on its
        // last page instead of playing the animation.
        if (!animated) ZBLLevelComplete::lastLevelCompleteAnimShownAt = level;
        return Show();
    }
    // Differs from Won by leaving the success and chest flags unset, which brings up the failure
    // page.
    BKVLevelComplete& Lost(int level) {
        SetLevel(level);
        quiz_ = std::make_shared<ZBLQuizProgress>(parser->LoadSubCategoryData("BasketballQS", ""));
        quiz_->quizCompleted = true;
        controller->currentGame = quiz_;
        return Show();
    }
    BKVLevelComplete& Show() {
        engine::GameObject* canvas = trivia_scene::AddPortraitCanvas();
        engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>("ZBLLevelComplete", canvas);
        // Inactive while the template is built, so the window becomes active only with all its
        // parts in place. The four seconds at the end let its opening run out before a test reads
        // it.
        go->SetActive(false);
        BKVLevelComplete::BuildTemplate(*go);
        go->SetActive(true);
        BKVLevelComplete& w = *go->GetComponent<BKVLevelComplete>();
        RunFor(4);
        return w;
    }
    static bool Shown(const engine::Ref<engine::Text>& t) {
        // The label is judged by its parent, since the whole cost group is switched on and off.
        // Checking the hierarchy also catches a hidden page further up, and a label that does not
        // exist counts as not shown.
        return t && t->transform().parent() && t->transform().parent()->gameObject().activeInHierarchy();
    }
    // Shared with the controller, so tests can go on changing the quiz while the window shows it.
    std::shared_ptr<ZBLQuizProgress> quiz_;
};

TEST_F(SportsLevelComplete, BelowThePayingLevelTheNextQuizIsFree) {
    App::player->credits = engine::Decimal(500);
    BKVLevelComplete& lost = Lost(2);
    ASSERT_TRUE(lost.failureTryAgainCostBalance);
    EXPECT_FALSE(lost.failureTryAgainCostBalance->activeSelf()) << "the failure page's cost group";
    // Hides the failure window before the next one is built, so two windows are not active
    // together.
    lost.gameObject().SetActive(false);

    BKVLevelComplete& w = Won(2, false);
    ASSERT_TRUE(w.settled());
    EXPECT_EQ(w.postMinigameNextGameText->text(), "NEW QUIZ");
    EXPECT_FALSE(Shown(w.postMinigameTryAgainCost)) << "no cost shows";
    w.NextQuizButtonClicked();
    // Checked beside the balance, because an unchanged balance alone would not show that the
    // window worked out a cost of zero.
    EXPECT_EQ(w.lastEntryDebit, 0);
    EXPECT_EQ(CurrencyController::GetBalance(), engine::Decimal(500));
    EXPECT_EQ(probe->Count("KVStoreProxy"), 0);
}

TEST_F(SportsLevelComplete, FromThePayingLevelTheCostShowsAndIsDebited) {
    App::player->credits = engine::Decimal(500);
    // Level 3 is the first level that pays, one above the free case in the test before.
    BKVLevelComplete& lost = Lost(3);
    EXPECT_TRUE(lost.failureTryAgainCostBalance->activeSelf());
    lost.gameObject().SetActive(false);
    BKVLevelComplete& w = Won(5, false);
    EXPECT_TRUE(Shown(w.postMinigameTryAgainCost));
    EXPECT_EQ(w.postMinigameTryAgainCost->text(), "100");
    w.NextQuizButtonClicked();
    // The entry cost of 100 is what the label showed; the balance goes from 500 to 400.
    EXPECT_EQ(w.lastEntryDebit, 100);
    EXPECT_EQ(CurrencyController::GetBalance(), engine::Decimal(400));
}

TEST_F(SportsLevelComplete, ShortOfCoinsTheStoreOpensMarkedOutOfCoins) {
    // Half the entry cost of 100, so the next quiz cannot be paid for and the window gives way to
    // the store.
    App::player->credits = engine::Decimal(50);
    BKVLevelComplete& w = Won(5, false);
    w.NextQuizButtonClicked();
    EXPECT_EQ(probe->Count("KVStoreProxy"), 1);
    ASSERT_TRUE(probe->store);
    EXPECT_TRUE(probe->store->oocFlow);
    EXPECT_EQ(PurchaseProxy::currentPurchasePoint, TrackerPurchasePoints::level_complete_ooc);
    EXPECT_EQ(CurrencyController::GetBalance(), engine::Decimal(50)) << "nothing debited";
    EXPECT_FALSE(w.gameObject().activeSelf());
}

TEST_F(SportsLevelComplete, ADueChapterRewardFillsTheBarAndIsCollected) {
    ASSERT_EQ(ZBLLevelComplete::chapterLength(), 10);
    // Level 11 means ten levels passed since level 1, a full chapter of ten, so the reward is due
    // and the bar is full.
    BKVLevelComplete& w = Won(11, false);
    EXPECT_EQ(w.postMinigameChapterProgressText->text(), "10 / 10");
    EXPECT_FLOAT_EQ(w.postMinigameChapterProgressBar->fillAmount(), 1.0f);
    EXPECT_EQ(w.postMinigameNextGameText->text(), "COLLECT REWARD");
    EXPECT_FALSE(w.homeButton->gameObject().activeSelf()) << "home waits for the reward";
    // The same button has two jobs: while a reward is due the first press collects it, and only
    // then does it offer the next quiz.
    w.NextQuizButtonClicked();
    EXPECT_EQ(probe->Count("ZBLGiftRewardPopup"), 1);
    // The level of the collected reward is stored, so the same chapter is not due again. The
    // default of -1 would show that nothing was written.
    EXPECT_EQ(CPlayerPrefs::GetInt(ZBLLevelComplete::lastChapterCollectedKey, -1), 11);
    EXPECT_EQ(w.postMinigameNextGameText->text(), "NEW QUIZ");
}

TEST_F(SportsLevelComplete, TheChapterProgressCountsFromLevelOne) {
    // The count is the level less one: 2 gives 1 and 10 gives 9. The bar is therefore not yet full
    // at level 10.
    for (auto [level, text] : {std::pair{2, "1 / 10"}, {6, "5 / 10"}, {10, "9 / 10"}}) {
        BKVLevelComplete& w = Won(level, false);
        EXPECT_EQ(w.postMinigameChapterProgressText->text(), text) << "level " << level;
        w.gameObject().SetActive(false);
    }
}

TEST_F(SportsLevelComplete, TheRevealSendsACoinPerTenCoinsAndPostsTheCoinBalance) {
    auto& posts = engine::GameObject::Create("Posts")->AddComponent<CoinPosts>();
    // The handler is registered under the notification's name before the observer is added, so it
    // exists when the first post arrives.
    NotificationCenter::RegisterHandler<CoinPosts>("CoinsStatViewUpdate", &CoinPosts::Heard);
    NotificationCenter::DefaultCenter()->AddObserver(&posts, "CoinsStatViewUpdate");
    SetLevel(6);
    quiz_ = std::make_shared<ZBLQuizProgress>(parser->LoadSubCategoryData("BasketballQS", ""));
    quiz_->quizCompleted = quiz_->successfullyCompletedQuiz = true;
    // One coin flies per ten coins of reward, so 120 gives the twelve particles checked below.
    quiz_->finalCoinReward = 120;
    quiz_->finalStarReward = 40;
    controller->currentGame = quiz_;
    engine::GameObject* canvas = trivia_scene::AddPortraitCanvas();
    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>("ZBLLevelComplete", canvas);
    go->SetActive(false);
    BKVLevelComplete::BuildTemplate(*go);
    BKVLevelComplete& w = *go->GetComponent<BKVLevelComplete>();
    go->SetActive(true);
    Step(1);
    // Set only once the window is up. Won sets it earlier because it wants the final page; here
    // the reveal itself has to run.
    quiz_->hasCollectedChest = true;
    w.StartRoutine(w.animateReveal(engine::Ref<ZBLPickerGameButton>(), false));
    // Long enough for the coins and the balance post, while the settled page is checked only after
    // four more seconds.
    RunFor(2.5);
    EXPECT_EQ(w.coinParticlesPlayed, 12);
    // Counts posts from this window alone, since other components may send the same notification.
    EXPECT_EQ(std::count(posts.senders.begin(), posts.senders.end(), &w), 1) << "the screen posts the balance once";
    RunFor(4);
    EXPECT_TRUE(w.settled()) << "the reveal ends on the post-game page";
}

TEST_F(SportsLevelComplete, ASixQuestionQuizShrinksTheScreenBetweenQuestions) {
    engine::GameObject* canvas = trivia_scene::AddPortraitCanvas();
    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>("ZBLQuestionComplete", canvas);
    // The window stays inactive throughout, as the sizing is called directly and needs only the
    // parts from the template.
    go->SetActive(false);
    BKVQuestionComplete::BuildTemplate(*go);
    BKVQuestionComplete& w = *go->GetComponent<BKVQuestionComplete>();
    ASSERT_TRUE(w.parentLayoutGroup && w.otherInfoTransform && w.safeArea);
    // The starting position is read before any resize, because the expected one is relative to it.
    const float y = w.otherInfoTransform->localPosition().y;
    auto quiz = std::make_shared<ZBLQuizProgress>();
    // Five questions still fit at full size; six is the first length here that shrinks the layout.
    quiz->quizLength = 5;
    w.ResizeForAdsArea(quiz);
    EXPECT_FLOAT_EQ(w.parentLayoutGroup->transform().localScale().x, 1.0f);
    quiz->quizLength = 6;
    w.ResizeForAdsArea(quiz);
    w.ResizeForAdsArea(quiz);  // the window is reused: no second shrink
    EXPECT_FLOAT_EQ(w.parentLayoutGroup->transform().localScale().x, 0.9f);
    EXPECT_FLOAT_EQ(w.parentLayoutGroup->transform().localScale().y, 0.9f);
    // The factors apply once to the original values. Applied twice, they would give a scale of
    // 0.81 and a position of 0.7225 times the start.
    EXPECT_FLOAT_EQ(w.otherInfoTransform->localPosition().y, y * 0.85f);
    w.SetupRemoveAdsButton();
    // This edition shows the how-to-play button and hides the one for removing ads.
    EXPECT_TRUE(w.howToPlayButton->gameObject().activeSelf());
    EXPECT_FALSE(w.removeAdsButton->gameObject().activeSelf());
}

}  // namespace
}  // namespace sports_test
