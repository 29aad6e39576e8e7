/*
 * Runs the question screen from one question to the next: it puts up text, picture or video,
 * shuffles the answers onto the buttons, reveals them one by one and later repaints them from the
 * quiz state. StartGameplay or StartDailyQuizShow sets a question up and RevealAnswers starts the
 * controller's quiz; a video question gets there only once its clip has ended, failed or timed
 * out. UpdateGameState then draws from ZBLQuizProgress, the state shared with ZBLMainController.
 * The flags revealStarted_ and gameStarted keep the reveal to one run per question, and the video
 * tokens and routine handles must be cleared in step with the callbacks that use them.
 */
#include "trivia/progression/ZBLUtils.h"
#include "trivia/quiz/ZBLCategoryRankController.h"
#include "trivia/quiz/ZBLCategoryRankPopup.h"
#include "trivia/quiz/ZBLGameplayUI.h"

#include <algorithm>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/PluginExtension.h"
#include "engine/base/Log.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/VideoPlayer.h"
#include "engine/object/GameObject.h"
#include "engine/routine/Scheduler.h"
#include "engine/runtime/Time.h"
#include "engine/text/Format.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/framework/DailyQuizQuestionData.h"
#include "trivia/progression/ZBLExpertEcon.h"
#include "trivia/progression/ZBLQuestionComplete.h"
#include "trivia/quiz/ZBLAnswerFeedbackDisplay.h"
#include "trivia/quiz/ZBLFlyout.h"
#include "trivia/quiz/ZBLHintButton.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLQuestionButton.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "trivia/quiz/ZBLRerollQuestionButton.h"
#include "trivia/quiz/ZBLScreenBlocker.h"
#include "ui/currency/CoinCurrencyCollectAnimationInstantiator.h"
#include "ui/currency/CurrencySounds.h"

namespace {
constexpr const char* kVideoError = "ZBLGameplayUI: video question error {0}";

void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
// Switches the text's parent object, so whatever frames the text goes on and off with it.
void SetParentActive(engine::Text* text, bool on) {
    if (text) SetActive(text->gameObject().parent(), on);
}
void Blocker(bool on) {
    if (ZBLScreenBlocker* blocker = ZBLScreenBlocker::Instance()) blocker->SetActive(on);
}
// Cuts every "FTUX" found from left to right, so "HistoryFTUX" is shown as "History". Only the
// displayed name changes; the quiz keeps its category as it is.
std::string WithoutFtux(std::string name) {
    for (size_t at = name.find("FTUX"); at != std::string::npos; at = name.find("FTUX", at)) name.erase(at, 4);
    return name;
}
engine::Button* VideoButton(engine::VideoPlayer* video) {
    return video ? video->GetComponent<engine::Button>() : nullptr;
}
void SetInteractable(engine::VideoPlayer* video, bool on) {
    if (engine::Button* b = VideoButton(video)) b->SetInteractable(on);
}
}  // namespace

// With QAHACK_HURRY set, each wait becomes 0.1 s whatever was asked for, so a short 0.25 s wait
// shrinks as well as the 3 s one.
float ZBLGameplayUI::RevealWait(float seconds) { return ZBLMainController::QAHACK_HURRY ? 0.1f : seconds; }

// A set seed goes up by one per shuffle: starting from 7, the first question uses 7 and the next
// 8. The orders differ between questions yet repeat on a run with the same starting seed.
void ZBLGameplayUI::ShuffleAnswers(std::vector<std::string>& answers) {
    if (shuffleSeed)
        PluginExtension::Shuffle(answers, (*shuffleSeed)++);
    else
        PluginExtension::Shuffle(answers);
}

void ZBLGameplayUI::Start() { OnScreenStart(); }

void ZBLGameplayUI::OnScreenStart() {
    // Takes the first button present, in the order hint, reroll, expert, because any of them may
    // be absent. With none of the three the root stays null.
    engine::Component* first = hintButton     ? static_cast<engine::Component*>(hintButton.get())
                               : rerollButton ? static_cast<engine::Component*>(rerollButton.get())
                                              : static_cast<engine::Component*>(expertButton.get());
    boosterButtonRoot = first ? first->gameObject().parent() : nullptr;
    // The canvas stays invisible until RevealAnswers, a video question's setup or SetGameplayAlpha
    // brings it in.
    if (gameplayCanvasGroup) gameplayCanvasGroup->SetAlpha(0);
}

