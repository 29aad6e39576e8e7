// The religious edition's screens in its own game scene on the shipped
// content: the question screen's chapter art, result art, final-question
// border and picture questions; the hint's level and promo rules; the card
// game's cards, the chapter reward (raised once per rewarded level), the next
// quiz's cost and the ways out of the level complete; the between-question
// window's promo level and its side columns.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "core/util/UUI_EventsController.h"
#include "engine/input/TestInput.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/SpriteCache.h"
#include "engine/resources/Templates.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/media/ParticleSystem.h"
#include "events/framework/KVFeatureMenu.h"
#include "framework/behaviour/MonolithWindows.h"
#include "trivia/quiz/ZBLCategoryRankPopup.h"
#include "events/trivia/ZBLPromoCategoriesHandler.h"
#include "store/purchases/PurchaseProxy.h"
#include "store/screens/KVStoreProxy.h"
#include "tests/support/LeaveStore.h"
#include "tests/trivia/TriviaSceneFixture.h"
#include "titles/editions/HVSGameplayUI.h"
#include "titles/editions/HVSHintButton.h"
#include "titles/editions/HVSLevelComplete.h"
#include "titles/editions/HVSMainController.h"
#include "titles/editions/HVSQuestionComplete.h"
#include "trivia/progression/ZBLGiftRewardPopup.h"
#include "trivia/progression/ZBLPickerGameButton.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLEcon.h"
#include "trivia/quiz/ZBLQuestionOfTheDayManager.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "ui/currency/CurrencyParticles.h"
#include "ui/themes/HBHotSwappedSprite.h"
#include "ui/themes/HBHotSwapperManager.h"
#include "ui/windows/JNXWindowQueueController.h"

namespace edition_test {
namespace {

// Plays the edition's real game scene and checks its screens through taps, simulated time and
// public window state. SetUp fixes the player's level and balances, swaps in a level complete
// window that records particle counts, and only then loads the scene. The helpers build on each
// other: Await polls for a window, FirstQuestion passes the intro, EndWon forges a won quiz and
// returns its window, Deal and PickAndSettle play the card game. Several statics and saved keys
// outlive a window, so tests that loop over cases set them again for each row.
constexpr const char* kChapterArt = "game/Halvesta/HotSwap/chapter_";

// The window with every particle request written down.
class RecordingLevelComplete : public HVSLevelComplete {
public:
    // Static because the engine's template creates the window, which leaves no way to hand a
    // test's list to its constructor. The list belongs to the running test, and null switches
    // recording off.
    static inline std::vector<int>* asks = nullptr;

protected:
    // Notes the count and then lets the base do the flight, so timing and later steps stay as in
    // the real window. The count is noted whether or not the flight is animated.
    void Fly(CurrencyParticles* effect, engine::GameObject* origin, engine::Transform* destination, int count,
             bool animate) override {
        if (asks) asks->push_back(count);
        HVSLevelComplete::Fly(effect, origin, destination, count, animate);
    }
};

template <class T>
bool Shows(const engine::Ref<T>& c) {
    // A GameObject is asked directly, while a component is asked through its object. The branch is
    // chosen at compile time, so each type needs only the calls of its own side.
    if constexpr (std::is_same_v<T, engine::GameObject>)
        return c && c->activeInHierarchy();
    else
        return c && c->gameObject().activeInHierarchy();
}
std::string TextOf(const engine::Ref<engine::Text>& t) { return t ? t->text() : std::string("<none>"); }
// An object without a CanvasGroup counts as fully opaque, so a button that was never faded reads
// 1.
float AlphaOf(const engine::Component& c) {
    const auto* group = c.gameObject().GetComponent<engine::CanvasGroup>();
    return group ? group->alpha() : 1.0f;
}

::testing::AssertionResult Tap(const engine::GameObject& go) {
    engine::Vector2 centre;
    // The tap goes to the centre of the object's rect on screen and runs through the input system,
    // so a window or overlay lying on top makes it fail.
    if (!engine::testing::ScreenCenter(go, centre)) return ::testing::AssertionFailure() << "no rect for " << go.name();
    engine::testing::TapResult tap = engine::testing::TapAt(centre);
    // The click must land on this very object. Landing on a parent or child is a failure too, and
    // the message names what was hit.
    if (tap.clicked.get() == &go) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << go.name() << ": hit " << tap.hitPath << ", clicked " << tap.clickedPath;
}
template <class T>
::testing::AssertionResult Tap(const engine::Ref<T>& c) {
    if (!c) return ::testing::AssertionFailure() << "missing";
    return Tap(c->gameObject());
}

class HVSScreensTest : public trivia_scene::TriviaSceneTest {
protected:
    // Makes the base fixture set the scene up under this title.
    Kavelin::GameNames Title() const override { return Kavelin::GameNames::Halvesta; }
    void SetUp() override {
        TriviaSceneTest::SetUp();
        trivia_scene::FollowFrameClock();
        // Level 5 lies above the level where quizzes begin to cost coins, and 1000 coins cover
        // several entries of 100. Tests that need other values set them after SetUp.
        App::player->SetLevel(5);
        App::player->credits = 1000;
        App::player->_stars = 400;
        App::player->gems = 25;
        // These statics would otherwise carry over from the test before.
        ZBLMainController::ResetStatics();
        ZBLLevelComplete::ResetStatics();
        RecordingLevelComplete::asks = &asks;
        // Registered before the scene loads, so each level complete window made from this template
        // is the recording class. The casts in EndWon and in the lost quiz test rely on it.
        engine::Templates::Register(HVSLevelComplete::kTemplatePath, [](engine::GameObject& root) {
            HVSLevelComplete::BuildLayout(root, root.AddComponent<RecordingLevelComplete>());
        });
        engine::SceneManager::LoadScene("Game");
        Step(3);
        // The cast also proves that the scene created the edition's controller and not the base
        // one.
        controller = dynamic_cast<HVSMainController*>(ZBLMainController::Instance());
        ASSERT_NE(controller, nullptr);
        ASSERT_NE(controller->currentGame, nullptr);
    }
    void TearDown() override {
        // The list is a member of this fixture, so the static pointer must be cleared before the
        // fixture goes away.
        RecordingLevelComplete::asks = nullptr;
        ZBLMainController::entryType = ZBLMainControllerEntry::normal;
        TriviaSceneTest::TearDown();
    }

