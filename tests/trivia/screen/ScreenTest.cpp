/*
 * Drives a question screen through simulated time and checks what the player would see, hear and
 * score. A typical test builds a quiz, hands it to StartGameplay, advances the clock with RunFor
 * or Step, then reads widget state, the count of played sounds and the recorded answers. Tests
 * that need a question already under way begin from Revealed. Table tests reuse one screen for
 * their cases, so what a case leaves behind (a running reveal, sound history, static switches) can
 * reach the next unless it is waited out or cleared.
 */
#include <algorithm>
#include <filesystem>
#include <set>

#include "core/app/CompanyDevices.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/PluginExtension.h"
#include "engine/render/SpriteCache.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/controls/Button.h"
#include "engine/routine/Scheduler.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "trivia/progression/ZBLExpertEcon.h"
#include "trivia/quiz/ZBLAnswerFeedbackDisplay.h"
#include "trivia/quiz/ZBLCategoryRankPopup.h"
#include "trivia/quiz/ZBLFlyout.h"
#include "trivia/quiz/ZBLQuestionOfTheDayManager.h"
#include "ui/currency/CurrencyParticles.h"
#include "tests/trivia/screen/ScreenFixture.h"

namespace screen_test {

namespace {

// The layout depends only on whether a picture is present, so one shared shape from the sprite
// cache is enough.
std::shared_ptr<const engine::render::Sprite> Picture() {
    return engine::render::SpriteCache::Default().Get("shape/star");
}

// A picture wins over a video address, and an address wins over plain text. The first case sets
// both and must show only the image group. An empty address counts the same as none, so the third
// case falls through to text.
TEST_F(ScreenTest, ContentChoiceFollowsPictureThenVideoAddressThenText) {
    struct Case {
        bool picture;
        std::optional<std::string> video;
        bool imageGroup, videoGroup, plainText;
    };
    const Case cases[] = {
        {true, "https://videos.example/clip.mp4", true, false, false},
        {true, std::nullopt, true, false, false},
        {false, std::string(), false, false, true},
        {false, std::nullopt, false, false, true},
        {false, "https://videos.example/clip.mp4", false, true, false},
    };
    for (const Case& c : cases) {
        auto quiz = Quiz();
        if (c.picture) quiz->currentQuestionData->imageSp = Picture();
        quiz->currentQuestionData->videoURL = c.video;
        // The screen is reused, so starting a quiz must also hide the group the previous case
        // opened: the first text case follows two picture cases and fails if the image group stays
        // on.
        screen->StartGameplay(quiz);
        SCOPED_TRACE(c.video.value_or("<none>") + (c.picture ? " with picture" : ""));
        EXPECT_EQ(screen->questionImageGroup->activeSelf(), c.imageGroup);
        EXPECT_EQ(screen->questionVideoGroup->activeSelf(), c.videoGroup);
        EXPECT_EQ(screen->questionText->gameObject().activeSelf(), c.plainText);
        if (c.imageGroup) {
            EXPECT_EQ(screen->questionImageText->text(), quiz->currentQuestionData->question);
        }
        if (c.plainText) {
            EXPECT_EQ(screen->questionText->text(), quiz->currentQuestionData->question);
        }
        if (c.videoGroup) {
            // The prompt occupies the question's text field until play is pressed, so the question
            // itself is not expected here.
            EXPECT_EQ(screen->questionVideoText->text(), "Press PLAY when ready!");
        }
        // The blocker lets a video question's play button through.
        EXPECT_EQ(Blocking(), !c.videoGroup);
    }
}

// The match is case-sensitive, takes out every occurrence and touches nothing else.
// "AnFTUXimFTUXals" loses both and closes up to "Animals", "FTUX Animals" keeps its leading space,
// and a name made only of the marker becomes empty.
TEST_F(ScreenTest, FtuxIsRemovedFromTheCategoryNameWhereverItStands) {
    const std::pair<std::string, std::string> cases[] = {
        {"FTUX Animals", " Animals"}, {"AnimalsFTUX", "Animals"}, {"AnFTUXimFTUXals", "Animals"},
        {"Ftux Animals", "Ftux Animals"}, {"FTUXFTUX", ""},
    };
    for (const auto& [name, shown] : cases) {
        screen->StartGameplay(Quiz(name));
        EXPECT_EQ(screen->categoryNameText->text(), shown) << name;
    }
}

// No time is advanced in this test, so it sees the state StartGameplay leaves at once: answers
// already placed on the buttons, buttons still transparent, timer disabled and its text empty.
TEST_F(ScreenTest, AnswersAreShuffledOverHiddenButtonsWithTheTimerOff) {
    std::set<size_t> rightAnswerSlots;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        // The seed must be set before StartGameplay, which does the shuffle.
        screen->shuffleSeed = seed;
        auto quiz = Quiz();
        screen->StartGameplay(quiz);
        std::vector<std::string> shown;
        for (auto& b : screen->questionButtons) {
            shown.push_back(b->myAnswer);
            EXPECT_FLOAT_EQ(Alpha(*b), 0);
            EXPECT_EQ(b->myText->text(), b->myAnswer);
        }
        std::vector<std::string> sorted = shown;
        std::sort(sorted.begin(), sorted.end());
        // Comparing sorted copies catches a lost or doubled answer regardless of order; the order
        // itself is checked separately below.
        EXPECT_EQ(sorted, (std::vector<std::string>{"Cat", "Frog", "Horse", "Owl"}));
        // The same generator gives the same order.
        std::vector<std::string> expected = {"Cat", "Owl", "Frog", "Horse"};
        // A seeded shuffle permutes positions, so this list has to start in the same order as the
        // one the screen shuffles. Reordering either list breaks the match even with an equal
        // seed.
        PluginExtension::Shuffle(expected, seed);
        EXPECT_EQ(shown, expected);
        // The distance from the start is the slot index, 0 to 3, of the right answer.
        rightAnswerSlots.insert(std::find(shown.begin(), shown.end(), "Horse") - shown.begin());
        EXPECT_FALSE(screen->timer->enabled());
        EXPECT_EQ(screen->timer->pointsText->text(), "");
    }
    // Over 40 seeds the right answer has to land in each of the four slots at least once, so a
    // shuffle that pins it to some positions fails.
    EXPECT_EQ(rightAnswerSlots.size(), 4u);
}

// Three counted questions keep the normal border and four switch to the final one, whichever chest
// is at stake. The chest type picks only the sprite, and before the last question it shows
// nothing, as the two Golden cases with 0 and 3 confirm.
TEST_F(ScreenTest, LastQuestionDressOnlyAtOneBelowTheRequirement) {
    struct Case {
        int counted;
        ChestType chest;
        bool last;
        std::string chestSprite;
    };
    const Case cases[] = {
        {0, ChestType::Golden, false, ""},
        {3, ChestType::Golden, false, ""},
        {4, ChestType::Wooden, true, "chest_wooden"},
        {4, ChestType::Silver, true, "chest_silver"},
        {4, ChestType::Golden, true, "chest_golden"},
    };
    for (const Case& c : cases) {
        auto quiz = Quiz();
        quiz->myChest = c.chest;
        // Default entries will do, because the number of previous questions is what the case
        // varies.
        for (int i = 0; i < c.counted; ++i) quiz->previousQuestions.emplace_back();
        screen->StartGameplay(quiz);
        SCOPED_TRACE(c.counted);
        EXPECT_EQ(screen->gameplayBorder->spriteName(),
                  c.last ? screen->finalLevelGameplayBorder : screen->normalGameplayBorder);
        EXPECT_EQ(screen->gameplayChestDisplay->gameObject().activeSelf(), c.last);
        if (c.last) {
            EXPECT_EQ(screen->gameplayChestDisplay->spriteName(), "game/Zorbalee/UI/QuestionScreen/" + c.chestSprite);
        }
    }
}

TEST_F(ScreenTest, RevealShowsTheButtonsOneByOneThenStartsTheQuestion) {
    auto quiz = Quiz();
    screen->StartGameplay(quiz);
    RunFor(2.9);
    for (auto& b : screen->questionButtons) EXPECT_FLOAT_EQ(Alpha(*b), 0);
    EXPECT_EQ(Played("Show Answer Option"), 0);
    EXPECT_TRUE(Blocking());
    RunFor(0.2);  // 3.1 s: the first button is fading in, the second not yet
    EXPECT_GT(Alpha(*screen->questionButtons[0]), 0);
    EXPECT_FLOAT_EQ(Alpha(*screen->questionButtons[1]), 0);
    EXPECT_EQ(Played("Show Answer Option"), 1);
    RunFor(0.3);  // 3.4 s
    EXPECT_FLOAT_EQ(Alpha(*screen->questionButtons[0]), 1);
    EXPECT_EQ(Played("Show Answer Option"), 2);
    RunFor(0.5);  // 3.9 s: the last one started at 3.75 s
    EXPECT_EQ(Played("Show Answer Option"), 4);
    EXPECT_FALSE(Blocking());
    // MinValue marks a question whose clock has not started. By 3.9 s the start time is set, the
    // blocker is gone and the timer runs, although gameStarted still reads false; it follows
    // within the next half second.
    EXPECT_NE(quiz->currentGameplayState->quizStartTime, engine::DateTime::MinValue);
    EXPECT_TRUE(screen->timer->enabled());
    EXPECT_FALSE(screen->gameStarted);
    RunFor(0.5);
    EXPECT_TRUE(screen->gameStarted);
    for (auto& b : screen->questionButtons) EXPECT_FLOAT_EQ(Alpha(*b), 1);
}

TEST_F(ScreenTest, HurriedRevealWaitsATenthOfASecondEach) {
    ZBLMainController::QAHACK_HURRY = true;
    screen->StartGameplay(Quiz());
    RunFor(0.05);
    EXPECT_EQ(Played("Show Answer Option"), 0);
    RunFor(0.4);  // 0.1 + 3 * 0.1 and a frame or two of flyout check
    EXPECT_EQ(Played("Show Answer Option"), 4);
    EXPECT_FALSE(screen->gameStarted);
    RunFor(0.2);
    EXPECT_TRUE(screen->gameStarted);
}

// Each level has its own preference, so having seen the first flyout does not suppress the second.
// The preference is written when the flyout ends, not when it opens: it is still false at 3.5 s
// and true at 3.7 s. A flyout cut short would thus not yet count as shown.
TEST_F(ScreenTest, LevelFlyoutsRunOnceAtLevelsOneAndEleven) {
    struct Case {
        int level;
        const char* pref;
        const char* startOfText;
    };
    const Case cases[] = {{1, "ZBLFTUX1", "Welcome to Zorbalee!"}, {11, "ZBLFTUX2", "Great Progress!"}};
    for (const Case& c : cases) {
        // The level has to be in place before StartGameplay, since the flyout belongs to that
        // start.
        App::player->_level = c.level;
        screen->StartGameplay(Quiz());
        RunFor(0.1);
        ASSERT_TRUE(screen->myFlyout->flyoutObject->activeSelf()) << c.level;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(screen->myFlyout->flyoutText->text().rfind(c.startOfText, 0), 0u);
        RunFor(3.4);
        EXPECT_FALSE(CPlayerPrefs::GetBool(c.pref));
        RunFor(0.2);  // 3.7 s: the 3.6 s flyout is over
        EXPECT_TRUE(CPlayerPrefs::GetBool(c.pref));
        EXPECT_FALSE(screen->myFlyout->flyoutObject->activeSelf());
        // The reveal waits for the flyout to finish, so no button has sounded yet.
        EXPECT_EQ(Played("Show Answer Option"), 0);
        // Lets the delayed reveal run out before the screen is started again.
        RunFor(5);
        // Shown once: the next question goes straight to the reveal.
        screen->StartGameplay(Quiz());
        RunFor(0.1);
        EXPECT_FALSE(screen->myFlyout->flyoutObject->activeSelf());
        RunFor(5);
        // The second start played the reveal sounds; left in the history, they would break the
        // next case's check for zero.
        engine::AudioSystem::ClearHistory();
    }
}

// Watches a clock started by the reveal through to its end. The text and the ticks must both fall
// by exactly one at a time, with no number skipped, and the time-out must be reported as a single
// "!" answer.
TEST_F(ScreenTest, ThirtySecondClockCountsDownTicksAndTimesOutOnce) {
    auto quiz = Revealed();
    ASSERT_TRUE(screen->timer->enabled());
    engine::AudioSystem::ClearHistory();
    std::vector<int> ticks;
    screen->timer->OnTick = [&](int left) {
        // The handler may be called many times with the same value, so only changes are kept. The
        // same is done for the text below.
        if (ticks.empty() || ticks.back() != left) ticks.push_back(left);
    };
    std::vector<std::string> texts;
    // 31 s at 60 frames a second outlasts the 30 s clock, so the time-up frame is sure to fall
    // inside the loop.
    for (int frame = 0; frame < 60 * 31; ++frame) {
        Step(1);
        const std::string& now = screen->timer->pointsText->text();
        // Empty text means the display is off, so it is not a reading.
        if (!now.empty() && (texts.empty() || texts.back() != now)) texts.push_back(now);
    }
    // The reveal started the clock about 0.9 s before the ticks were watched;
    // "0" shows only on the time-up frame.
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[texts.size() - 2], "1");
    EXPECT_EQ(texts.back(), "0");
    for (size_t i = 1; i < texts.size(); ++i) EXPECT_EQ(std::stoi(texts[i - 1]) - 1, std::stoi(texts[i]));
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks.back(), 0);
    for (size_t i = 1; i < ticks.size(); ++i) EXPECT_EQ(ticks[i - 1] - 1, ticks[i]);
    EXPECT_EQ(Played("Counting Down"), 3);
    EXPECT_EQ(answers, (std::vector<std::string>{"!"}));
    EXPECT_EQ(Played("Time Up"), 1);
    EXPECT_FALSE(screen->timer->enabled());
    EXPECT_FALSE(screen->timer->playingGame());
}