std::vector<ZBLPowerupButton*> ZBLGameplayUI::getPowerupButtons() const {
    std::vector<ZBLPowerupButton*> present;
    if (hintButton) present.push_back(hintButton.get());
    if (rerollButton) present.push_back(rerollButton.get());
    if (expertButton) present.push_back(expertButton.get());
    return present;
}

// Wraps the timer's present OnTick instead of replacing it: the old hook runs first, then each
// button gets the second count. A second call wraps the first, so the reminders would run twice
// per tick unless OnTick is cleared in between.
void ZBLGameplayUI::AddPowerupTicks() {
    if (!timer) return;
    // The hook outlives this call, so it holds Refs and tests each one per tick rather than
    // keeping the raw pointers.
    std::vector<engine::Ref<ZBLPowerupButton>> buttons;
    for (ZBLPowerupButton* b : getPowerupButtons()) buttons.emplace_back(b);
    if (buttons.empty()) return;
    timer->OnTick = [before = std::move(timer->OnTick), buttons](int seconds) {
        if (before) before(seconds);
        for (const auto& b : buttons)
            if (b) b->PlayReminderAnim(seconds);
    };
}

void ZBLGameplayUI::StartGameplay() {
    ZBLMainController* controller = ZBLMainController::Instance();
    if (controller && controller->currentGame) StartGameplay(controller->currentGame);
}

void ZBLGameplayUI::UpdateGameState() {
    ZBLMainController* controller = ZBLMainController::Instance();
    if (controller && controller->currentGame) UpdateGameState(controller->currentGame);
}

// Sets up a normal question. Without a quiz or question data it stops after clearing the flags and
// storing currentLevelData, leaving the screen as it was.
void ZBLGameplayUI::StartGameplay(std::shared_ptr<ZBLQuizProgress> quiz) {
    ++gameplayStarts;
    // Both flags must be cleared before StartReveal is reached, or the new question would count as
    // already revealed.
    gameStarted = false;
    revealStarted_ = false;
    currentLevelData = quiz;
    if (!quiz || !quiz->currentQuestionData) return;
    const QuestionData& q = *quiz->currentQuestionData;

    // Exactly one of the three kinds is true. A picture wins over a video when a question has
    // both, and an empty URL counts as no video.
    const bool picture = static_cast<bool>(q.imageSp);
    const bool plain = !picture && (!q.videoURL || q.videoURL->empty());
    const bool video = !picture && !plain;
    if (picture) {
        if (questionImage) questionImage->SetSprite(q.imageSp);
        if (questionImageText) questionImageText->SetText(q.question);
    } else if (plain) {
        if (questionText) questionText->SetText(q.question);
        // StartDailyQuizShow paints this same text white, so the colour it saved is put back here.
        if (questionText && questionInk_) questionText->SetColor(*questionInk_);
    } else {
        // A flag left true by the previous clip would end PrepareVideo's wait before this one is
        // ready.
        videoPrepared_ = false;
        if (questionVideo) questionVideo->SetUrl(*q.videoURL);
        if (questionVideoText) questionVideoText->SetText(Localization::Localize("press_play_ex", "Press PLAY when ready!"));
        // Play control, prompt and tap stay off until OnVideoPrepared turns them on together.
        SetActive(questionVideoPlayGroup.get(), false);
        SetParentActive(questionVideoText.get(), false);
        SetInteractable(questionVideo.get(), false);
        // An earlier question's preparation may still be counting towards its timeout, which would
        // then report an error against this question.
        if (videoPreparation) StopRoutine(videoPreparation);
        videoPreparation = StartRoutine(PrepareVideo());
        if (engine::Button* b = VideoButton(questionVideo.get())) {
            // The button is reused by each video question, so without this one tap would call
            // OnVideoPlay once per question set up so far.
            b->onClick().RemoveAllListeners();
            engine::Ref<ZBLGameplayUI> self = this;
            b->onClick().AddListener([self] {
                if (self) self->OnVideoPlay();
            });
        }
        // The reveal, which fades the canvas in for other questions, waits for the clip here. The
        // canvas has to be visible earlier so that the player can see and start the video.
        if (gameplayCanvasGroup) engine::tween::Fade(*gameplayCanvasGroup, 1, 0.1f);
    }
    SetActive(questionImageGroup.get(), picture);
    SetActive(questionVideoGroup.get(), video);
    if (questionText) questionText->gameObject().SetActive(plain);

    // The right answer joins the wrong ones before the shuffle. Later checks compare the answer's
    // text, never its position.
    std::vector<std::string> answers = q.incorrectAnswers;
    answers.push_back(q.answer);
    ShuffleAnswers(answers);

    if (answerFeedback) answerFeedback->Hide();
    if (rankDisplay) rankDisplay->Hide();
    if (categoryNameText) categoryNameText->SetText(WithoutFtux(quiz->quizCategory));

    // Setup stops at the shortest of active answers, buttons and shuffled answers: 4 active, 4
    // buttons and 3 answers set up 3 buttons. Without a gameplay state the count is 0 and no
    // button is touched.
    const size_t active = quiz->currentGameplayState ? quiz->currentGameplayState->activeButtons.size() : 0;
    for (size_t i = 0; i < active && i < questionButtons.size() && i < answers.size(); ++i) {
        if (!questionButtons[i]) continue;
        questionButtons[i]->SetupButton(answers[i], false);
        questionButtons[i]->SetButtonState(false, true);
    }
    if (timer) {
        timer->Setup();
        timer->SetEnabled(false);
    }
    DressLastQuestion(*quiz);
    // Other questions keep the blocker on until RevealAnswers has shown the last button. A video
    // question turns it off and starts no reveal yet; OnVideoEnded or OnVideoError does that.
    Blocker(!video);
    if (!video) StartReveal();
}