    template <class T>
    static T* Current() {
        for (T* w : engine::Object::FindObjectsOfType<T>())
            if (w->gameObject().activeInHierarchy() && !w->gameObject().markedForDestroy()) return w;
        return nullptr;
    }
    template <class T>
    T& Await(double limit = 6) {
        // Polls in steps of 0.05 simulated seconds, so the default limit of 6 allows about 120
        // looks. A found window gets one more frame before it is handed out.
        for (double t = 0; t < limit; t += 0.05) {
            if (T* w = Current<T>()) {
                Step(1);
                return *w;
            }
            RunFor(0.05);
        }
        ADD_FAILURE() << "no window";
        // The function returns a reference and has nothing to return here. The exception ends the
        // test, which a plain recorded failure would not do.
        throw std::runtime_error("no window");
    }
    void CloseAllWindows() {
        if (JNXWindowManager* queue = JNXWindowQueueController::Instance()->GetWindowManagerForQueue(monolith::kQueueName))
            queue->CloseAllWindows();
        // Closing takes some frames. A test that awaits the next window right away could otherwise
        // get the old one.
        Step(20);
    }

    // The intro's start: the first question, its answers revealed.
    HVSGameplayUI& FirstQuestion() {
        // The intro is the between-question window under its base type. Its click handler is
        // called directly, and four seconds cover the reveal of the answers.
        Await<ZBLQuestionComplete>().OnClick();
        RunFor(4);
        auto* screen = dynamic_cast<HVSGameplayUI*>(ZBLGameplayUI::Instance());
        if (!screen) throw std::runtime_error("no edition question screen");
        return *screen;
    }
    static std::vector<HVSQuestionButton*> Buttons(HVSGameplayUI& screen) {
        std::vector<HVSQuestionButton*> out;
        // A button of another class becomes a null entry instead of being left out, so callers can
        // notice it.
        for (const auto& b : screen.questionButtons) out.push_back(dynamic_cast<HVSQuestionButton*>(b.get()));
        return out;
    }
    HVSQuestionButton* ButtonFor(HVSGameplayUI& screen, bool right) {
        const std::string answer = controller->currentGame->currentQuestionData->answer;
        // With right set, this finds the button holding the answer; without it, the first button
        // holding any other answer. Null means there is no such button.
        for (HVSQuestionButton* b : Buttons(screen))
            if (b && (b->myAnswer == answer) == right) return b;
        return nullptr;
    }

