// One quiz of the main title, played the way a player plays it: a returning
// player at level 6 taps through the lobby, the paid entry, the category
// offer, the intro, three questions, the between-question screens, the level
// complete screen and the menu back to the lobby, headless, against the
// stand-in back-end. Every screen is photographed under e2e-shots/main-road/.
#include <map>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "core/util/ButtonPlayGame.h"
#include "core/util/ScreenFaderV2.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Decimal.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "tests/e2e/MainRoadFixture.h"
#include "events/framework/KVFeatureMenu.h"
#include "trivia/progression/ZBLLevelCompleteV2.h"
#include "trivia/progression/ZBLPlayerPersistenceManager.h"
#include "trivia/progression/ZBLQuestionComplete.h"
#include "engine/ui/Image.h"
#include "trivia/quiz/ZBLCategoryButton.h"
#include "trivia/quiz/ZBLCategorySelection.h"
#include "trivia/quiz/ZBLGameplayUI.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLQuestionButton.h"

namespace e2e {
namespace {

using engine::Json;

// Above ask-an-expert's first-use level, which would hold the first question.
constexpr int kStartLevel = 6;
constexpr int kStartCoins = 1000;
constexpr int kStartStars = 420;
constexpr int kEntryCost = 100;    // the base entry cost at level 6, first tier
constexpr int kWinCoins = 150;     // the main title's fixed quiz reward
constexpr int kQuestions = 3;      // a quiz's length at this level
constexpr double kEntryWait = 1.25;

// "05-question-1": the shots sort in the order of the run.
std::string Numbered(int step, const std::string& name) {
    return (step < 10 ? "0" : "") + std::to_string(step) + "-" + name;
}

// Scene loads as the engine reports them, with the game time.
struct SceneLoad {
    std::string name;
    double time;
};

class MainRoad : public DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        token_ = engine::SceneManager::sceneLoaded().Add(
            [this](engine::Scene& s, engine::LoadSceneMode) { loads.push_back({s.name(), Now()}); });
    }
    void TearDown() override {
        engine::SceneManager::sceneLoaded().Remove(token_);
        DeviceTest::TearDown();
    }

    // The first load of `name` at or after `since`, or a negative time.
    double LoadedAt(const std::string& name, double since) const {
        for (const auto& l : loads)
            if (l.name == name && l.time >= since - 1e-9) return l.time;
        return -1;
    }

    // The played sub-category's saved progress, read from the preference store
    // under the English key (the packaged language is English).
    static ZBLSubCategoryProgress SavedProgress(const std::string& subCategory) {
        EXPECT_EQ(MetaGameBehavior::Current().GetCurrentLanguage(), "en");
        const std::string key = ZBLPlayerPersistenceManager::TRIVIA_CAT_PROGRESS;
        ZBLSubCategoryProgress progress;
        bool ok = false;
        const Json doc = engine::ParseJson(CPlayerPrefs::GetString(key, ""), &ok);
        if (ok && doc.is_object() && doc.contains(subCategory) && doc[subCategory].is_string())
            progress.decode(doc[subCategory].get<std::string>());
        return progress;
    }

    std::vector<SceneLoad> loads;

private:
    int token_ = 0;
};