// The last question is the one reached with one counted answer missing: with a requirement of 12
// it is dressed at 11 counted answers, not at 10 or 12. No counted data means not last, which also
// puts the normal border back.
void ZBLGameplayUI::DressLastQuestion(const ZBLQuizProgress& quiz) {
    const auto counted = quiz.countedAnswerData();
    const bool last = counted && static_cast<int>(counted->size()) == quiz.correctAnswerRequirement - 1;
    if (gameplayBorder) gameplayBorder->SetSprite(last ? finalLevelGameplayBorder : normalGameplayBorder);
    if (!gameplayChestDisplay) return;
    if (last) {
        // Any chest type other than golden or silver gets the wooden sprite.
        const std::string& chest = quiz.myChest == ChestType::Golden   ? goldenChest
                                   : quiz.myChest == ChestType::Silver ? silverChest
                                                                       : woodenChest;
        gameplayChestDisplay->SetSprite(chest);
    }
    gameplayChestDisplay->gameObject().SetActive(last);
}

void ZBLGameplayUI::StartReveal() {
    // One reveal per question: an end or error while it runs starts no second one.
    if (revealStarted_) return;
    revealStarted_ = true;
    StartRoutine(RevealAnswers());
}

// Shows a one-time message at exactly level 1 or level 11; without a player the level is 0 and
// neither appears. RevealAnswers waits for it, so a 3 s text delays the answers by the flyout's
// full 3.6 s.
engine::Routine ZBLGameplayUI::LevelFlyouts() {
    Player* player = App::Player();
    const int level = player ? player->level() : 0;
    if (level == 1 && !CPlayerPrefs::GetBool("ZBLFTUX1")) {
        if (myFlyout) {
            co_await myFlyout->DisplayFlyout(
                engine::Format(Localization::Localize("zbl_ftux_progress1",
                                                      "Welcome to {0}! The game starts off easy and then gets "
                                                      "harder. Are you ready for the challenge?"),
                               gameName()),
                3);
        }
        // Stored only after the flyout has finished, so one cut short is shown again next time. It
        // is stored too when there is no flyout to show.
        CPlayerPrefs::SetBool("ZBLFTUX1", true);
    } else if (level == 11 && !CPlayerPrefs::GetBool("ZBLFTUX2")) {
        if (myFlyout)
            co_await myFlyout->DisplayFlyout(
                Localization::Localize("zbl_ftux_progress2",
                                       "Great Progress! The levels will start getting harder. Good Luck!"),
                3);
        CPlayerPrefs::SetBool("ZBLFTUX2", true);
    }
    co_await engine::NextFrame{};
}