    // The rolled quiz ends won (three right answers) as the controller ends it.
    RecordingLevelComplete& EndWon(ChestType chest = ChestType::Wooden) {
        // Clears the intro and any earlier level complete, so the Await at the end can only find
        // the window made here.
        CloseAllWindows();
        auto& quiz = *controller->currentGame;
        quiz.quizLength = 3;
        quiz.correctAnswerRequirement = 3;
        quiz.myChest = chest;
        quiz.previousQuestions.clear();
        for (int i = 0; i < 3; ++i) {
            ZBLQuestionHistory entry;
            // Each record gets its own id, q0 to q2, and a score above zero, which makes three
            // right answers of the three required.
            entry._questionID = "q" + std::to_string(i);
            entry.pointsGained = 25;
            quiz.previousQuestions.push_back(entry);
        }
        // Processing the result raises the player's level by one, and concluding then brings up
        // the window. Tests that need a certain level in the window therefore set one less
        // beforehand: 12 to see 13.
        controller->ProcessQuizComplete(true);
        controller->ConcludeQuestionComplete();
        return static_cast<RecordingLevelComplete&>(Await<HVSLevelComplete>());
    }
    void Deal(HVSLevelComplete& w) {
        ASSERT_TRUE(Tap(w.pregameOpenButton));
        // The cards need this time to be dealt, and gameButtons is filled only then.
        RunFor(1.2);
        ASSERT_EQ(w.gameButtons.size(), 3u);
    }
    void PickAndSettle(HVSLevelComplete& w) {
        Deal(w);
        // Takes the first dealt card whatever its value, because the order of the cards is not
        // fixed.
        ASSERT_TRUE(Tap(w.gameButtons.front().first));
        for (double t = 0; t < 20 && !w.settled(); t += 0.1) RunFor(0.1);
        ASSERT_TRUE(w.settled());
        // The extra half second lets the buttons come to rest before a test taps them.
        RunFor(0.5);
    }