// Runs the timer directly, without StartGameplay or a reveal, so that not even the first second is
// missed. The text rounds the seconds left up while the ticks truncate them: with 12.4 s left the
// text reads "13" and the tick is 12.
TEST_F(ScreenTest, FullClockFromItsStartReadsThirtyDownToOne) {
    auto quiz = Quiz();
    quiz->currentGameplayState->quizStartTime = DateTimeCheat::UtcNow();
    auto& timer = *screen->timer;
    timer.Setup();
    std::vector<std::string> texts;
    std::vector<int> ticks;
    timer.OnTick = [&](int left) {
        if (ticks.empty() || ticks.back() != left) ticks.push_back(left);
    };
    timer.UpdateTime(quiz->currentGameplayState->quizStartTime, 30);
    // The handle identifies the running countdown. A second UpdateTime must leave it in place, or
    // two routines would tick and sound side by side.
    const auto first = timer.timeRemainingTimer;
    timer.UpdateTime(DateTimeCheat::UtcNow(), 30);
    EXPECT_EQ(timer.timeRemainingTimer, first);  // no second routine
    for (int frame = 0; frame < 60 * 31; ++frame) {
        Step(1);
        const std::string& now = timer.pointsText->text();
        if (!now.empty() && (texts.empty() || texts.back() != now)) texts.push_back(now);
    }
    // "30" down to "1" makes 30 readings, and the closing "0" is the 31st.
    ASSERT_EQ(texts.size(), 31u);
    for (int i = 0; i < 31; ++i) EXPECT_EQ(texts[i], std::to_string(30 - i));
    // The seconds left, truncated: 29 during the first second, 0 during the last.
    ASSERT_EQ(ticks.size(), 30u);
    for (int i = 0; i < 30; ++i) EXPECT_EQ(ticks[i], 29 - i);
    // "0" is the time-up frame's: the display is off from then on.
    EXPECT_EQ(Played("Counting Down"), 3);
    EXPECT_EQ(answers, (std::vector<std::string>{"!"}));
}