// After the flyouts the question stands alone for 3 s, then the buttons come 0.25 s apart. With
// four buttons the last appears at 3.75 s, the quiz starts right then, and gameStarted turns true
// at 4.25 s. With the hurry flag the same points fall at 0.1 + 3 x 0.1 = 0.4 s and 0.5 s.
engine::Routine ZBLGameplayUI::RevealAnswers() {
    if (gameplayCanvasGroup) gameplayCanvasGroup->SetAlpha(0);
    co_await LevelFlyouts();

    if (questionText) {
        auto& textGroup = questionText->gameObject().GetOrAddComponent<engine::CanvasGroup>();
        textGroup.SetAlpha(0);
        if (gameplayCanvasGroup) engine::tween::Fade(*gameplayCanvasGroup, 1, 0.1f);
        engine::tween::Fade(textGroup, 1, 0.02f);
    } else if (gameplayCanvasGroup) {
        engine::tween::Fade(*gameplayCanvasGroup, 1, 0.1f);
    }
    if (timer) {
        timer->Setup();
        // Clearing first keeps AddPowerupTicks from wrapping the previous question's hook and
        // doubling the reminders.
        timer->OnTick = nullptr;
        AddPowerupTicks();
    }

    co_await engine::Seconds{RevealWait(3)};
    for (size_t i = 0; i < questionButtons.size(); ++i) {
        if (questionButtons[i]) {
            questionButtons[i]->SetButtonState(true, false);
            CurrencySounds::PlayGameSpecific("Show Answer Option");
        }
        // No wait follows the last button, so the quiz starts as soon as it is shown. An empty
        // slot shows nothing but still takes its 0.25 s.
        if (i + 1 < questionButtons.size()) co_await engine::Seconds{RevealWait(0.25f)};
    }
    Blocker(false);
    if (ZBLMainController* controller = ZBLMainController::Instance()) controller->StartQuiz();
    for (ZBLPowerupButton* b : getPowerupButtons()) b->UpdateButton();
    co_await engine::Seconds{RevealWait(0.5f)};
    gameStarted = true;
}

// Shows the rank step only for a right answer in a category that can rank up. The stored step must
// also name this quiz's category, since one left from another category would show the wrong
// progress.
void ZBLGameplayUI::ShowRankProgress(const ZBLQuizProgress& quiz, bool correct) {
    if (!rankDisplay) return;
    ZBLCategoryRankController* ranks = ZBLCategoryRankController::Instance();
    const auto& step = quiz.categoryRankProgress;
    if (!correct || !ranks || !ranks->CanRankUpCategory(quiz.quizCategory) || !step ||
        step->categoryName != quiz.quizCategory) {
        rankDisplay->Hide();
        return;
    }
    ZBLUtils* icons = ZBLUtils::Instance();
    rankDisplay->DisplayCategoryRank(icons ? icons->GetCategoryIcon(quiz.quizCategory) : nullptr,
                                     step->lastRankProgress, step->currentRankProgress);
}