    // Borrowed from the loaded scene, and valid only while that scene stands.
    HVSMainController* controller = nullptr;
    // Particle counts in the order they were requested. Tests clear it just before the tap they
    // look at, since the win itself also asks for particles.
    std::vector<int> asks;
};

// ---- the question screen ----

TEST_F(HVSScreensTest, TheQuestionScreenWearsTheChapterArtAndFollowsAStyleChange) {
    HVSGameplayUI& screen = FirstQuestion();
    EXPECT_EQ(screen.gameName(), "Daily Halvesta");
    EXPECT_FALSE(Shows(screen.rankDisplay)) << "the category rank display never shows";
    EXPECT_FALSE(screen.categoryNameText->gameObject().activeInHierarchy());
    for (HVSQuestionButton* b : Buttons(screen)) {
        ASSERT_NE(b, nullptr);
        // The art is numbered from 01 while the chapter index starts at 0, so a fresh player at
        // index 0 gets chapter_01.
        EXPECT_EQ(b->CurrentSprite(), std::string(kChapterArt) + "01_answer");
        EXPECT_EQ(b->button()->spriteState().pressedSprite, std::string(kChapterArt) + "01_answer_pressed");
    }
    SaveShot("hvs-screen-chapter-01");

    // Another chapter's style while the question shows: the message re-skins the buttons.
    HBHotSwapperManager* styles = HBHotSwapperManager::Instance();
    // Setting the style only selects it; the swap call then tells the elements already on screen.
    // Index 3 gives chapter_04.
    styles->SetStyle(HVSMainController::ChapterStyleName(3));
    styles->SwapExistingSwappables();
    for (HVSQuestionButton* b : Buttons(screen)) EXPECT_EQ(b->CurrentSprite(), std::string(kChapterArt) + "04_answer");

    // A self-skinning element made now takes the current style at once.
    engine::GameObject* go = engine::GameObject::Create("Late");
    // Kept inactive until the type is set, because the component takes its sprite when it wakes
    // and would otherwise look up the wrong type.
    go->SetActive(false);
    go->AddComponent<engine::Image>();
    go->AddComponent<HVSHBHotSwappedSprite>().myType = HotSwapSpriteType::answerBGSpriteRegular;
    go->SetActive(true);
    auto sprite = go->GetComponent<engine::Image>()->sprite();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->name, std::string(kChapterArt) + "04_answer");
}

TEST_F(HVSScreensTest, APictureQuestionShowsThePictureGroupAndNoPlainText) {
    HVSGameplayUI& screen = FirstQuestion();
    EXPECT_TRUE(Shows(screen.questionText));
    EXPECT_FALSE(Shows(screen.questionImageGroup));
    auto& question = *controller->currentGame->currentQuestionData;
    // Any shipped sprite will do as the picture. It is put on the live question, and StartGameplay
    // then lays the same question out again.
    question.imageSp = engine::render::SpriteCache::Default().Find("game/Halvesta/HotSwap/answer_correct");
    ASSERT_TRUE(question.imageSp);
    screen.StartGameplay();
    EXPECT_TRUE(Shows(screen.questionImageGroup));
    // Asks for the text's own switch, so it must be turned off itself and not merely sit under a
    // hidden parent.
    EXPECT_FALSE(screen.questionText->gameObject().activeSelf());
    EXPECT_EQ(TextOf(screen.questionImageText), question.question);
    EXPECT_FALSE(Shows(screen.questionVideoGroup));
}

TEST_F(HVSScreensTest, AWrongAnswerShowsTheResultArtAndTheOtherTwoFadeOut) {
    HVSGameplayUI& screen = FirstQuestion();
    HVSQuestionButton* right = ButtonFor(screen, true);
    HVSQuestionButton* wrong = ButtonFor(screen, false);
    ASSERT_TRUE(right && wrong);
    ASSERT_TRUE(Tap(wrong->gameObject()));
    // The art changes with the tap itself, before the fade of the other two has run.
    EXPECT_EQ(wrong->CurrentSprite(), wrong->incorrectRegularBG);
    EXPECT_EQ(wrong->button()->spriteState().pressedSprite, wrong->incorrectPressBG);
    EXPECT_EQ(right->CurrentSprite(), right->correctRegularBG);
    EXPECT_EQ(right->button()->spriteState().pressedSprite, right->correctPressBG);
    RunFor(0.2);
    for (HVSQuestionButton* b : Buttons(screen)) {
        if (b == right || b == wrong) continue;
        // At 0.2 of 0.35 seconds the fade is a little past halfway. The wide range from 0.05 to
        // 0.95 keeps the check independent of the easing curve.
        EXPECT_GT(AlphaOf(*b), 0.05f) << "still fading at 0.2 s";
        EXPECT_LT(AlphaOf(*b), 0.95f);
    }
    // Brings the total to 0.4 seconds, just beyond the end of the fade.
    RunFor(0.2);
    int faded = 0;
    for (HVSQuestionButton* b : Buttons(screen)) {
        if (b == right || b == wrong) {
            EXPECT_FLOAT_EQ(AlphaOf(*b), 1);
            continue;
        }
        EXPECT_FLOAT_EQ(AlphaOf(*b), 0) << "gone after 0.35 s";
        EXPECT_FALSE(b->button()->enabled());
        ++faded;
    }
    // The count makes sure the loop really met two other buttons; with too few buttons its checks
    // would pass without testing anything.
    EXPECT_EQ(faded, 2);
    SaveShot("hvs-screen-wrong-answer");
}

TEST_F(HVSScreensTest, ARightAnswerPlaysFiveRankUpParticles) {
    HVSGameplayUI& screen = FirstQuestion();
    HVSQuestionButton* right = ButtonFor(screen, true);
    ASSERT_TRUE(right && right->rankupEffect);
    ASSERT_TRUE(Tap(right->gameObject()));
    Step(3);
    ASSERT_TRUE(right->rankupEffect->trailParticles);
    EXPECT_EQ(right->rankupEffect->trailParticles->particleCount(), 5);
    // The other buttons may not have built their particles yet, which counts as none played.
    for (HVSQuestionButton* b : Buttons(screen))
        if (b != right && b->rankupEffect && b->rankupEffect->trailParticles)
            EXPECT_EQ(b->rankupEffect->trailParticles->particleCount(), 0);

    // During the question of the day a right pick plays none.
    ZBLQuestionOfTheDayManager* qotd = ZBLQuestionOfTheDayManager::Instance();
    // The scene may come without this manager, so one is created when needed.
    if (!qotd) qotd = &engine::GameObject::Create("ZBLQuestionOfTheDayManager")->AddComponent<ZBLQuestionOfTheDayManager>();
    ASSERT_TRUE(qotd->Status);
    qotd->Status->playing = true;
    HVSQuestionButton* other = ButtonFor(screen, false);
    ASSERT_TRUE(other && other->rankupEffect && other->rankupEffect->trailParticles);
    // Passing the button's own answer both as the pick and as the right answer makes a wrong
    // button act as rightly picked, so a second right pick needs no new question.
    other->SetAnswerSelectedState(other->myAnswer, other->myAnswer);
    Step(3);
    EXPECT_EQ(other->rankupEffect->trailParticles->particleCount(), 0);
    EXPECT_EQ(other->CurrentSprite(), other->correctRegularBG);
    qotd->Status->playing = false;
}

TEST_F(HVSScreensTest, TheFinalQuestionBorderAndChestShowWhenTheNextRightAnswerCanWin) {
    HVSGameplayUI& screen = FirstQuestion();
    auto quiz = controller->currentGame;
    quiz->myChest = ChestType::Golden;
    const struct {
        int records;
        int required;
        bool last;
    } cases[] = {{0, 1, false}, {1, 3, false}, {2, 3, true}, {3, 5, false}, {4, 5, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.records) + " of " + std::to_string(c.required));
        quiz->previousQuestions.clear();
        for (int i = 0; i < c.records; ++i) {
            ZBLQuestionHistory entry;
            entry._questionID = "r" + std::to_string(i);
            entry.pointsGained = 20;
            quiz->previousQuestions.push_back(entry);
        }
        quiz->correctAnswerRequirement = c.required;
        // The screen decides on the border when a question is laid out, so the changed records
        // show only after this call.
        screen.StartGameplay();
        EXPECT_EQ(Shows(screen.gameplayBorder), c.last);
        EXPECT_EQ(Shows(screen.gameplayChestDisplay), c.last);
        if (c.last) EXPECT_EQ(screen.gameplayChestDisplay->spriteName(), screen.goldenChest);
    }
    SaveShot("hvs-screen-final-question");
}