TEST_F(ScreenTest, CountingDownIsSilentOnTheFirstFrameAfterTheTextWasCleared) {
    auto quiz = Quiz();
    // A start 27.5 s in the past leaves 2.5 s of the 30, which rounds up to "3".
    quiz->currentGameplayState->quizStartTime = DateTimeCheat::UtcNow().AddSeconds(-27.5);
    auto& timer = *screen->timer;
    timer.Setup();
    timer.UpdateTime(quiz->currentGameplayState->quizStartTime, 30);  // starts at "3"
    Step(2);
    EXPECT_EQ(timer.pointsText->text(), "3");
    EXPECT_EQ(Played("Counting Down"), 0);
    // About 1.9 s are left after this wait, so the text has changed from "3" to "2" once, and that
    // change is the one that sounds.
    RunFor(0.6);
    EXPECT_EQ(timer.pointsText->text(), "2");
    EXPECT_EQ(Played("Counting Down"), 1);
}

// Both halves run 31 s, longer than the full clock, so a time-out that was merely delayed would
// still be caught. A pick stops the countdown for good; the debug switch lets it run out without
// reporting an answer.
TEST_F(ScreenTest, NoTimeOutAfterAPickAndNoneWithTheDebugSwitch) {
    auto quiz = Revealed();
    ButtonOf("Horse").OnButtonClicked();
    RunFor(31);
    EXPECT_EQ(answers, (std::vector<std::string>{"Horse"}));
    EXPECT_EQ(Played("Time Up"), 0);

    ZBLTimerDisplay::QAHACK_NO_TIMER_END = true;
    // Removes the "Horse" recorded by the first half, so that an empty list means no time-out was
    // reported.
    answers.clear();
    auto second = Revealed();
    RunFor(31);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(Played("Time Up"), 0);
}

