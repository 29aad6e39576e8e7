/*
 * Plays quizzes through the between-question window and compares its captions, buttons, icons and
 * counters with the quiz behind it. Picking a category opens the intro, the main button starts a
 * question, and an answer brings the window back with its animation. Time is simulated, so the
 * lengths of the waits decide which moment of an animation a check sees. Tests that loop over
 * cases rebuild the whole stage before each one, and pointers to the window, quiz or controller
 * have to be fetched again after that. Closing and reopening the window is a recurring check: it
 * must come back in its final state without celebrating again.
 */
#include "tests/support/AdRoad.h"
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/app/KVHowToPlayPopup.h"
#include "core/util/TweenCoinsText.h"
#include "engine/media/ParticleSystem.h"
#include "engine/object/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "events/framework/KVFeatureMenu.h"
#include "services/AdsUIController.h"
#include "services/KVAdsControlPopup.h"
#include "services/KVFreeHintPopup.h"
#include "social/competition/TournamentsButton.h"
#include "social/competition/TournamentsManager.h"
#include "social/competition/TournamentsPopup.h"
#include "store/screens/GameStoreManager.h"
#include "store/screens/KVStoreProxy.h"
#include "tests/trivia/between/BetweenFixture.h"
#include "trivia/progression/ZBLQuizProgressIconV2.h"
#include "ui/currency/CurrencyParticles.h"
#include "ui/widgets/DynamicToolTip.h"