// ---- the hint ----

TEST_F(HVSScreensTest, TheHintFollowsTheLevelAndThePromoEntry) {
    HVSGameplayUI& screen = FirstQuestion();
    auto* hint = dynamic_cast<HVSHintButton*>(screen.hintButton.get());
    ASSERT_NE(hint, nullptr);
    ASSERT_NE(dynamic_cast<HVSPowerup*>(&hint->powerup()), nullptr);
    EXPECT_EQ(hint->powerup().econ.cost, 40);
    EXPECT_FLOAT_EQ(hint->powerup().remainingTime, 29);
    EXPECT_EQ(hint->GetFtuxText(), "Remove 2 wrong answers.\nTry it now!");
    engine::GameObject::Create("ZBLPromoCategoriesHandler")->AddComponent<ZBLPromoCategoriesHandler>();
    Step(1);
    const struct {
        int level;
        bool promo;
        bool shown;
        // The hint appears from level 3 in a normal quiz and at the lower level 2 too in a promo
        // quiz. It is free in just one row, the normal quiz at level 3, where a new player first
        // meets it.
        bool free;
    } cases[] = {{2, false, false, false}, {2, true, true, false}, {3, false, true, true}, {3, true, true, false},
                 {4, false, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + (c.promo ? " promo" : " normal"));
        App::player->SetLevel(c.level);
        ZBLMainController::entryType = c.promo ? ZBLMainControllerEntry::promoCategory : ZBLMainControllerEntry::normal;
        EXPECT_EQ(hint->IsEligibleToShow(), c.shown);
        EXPECT_EQ(hint->powerup().IsFreeCost(), c.free);
    }

    // Short of gems: the gem store, recorded as the hint's shortfall.
    App::player->SetLevel(5);
    ZBLMainController::entryType = ZBLMainControllerEntry::normal;
    // Ten gems are fewer than the cost of 40, so the purchase falls short.
    App::player->gems = 10;
    // Reset first, so the value checked below can only come from this failed attempt.
    PurchaseProxy::currentPurchasePoint = TrackerPurchasePoints::Unknown;
    hint->OnPowerupFailed();
    EXPECT_EQ(PurchaseProxy::currentPurchasePoint, TrackerPurchasePoints::Gameplay_Hint_OOG);
    EXPECT_TRUE(store_exit::LeaveStoreByBackButton([this](int n) { Step(n); })) << "the gem store came up";
}

// ---- the level complete ----

TEST_F(HVSScreensTest, EachChestDealsItsCardsLabelledWithTheirValue) {
    const struct {
        ChestType chest;
        std::vector<int> values;
    } cases[] = {{ChestType::Golden, {3, 5, 7}}, {ChestType::Wooden, {2, 2, 4}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.chest));
        HVSLevelComplete& w = EndWon(c.chest);
        Deal(w);
        std::vector<int> dealt;
        for (const auto& [card, m] : w.gameButtons) {
            dealt.push_back(m);
            EXPECT_EQ(card->multiplier, std::to_string(m) + "x");
            EXPECT_EQ(card->gameObject().name(), "Card " + std::to_string(m));
            EXPECT_EQ(card->specificSprite, "game/Halvesta/UI/LevelComplete/card_face");
        }
        // The deal order varies, so the values are sorted before comparing. A vector also keeps
        // the doubled 2 of the wooden chest, which a set would lose.
        std::sort(dealt.begin(), dealt.end());
        EXPECT_EQ(dealt, c.values);
        EXPECT_EQ(TextOf(w.minigameOpenText), "PICK A CARD!");
        if (c.chest == ChestType::Golden) SaveShot("hvs-level-complete-cards");
        // The win has raised the level, so both it and the window's statics go back before the
        // next chest is played.
        App::player->SetLevel(5);
        ZBLLevelComplete::ResetStatics();
    }
}