// Repaints the buttons from the state, so it can be called after any change to it. Before an
// answer it also passes the start time and duration to the timer; after one it shows the result,
// turns the blocker on and stops the timer.
void ZBLGameplayUI::UpdateGameState(std::shared_ptr<ZBLQuizProgress> quiz) {
    ++stateUpdates;
    if (!quiz || !quiz->currentGameplayState || !quiz->currentQuestionData) return;
    const ZBLGameplayState& s = *quiz->currentGameplayState;
    const QuestionData& q = *quiz->currentQuestionData;
    const bool answered = s.hasSelectedAnswer();
    for (const auto& b : questionButtons) {
        if (!b) continue;
        if (answered) {
            b->SetAnswerSelectedState(q.answer, s.selectedAnswer);
        } else {
            // Buttons are matched by answer text: when a text is no longer in activeButtons, the
            // button carrying it is hidden.
            const bool shown = std::find(s.activeButtons.begin(), s.activeButtons.end(), b->myAnswer) !=
                               s.activeButtons.end();
            b->SetButtonState(shown, false);
        }
        // An answer with an expert entry shows it. Once at least one entry exists, buttons without
        // a value are locked; with an empty map neither happens.
        auto expert = s.expertHintedAnswers.find(b->myAnswer);
        if (expert != s.expertHintedAnswers.end() && expert->second)
            b->DisplayExpert(*expert->second);
        else if (!s.expertHintedAnswers.empty())
            b->LockButton();
    }
    if (answered) {
        FadeOutPowerups();
        const bool correct = s.selectedAnswer == q.answer;
        ShowRankProgress(*quiz, correct);
        if (answerFeedback) answerFeedback->DisplayResult(correct);
        // The rank and result displays have just changed inside this group, so its layout is
        // recomputed at once instead of at the next layout pass.
        if (feedbackGroup)
            if (auto* rect = feedbackGroup->GetComponent<engine::RectTransform>())
                engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
        Blocker(true);
        StopTimer();
    } else if (timer) {
        timer->UpdateTime(s.quizStartTime, s.quizDuration);
    }
}

// Sets up a daily show question on the same screen. The data is written into the controller's
// current game, made here if there is none, so that the reveal, UpdateGameState and ContinueTimer
// work as for a normal quiz.
void ZBLGameplayUI::StartDailyQuizShow(const DailyQuizQuestionData& d) {
    if (coinStatView) coinStatView->gameObject().SetActive(false);
    if (questionText) {
        // Saved only the first time; on a second show question the text is already white, and
        // saving that would lose the normal colour.
        if (!questionInk_) questionInk_ = questionText->color();
        questionText->SetColor(engine::Color::white());
        questionText->SetText(d.question);
        questionText->gameObject().SetActive(true);
        // The last sibling is drawn over the others, which keeps the question above the rest of
        // its parent's children.
        questionText->transform().SetAsLastSibling();
    }
    SetActive(questionFrameBg.get(), false);
    std::vector<std::string> answers = d.wrongAnswers;
    answers.push_back(d.correctAnswer);
    ShuffleAnswers(answers);
    if (answerFeedback) answerFeedback->Hide();
    if (rankDisplay) rankDisplay->Hide();

    gameStarted = false;
    revealStarted_ = false;
    if (ZBLMainController* controller = ZBLMainController::Instance()) {
        if (!controller->currentGame) controller->currentGame = std::make_shared<ZBLQuizProgress>();
        auto& quiz = *controller->currentGame;
        quiz.quizCategory = d.category;
        quiz.currentQuestionData = std::make_shared<QuestionData>(d);
        if (!quiz.currentGameplayState) quiz.currentGameplayState = std::make_shared<ZBLGameplayState>();
        auto& active = quiz.currentGameplayState->activeButtons;
        active.insert(active.end(), d.wrongAnswers.begin(), d.wrongAnswers.end());
        active.push_back(d.correctAnswer);
        currentLevelData = controller->currentGame;
    }
    for (size_t i = 0; i < answers.size() && i < questionButtons.size(); ++i) {
        if (!questionButtons[i]) continue;
        questionButtons[i]->SetupButton(answers[i], true);
        questionButtons[i]->SetButtonState(false, true);
    }
    if (timer) {
        // SwapOutTimerForCoinStatView switches the timer's object off after a show question, so
        // the next one has to switch it on again.
        timer->gameObject().SetActive(true);
        timer->Setup();
        timer->SetEnabled(false);
    }
    if (gameplayBorder) gameplayBorder->SetSprite(dailyQuizShowGameplayBorder);
    if (gameplayChestDisplay) gameplayChestDisplay->gameObject().SetActive(false);
    Blocker(false);
    StartReveal();
}

// Drops the tick hook as well, so the power-up reminders end with the timer. RevealAnswers and
// ContinueTimer install it again.
void ZBLGameplayUI::StopTimer() {
    if (!timer) return;
    timer->OnTick = nullptr;
    timer->StopTimer();
}