// The right answer turns to its correct colour whatever was picked, and a wrong pick turns to the
// incorrect one. Every other button fades away: Cat and Frog after "Owl", all three wrong answers
// after "Horse".
TEST_F(ScreenTest, AfterAPickTheColoursBannerBlockerAndTimerFollow) {
    struct Case {
        std::string pick;
        bool correct;
    };
    const Case cases[] = {{"Owl", false}, {"Horse", true}};
    for (const Case& c : cases) {
        auto quiz = Revealed();
        ButtonOf(c.pick).OnButtonClicked();
        // Long enough for the banner and the button fades, which are checked at their end values.
        RunFor(0.4);
        SCOPED_TRACE(c.pick);
        auto& right = ButtonOf("Horse");
        EXPECT_EQ(right.buttonImage()->color(), right.correctColor);
        if (!c.correct) {
            EXPECT_EQ(ButtonOf(c.pick).buttonImage()->color(), right.incorrectColor);
        }
        for (auto& b : screen->questionButtons) {
            if (b->myAnswer != "Horse" && b->myAnswer != c.pick) {
                EXPECT_FLOAT_EQ(Alpha(*b), 0);
            }
        }
        EXPECT_EQ(screen->answerFeedback->resultText->text(), c.correct ? "CORRECT" : "INCORRECT");
        EXPECT_EQ(screen->answerFeedback->resultImage->spriteName(),
                  c.correct ? screen->answerFeedback->correctSprite : screen->answerFeedback->incorrectSprite);
        EXPECT_FLOAT_EQ(screen->answerFeedback->GetComponent<engine::CanvasGroup>()->alpha(), 1);
        EXPECT_TRUE(Blocking());
        // An empty handle means that no countdown routine is left that could still report a
        // time-out.
        EXPECT_FALSE(screen->timer->timeRemainingTimer);
    }
}

