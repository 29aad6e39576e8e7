// The religious edition from its own lobby to its level complete and home,
// through real taps on the real screens: a returning player at level 5 with
// 1,000 coins pays the entry, plays the rolled sub-category's three
// questions on the first chapter's art, opens the chest, picks a card, sees
// the next quiz's cost and goes home through the menu. The wallet, the level,
// the sub-category's save and the answers sent to the level service hold
// after the lobby's sync and a restart. Every screen is photographed under
// e2e-shots/religious-road/.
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
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/framework/KVFeatureMenu.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "tests/e2e/MainRoadFixture.h"
#include "titles/editions/HVSGameplayUI.h"
#include "titles/editions/HVSLevelComplete.h"
#include "titles/editions/HVSMainController.h"
#include "titles/editions/HVSQuestionComplete.h"
#include "trivia/progression/ZBLPickerGameButton.h"
#include "trivia/progression/ZBLPlayButton.h"
#include "trivia/progression/ZBLPlayerPersistenceManager.h"
#include "trivia/quiz/ZBLCategorySelection.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLEcon.h"
#include "trivia/quiz/ZBLQuizProgress.h"

namespace e2e {
namespace {

using engine::Json;

// The starting values feed all the sums below, so the expected wallet follows from them instead of
// being written out again.
constexpr int kStartLevel = 5;
constexpr int kStartCoins = 1000;
constexpr int kStartStars = 40;
constexpr int kEntryCost = 100;
// Sets the number of loop rounds, the saved questions seen and the answer records expected. The
// shot numbers from 10 on are written by hand and assume three.
constexpr int kQuestions = 3;
// Seconds from the tap on play to the load of the game scene; used as the lower bound and, with
// the fade added, as the upper one.
constexpr double kEntryWait = 1.25;

// Besides the screens, the fixture records each scene load with its time, so the delay after the
// paid entry can be measured and not just observed by polling.
class ReligiousRoad : public DeviceTest {
protected:
    void SetUp() override {
        road = "religious-road";
        DeviceTest::SetUp();
        // The title is chosen after the base SetUp and before the test calls Prepare and Boot, so
        // the app starts in this edition.
        UseTitle(Kavelin::GameNames::Halvesta);
        token_ = engine::SceneManager::sceneLoaded().Add(
            [this](engine::Scene& s, engine::LoadSceneMode) { loads.push_back({s.name(), Now()}); });
    }
    void TearDown() override {
        // The callback captures this fixture, so it is removed before the base teardown; left in
        // place, a later scene load would write into a fixture that may be gone.
        engine::SceneManager::sceneLoaded().Remove(token_);
        DeviceTest::TearDown();
    }

    // Finds the first load of the scene at or after the given time, or -1 if there is none.
    // Earlier loads are passed over: with loads at 2.0 and 30.0, asking since 20.0 gives 30.0. The
    // tiny margin absorbs rounding when both times are equal.
    double LoadedAt(const std::string& name, double since) const {
        for (const auto& l : loads)
            if (l.name == name && l.time >= since - 1e-9) return l.time;
        return -1;
    }

    // The played sub-category's saved progress, under the English key.
    static ZBLSubCategoryProgress SavedProgress(const std::string& subCategory) {
        // The preference is a JSON object whose values are themselves encoded strings, so reading
        // takes two steps: parse the object, then decode the entry. A missing key, broken JSON or
        // a value that is no string leaves the default progress.
        ZBLSubCategoryProgress progress;
        bool ok = false;
        const Json doc = engine::ParseJson(CPlayerPrefs::GetString(ZBLPlayerPersistenceManager::TRIVIA_CAT_PROGRESS, ""), &ok);
        if (ok && doc.is_object() && doc.contains(subCategory) && doc[subCategory].is_string())
            progress.decode(doc[subCategory].get<std::string>());
        return progress;
    }

    // The answer records the level service got from the edition's tracker.
    std::vector<Json> AnswerRecords() {
        // A reply of an unexpected shape gives an empty list instead of a failure, which lets the
        // caller poll until the records are there. Records of other games are skipped.
        std::vector<Json> out;
        const Json listed = Control("GET", "/test/levelgen");
        if (!listed.is_object() || !listed.contains("records") || !listed["records"].is_array()) return out;
        for (const Json& record : listed["records"])
            if (record.is_object() && record.value("game", "") == "hvs") out.push_back(record);
        return out;
    }