namespace between_test {
namespace {

// Reads the object's own switch, not its parents'. An empty reference counts as inactive, so a
// false result does not prove that the widget exists.
bool Active(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }
// Serves references to components. For a reference to a game object the plain overload above wins,
// as a non-template is preferred over an equally good template.
template <class T>
bool Active(const engine::Ref<T>& ref) {
    return ref && ref->gameObject().activeSelf();
}

// Index 0 is the first question, although the strip draws it at the bottom. The pointers belong to
// the window and last no longer than its icons; a window without an icon list gives an empty
// result.
std::vector<ZBLQuizProgressIcon*> Icons(const ZBLQuestionComplete& w) {
    std::vector<ZBLQuizProgressIcon*> out;
    if (w.progressIcons)
        for (const auto& icon : *w.progressIcons) out.push_back(icon.get());
    return out;
}

// What an icon shows: highlighted (a highlight that moved off the icon does
// not count), right, wrong.
struct Look {
    bool highlight, right, wrong;
    // Lets whole strips be compared as vectors in one expectation.
    bool operator==(const Look&) const = default;
};
Look LookOf(const ZBLQuizProgressIcon& icon) {
    // A highlight rests at y 0, waits at -150 and leaves to 150, so one that is active but parked
    // or still sliding reads as off.
    const bool onIcon = Active(icon.highlight) && icon.highlight->transform().localPosition().y == 0;
    return {onIcon, Active(icon.checkMarkOverlay), Active(icon.incorrectOverlay)};
}
// The result holds plain values, so it can be kept after the window is destroyed and compared with
// the one that replaces it.
std::vector<Look> Looks(const ZBLQuestionComplete& w) {
    std::vector<Look> out;
    for (ZBLQuizProgressIcon* icon : Icons(w)) out.push_back(LookOf(*icon));
    return out;
}

TEST_F(BetweenTest, IntroShowsTheLevelTheRewardOneIconPerQuestionAndStartsTheQuiz) {
    // Five questions with five right answers required, which are the defaults.
    ZBLQuizProgress& quiz = Pick();
    Settle();
    ZBLQuestionCompleteV2* w = ShownV2();
    ASSERT_NE(w, nullptr) << "the main title shows the animated window";
    EXPECT_EQ(w->levelProgressText->text(), "LEVEL\n5");
    EXPECT_EQ(quiz.quizLevel, 5);
    EXPECT_EQ(w->coinRewardText->text(), std::to_string(quiz.GetQuizBaseReward()));
    // Pins the amount itself; the line before only shows that label and quiz agree.
    EXPECT_EQ(quiz.GetQuizBaseReward(), 150);
    EXPECT_EQ(w->playButtonText->text(), "START QUIZ");
    EXPECT_TRUE(Active(w->nextQuestionButton));
    EXPECT_FALSE(Active(w->endQuizButton));
    // Before the first answer the double-stars offer stands where the star counter will show
    // afterwards.
    EXPECT_TRUE(Active(w->doubleStars));
    EXPECT_FALSE(Active(w->starCollectText));
    EXPECT_FALSE(Active(w->threeQuestionSpacing));
    EXPECT_FALSE(Active(w->expertsButton)) << "no experts controller in the scene";
    EXPECT_FALSE(Active(w->freeCoinButton)) << "rewarded video is off";
    EXPECT_FALSE(Active(w->freeGemButton));

    // Nothing is answered yet, so the first icon is highlighted and no marks are set.
    const std::vector<Look> expected = {{true, false, false}, {false, false, false}, {false, false, false},
                                        {false, false, false}, {false, false, false}};
    EXPECT_EQ(Looks(*w), expected);
    // The strip runs from the last question at the top to the first at the bottom.
    auto icons = Icons(*w);
    ASSERT_EQ(icons.size(), 5u);
    EXPECT_GT(icons[4]->transform().position().y, icons[0]->transform().position().y);
    EXPECT_LT(w->quizLevelDisplay->GetSiblingIndex(), icons[4]->transform().GetSiblingIndex());
    // The mask belongs to the first question once it is answered.
    for (ZBLQuizProgressIcon* icon : icons) EXPECT_FALSE(icon->GetComponent<engine::Mask>()->enabled());
    Shot("between_intro");

    // Remembered so that the check counts the start caused by this press, whatever the screen did
    // before.
    const int starts = screen->gameplayStarts;
    PressMain();
    RunFor(1.5);
    EXPECT_EQ(screen->gameplayStarts, starts + 1);
    EXPECT_EQ(KVAudioController::Instance()->music->CurrentType(), MusicType::Gameplay);
    EXPECT_EQ(Shown(), nullptr);
    // Starting a question records nothing; entries appear once questions are answered.
    EXPECT_TRUE(quiz.previousQuestions.empty());
}

TEST_F(BetweenTest, ARightAnswerMovesTheHighlightAndFliesStarsIntoTheCounter) {
    ZBLQuizProgress& quiz = Pick();
    // Returns about 0.3 s after the answer's result wait, while the returning window is still
    // early in its animation.
    Play({true});
    ZBLQuestionCompleteV2* w = ShownV2();
    ASSERT_NE(w, nullptr);
    const int total = quiz.totalPointsGained();
    ASSERT_GT(total, 0);
    EXPECT_EQ(w->playButtonText->text(), "NEXT QUESTION");
    EXPECT_FALSE(Active(w->doubleStars));
    ASSERT_TRUE(Active(w->starCollectText));
    // No stars were held before the first answer, so the counter starts at 0 although the quiz
    // already has the new total.
    EXPECT_EQ(w->starCollectText->CurrentTextValue(), engine::Decimal(0)) << "counts from the total before";
    ASSERT_NE(w->animationBlocker, nullptr);
    EXPECT_TRUE(Active(w->animationBlocker));

    auto icons = Icons(*w);
    ASSERT_EQ(icons.size(), 5u);
    auto* next = dynamic_cast<ZBLQuizProgressIconV2*>(icons[1]);
    ASSERT_NE(next, nullptr);
    EXPECT_FLOAT_EQ(next->highlight->transform().localPosition().y, -150) << "the next highlight waits below";

    // The check mark fills in after 1 s; stars fly at its end.
    RunFor(1.5);
    // Caught halfway: the mark is visible but its fill has not reached 1.
    EXPECT_TRUE(Active(icons[0]->checkMarkOverlay));
    EXPECT_LT(icons[0]->checkMarkOverlay->fillAmount(), 1);
    // Brings the time since Play returned to 1.5 + 0.7 = 2.2 s, enough for the fill to end and the
    // stars to start.
    RunFor(0.7);
    EXPECT_FLOAT_EQ(icons[0]->checkMarkOverlay->fillAmount(), 1);
    ASSERT_NE(w->starParticleSystem, nullptr);
    EXPECT_TRUE(Active(w->starParticleSystem));
    // At 2.8 s the counter has reached the total, but input stays blocked because the highlights
    // still have to move.
    RunFor(0.6);
    EXPECT_EQ(w->starCollectText->CurrentTextValue(), engine::Decimal(total));
    EXPECT_TRUE(Active(w->animationBlocker));
    // Still covered just before 3.3 s, uncovered once the fade ran.
    RunFor(3.2 - 2.8);
    EXPECT_TRUE(Active(w->animationBlocker));
    // Ends at 3.2 + 0.8 = 4.0 s, after the blocker has faded and both highlights have slid up by
    // 150.
    RunFor(0.8);
    EXPECT_FALSE(Active(w->animationBlocker));
    EXPECT_FLOAT_EQ(next->highlight->transform().localPosition().y, 0);
    EXPECT_FLOAT_EQ(icons[0]->highlight->transform().localPosition().y, 150) << "the old highlight left upwards";
    const std::vector<Look> expected = {{false, true, false}, {true, false, false}, {false, false, false},
                                        {false, false, false}, {false, false, false}};
    EXPECT_EQ(Looks(*w), expected);
    Shot("between_after_right");
}

// Integer division drops the rest, so a total of 125 would mean 12 particles.
TEST_F(BetweenTest, StarParticlesAreATenthOfTheTotal) {
    ZBLQuizProgress& quiz = Pick();
    Play({true});
    ZBLQuestionCompleteV2* w = ShownV2();
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->starParticleSystem, nullptr);
    int emitted = 0;
    // Stops shortly before the burst, so that the frame-by-frame sampling below starts ahead of
    // it.
    RunFor(1.9);
    for (int i = 0; i < 30; ++i) {
        // Keeps the highest count seen, since particles may appear over several frames and vanish
        // again.
        emitted = std::max(emitted, w->starParticleSystem->trailParticles->particleCount());
        Step(1);
    }
    EXPECT_EQ(emitted, quiz.totalPointsGained() / 10);
}

TEST_F(BetweenTest, AWrongAnswerEndsAQuizThatCanNoLongerBeWonUnlessALifeWasUsed) {
    struct Case {
        bool freeLife;
        const char* caption;
        bool endButton;
    };
    const Case cases[] = {{false, "END QUIZ", true}, {true, "NEXT QUESTION", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // The framework has already run SetUp once, so each case first takes down the stage before
        // it. The last stage is left to the framework's own TearDown.
        TearDown();
        SetUp();
        // Uses up the free life before the quiz begins, so the wrong answer counts. In the other
        // case it is left for the quiz to spend.
        if (!c.freeLife) Save().UseFreeLife(engine::WallClock::UtcNow());
        // With five right answers needed out of five, a single wrong one leaves at most four and
        // the quiz is lost.
        ZBLQuizProgress& quiz = Pick(5, 5);
        Play({true});
        RunFor(3.5);
        PressMain();
        Answer(false);
        // Fatal, because the next line reads the second entry.
        ASSERT_EQ(quiz.previousQuestions.size(), 2u);
        EXPECT_EQ(quiz.previousQuestions[1].extraLivesUsed, c.freeLife ? 1 : 0);
        // The extra-life windows reopen the screen.
        JNXWindowQueueController::Instance()->CloseCurrentWindowForQueue("queue_main");
        Step(1);
        meta->ShowUGUIMonolith<ZBLQuestionComplete>(false);
        Settle();
        ZBLQuestionComplete* w = Shown();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->playButtonText->text(), c.caption);
        // The two buttons exclude each other: a lost quiz offers the end button, one rescued by a
        // life goes on.
        EXPECT_EQ(Active(w->endQuizButton), c.endButton);
        EXPECT_EQ(Active(w->nextQuestionButton), !c.endButton);
        auto icons = Icons(*w);
        ASSERT_EQ(icons.size(), 5u);
        EXPECT_TRUE(Active(icons[0]->checkMarkOverlay));
        // The wrong mark is checked just for the case in which no life was spent on the answer.
        if (!c.freeLife) {
            EXPECT_TRUE(Active(icons[1]->incorrectOverlay));
        }
    }
}

TEST_F(BetweenTest, AWonQuizCelebratesOncePerLevelAndBothTemplatesCaptionIt) {
    struct Case {
        bool v2;
        const char* caption;
    };
    const Case cases[] = {{true, "CONTINUE"}, {false, "YOU WIN!"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        TearDown();
        SetUp();
        // Captured by value, since the registered builder is stored and runs later, when the
        // window is created.
        const bool v2 = c.v2;
        engine::Templates::Register(ZBLQuestionComplete::kMainTitleTemplatePath,
                                    [v2](engine::GameObject& root) { ZBLQuestionComplete::BuildTemplate(root, v2, false); });
        // Has to come after the template is registered, because picking opens the first window
        // built from it.
        ZBLQuizProgress& quiz = Pick(3, 3);
        Play({true, true, true});
        ASSERT_TRUE(quiz.quizCompleted);
        ZBLQuestionComplete* w = Shown();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(ShownV2() != nullptr, c.v2);
        EXPECT_EQ(w->levelProgressText->text(), "You Did It!");
        EXPECT_EQ(w->playButtonText->text(), c.caption);
        EXPECT_TRUE(Active(w->threeQuestionSpacing));
        // The silent clips are named after their index, so "general0" is the first general clip.
        EXPECT_EQ(Played("general0"), 1) << "LevelComplete";
        EXPECT_TRUE(Active(w->quizCompleteParticle));
        // The level is remembered in a static member, which outlives the window, so a reopened one
        // can tell that this level was already celebrated.
        EXPECT_EQ(ZBLQuestionComplete::lastLevelShownAnim, MetaGameBehavior::Current().PlayerLevel());
        RunFor(3.5);
        Shot(c.v2 ? "between_won" : "between_won_base");

        // A reopening (after a side window) neither sounds nor bursts again.
        JNXWindowQueueController::Instance()->CloseCurrentWindowForQueue("queue_main");
        Step(1);
        ZBLQuestionComplete::Reopen();
        Settle();
        ZBLQuestionComplete* again = Shown();
        ASSERT_NE(again, nullptr);
        EXPECT_TRUE(again->HasSeenAnimation);
        EXPECT_EQ(again->levelProgressText->text(), "You Did It!");
        // The history was last cleared in SetUp, so a second celebration would make this 2.
        EXPECT_EQ(Played("general0"), 1);
        EXPECT_FALSE(Active(again->quizCompleteParticle));
        const std::vector<Look> looks = Looks(*again);
        for (const Look& look : looks) EXPECT_TRUE(look.right);
        // The base icons pop the last check mark in on every showing; the
        // animated ones show it at rest on a reopening.
        engine::Transform& mark = *Icons(*again).back()->checkMark;
        if (c.v2) {
            EXPECT_FLOAT_EQ(mark.localScale().x, 1);
        } else {
            // Read 0.3 s after reopening, while the base icon's pop is still growing. After
            // another 1.2 s both kinds rest at full size.
            EXPECT_LT(mark.localScale().x, 1);
        }
        RunFor(1.2);
        EXPECT_FLOAT_EQ(mark.localScale().x, 1);
    }
}

TEST_F(BetweenTest, TheConfettiOfAWonQuizMovesOnFromTheWindow) {
    int levelComplete = 0;
    // Replaces the controller's callback with a counter and reports success, so the test sees the
    // hand-over without opening what follows.
    controller->ShowLevelComplete = [&] {
        ++levelComplete;
        return true;
    };
    Pick(3, 3);
    Play({true, true, true});
    ASSERT_NE(ShownV2(), nullptr);
    // The check fills at 2 s; the question screen presses the button 5 s after.
    RunFor(6);
    // The press is due at about 2 + 5 = 7 s and the test makes none itself: at 6 s nothing has
    // happened, at 7.5 s exactly one hand-over has.
    EXPECT_EQ(levelComplete, 0);
    RunFor(1.5);
    EXPECT_EQ(levelComplete, 1) << "the press hands the won quiz to the controller";
    EXPECT_EQ(Shown(), nullptr);
}

TEST_F(BetweenTest, TheHeaderNamesTheLevelOrTheChallenge) {
    struct Case {
        Kavelin::GameNames title;
        bool challenge;
        const char* header;
    };
    const Case cases[] = {
        {Kavelin::GameNames::Zorbalee, false, "LEVEL\n5"},
        {Kavelin::GameNames::Zorbalee, true, "Animals\nCHALLENGE"},
        // The sports edition keeps its header on one line.
        {Kavelin::GameNames::Brockvale, false, "LEVEL 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        TearDown();
        SetUp();
        Pick();
        // Title and challenge flag change while the first window is already open. It is therefore
        // closed and reopened, and the header of the new window is the one checked.
        App::SetGame(c.title);
        controller->playingChallenge = c.challenge;
        JNXWindowQueueController::Instance()->CloseCurrentWindowForQueue("queue_main");
        Settle();
        ZBLQuestionComplete::Reopen();
        Settle();
        ZBLQuestionComplete* w = Shown();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->levelProgressText->text(), c.header);
    }
}

TEST_F(BetweenTest, TheSpacingShowsForThreeQuestionsOnly) {
    const int lengths[] = {3, 5, 7};
    for (int length : lengths) {
        SCOPED_TRACE(length);
        TearDown();
        SetUp();
        // Pick writes the length before it runs a frame, in time for the window to build one icon
        // per question.
        Pick(length, length);
        Settle();
        ZBLQuestionComplete* w = Shown();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(Active(w->threeQuestionSpacing), length == 3);
        EXPECT_EQ(Icons(*w).size(), static_cast<size_t>(length));
    }
}

TEST_F(BetweenTest, RemoveAdsTakesThePlaceOfHowToPlay) {
    for (bool noAds : {false, true}) {
        SCOPED_TRACE(noAds);
        TearDown();
        SetUp();
        // Set between SetUp, which makes a new behaviour with this switch off, and Pick, which
        // opens the window that reads it.
        meta->noAds = noAds;
        Pick();
        Settle();
        ZBLQuestionComplete* w = Shown();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(Active(w->removeAdsButton), noAds);
        EXPECT_EQ(Active(w->howToPlayButton), !noAds);
        if (noAds) {
            // Both buttons share one spot, which is why they must not be visible together.
            EXPECT_EQ(w->removeAdsButton->transform().position(), w->howToPlayButton->transform().position());
        }
    }
}

TEST_F(BetweenTest, TheTournamentsButtonShowsWhyItCannotOpen) {
    struct Case {
        bool connected;
        bool running;
        const char* tooltip;  // empty: the tournaments window opens
    };
    const Case cases[] = {
        {false, true, "Internet connection required. Please check your connection and try again!"},
        {true, false, "Currently processing tournament results! Try again in a few minutes."},
        {true, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tooltip);
        TearDown();
        SetUp();
        engine::Templates::Register(ZBLQuestionComplete::kMainTitleTemplatePath,
                                    [](engine::GameObject& root) { ZBLQuestionComplete::BuildTemplate(root, true, true); });
        // The button shows while a tournament holding the player runs; results
        // being processed means the next reply held none.
        TournamentsManager::IsEnabled = true;
        // The manager and a tournament with the player in it have to exist before the window
        // opens, or its button would not show.
        auto& manager = engine::GameObject::Create("TournamentsManager")->AddComponent<TournamentsManager>();
        manager.currentTournamentInfo = std::make_shared<TournamentInfo>();
        manager.currentTournamentInfo->me = std::make_shared<TournamentPlayer>();
        Pick();
        Settle();
        // Cleared once the window is open, so the button is already there when the press finds no
        // tournament.
        if (!c.running) manager.currentTournamentInfo.reset();
        ZBLQuestionComplete* w = Shown();
        ASSERT_NE(w, nullptr);
        ASSERT_NE(w->tournamentsButton, nullptr);
        // Calls the handler with the connection result directly, so the outcome does not depend on
        // the machine's network.
        w->tournamentsButton->HandleButtonClicked(c.connected);
        Step(2);
        std::vector<DynamicToolTip*> tips = engine::Object::FindObjectsOfType<DynamicToolTip>();
        if (*c.tooltip) {
            ASSERT_EQ(tips.size(), 1u);
            EXPECT_EQ(tips[0]->topToolTipText->text(), c.tooltip);
            // The same object, not a reopened copy, so the refusal did not close the window at
            // all.
            EXPECT_EQ(Shown(), w) << "the window stays";
            RunFor(4);
            EXPECT_TRUE(engine::Object::FindObjectsOfType<DynamicToolTip>().empty()) << "gone after 3.5 s";
        } else {
            EXPECT_TRUE(tips.empty());
            Settle();
            EXPECT_EQ(Shown(), nullptr);
            auto popups = engine::Object::FindObjectsOfType<TournamentsPopup>();
            ASSERT_EQ(popups.size(), 1u);
            // Closing the popup is enough to bring the screen back; the test does not reopen it
            // itself.
            MXRWindow::CloseWindow(&popups[0]->gameObject());
            Settle();
            ASSERT_NE(Shown(), nullptr);
            EXPECT_TRUE(Shown()->HasSeenAnimation);
        }
    }
}

// A side window: the button that opens it, its type and what it was told.
struct Side {
    const char* name;
    // A pointer to member names the button without needing a window, as each case builds a new one
    // and looks the button up there.
    engine::Ref<engine::Button> ZBLQuestionComplete::*button;
    // Receives the opened window through its base class. The casts give null for any other type,
    // so a wrong window yields false.
    std::function<bool(MXRWindow*)> opened;
};

TEST_F(BetweenTest, EverySideWindowClosesTheScreenAndItsCloseReopensItAtItsFinalState) {
    const Side sides[] = {
        {"store", &ZBLQuestionComplete::storeButton,
         [](MXRWindow* w) { return dynamic_cast<KVStoreProxy*>(w) && GameStoreManager::StoreCategoryFocus.empty(); }},
        {"gems", &ZBLQuestionComplete::gemButton,
         [](MXRWindow* w) { return dynamic_cast<KVStoreProxy*>(w) && GameStoreManager::StoreCategoryFocus == "GEMS"; }},
        {"how to play", &ZBLQuestionComplete::howToPlayButton,
         [](MXRWindow* w) { return dynamic_cast<KVHowToPlayPopup*>(w) != nullptr; }},
        {"remove ads", &ZBLQuestionComplete::removeAdsButton,
         [](MXRWindow* w) {
             // Beyond the type, the tag shows that the popup was told which screen opened it.
             auto* p = dynamic_cast<KVAdsControlPopup*>(w);
             return p && p->initTag == AdEntryTag::zbl_question_complete;
         }},
        // The coin-named button offers gems, the gem-named one coins.
        {"coin video", &ZBLQuestionComplete::freeCoinButton,
         [](MXRWindow* w) {
             auto* p = dynamic_cast<KVFreeHintPopup*>(w);
             return p && p->curRewType == CurrencyRewardType::Gems && p->initTag == AdEntryTag::rewarded_level_complete &&
                    p->initFreeCointEvent == "ad_seen_rewarded_question_complete";
         }},
        {"gem video", &ZBLQuestionComplete::freeGemButton,
         [](MXRWindow* w) {
             auto* p = dynamic_cast<KVFreeHintPopup*>(w);
             return p && p->curRewType == CurrencyRewardType::Coins;
         }},
        {"menu", &ZBLQuestionComplete::homeButton, [](MXRWindow* w) { return dynamic_cast<KVFeatureMenu*>(w) != nullptr; }},
    };
    for (const Side& side : sides) {
        SCOPED_TRACE(side.name);
        TearDown();
        SetUp();
        // Remove-ads and how-to-play replace each other, so the switch is on just for the case
        // that has to press the former.
        meta->noAds = std::string(side.name) == "remove ads";
        // The ads controller and open videos are prepared before the window appears; without
        // rewarded video its two video buttons stay hidden.
        engine::GameObject::Create("Ads")->AddComponent<AdsUIController>();
        hbtest::OpenVideos();
        ZBLQuizProgress& quiz = Pick();
        Play({true});
        // Lets the roughly 4 s of animation finish, so the strip recorded next is the final one.
        RunFor(4);
        ZBLQuestionComplete* w = Shown();
        ASSERT_NE(w, nullptr);
        const std::vector<Look> before = Looks(*w);
        engine::Button* button = (w->*side.button).get();
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->gameObject().activeInHierarchy());
        button->onClick().Invoke();
        Settle();
        EXPECT_EQ(Shown(), nullptr);
        JNXWindowQueueController* queues = JNXWindowQueueController::Instance();
        // The screen has closed by now, so the queue's current window is the side window that the
        // button opened.
        engine::GameObject* current = queues->CurrentWindowForQueue("queue_main");
        ASSERT_NE(current, nullptr);
        MXRWindow* window = current->GetComponent<MXRWindow>();
        EXPECT_TRUE(side.opened(window));

        // The menu is left through its own close button; the others are closed through the general
        // call.
        if (auto* menu = dynamic_cast<KVFeatureMenu*>(window))
            menu->closeButton->onClick().Invoke();
        else
            MXRWindow::CloseWindow(current);
        Settle();
        auto* again = ShownV2();
        ASSERT_NE(again, nullptr);
        EXPECT_TRUE(again->HasSeenAnimation);
        EXPECT_EQ(Looks(*again), before) << "the same icons";
        // Shows the full total straight away instead of counting up from the earlier one.
        EXPECT_EQ(again->starCollectText->CurrentTextValue(), engine::Decimal(quiz.totalPointsGained()));
        EXPECT_FALSE(Active(again->animationBlocker)) << "nothing animates";
        EXPECT_FLOAT_EQ(Icons(*again)[1]->highlight->transform().localPosition().y, 0);
        // Waits out a whole animation's length, so a late start or a second copy of the window
        // would also be noticed.
        RunFor(4);
        EXPECT_FALSE(Active(again->animationBlocker));
        EXPECT_EQ(ShownCount(), 1);
        // The focus is static and would outlast this case; a leftover "GEMS" would break the plain
        // store case, which expects it empty.
        GameStoreManager::StoreCategoryFocus.clear();
    }
}

TEST_F(BetweenTest, MenuHomeGoesHomeThenRunsTheOpenersAction) {
    Pick();
    Settle();
    ZBLQuestionComplete* w = Shown();
    ASSERT_NE(w, nullptr);
    w->homeButton->onClick().Invoke();
    Settle();
    auto menus = engine::Object::FindObjectsOfType<KVFeatureMenu>();
    ASSERT_EQ(menus.size(), 1u);
    KVFeatureMenu* menu = menus[0];
    std::vector<std::string> order;
    // Notes whether a scene load had been recorded by the time the action ran, so a single entry
    // proves both the order and that it ran once.
    menu->OnGotoHomeAction = [&] { order.push_back(meta->loads.empty() ? "action" : "action after load"); };
    menu->homeButton->onClick().Invoke();
    Settle();
    // The title's way home first, then the opener's action.
    EXPECT_EQ(order, (std::vector<std::string>{"action after load"}));
    // Loads are recorded, not carried out, so the stage is still there for the remaining checks.
    EXPECT_EQ(meta->loads, (std::vector<SceneType>{SceneType::Lobby}));
    // Leaving through the menu gives up the quiz in progress, and counts it once.
    EXPECT_EQ(controller->abortedQuizzes, 1);
    EXPECT_EQ(Shown(), nullptr) << "going home does not reopen the screen";
}

}  // namespace
}  // namespace between_test