// The alpha is 0 in the frame of the click, partway at 0.1 s and full by 0.25 s. The middle bounds
// are wide so that frame rounding does not decide the result.
TEST_F(ScreenTest, BannerFadesInOverAFifthOfASecond) {
    auto quiz = Revealed();
    ButtonOf("Horse").OnButtonClicked();
    auto* group = screen->answerFeedback->GetComponent<engine::CanvasGroup>();
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    RunFor(0.1);
    EXPECT_GT(group->alpha(), 0.2f);
    EXPECT_LT(group->alpha(), 0.8f);
    RunFor(0.15);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
}

// activeButtons lists the answers still in play, and a button whose answer is missing from it
// fades to nothing. An expert's hint works differently: the other remaining answer stays visible
// at half alpha but can no longer be pressed.
TEST_F(ScreenTest, RemovedAnswersFadeOutAndAnExpertLocksTheOthers) {
    auto quiz = Revealed();
    quiz->currentGameplayState->activeButtons = {"Owl", "Horse"};
    screen->UpdateGameState(quiz);
    RunFor(0.4);
    EXPECT_FLOAT_EQ(Alpha(ButtonOf("Cat")), 0);
    EXPECT_FLOAT_EQ(Alpha(ButtonOf("Frog")), 0);
    EXPECT_FLOAT_EQ(Alpha(ButtonOf("Owl")), 1);

    auto expert = std::make_shared<ZBLExpert>();
    expert->mySprite = "game/Zorbalee/UI/Experts/Wren Halloway";
    // Hints are keyed by the answer's text, so the key must match a button's answer exactly.
    quiz->currentGameplayState->expertHintedAnswers["Horse"] = expert;
    // Changing the quiz state alone does not move the widgets; UpdateGameState applies it.
    screen->UpdateGameState(quiz);
    RunFor(0.4);
    EXPECT_TRUE(ButtonOf("Horse").expertSprite->gameObject().activeSelf());
    EXPECT_EQ(ButtonOf("Horse").expertSprite->spriteName(), expert->mySprite);
    EXPECT_FLOAT_EQ(Alpha(ButtonOf("Owl")), 0.5f);
    EXPECT_FALSE(ButtonOf("Owl").button()->enabled());
    EXPECT_TRUE(ButtonOf("Horse").button()->enabled());
}