    static bool Shows(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
    template <class T>
    static bool Shows(const engine::Ref<T>& c) {
        // For references to components, which are asked for their game object first. A game object
        // reference matches both overloads exactly, and the plain function then wins over the
        // template.
        return c && c->gameObject().activeInHierarchy();
    }
    // The button's parent grows to full size, so a scale of 0.95 is still not ready. The null
    // checks come first because the parts are read as soon as they are found present, and the tap
    // test comes last.
    static bool NextReady(HVSLevelComplete& w) {
        return w.settled() && w.postMinigameNextButton && w.postMinigameNextButton->IsInteractable() &&
               w.postMinigameNextButtonParent && w.postMinigameNextButtonParent->localScale().x > 0.999f &&
               Tappable(w.postMinigameNextButton->gameObject());
    }

    // The time comes from Now(), the same clock that is read at the tap, so the two can be
    // subtracted.
    struct SceneLoad {
        std::string name;
        double time;
    };
    std::vector<SceneLoad> loads;
    // Handle of the subscription made in SetUp, needed to remove it again.
    int token_ = 0;
};

// Pads to two digits so that the pictures sort in order of play: 4 and "question-1" give
// "04-question-1".
std::string Numbered(int n, const std::string& step) { return (n < 10 ? "0" : "") + std::to_string(n) + "-" + step; }

TEST_F(ReligiousRoad, PlaysOneQuizFromTheLobby) {
    PreparedPlayer start;
    start.level = kStartLevel;
    start.coins = kStartCoins;
    start.stars = kStartStars;
    start.device = "an-e2e-religious-road";
    ASSERT_NO_FATAL_FAILURE(Prepare(start));
    ASSERT_TRUE(Boot());
    ASSERT_EQ(App::Game(), Kavelin::GameNames::Halvesta);
    ASSERT_FALSE(App::Player()->isNew);
    ASSERT_EQ(App::Player()->level(), kStartLevel);
    ASSERT_EQ(Coins(), kStartCoins);
    // Checked before anything is paid, because the coin sums and the next quiz's price below all
    // rest on this cost.
    ASSERT_EQ(ZBLDataParser::Econ().dynamicQuizEntryCost(), kEntryCost) << "the knob file's plain entry cost";

    // ---- the lobby's play button is the main quiz's ----
    ButtonPlayGame* play = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (play = PlayButtonOnScreen()) != nullptr; }, 10.0))
        << "no tappable play button in the lobby; labels: " << VisibleLabels();
    // A tappable button is not proof enough; it has to be of the main quiz's own type.
    ASSERT_NE(dynamic_cast<ZBLPlayButton*>(play), nullptr);
    ASSERT_TRUE(Shot("01-lobby"));

    // ---- paid entry: the coins fly, the game scene loads 1.25 s after the tap ----
    const double tappedAt = Now();
    ASSERT_TRUE(TapCentreOf(play->gameObject()));
    EXPECT_EQ(Coins(), kStartCoins - kEntryCost) << "the entry was not debited at the tap";
    // Half a second is well short of the 1.25 s wait, so the lobby must still be the active scene.
    RunWithIo(0.5);
    EXPECT_EQ(ActiveScene(), "LaunchScene") << "the game scene came before the coin flight ended";
    ASSERT_TRUE(Shot("02-coin-flight", false));
    ASSERT_TRUE(RunUntil([&] { return LoadedAt("Game", tappedAt) >= 0; }, 6.0)) << "the game scene never loaded";
    // The load must fall between 1.25 s after the tap and that wait plus the fade and 0.1 s of
    // slack; the 1e-6 only forgives rounding.
    EXPECT_GE(LoadedAt("Game", tappedAt) - tappedAt, kEntryWait - 1e-6);
    EXPECT_LE(LoadedAt("Game", tappedAt) - tappedAt, kEntryWait + ScreenFaderV2::kFadeTime + 0.1);
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Game"; }, 5.0));