// Starts a fresh countdown from now: 10 gives a full 10 s whatever was left before. Start and
// duration also go into the state, because the next UpdateGameState sets the timer from there and
// would otherwise bring the old countdown back.
void ZBLGameplayUI::ContinueTimer(float seconds) {
    if (!timer || !currentLevelData || !currentLevelData->currentGameplayState) return;
    AddPowerupTicks();
    const engine::DateTime now = DateTimeCheat::UtcNow();
    currentLevelData->currentGameplayState->quizStartTime = now;
    currentLevelData->currentGameplayState->quizDuration = seconds;
    timer->UpdateTime(now, seconds);
}

void ZBLGameplayUI::HideTimer() {
    if (timer) timer->Setup();
}

void ZBLGameplayUI::HideQuestionButtons() {
    for (const auto& b : questionButtons)
        if (b) b->SetButtonState(false, false);
}

void ZBLGameplayUI::FadeOutPowerups() {
    for (ZBLPowerupButton* b : getPowerupButtons())
        if (b->gameObject().activeInHierarchy()) b->FadeOut();
}

void ZBLGameplayUI::SetGameplayAlpha(bool visible) {
    if (gameplayCanvasGroup) gameplayCanvasGroup->SetAlpha(visible ? 1 : 0);
}

void ZBLGameplayUI::SwapOutTimerForCoinStatView() {
    if (timer) timer->gameObject().SetActive(false);
    if (coinStatView) coinStatView->gameObject().SetActive(true);
}

// Pays out or takes the coins first and animates afterwards, so the balance does not depend on the
// animation finishing. Without a coin view or a player nothing is paid at all.
void ZBLGameplayUI::PlayDailyQuizShowCollection(int amount, engine::GameObject* buttonObject) {
    if (!coinStatView) return;
    Player* player = App::Player();
    if (!player) return;
    player->AddCredits(amount, "Quiz Show", "", nullptr, true);
    const int coins = player->credits.ToInt();
    // A win flies from the button to the view's coin, a loss from the view to the button.
    coinStatView->Create();
    engine::GameObject* view = coinStatView->statViewObject.get();
    // The balance is read after the change, so the count starts at coins - amount. A win of 50
    // that ends at 150 runs from 100 to 150; a loss of 30 that ends at 70 runs from 100 down to
    // 70. Zero takes the loss branch.
    if (amount >= 1)
        coinStatView->Play(coins - amount, coins, 1, -1, nullptr, buttonObject);
    else
        coinStatView->Play(coins - amount, coins, 1, -1, buttonObject, view);
}

void ZBLGameplayUI::ShowConfettiParticles(ZBLQuestionComplete* questionComplete) {
    if (confettiParticles) {
        if (confettiParticles->gameObject().activeSelf())
            confettiParticles->Play();
        else
            confettiParticles->gameObject().SetActive(true);
    }
    // The player may close the screen within the 5 s. The Ref lets the callback notice that and
    // log instead of clicking a screen that is gone.
    engine::Ref<ZBLQuestionComplete> screen = questionComplete;
    engine::Scheduler::Delay(
        this, 5,
        [screen] {
            if (screen)
                screen->OnClick();
            else
                engine::Log::Error("Level complete is already shown, won't attempt to close question complete popup");
        },
        true);
}

// ---- video questions ----

engine::Routine ZBLGameplayUI::PrepareVideo() {
    co_await engine::EndOfFrame{};
    if (!questionVideo) co_return;
    engine::Ref<ZBLGameplayUI> self = this;
    preparedToken_ = questionVideo->prepareCompleted().Add([self](engine::VideoPlayer&) {
        if (self) self->OnVideoPrepared();
    });
    errorToken_ = questionVideo->errorReceived().Add([self](engine::VideoPlayer&, const std::string& message) {
        if (self) self->OnVideoError(message);
    });
    questionVideo->Prepare();
    float waited = 0;
    while (true) {
        co_await engine::NextFrame{};
        if (videoPrepared_ || (questionVideo && questionVideo->isPrepared())) co_return;
        waited += engine::Time::deltaTime();
        if (waited > 3) {
            // Cleared first because OnVideoError stops whatever routine this handle names, which
            // here would be the one making the call.
            videoPreparation = {};
            OnVideoError("3 second Timeout Reached.");
            co_return;
        }
    }
}