TEST_F(HVSScreensTest, TheChapterCountIsOfTwelveAndFullWhileTheRewardWaits) {
    const struct {
        int level;
        int lcck;
        bool available;
        // The count is (level - 1) modulo 12: level 12 gives 11 and level 14 gives 1. While a
        // reward waits it reads 12 instead, so level 25 shows 12 although 24 modulo 12 is 0.
        int count;
    } cases[] = {{1, -1, false, 0}, {2, -1, false, 1}, {12, -1, false, 11}, {13, -1, true, 12},
                 {13, 13, false, 0}, {14, 13, false, 1}, {25, 13, true, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        App::player->SetLevel(c.level);
        // Holds the level whose reward was last taken, with -1 for none. That is why level 13 has
        // a reward at -1 and none at 13.
        CPlayerPrefs::SetInt(ZBLLevelComplete::lastChapterCollectedKey, c.lcck);
        EXPECT_EQ(ZBLLevelComplete::ChapterRewardAvailable(), c.available);
        EXPECT_EQ(HVSLevelComplete::ChapterCount(), c.count);
    }
}

TEST_F(HVSScreensTest, TheChapterRewardRaisesTheChapterOnceAndIsCollectedOnce) {
    // The win lifts this to 13, the first level that carries a chapter reward.
    App::player->SetLevel(12);
    CPlayerPrefs::SetInt(ZBLLevelComplete::lastChapterCollectedKey, -1);
    ASSERT_EQ(HVSMainController::currentChapterIndex(), 0);
    HVSLevelComplete& w = EndWon();
    ASSERT_EQ(App::player->level(), 13);
    EXPECT_EQ(HVSMainController::currentChapterIndex(), 1) << "raised as the window is made";
    // The saved level is what prevents a second rise: a window made again at level 13 finds 13
    // here and leaves the chapter as it is.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(HVSLevelComplete::kSwapperLevelKey, -1), 13);
    PickAndSettle(w);
    EXPECT_EQ(TextOf(w.postMinigameNextGameText), "COLLECT REWARD");
    EXPECT_EQ(TextOf(w.postMinigameChapterProgressText), "12 / 12");
    EXPECT_FLOAT_EQ(w.postMinigameChapterProgressBar->fillAmount(), 1);
    EXPECT_FALSE(Shows(w.postMinigameNextCostBalance));
    EXPECT_FALSE(Shows(w.homeButton)) << "the reward comes first";
    SaveShot("hvs-level-complete-chapter-reward");

    // Made again before the reward is taken (the menu's close): no second rise.
    w.CloseWindow();
    Step(10);
    ZBLLevelComplete::ReopenLevelComplete();
    HVSLevelComplete& again = Await<HVSLevelComplete>();
    for (double t = 0; t < 5 && !again.settled(); t += 0.1) RunFor(0.1);
    EXPECT_EQ(HVSMainController::currentChapterIndex(), 1) << "one rise for one chapter reward";
    EXPECT_EQ(TextOf(again.postMinigameNextGameText), "COLLECT REWARD");

    const long long coins = App::player->credits.ToLong();
    ASSERT_TRUE(Tap(again.postMinigameNextButton));
    // Marked as collected on the tap, before the gift window is awaited, so closing that window
    // early cannot make the reward available again.
    EXPECT_EQ(CPlayerPrefs::GetInt(ZBLLevelComplete::lastChapterCollectedKey, -1), 13);
    EXPECT_EQ(App::player->credits.ToLong(), coins) << "no entry charged";
    ZBLGiftRewardPopup& gift = Await<ZBLGiftRewardPopup>();
    gift.CloseWindow();
    // A longer limit, since the gift window has to finish closing before the level complete
    // returns.
    HVSLevelComplete& after = Await<HVSLevelComplete>(10);
    for (double t = 0; t < 5 && !after.settled(); t += 0.1) RunFor(0.1);
    EXPECT_EQ(TextOf(after.postMinigameNextGameText), "NEXT QUIZ");
    EXPECT_TRUE(Shows(after.homeButton));
    EXPECT_EQ(HVSMainController::currentChapterIndex(), 1);
}

TEST_F(HVSScreensTest, AShortBalanceOpensTheStoreAndTheWindowComesBack) {
    App::player->SetLevel(4);
    HVSLevelComplete& w = EndWon();
    ASSERT_EQ(App::player->level(), 5);
    PickAndSettle(w);
    ASSERT_EQ(ZBLDataParser::Econ().dynamicQuizEntryCost(), 100);
    // One coin short of the cost. It is set after the card game, so nothing paid out before can
    // lift the balance over 100.
    App::player->credits = 99;
    ASSERT_TRUE(Tap(w.postMinigameNextButton));
    EXPECT_EQ(PurchaseProxy::currentPurchasePoint, TrackerPurchasePoints::level_complete_ooc);
    EXPECT_EQ(App::player->credits.ToLong(), 99) << "nothing charged";
    ASSERT_TRUE(store_exit::LeaveStoreByBackButton([this](int n) { Step(n); }));
    HVSLevelComplete& again = Await<HVSLevelComplete>(10);
    Step(3);
    // Settled after three frames: the returned window goes straight to its end state instead of
    // playing the sequence again.
    EXPECT_TRUE(again.settled());
    EXPECT_EQ(App::player->credits.ToLong(), 99);
}

TEST_F(HVSScreensTest, TheNextQuizIsFreeBelowTheCostLevelAndPaidWithItsCoinsAbove) {
    const struct {
        int level;  // before the quiz
        int charged;
    } cases[] = {{1, 0}, {4, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level + 1);
        App::player->SetLevel(c.level);
        HVSLevelComplete& w = EndWon();
        EXPECT_EQ(w.costStartLevel, 3);
        PickAndSettle(w);
        EXPECT_EQ(Shows(w.postMinigameNextCostBalance), c.charged > 0);
        asks.clear();
        const long long coins = App::player->credits.ToLong();
        ASSERT_TRUE(Tap(w.postMinigameNextButton));
        EXPECT_EQ(App::player->credits.ToLong(), coins - c.charged);
        // One particle flies for every ten coins, so 100 coins make a single request of 10. A free
        // quiz makes no request at all, rather than one of 0.
        EXPECT_EQ(asks, c.charged ? std::vector<int>{c.charged / 10} : std::vector<int>{}) << "coin particles";
        EXPECT_TRUE(UUI_EventsController::InputsDisabled());
        RunFor(1.2);
        EXPECT_NE(Current<HVSLevelComplete>(), nullptr) << "the next quiz waits 1.25 s";
        // The waits add up to 1.2 and then 1.3 seconds, one on each side of the 1.25 second delay.
        // Input stays locked throughout, so a second tap cannot charge again.
        RunFor(0.1);
        EXPECT_FALSE(UUI_EventsController::InputsDisabled());
        Step(20);
        EXPECT_EQ(Current<HVSLevelComplete>(), nullptr);
        // Back at its unset value, so the animation of the next level complete is not taken as
        // already shown.
        EXPECT_EQ(ZBLLevelComplete::lastLevelCompleteAnimShownAt, -1);
        EXPECT_NE(Current<ZBLQuestionComplete>(), nullptr) << "the next quiz's intro";
    }
}

TEST_F(HVSScreensTest, ALostQuizOffersATryAgainWhoseCoinsFlyToItsCost) {
    CloseAllWindows();
    auto& quiz = *controller->currentGame;
    quiz.quizLength = 3;
    quiz.correctAnswerRequirement = 3;
    quiz.previousQuestions.clear();
    // One right and one wrong answer: with three required out of three, the quiz can no longer be
    // won.
    for (int points : {25, 0}) {
        ZBLQuestionHistory entry;
        entry._questionID = "q" + std::to_string(quiz.previousQuestions.size());
        entry.pointsGained = points;
        quiz.previousQuestions.push_back(entry);
    }
    controller->ProcessQuizComplete(false);
    // No card game or level rise belongs to a loss, so the window is requested directly. Asking
    // for the base type still yields the edition's class, as the cast below needs.
    MetaGameBehavior::Current().ShowUGUIMonolith<ZBLLevelComplete>(false);
    auto& w = static_cast<RecordingLevelComplete&>(Await<HVSLevelComplete>());
    for (double t = 0; t < 10 && !w.settled(); t += 0.1) RunFor(0.1);
    ASSERT_TRUE(w.settled());
    EXPECT_TRUE(Shows(w.levelFailureGroup));
    EXPECT_EQ(App::player->level(), 5) << "a lost quiz keeps the level";
    EXPECT_TRUE(Shows(w.failureTryAgainCostBalance));
    EXPECT_EQ(TextOf(w.failureTryAgainCost), "100");
    EXPECT_FALSE(w.failureStarMultiplierText) << "no star tier caption in the edition";
    RunFor(0.5);
    SaveShot("hvs-level-complete-failure");
    // Drops what the window requested while settling, so the check below sees only the coins of
    // the new try.
    asks.clear();
    const long long coins = App::player->credits.ToLong();
    ASSERT_TRUE(Tap(w.tryAgainButton));
    EXPECT_EQ(App::player->credits.ToLong(), coins - 100);
    EXPECT_EQ(asks, std::vector<int>{10});
    RunFor(1.3);
    Step(20);
    EXPECT_EQ(Current<HVSLevelComplete>(), nullptr);
    EXPECT_NE(Current<ZBLQuestionComplete>(), nullptr) << "the next quiz's intro";
}

TEST_F(HVSScreensTest, HomeOpensTheMenuWhoseCloseBringsTheWindowBackAndWhoseHomeAsksForAnAd) {
    HVSLevelComplete& w = EndWon();
    PickAndSettle(w);
    ASSERT_TRUE(Tap(w.homeButton));
    KVFeatureMenu& menu = Await<KVFeatureMenu>();
    // Only the presence of the two callbacks is checked here; the close callback is then exercised
    // by the tap on the close button.
    EXPECT_TRUE(static_cast<bool>(menu.OnGotoHomeAction)) << "the way home shows an interstitial";
    EXPECT_TRUE(static_cast<bool>(menu.OnNonHomeCloseAction));
    RunFor(0.5);
    ASSERT_TRUE(Tap(menu.closeButton));
    HVSLevelComplete& again = Await<HVSLevelComplete>();
    for (double t = 0; t < 5 && !again.settled(); t += 0.1) RunFor(0.1);
    EXPECT_TRUE(again.settled());
    // The reopened window settles without cards, so the player cannot pick a second multiplier for
    // the same win.
    EXPECT_TRUE(again.gameButtons.empty()) << "no second deal";
}

// ---- the between-question window ----

TEST_F(HVSScreensTest, APromoQuizShowsItsLevelAndNoChest) {
    // The normal intro serves as the contrast: the chest is visible there and the promo level is
    // hidden.
    HVSQuestionComplete& intro = Await<HVSQuestionComplete>();
    EXPECT_TRUE(Shows(intro.chectParent));
    EXPECT_FALSE(Shows(intro.promoteCategoryLevel));
    // The old intro has the same class as the promo window, so it must be gone before the next
    // Await.
    CloseAllWindows();
    engine::GameObject::Create("ZBLPromoCategoriesHandler")->AddComponent<ZBLPromoCategoriesHandler>();
    ZBLMainController::entryType = ZBLMainControllerEntry::promoCategory;
    MetaGameBehavior::Current().ShowUGUIMonolith<ZBLQuestionComplete>(false);
    HVSQuestionComplete& promo = Await<HVSQuestionComplete>();
    EXPECT_FALSE(Shows(promo.chectParent));
    EXPECT_TRUE(Shows(promo.promoteCategoryLevel));
    EXPECT_EQ(TextOf(promo.promoteCategoryLevelTxt), "LEVEL 1");
    EXPECT_TRUE(Shows(promo.nextQuestionButton));
    RunFor(0.5);
    SaveShot("hvs-question-complete-promo");
}

TEST_F(HVSScreensTest, TheSideColumnsFitTheHeightTheyGet) {
    HVSQuestionComplete& w = Await<HVSQuestionComplete>();
    RunFor(0.5);
    engine::VerticalLayoutGroup& left = *w.leftVerticalGroup;
    engine::VerticalLayoutGroup& right = *w.rightVerticalGroup;
    auto* parent = left.transform().parent()->gameObject().GetComponent<engine::RectTransform>();
    // Four buttons of 150 in the left column, spacing 50, no padding: 750 needed.
    const int leftButtons = [&] {
        int n = 0;
        for (int i = 0; i < left.transform().childCount(); ++i) {
            // Turns on the first four children and hides the rest, so the needed height is known:
            // 4 x 150 + 3 x 50 = 750.
            left.transform().GetChild(i)->gameObject().SetActive(i < 4);
            n += i < 4 ? 1 : 0;
        }
        return n;
    }();
    ASSERT_EQ(leftButtons, 4);
    auto y = [](engine::VerticalLayoutGroup& g) {
        return g.gameObject().GetComponent<engine::RectTransform>()->anchoredPosition().y;
    };
    const struct {
        float height;
        float spacing;
        float y;
    } cases[] = {{1000, 50, 0}, {780, 50, 30}, {600, 0, 0}, {450, -50, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        // FitSideColumns writes to spacing and position, so both columns are reset or a row would
        // start from the result of the one before.
        left.SetSpacing(50);
        right.SetSpacing(50);
        for (auto* g : {&left, &right}) {
            auto* rect = g->gameObject().GetComponent<engine::RectTransform>();
            rect->SetAnchoredPosition({rect->anchoredPosition().x, 0});
        }
        parent->SetSizeDelta({parent->sizeDelta().x, c.height});
        w.FitSideColumns();
        EXPECT_FLOAT_EQ(left.spacing(), c.spacing);
        // The right column takes the same spacing and offset as the left, which keeps the two
        // level with each other.
        EXPECT_FLOAT_EQ(right.spacing(), c.spacing);
        EXPECT_FLOAT_EQ(y(left), c.y);
        EXPECT_FLOAT_EQ(y(right), c.y);
    }
    // One button a column: the spacing stays, the columns go to the top.
    for (int i = 0; i < left.transform().childCount(); ++i) left.transform().GetChild(i)->gameObject().SetActive(i == 0);
    for (int i = 0; i < right.transform().childCount(); ++i) right.transform().GetChild(i)->gameObject().SetActive(i == 0);
    left.SetSpacing(50);
    // A height of 100 is less than the single button's 150, but one button has no gap to shrink,
    // so the spacing of 50 must survive.
    parent->SetSizeDelta({parent->sizeDelta().x, 100});
    w.FitSideColumns();
    EXPECT_FLOAT_EQ(left.spacing(), 50);
    EXPECT_FLOAT_EQ(y(left), 0);
}

}  // namespace
}  // namespace edition_test