// Pins the palette by value and then checks that a normal question paints its buttons with
// defaultColor. Other tests compare against these fields, so a changed constant would go unnoticed
// there.
TEST_F(ScreenTest, ButtonColoursDefaultToTheirPalette) {
    ZBLQuestionButton& b = *screen->questionButtons[0];
    EXPECT_EQ(b.defaultColor, engine::Color(0.968f, 0.364f, 1, 1));
    EXPECT_EQ(b.correctColor, engine::Color(0.223f, 0.898f, 0.662f, 1));
    EXPECT_EQ(b.incorrectColor, engine::Color(0.997f, 0.285f, 0.462f, 1));
    EXPECT_EQ(b.dailyQuizColor, engine::Color(0.439f, 0.467f, 1, 1));
    screen->StartGameplay(Quiz());
    EXPECT_EQ(b.buttonImage()->color(), b.defaultColor);
}

// The device check and the stored preference must both hold. Either one alone leaves the right
// answer white like the others, so a preference left on an ordinary device gives nothing away.
TEST_F(ScreenTest, HackAnswerMarksTheRightAnswerOnlyOnATestDevice) {
    struct Case {
        bool testDevice, pref, green;
    };
    const Case cases[] = {{false, true, false}, {true, false, false}, {true, true, true}};
    for (const Case& c : cases) {
        CompanyDevices::Instance()->ReturnType(c.testDevice);
        CPlayerPrefs::SetBool("hackAnswer", c.pref);
        screen->StartGameplay(Quiz());
        SCOPED_TRACE(std::to_string(c.testDevice) + std::to_string(c.pref));
        EXPECT_EQ(ButtonOf("Horse").myText->color(),
                  c.green ? engine::Color(0, 1, 0, 1) : engine::Color(1, 1, 1, 1));
        EXPECT_EQ(ButtonOf("Cat").myText->color(), engine::Color(1, 1, 1, 1));
        // Waits out the reveal before the next case restarts the screen.
        RunFor(5);
    }
    // The device answer lives in a shared instance, so it is put back for whatever runs next.
    CompanyDevices::Instance()->ReturnType(false);
}

// Resuming does not restore the old start time. It sets the start to the present and the duration
// to the seconds given, so the 10 s played and the 5 s stopped no longer count.
TEST_F(ScreenTest, ContinueTimerRestartsTheClockAtNowForScoring) {
    auto quiz = Revealed();
    RunFor(10);
    screen->StopTimer();
    RunFor(5);
    const auto before = DateTimeCheat::UtcNow();
    screen->ContinueTimer(12);
    EXPECT_FLOAT_EQ(quiz->currentGameplayState->quizDuration, 12);
    EXPECT_GE(quiz->currentGameplayState->quizStartTime, before);
    EXPECT_TRUE(screen->timer->timeRemainingTimer);
    // 11.5 s are left, which rounds up to "12".
    RunFor(0.5);
    EXPECT_EQ(screen->timer->pointsText->text(), "12");
    // 12.2 s after the resume the 12 s clock has run out, which proves that the new duration
    // drives the time-out as well as the text.
    RunFor(11.7);
    EXPECT_EQ(answers, (std::vector<std::string>{"!"}));

    // Without a quiz on screen nothing happens.
    screen->currentLevelData.reset();
    screen->ContinueTimer(5);
    EXPECT_FALSE(screen->timer->timeRemainingTimer);
}