TEST_F(MainRoad, PlaysOneQuizThroughTheScreens) {
    PreparedPlayer start;
    start.level = kStartLevel;
    start.coins = kStartCoins;
    start.stars = kStartStars;
    ASSERT_NO_FATAL_FAILURE(Prepare(start));
    ASSERT_TRUE(Boot());

    // ---- the lobby: the prepared player, and the play button ----
    ASSERT_NE(App::Player(), nullptr);
    ASSERT_FALSE(App::Player()->isNew) << "the prepared player was not taken as a returning one";
    ASSERT_EQ(App::Player()->id, playerId);
    ASSERT_EQ(App::Player()->level(), kStartLevel);
    ASSERT_EQ(Coins(), kStartCoins);
    ASSERT_EQ(App::Player()->stars(), kStartStars);
    ASSERT_TRUE(CloseNewMissionPopup());
    ButtonPlayGame* play = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (play = PlayButtonOnScreen()) != nullptr; }, 10.0))
        << "no tappable play button in the lobby; labels: " << VisibleLabels();
    ASSERT_TRUE(Shot("01-lobby"));

    // ---- paid entry: the coins fly, the game scene loads 1.25 s after the tap ----
    const double tappedAt = Now();
    ASSERT_TRUE(TapCentreOf(play->gameObject()));
    EXPECT_EQ(Coins(), kStartCoins - kEntryCost) << "the entry was not debited at the tap";
    RunWithIo(0.5);
    EXPECT_EQ(ActiveScene(), "LaunchScene") << "the game scene came before the coin flight ended";
    ASSERT_TRUE(Shot("02-coin-flight", false));
    RunWithIo(tappedAt + kEntryWait - 0.05 - Now());
    EXPECT_FALSE(MetaGameBehavior::Current().IsLoadingScene()) << "the scene change began before 1.25 s";
    ASSERT_TRUE(RunUntil([&] { return LoadedAt("Game", tappedAt) >= 0; }, 5.0)) << "the game scene never loaded";
    // The change starts at 1.25 s; the scene comes once the screen has faded out.
    EXPECT_GE(LoadedAt("Game", tappedAt) - tappedAt, kEntryWait - 1e-6);
    EXPECT_LE(LoadedAt("Game", tappedAt) - tappedAt, kEntryWait + ScreenFaderV2::kFadeTime + 0.1);
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Game"; }, 5.0));

    // ---- category selection: the spin, then a tap on an offered category ----
    ZBLCategorySelection* selection = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (selection = Open<ZBLCategorySelection>()) != nullptr; }, 10.0))
        << "the category selection did not open in the game scene; labels: " << VisibleLabels();
    ASSERT_FALSE(selection->currentCategories.empty()) << "the selection offers nothing";
    const std::string played = selection->currentCategories.front().categoryName;
    ASSERT_TRUE(RunUntil([&] { return ButtonLabelled(played) != nullptr; }, 10.0))
        << "no tappable category button reads \"" << played << "\" after the spin; labels: " << VisibleLabels();
    for (const auto& button : selection->catButtons) {
        if (!button || !button->gameObject().activeInHierarchy()) continue;
        EXPECT_TRUE(button->categoryImage && button->categoryImage->sprite()) << "an offered category shows no icon";
    }
    ASSERT_TRUE(Shot("03-selection"));
    ASSERT_TRUE(TapLabelled(played));

    // ---- the intro ----
    ASSERT_TRUE(RunUntil([&] { return Open<ZBLQuestionComplete>() && ButtonLabelled("START QUIZ"); }, 10.0))
        << "no intro with START QUIZ after choosing " << played << "; labels: " << VisibleLabels();
    ASSERT_NE(Quiz(), nullptr);
    EXPECT_EQ(Quiz()->quizCategory, played);
    ASSERT_EQ(Quiz()->quizLength, kQuestions);
    ASSERT_TRUE(Shot("04-intro"));
    ASSERT_TRUE(TapLabelled("START QUIZ"));

    // ---- three questions, each answered right, each followed by its screen ----
    std::vector<int> points;
    for (int q = 1; q <= kQuestions; ++q) {
        SCOPED_TRACE("question " + std::to_string(q));
        ZBLQuestionButton* right = nullptr;
        ASSERT_TRUE(RunUntil(
            [&] {
                ZBLQuizProgress* quiz = Quiz();
                right = RightAnswerButton();
                return right && quiz->currentGameplayState->quizStartTime != engine::DateTime::MinValue;
            },
            15.0))
            << "the answers of question " << q << " were not revealed; labels: " << VisibleLabels();
        ASSERT_TRUE(Shot(Numbered(3 + 2 * q, "question-" + std::to_string(q))));
        const size_t answeredBefore = Quiz()->previousQuestions.size();
        ASSERT_TRUE(TapCentreOf(right->gameObject()));
        ASSERT_TRUE(RunUntil([&] { return Quiz() && Quiz()->previousQuestions.size() > answeredBefore; }, 2.0))
            << "the tap on the right answer was not taken";
        const ZBLQuestionHistory& answer = Quiz()->previousQuestions.back();
        EXPECT_TRUE(answer.answeredCorrectly());
        points.push_back(answer.pointsGained);

        const char* next = q < kQuestions ? "NEXT QUESTION" : "CONTINUE";
        ASSERT_TRUE(RunUntil([&] { return Open<ZBLQuestionComplete>() && ButtonLabelled(next); }, 15.0))
            << "no between-question screen with " << next << "; labels: " << VisibleLabels();
        ASSERT_TRUE(Shot(Numbered(4 + 2 * q, "between-" + std::to_string(q))));
        ASSERT_TRUE(TapLabelled(next));
    }
    int earned = 0;
    for (int p : points) earned += p;
    EXPECT_GT(earned, 0);

    // ---- level complete: paid before it opens, its win sequence to the buttons ----
    ZBLLevelCompleteV2* complete = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (complete = Open<ZBLLevelCompleteV2>()) != nullptr; }, 10.0))
        << "the level complete screen did not open; labels: " << VisibleLabels();
    EXPECT_EQ(Coins(), kStartCoins - kEntryCost + kWinCoins) << "the win was not paid when it was decided";
    EXPECT_EQ(App::Player()->stars(), kStartStars + earned);
    EXPECT_EQ(App::Player()->level(), kStartLevel + 1);
    ASSERT_TRUE(WinButtonsReady(*complete));
    ASSERT_TRUE(Shot("11-level-complete"));
    // The sequence only moved the numbers: nothing more was paid.
    EXPECT_EQ(Coins(), kStartCoins - kEntryCost + kWinCoins);
    EXPECT_EQ(App::Player()->stars(), kStartStars + earned);

    // ---- home opens the menu; its HOME leads to the lobby ----
    ASSERT_TRUE(TapCentreOf(complete->homeButton->gameObject()));
    KVFeatureMenu* menu = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            menu = Open<KVFeatureMenu>();
            return menu && menu->homeButton && Tappable(menu->homeButton->gameObject());
        },
        5.0))
        << "home on the level complete screen opened no menu; labels: " << VisibleLabels();
    RunWithIo(0.5);  // the window's entry
    ASSERT_TRUE(Shot("12-menu"));
    const double homeAt = Now();
    ASSERT_TRUE(TapCentreOf(menu->homeButton->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return LoadedAt("LaunchScene", homeAt) >= 0 && ActiveScene() == "LaunchScene"; }, 10.0))
        << "the menu's HOME did not lead to the lobby";
    ASSERT_TRUE(CloseNewMissionPopup());
    ASSERT_TRUE(RunUntil([&] { return PlayButtonOnScreen() != nullptr; }, 10.0))
        << "no play button in the lobby again; labels: " << VisibleLabels();
    ASSERT_TRUE(Shot("13-lobby-again"));

    // ---- the run's outcome ----
    const long long coins = kStartCoins - kEntryCost + kWinCoins;
    const int stars = kStartStars + earned;
    const int level = kStartLevel + 1;
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(App::Player()->stars(), stars);
    EXPECT_EQ(App::Player()->level(), level);
    const ZBLSubCategoryProgress progress = SavedProgress(played);
    EXPECT_EQ(progress.quizzesStarted, 1);
    EXPECT_EQ(progress.quizzesComplete, 1);
    EXPECT_EQ(progress.crownsCollected, 1);
    EXPECT_EQ(progress.totalQuestionsSeen(), kQuestions);
    EXPECT_EQ(tracker.Count("ZBL Level Start"), 1);
    EXPECT_EQ(tracker.Count("ZBL Level Complete"), 1);

    // The lobby's user sync leaves the stand-in holding the same values (up to
    // 30 s of real time for the answer).
    Json stored;
    const bool synced = StepUntil(
        [&] {
            stored = StoredUser();
            return NumberIn(stored, "credits") == static_cast<double>(coins) &&
                   NumberIn(stored, "stars") == static_cast<double>(stars) &&
                   NumberIn(stored, "level") == static_cast<double>(level);
        });
    EXPECT_TRUE(synced) << "the stand-in holds " << engine::Dump(Json{{"credits", stored.value("credits", Json())},
                                                                         {"stars", stored.value("stars", Json())},
                                                                         {"level", stored.value("level", Json())}});

    // Every screen of the run is on disk and shows something.
    for (const std::string& step : shots) EXPECT_TRUE(ShotIsThere(step));
    EXPECT_EQ(shots.size(), 13u);

    // ---- a second launch on the same preference store ----
    ASSERT_TRUE(Restart());
    ASSERT_NE(App::Player(), nullptr);
    EXPECT_FALSE(App::Player()->isNew);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(App::Player()->stars(), stars);
    EXPECT_EQ(App::Player()->level(), level);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("player_level"), level);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("player_stars"), stars);
    EXPECT_EQ(engine::PlayerPrefs::GetString("player_credits"), std::to_string(coins));
    const ZBLSubCategoryProgress kept = SavedProgress(played);
    EXPECT_EQ(kept.quizzesStarted, 1);
    EXPECT_EQ(kept.quizzesComplete, 1);
    EXPECT_EQ(kept.crownsCollected, 1);
    EXPECT_EQ(kept.totalQuestionsSeen(), kQuestions);
}

}  // namespace
}  // namespace e2e