void ZBLGameplayUI::OnVideoPrepared() {
    videoPrepared_ = true;
    if (!questionVideo) return;
    // Play, pause and the jump to frame 0 leave the clip standing on its first picture until the
    // player taps.
    questionVideo->Play();
    questionVideo->Pause();
    questionVideo->SetFrame(0);
    // The error subscription stays on, so a failure during playback still reaches OnVideoError.
    questionVideo->prepareCompleted().Remove(preparedToken_);
    preparedToken_ = 0;
    SetActive(questionVideoPlayGroup.get(), true);
    SetParentActive(questionVideoText.get(), true);
    SetInteractable(questionVideo.get(), true);
}

// Runs for the first play and for replays. It swaps the prompt for the real question while the
// text is hidden, so the question appears when the clip ends.
void ZBLGameplayUI::OnVideoPlay() {
    if (!questionVideo) return;
    if (questionVideoText && currentLevelData && currentLevelData->currentQuestionData)
        questionVideoText->SetText(currentLevelData->currentQuestionData->question);
    // A token of 0 means not subscribed; the test keeps a second tap from adding a second end
    // callback.
    if (!endToken_) {
        engine::Ref<ZBLGameplayUI> self = this;
        endToken_ = questionVideo->loopPointReached().Add([self](engine::VideoPlayer&) {
            if (self) self->OnVideoEnded();
        });
    }
    SetActive(questionVideoPlayGroup.get(), false);
    SetParentActive(questionVideoText.get(), false);
    questionVideo->Play();
    SetInteractable(questionVideo.get(), false);
    if (waitingForVideoComplete) StopRoutine(waitingForVideoComplete);
    // The end event may never come, so a watchdog runs one second longer than the clip: a 10 s
    // video is given up after 11 s.
    waitingForVideoComplete = StartRoutine(VideoWatchdog(questionVideo->length() + 1));
}

engine::Routine ZBLGameplayUI::VideoWatchdog(double seconds) {
    co_await engine::RealSeconds{static_cast<float>(seconds)};
    // Clearing the handle keeps OnVideoEnded from stopping the watchdog that is calling it.
    waitingForVideoComplete = {};
    engine::Log::Error(engine::Format(kVideoError, "Playing Video Failed to Complete."));
    OnVideoEnded();
}

// Reached from the end event or from the watchdog. It shows the question, starts the reveal if the
// game has not begun, and makes the video tappable again for a replay.
void ZBLGameplayUI::OnVideoEnded() {
    if (waitingForVideoComplete) {
        StopRoutine(waitingForVideoComplete);
        waitingForVideoComplete = {};
    }
    SetActive(questionVideoPlayGroup.get(), true);
    SetParentActive(questionVideoText.get(), true);
    if (!gameStarted) StartReveal();
    SetInteractable(questionVideo.get(), true);
    if (questionVideo && endToken_) questionVideo->loopPointReached().Remove(endToken_);
    // Back to 0 so that the next OnVideoPlay subscribes again.
    endToken_ = 0;
}

// Lets the question go on without its clip: the text is shown, the play control and tap are turned
// off, and the answers are revealed unless the game has already started.
void ZBLGameplayUI::OnVideoError(const std::string& message) {
    engine::Log::Error(engine::Format(kVideoError, message));
    if (videoPreparation) {
        StopRoutine(videoPreparation);
        videoPreparation = {};
    }
    if (questionVideoText && currentLevelData && currentLevelData->currentQuestionData)
        questionVideoText->SetText(currentLevelData->currentQuestionData->question);
    SetActive(questionVideoPlayGroup.get(), false);
    SetParentActive(questionVideoText.get(), true);
    if (!gameStarted) StartReveal();
    SetInteractable(questionVideo.get(), false);
    UnsubscribeVideo();
}

// Removes the prepare and error callbacks if their tokens are set and resets both to 0, so a
// repeated call removes nothing twice.
void ZBLGameplayUI::UnsubscribeVideo() {
    if (!questionVideo) return;
    if (preparedToken_) questionVideo->prepareCompleted().Remove(preparedToken_);
    if (errorToken_) questionVideo->errorReceived().Remove(errorToken_);
    preparedToken_ = errorToken_ = 0;
}