// The burst needs a right pick and a question other than the one of the day. It comes only from
// the picked button; the remaining buttons must have no particles in flight.
TEST_F(ScreenTest, RankUpBurstOnlyOnARightPickOutsideTheQuestionOfTheDay) {
    struct Case {
        std::string pick;
        bool questionOfTheDay;
        bool burst;
    };
    const Case cases[] = {{"Horse", false, true}, {"Owl", false, false}, {"Horse", true, false}};
    auto* qotd = &engine::GameObject::Create("ZBLQuestionOfTheDayManager")->AddComponent<ZBLQuestionOfTheDayManager>();
    for (const Case& c : cases) {
        // Set before the question is started, so that the whole round runs with the flag.
        qotd->Status->playing = c.questionOfTheDay;
        auto quiz = Revealed();
        ButtonOf(c.pick).OnButtonClicked();
        SCOPED_TRACE(c.pick + (c.questionOfTheDay ? " of the day" : ""));
        for (auto& b : screen->questionButtons) {
            ASSERT_TRUE(b->rankupEffect);
            const int flying = b->rankupEffect->trailParticles->particleCount();
            // The condition groups as (burst and picked) ? 5 : 0. The count is read straight after
            // the click, before any frame could land a particle.
            EXPECT_EQ(flying, c.burst && b->myAnswer == c.pick ? 5 : 0) << b->myAnswer;
        }
        // No rank step from a controller here: the rank progress stays hidden.
        EXPECT_FALSE(screen->rankDisplay->gameObject().activeSelf());
        // Gives the five particles time to finish, as the next case expects none in flight.
        RunFor(3);
    }
}

// The first case leaves 12 - 2.5 = 9.5 s, hence 10 points; the others leave 19.8 s and 0.4 s,
// hence 20 and 1. The 8 s before the stop and the 3 s pause must not matter: by the first clock
// more than 15 s would be left in the first case.
TEST_F(ScreenTest, ScoringFollowsTheResumedClock) {
    struct Case {
        float resumedSeconds;
        double waited;
        int points;
    };
    // Points are the seconds left on the resumed clock, rounded up.
    const Case cases[] = {{12, 2.5, 10}, {20, 0.2, 20}, {5, 4.6, 1}};
    for (const Case& c : cases) {
        auto quiz = Revealed();
        RunFor(8);
        screen->StopTimer();
        RunFor(3);
        screen->ContinueTimer(c.resumedSeconds);
        RunFor(c.waited);
        ButtonOf("Horse").OnButtonClicked();
        // The points are settled within the click itself, so no time is advanced before reading
        // them.
        EXPECT_EQ(quiz->currentGameplayState->pointsEarned, c.points) << c.resumedSeconds << " " << c.waited;
        RunFor(3);
    }
}

// The confetti shows at once and tries to move on after five seconds. With no question popup left
// to close, it only logs, which the checks at 4.9 s and 5.1 s bracket.
TEST_F(ScreenTest, ConfettiAdvanceLogsWhenTheScreenIsGone) {
    screen->ShowConfettiParticles(nullptr);
    EXPECT_TRUE(screen->confettiParticles->gameObject().activeSelf());
    RunFor(4.9);
    EXPECT_FALSE(log().Contains("Level complete is already shown"));
    RunFor(0.2);
    EXPECT_TRUE(log().Contains("Level complete is already shown, won't attempt to close question complete popup"));
}

// The display time passed in is not the whole duration: showing and hiding add 0.6 s. The object
// is still active at 3.55 s and off at 3.65 s.
TEST_F(ScreenTest, FlyoutOfThreeSecondsTakesThreePointSix) {
    // DisplayFlyout yields a routine that has to be handed to the scheduler to run.
    engine::Scheduler::Start(screen->myFlyout->DisplayFlyout("Hello", 3), screen);
    auto* object = screen->myFlyout->flyoutObject.get();
    RunFor(0.1);
    EXPECT_TRUE(object->activeSelf());
    RunFor(3.45);
    EXPECT_TRUE(object->activeSelf());
    RunFor(0.1);
    EXPECT_FALSE(object->activeSelf());
}

}  // namespace
}  // namespace screen_test