    // ---- no category choice: the rolled sub-category's intro ----
    HVSQuestionComplete* intro = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] { return (intro = Open<HVSQuestionComplete>()) != nullptr && ButtonLabelled("START QUIZ") != nullptr; },
        15.0))
        << "no intro with START QUIZ; labels: " << VisibleLabels();
    EXPECT_EQ(Open<ZBLCategorySelection>(), nullptr) << "the edition offers no category choice";
    ZBLQuizProgress* quiz = Quiz();
    ASSERT_NE(quiz, nullptr);
    // The sub-category is rolled, so the test cannot know it beforehand. Its name is kept here as
    // the key for reading the saved progress after the run and after the restart.
    const std::string played = quiz->quizCategory;
    ASSERT_FALSE(played.empty());
    ASSERT_EQ(quiz->quizLength, kQuestions);
    // Index 0 is the first chapter, which is why the answer buttons below must carry the
    // chapter_01 art.
    EXPECT_EQ(HVSMainController::currentChapterIndex(), 0);
    ASSERT_TRUE(Shot("03-intro"));
    ASSERT_TRUE(TapLabelled("START QUIZ"));

    // ---- three questions on the first chapter's art, each answered right ----
    for (int q = 1; q <= kQuestions; ++q) {
        SCOPED_TRACE("question " + std::to_string(q));
        ASSERT_TRUE(RunUntil(
            [&] {
                // The start time stays at MinValue until the answers are revealed, so a right
                // answer button that is merely present does not end the wait.
                return RightAnswerButton() && Quiz()->currentGameplayState->quizStartTime != engine::DateTime::MinValue;
            },
            15.0))
            << "the answers were not revealed; labels: " << VisibleLabels();
        ASSERT_NE(dynamic_cast<HVSGameplayUI*>(ZBLGameplayUI::Instance()), nullptr);
        // Counted so that an empty or short button list fails; the loop alone would pass with
        // nothing to check.
        int skinned = 0;
        for (const auto& button : ZBLGameplayUI::Instance()->questionButtons) {
            auto* answer = dynamic_cast<HVSQuestionButton*>(button.get());
            ASSERT_NE(answer, nullptr);
            EXPECT_EQ(answer->CurrentSprite(), "game/Halvesta/HotSwap/chapter_01_answer");
            skinned += answer->CurrentSprite() == "game/Halvesta/HotSwap/chapter_01_answer" ? 1 : 0;
        }
        EXPECT_EQ(skinned, 4);
        // Gives 4, 6 and 8 for the questions, while the screens between them get 5, 7 and 9,
        // filling the gap between 03-intro and 10-chest.
        ASSERT_TRUE(Shot(Numbered(2 + 2 * q, "question-" + std::to_string(q))));
        // Taken before the answer so the same button's art can be compared afterwards. The static
        // cast holds because the loop above has checked the type of the buttons.
        auto* right = static_cast<HVSQuestionButton*>(RightAnswerButton());
        std::string next;
        ASSERT_TRUE(AnswerRightUntilNext(next));
        EXPECT_EQ(right->CurrentSprite(), right->correctRegularBG) << "the right answer shows the correct art";
        // The label found after the answer is both checked and tapped: the first two questions
        // lead to NEXT QUESTION, the third to CONTINUE.
        EXPECT_EQ(next, q < kQuestions ? "NEXT QUESTION" : "CONTINUE");
        ASSERT_TRUE(Shot(Numbered(3 + 2 * q, "between-" + std::to_string(q))));
        ASSERT_TRUE(TapLabelled(next));
    }

    // ---- the level complete: the chest, the cards, the pick ----
    HVSLevelComplete* w = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (w = Open<HVSLevelComplete>()) != nullptr; }, 10.0))
        << "the edition's level complete did not open; labels: " << VisibleLabels();
    ASSERT_TRUE(RunUntil([&] { return Tappable(w->pregameOpenButton->gameObject()); }, 5.0));
    // The level rises from 5 to 6 as soon as the level complete is open, while coins stay at 900
    // and stars at 40 until a card is picked.
    EXPECT_EQ(App::Player()->level(), kStartLevel + 1);
    EXPECT_EQ(Coins(), kStartCoins - kEntryCost) << "nothing paid before a card is picked";
    EXPECT_EQ(App::Player()->stars(), kStartStars);
    ASSERT_TRUE(Shot("10-chest"));
    ASSERT_TRUE(TapCentreOf(w->pregameOpenButton->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return w->gameButtons.size() == 3 && Shows(w->minigameOpenText); }, 5.0))
        << "the cards were not dealt; labels: " << VisibleLabels();
    EXPECT_EQ(TextOf(w->minigameOpenText), "PICK A CARD!");
    RunWithIo(0.4);
    ASSERT_TRUE(Shot("11-cards"));
    // The card and its multiplier come as a pair; with a multiplier of 3, the card must read "3x"
    // and the quiz must take over 3.
    auto [card, m] = w->gameButtons.front();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->multiplier, std::to_string(m) + "x");
    ASSERT_TRUE(TapCentreOf(card->gameObject()));
    // Looked up again after the pick, since the chosen multiplier and the final rewards are read
    // from it.
    quiz = Quiz();
    ASSERT_NE(quiz, nullptr);
    EXPECT_EQ(quiz->selectedMulitplier, m);
    // Kept now because they depend on the card; the outcome checks add them to the starting
    // values.
    const int coinReward = quiz->finalCoinReward;
    const int starReward = quiz->finalStarReward;
    EXPECT_EQ(coinReward, quiz->GetQuizBaseReward() * m);
    EXPECT_GT(starReward, 0);
    // Gives the card time to turn before its revealed state is checked.
    RunWithIo(0.8);
    EXPECT_TRUE(card->revealed());
    ASSERT_TRUE(Shot("12-reveal", false));

    // ---- after the pick: NEXT QUIZ with its cost, the chapter bar ----
    ASSERT_TRUE(RunUntil([&] { return NextReady(*w); }, 20.0)) << "no next button; labels: " << VisibleLabels();
    EXPECT_EQ(TextOf(w->postMinigameNextGameText), "NEXT QUIZ");
    EXPECT_EQ(TextOf(w->postMinigameTryAgainCost), std::to_string(kEntryCost));
    EXPECT_TRUE(Shows(w->postMinigameNextCostBalance));
    // The bar reads five although the player already stands at level 6.
    EXPECT_EQ(TextOf(w->postMinigameChapterProgressText), "5 / 12");
    EXPECT_TRUE(Shows(w->homeButton));
    ASSERT_TRUE(Shot("13-next-quiz"));

    // ---- home: the menu, whose HOME leads to the lobby ----
    ASSERT_TRUE(TapButton(w->homeButton));
    KVFeatureMenu* menu = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            menu = Open<KVFeatureMenu>();
            return menu && menu->homeButton && Tappable(menu->homeButton->gameObject());
        },
        5.0))
        << "home opened no menu; labels: " << VisibleLabels();
    RunWithIo(0.5);
    ASSERT_TRUE(Shot("14-menu"));
    ASSERT_TRUE(TapCentreOf(menu->homeButton->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "LaunchScene" && PlayButtonOnScreen(); }, 15.0))
        << "the menu's HOME did not lead to the lobby; labels: " << VisibleLabels();
    ASSERT_TRUE(Shot("15-lobby-again"));

    // ---- the run's outcome ----
    const long long coins = kStartCoins - kEntryCost + coinReward;
    // Worked out from the starting stars and the reward read at the pick, and compared three
    // times: in the lobby, in the back-end's copy and after the restart.
    const int stars = kStartStars + starReward;
    const int level = kStartLevel + 1;
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(App::Player()->stars(), stars);
    EXPECT_EQ(App::Player()->level(), level);
    const ZBLSubCategoryProgress progress = SavedProgress(played);
    EXPECT_EQ(progress.quizzesStarted, 1);
    EXPECT_EQ(progress.quizzesComplete, 1);
    EXPECT_EQ(progress.totalQuestionsSeen(), kQuestions);
    std::vector<Json> records;
    // Waits for at least three records, as they may arrive late; the exact size check that follows
    // then catches any surplus.
    EXPECT_TRUE(RunUntil([&] { return (records = AnswerRecords()).size() >= kQuestions; }, 10.0));
    ASSERT_EQ(records.size(), static_cast<size_t>(kQuestions)) << "one record per answer";
    for (const Json& record : records) {
        ASSERT_TRUE(record.contains("event_data"));
        // The two defaults differ on purpose: a record that lacks both fields compares "" with "-"
        // and fails instead of passing as a right answer.
        EXPECT_EQ(record["event_data"].value("answer", ""), record["event_data"].value("user_answer", "-"));
    }

    // The lobby's sync leaves the stand-in holding the same values.
    Json stored;
    // The sync is not immediate, so the stored user is fetched at each step until all three
    // numbers agree in the same reply. The last reply stays in stored for the failure message.
    EXPECT_TRUE(StepUntil([&] {
        stored = StoredUser();
        return NumberIn(stored, "credits") == static_cast<double>(coins) &&
               NumberIn(stored, "stars") == static_cast<double>(stars) &&
               NumberIn(stored, "level") == static_cast<double>(level);
    })) << "the stand-in holds " << engine::Dump(stored);

    for (const std::string& step : shots) EXPECT_TRUE(ShotIsThere(step)) << step;
    // Three shots up to the intro, six in the question loop and six from the chest to the lobby
    // make 15.
    EXPECT_EQ(shots.size(), 15u);

    // ---- a second launch on the same preference store ----
    ASSERT_TRUE(Restart());
    EXPECT_EQ(App::Game(), Kavelin::GameNames::Halvesta);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(App::Player()->stars(), stars);
    EXPECT_EQ(App::Player()->level(), level);
    // Read again from the store after the relaunch: the counts must still be 1 and 1, so starting
    // the app neither loses the quiz nor counts it twice.
    const ZBLSubCategoryProgress kept = SavedProgress(played);
    EXPECT_EQ(kept.quizzesStarted, 1);
    EXPECT_EQ(kept.quizzesComplete, 1);
    EXPECT_EQ(kept.totalQuestionsSeen(), kQuestions);
}

}  // namespace
}  // namespace e2e
