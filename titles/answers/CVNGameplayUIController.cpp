/*
 * Draws one round of the level at a time and runs its timed parts as coroutines on top of shared
 * round state. StartGameplay keeps the round, maps each shown answer's address to its board box
 * and resets the widgets; later submissions come back through UpdateGameplayState and
 * FlourishAnswerSubmission. A finished round starts DoPhaseComplete, which waits for running
 * flourishes, plays the ending and then calls ProcessPhaseComplete on the level controller. The
 * end-round button takes another path: it charges gems, marks the round endedEarly and has the
 * screen reveal the hidden answers before the controller is told.
 */
#include "titles/answers/CVNGameplayUIController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/net/NetworkConnectivityPinger.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "core/persistence/PlayerProperties.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Format.h"
#include "engine/text/Unicode.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "store/purchases/PurchaseProxy.h"
#include "store/screens/GameStoreManager.h"
#include "store/screens/KVStoreProxy.h"
#include "titles/answers/CVNAnswerBoard.h"
#include "titles/answers/CVNEcon.h"
#include "titles/answers/CVNFirstUseHelp.h"
#include "titles/answers/CVNGameplayController.h"
#include "titles/answers/CVNGameplayState.h"
#include "titles/answers/CVNGuessWidgets.h"
#include "titles/answers/CVNKeyboard.h"
#include "trivia/quiz/ZBLScreenBlocker.h"
#include "ui/audio/KVAudioController.h"
#include "ui/audio/KVAudioDefinition.h"
#include "ui/audio/KVMusicController.h"
#include "ui/audio/KVSoundController.h"
#include "ui/currency/CurrencyParticles.h"
#include "ui/widgets/ftux/GameMaskOverlay.h"
#include "ui/windows/JNXWindowManager.h"
#include "ui/windows/JNXWindowQueueController.h"

namespace {

const CVNEcon& Econ() { return *App::GetGameSpecificEcon<CVNEcon>(); }

// Does nothing when no blocker exists, so callers need no check of their own. The setting is a
// plain on/off and is not counted: one call with false undoes any number of calls with true.
void Blocker(bool on) {
    if (ZBLScreenBlocker* blocker = ZBLScreenBlocker::Instance()) blocker->SetActive(on);
}

void SetShown(engine::Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}
void SetShown(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

void PlaySound(const char* name) {
    if (KVAudioController* audio = KVAudioController::Instance(); audio && audio->sound)
        audio->sound->PlayGameSpecificSound(name, false, 1.0f);
}

// With create false this only looks the queue up, so the result can be null and callers must test
// it.
JNXWindowManager* MainQueue(bool create) {
    JNXWindowQueueController* queues = JNXWindowQueueController::Instance();
    if (!queues) return nullptr;
    return create ? queues->GetOrCreateWindowManagerForQueue(JNXWindowQueueController::kMainQueue)
                  : queues->GetWindowManagerForQueue(JNXWindowQueueController::kMainQueue);
}

// Counts as level 1 while there is no player, so unlock checks still get a usable number.
int PlayerLevel() {
    const Player* player = App::Player();
    return player ? player->level() : 1;
}

// The round count that picks a sprite out of a per-round list.
template <class T>
const T* AtRound(const std::vector<T>& list, int past) {
    // The index is clamped at both ends: with three sprites, past 0, 1 and 2 pick their own, past
    // 5 picks the third, and a negative count picks the first. The pointer refers into the list
    // and is good only while the list is unchanged.
    if (list.empty()) return nullptr;
    return &list[std::min(static_cast<size_t>(std::max(past, 0)), list.size() - 1)];
}

}  // namespace

void CVNGameplayUIController::Register() {
    engine::TypeRegistry::Register<CVNGameplayUIController>("CVNGameplayUIController");
    engine::TypeRegistry::Register<CVNEndPhaseButton>("CVNEndPhaseButton");
    engine::TypeRegistry::Register<CVNKeyboard>("CVNKeyboard");
    engine::TypeRegistry::Register<CVNKeyButton>("CVNKeyButton");
    engine::TypeRegistry::Register<CVNSuggestedWordButton>("CVNSuggestedWordButton");
    engine::TypeRegistry::Register<CVNGuessesRemainingIndicator>("CVNGuessesRemainingIndicator");
    engine::TypeRegistry::Register<CVNHintButton>("CVNHintButton");
    engine::TypeRegistry::Register<CVNScreenflashy>("CVNScreenflashy");
    engine::TypeRegistry::Register<CVNTextFadeCycle>("CVNTextFadeCycle");
    engine::TypeRegistry::Register<CVNSimpleWordChecker>("CVNSimpleWordChecker");
    engine::TypeRegistry::Register<CVNIncorrectAnswersUIDisplay>("CVNIncorrectAnswersUIDisplay");
    engine::TypeRegistry::Register<CVNAnswerDisplay>("CVNAnswerDisplay");
    engine::TypeRegistry::Register<CVNAnswerBoxLights>("CVNAnswerBoxLights");
    engine::TypeRegistry::Register<CVNAcceptableAnswerDisplay>("CVNAcceptableAnswerDisplay");
    engine::TypeRegistry::Register<CVNPhaseUIDisplay>("CVNPhaseUIDisplay");
    engine::TypeRegistry::Register<CVNPhaseScoreLevelCompleteItem>("CVNPhaseScoreLevelCompleteItem");
    engine::Templates::Register(kTemplatePath, &CVNGameplayUIController::BuildTemplate);
}

// ---- screen start ----

void CVNGameplayUIController::Start() {
    econ_ = &Econ();
    // Unlocks are checked again after each window closed on the main queue, since the player's
    // level may have changed by then. The lambda holds a bare this, so the token is kept for
    // OnDestroy to remove it.
    if (JNXWindowManager* main = MainQueue(true)) windowClosedToken_ = main->queue().onWindowClosed.Add([this] { ToggleTopUI(); });
    if (buttonSubmit) buttonSubmit->onClick().AddListener([this] { SubmitAnswer(); });
    if (GuessesRemainingIndicator) GuessesRemainingIndicator->HideSignAnima();
    if (KVAudioController* audio = KVAudioController::Instance(); audio && audio->music)
        audio->music->Play(MusicType::Gameplay, 0);
}

// Looks the queue up without creating it, so tearing the screen down can't bring a new window
// manager to life. A zero token means nothing was added in Start.
void CVNGameplayUIController::OnDestroy() {
    if (windowClosedToken_)
        if (JNXWindowManager* main = MainQueue(false)) main->queue().onWindowClosed.Remove(windowClosedToken_);
    windowClosedToken_ = 0;
}

void CVNGameplayUIController::ToggleTopUI() {
    if (!buttonPowerupHint) return;
    buttonPowerupHint->gameObject().SetActive(
        GameEcon::IsEnabledAndLevelMet(PlayerLevel(), Econ().powerupHintUnlockLevel));
}

// Counts only rounds already recorded in pastPhases, so it is 0 during the first round and 2
// during the third, and 0 when there is no game.
int CVNGameplayUIController::PastRounds() const {
    const CVNGameplayController* game = CVNGameplayController::Instance();
    return game && game->currentGame ? static_cast<int>(game->currentGame->pastPhases.size()) : 0;
}

// The lookup is by address, not by text: the pointer must come from the answers of the round last
// given to StartGameplay. An answer without a box, or a null pointer, gives null, and callers skip
// it.
CVNAnswerDisplay* CVNGameplayUIController::DisplayFor(const CVNAnswer* answer) const {
    const auto it = sortedAnswerDisplays.find(answer);
    return it == sortedAnswerDisplays.end() ? nullptr : it->second.get();
}

void CVNGameplayUIController::SetSubmitUsable(const CVNPhaseState& round) {
    if (buttonSubmit) buttonSubmit->SetInteractable(!round.currentWordForSubmission.empty());
}

// Steps the size down as the guess grows. With a default of 70, 9 characters draw at 70, 12 at 60,
// 16 at 50, 20 at 40, and a full guess of 28 at 30.
int CVNGameplayUIController::FontSizeFor(size_t characters, int defaultSize) {
    if (characters <= 9) return defaultSize;
    if (characters <= 13) return 60;
    if (characters <= 16) return 50;
    if (characters <= 20) return 40;
    return 30;
}

// ---- a new round ----

void CVNGameplayUIController::StartGameplay(std::shared_ptr<CVNPhaseState> newState, bool skipPhaseDisplay) {
    if (!newState) return;
    // Holding the round here keeps its answers alive, and with them the addresses used as keys in
    // sortedAnswerDisplays.
    round_ = newState;
    const CVNPhaseState& round = *newState;
    // A count-up left from the previous round would go on writing its old total over the points
    // text set below.
    pointsTextTween.Kill();
    pointsTextTween = engine::Tween();
    if (gameplayGroup) {
        // The group may be at alpha 0 or still fading out from the last round's end, so the old
        // tween is killed before the fade back in starts.
        engine::Tweens::Kill(gameplayGroup.get());
        engine::tween::Fade(*gameplayGroup, 1, 0.2f);
    }
    Blocker(false);

    econ_ = &Econ();
    if (buttonPowerupHint) buttonPowerupHint->Initialize();
    SetShown(tutorialText.get(), false);
    if (keyBoard) keyBoard->SetupNewKeyboard();
    if (suggestedAnswerDisplay) suggestedAnswerDisplay->Setup();
    SetShown(threeXsPointOverlay.get(), false);
    ToggleTopUI();

    // The old keys point into the previous round's answers and must go before the new ones are
    // added.
    sortedAnswerDisplays.clear();
    const auto& answers = round.levelData.answers;
    for (size_t i = 0; i < myAnswerDisplays.size(); ++i) {
        CVNAnswerDisplay* box = myAnswerDisplays[i].get();
        if (!box) continue;
        // Boxes are filled in question order and numbered from 1; boxes beyond the answer count
        // are disabled. With 5 answers and 8 boxes, boxes 1 to 5 are set up and 6 to 8 are turned
        // off.
        if (i < answers.size()) {
            box->gameObject().SetActive(true);
            box->Init(answers[i], static_cast<int>(i) + 1);
            sortedAnswerDisplays[&answers[i]] = box;
        } else {
            box->Disable();
        }
    }

    if (pointsText) pointsText->SetText(std::to_string(round.GetPhaseTotalPoints()));
    const int past = PastRounds();
    // Fixed to the third round, whatever the level's round count.
    SetShown(pointsMultiplierText.get(), past == 2);
    if (roundImg)
        if (const std::string* sprite = AtRound(roundSprites, past)) roundImg->SetSprite(*sprite);
    SetShown(roundIndicator.get(), false);

    if (currentWordText) {
        currentWordText->SetFontSize(defaultFontSize);
        currentWordText->SetText("");
    }
    if (questionText) questionText->SetText(engine::ToUpperInvariant(round.levelData.question));
    SetSubmitUsable(round);

    // Three ways into the round: callbacks at once when the opening is skipped, callbacks after
    // the phase display reports its end, or, with no phase display, the index reveal started
    // alongside the callbacks. In the first and last case the callbacks run before the remaining
    // setup below.
    if (skipPhaseDisplay) {
        RunOnLevelStart();
    } else if (phaseDisplay) {
        phaseDisplay->DisplayPhase([this] { RunOnLevelStart(); });
    } else {
        StartShowAnswerIndex();
        RunOnLevelStart();
    }

    if (incorrectAnswersDisplay) incorrectAnswersDisplay->gameObject().SetActive(false);
    if (GuessesRemainingIndicator) GuessesRemainingIndicator->HideSignAnima();
    ToggleScreenFlashy(false);

    // An earlier highlight may still be waiting out its delay; left running, it would move and
    // fade the same lights as the new one.
    if (highlight_) StopRoutine(highlight_);
    highlight_ = StartRoutine(QuestionHighlight());

    if (GuessesRemainingIndicator) GuessesRemainingIndicator->UpdateIncorrectGuessesUI(round);
    if (nextPhaseButton) nextPhaseButton->OnGameStart();
}

void CVNGameplayUIController::RunOnLevelStart() {
    // A copy: a callback may add or remove itself.
    const auto callbacks = OnLevelStart;
    // Callbacks stay in OnLevelStart after running, so one that should run once must take itself
    // out.
    for (const auto& callback : callbacks)
        if (callback) callback();
}

void CVNGameplayUIController::StartShowAnswerIndex() { StartRoutine(ShowAnswerIndex()); }

engine::Routine CVNGameplayUIController::ShowAnswerIndex() {
    // Stops at the shorter of boxes and answers, so disabled boxes get no index; without a round
    // there are none to show. With 5 answers the loop takes 0.3 seconds, and the round indicator
    // appears 0.4 seconds after that.
    const size_t answers = round_ ? round_->levelData.answers.size() : 0;
    for (size_t i = 0; i < myAnswerDisplays.size() && i < answers; ++i) {
        if (CVNAnswerDisplay* box = myAnswerDisplays[i].get()) box->ShowIndex();
        co_await engine::Seconds{0.06f};
    }
    co_await engine::Seconds{0.4f};
    if (!roundIndicator) co_return;
    roundIndicator->SetActive(true);
    engine::Transform& indicator = roundIndicator->transform();
    indicator.SetLocalScale({0.3f, 0.3f, 1});
    engine::tween::Scale(indicator, 1.0f, 0.6f).SetEase(engine::Ease::OutBack);
    if (roundIndicatorHighlightImg) {
        engine::Image& glow = *roundIndicatorHighlightImg;
        engine::Tweens::Kill(&glow);
        engine::Color c = glow.color();
        c.a = 0;
        glow.SetColor(c);
        // The glow rises for 0.45 seconds and falls for 0.15, ending together with the 0.6 second
        // scale of the indicator.
        auto sequence = engine::Tweens::NewSequence();
        sequence.Append(engine::tween::Fade(glow, 0.7f, 0.45f)).Append(engine::tween::Fade(glow, 0, 0.15f));
    }
}

// Resets the lights first, so a run that was stopped halfway leaves nothing behind. The sweep
// starts at 2.3 seconds and lasts one second; the question swells at 2.55, shrinks back from 2.8,
// and the lights begin fading out at 3.05, before the sweep has ended.
engine::Routine CVNGameplayUIController::QuestionHighlight() {
    if (questionHighLight) {
        engine::Tweens::Kill(questionHighLight.get());
        engine::Vector3 at = questionHighLight->localPosition();
        at.x = -500;
        questionHighLight->SetLocalPosition(at);
    }
    for (engine::CanvasGroup* g : {questionHighLightCG.get(), questionTweenLightCG.get()})
        if (g) g->SetAlpha(0);
    co_await engine::Seconds{2.3f};
    if (questionHighLight)
        engine::tween::LocalMoveX(*questionHighLight, 500, 1).SetEase(engine::Ease::InOutSine);
    for (engine::CanvasGroup* g : {questionHighLightCG.get(), questionTweenLightCG.get()})
        if (g) engine::tween::Fade(*g, 1, 0.5f).SetEase(engine::Ease::InOutSine);
    co_await engine::Seconds{0.25f};
    if (questionText) engine::tween::Scale(questionText->transform(), 1.2f, 0.25f);
    co_await engine::Seconds{0.25f};
    if (questionText) engine::tween::Scale(questionText->transform(), 1.0f, 0.25f);
    co_await engine::Seconds{0.25f};
    for (engine::CanvasGroup* g : {questionHighLightCG.get(), questionTweenLightCG.get()})
        if (g) engine::tween::Fade(*g, 0, 0.5f).SetEase(engine::Ease::InOutSine);
}

// ---- typing ----

void CVNGameplayUIController::UpdateGameplayState(std::shared_ptr<CVNPhaseState> updatedState) {
    if (!updatedState) return;
    const CVNPhaseState& round = *updatedState;
    if (keyBoard) keyBoard->UpdateKeyboard(round);
    if (currentWordText) {
        currentWordText->SetText(engine::ToUpperInvariant(round.currentWordForSubmission));
        currentWordText->SetFontSize(FontSizeFor(round.currentWordForSubmission.size(), defaultFontSize));
    }
    SetSubmitUsable(round);
    // The handle lets only one end sequence run, however many updates arrive for a finished round.
    // DoPhaseComplete clears it by hand on each way out, and its opening wait ensures the handle
    // is stored here before it is cleared.
    if (round.PhaseComplete() && !phaseComplete_) phaseComplete_ = StartRoutine(DoPhaseComplete(updatedState));
    if (suggestedAnswerDisplay) suggestedAnswerDisplay->OnTextUpdate(round);
}

void CVNGameplayUIController::SubmitAnswer() {
    if (CVNGameplayController* game = CVNGameplayController::Instance()) game->CheckAnswer();
}

// ---- flourishes ----

void CVNGameplayUIController::FlourishAnswerSubmission(std::shared_ptr<CVNPhaseState> updatedState,
                                                       bool correctAnswer) {
    if (!updatedState) return;
    // Refreshed before the shared pointer is moved into the routine, after which updatedState is
    // empty. The routines take the pointer by value, so the round outlives their waits even if the
    // level drops it.
    if (suggestedAnswerDisplay) suggestedAnswerDisplay->OnTextUpdate(*updatedState);
    if (correctAnswer)
        StartRoutine(FlourishCorrect(std::move(updatedState)));
    else
        StartRoutine(FlourishIncorrect(std::move(updatedState)));
}

void CVNGameplayUIController::SetFlourishing(bool starts) {
    // Two overlapping flourishes take the count 1, 2, 1, 0, and the flag falls only at the last
    // step. Every exit of a counted routine must give its count back, or the round's end waits
    // forever.
    flourishesRunning_ = std::max(0, flourishesRunning_ + (starts ? 1 : -1));
    florishingAnswerSubmission = flourishesRunning_ > 0;
}

engine::Routine CVNGameplayUIController::FlourishCorrect(std::shared_ptr<CVNPhaseState> round) {
    // Counted, so the end of an early flourish does not release the round's
    // end while a later one is still counting up.
    SetFlourishing(true);
    co_await engine::NextFrame{};
    const CVNAnswer* answer = round->lastSubmittedAnswer;
    CVNAnswerDisplay* box = DisplayFor(answer);
    // No answer or no box to reveal: the count is released before leaving, as DoPhaseComplete
    // polls the flag.
    if (!answer || !box) {
        SetFlourishing(false);
        co_return;
    }
    // The total already includes this answer, so the count-up below starts from total minus
    // gained: with a total of 120 and 40 gained, the text runs from 80 to 120.
    const int total = round->GetPhaseTotalPoints();
    const int gained = round->GetAdjustedAnswerPoints(*answer);
    // Shows the spelling the player found the answer by, unless the economy asks for the default
    // one or no submitted spelling was stored.
    const std::string& text = Econ().displayDefaultAnswer || answer->submittedAnswer.empty()
                                  ? answer->GetDefaultAnswer()
                                  : answer->submittedAnswer;
    box->RevealAnswer(gained, text, false);
    PlaySound(kCorrectSound);
    co_await engine::Seconds{0.4f};
    // Started without waiting, so the stars fly while the points text counts up. One star stands
    // for 10 points.
    StartRoutine(FlyStars(box->PointsTransform().position(), gained / 10));
    co_await engine::Seconds{0.2f};
    // A previous answer's count-up may still be running; two tweens on one text would overwrite
    // each other's numbers.
    pointsTextTween.Kill();
    engine::Ref<engine::Text> points = pointsText.get();
    pointsTextTween = engine::Tweens::Value(static_cast<float>(total - gained), static_cast<float>(total), 1,
                                            [points](float v) {
                                                if (points)
                                                    points->SetText(std::to_string(static_cast<int>(std::floor(v))));
                                            })
                          .SetEase(engine::Ease::Linear)
                          .SetTarget(pointsText.get());
    // Holds the flourish open past the one-second count-up. When the points before this answer
    // were 0 there is no such wait, and the round's end is not held for the count.
    if (total - gained > 0) co_await engine::Seconds{1.5f};
    SetFlourishing(false);
}

engine::Routine CVNGameplayUIController::FlourishIncorrect(std::shared_ptr<CVNPhaseState> round) {
    // A repeat of a found answer only animates the box that already shows it: no wrong-answer
    // sound and no X animation, since repeats add no X.
    if (round->submittedSynonym && round->lastSubmittedAnswer) {
        CVNAnswerDisplay* box = DisplayFor(round->lastSubmittedAnswer);
        if (!box) co_return;
        co_await box->AnimateAlreadySubmitted();
        co_return;
    }
    co_await engine::NextFrame{};
    PlaySound(kIncorrectSound);
    if (GuessesRemainingIndicator && answersBox) GuessesRemainingIndicator->DoIncorrectAnswerAnimation(round, *answersBox);
}

// Reuses the oldest pooled star and drops entries whose object is gone. A new star is made only
// when the pool runs dry, and null comes back when there is no template or parent to make it with.
engine::GameObject* CVNGameplayUIController::GetAStar() {
    while (!starsPool.empty()) {
        engine::Ref<engine::GameObject> star = starsPool.front();
        starsPool.pop_front();
        if (star) return star.get();
    }
    if (!starTemplate || !pointsRoot) return nullptr;
    return &starTemplate(*pointsRoot);
}

engine::Routine CVNGameplayUIController::FlyStars(engine::Vector3 from, int amount) {
    // Small gains still send one star: 5 points divide to 0 and become 1. The launches share 0.6
    // seconds whatever the amount, so 5 stars leave 0.12 seconds apart.
    if (amount <= 0) amount = 1;
    const float spacing = 0.6f / static_cast<float>(amount);
    for (int i = 0; i < amount; ++i) {
        engine::GameObject* star = GetAStar();
        if (star && pointsText) {
            ++starsFlown;
            star->SetActive(true);
            star->transform().SetPosition(from);
            engine::Ref<engine::GameObject> held = star;
            engine::tween::Move(star->transform(), pointsText->transform().position(), 0.3f)
                .SetEase(engine::Ease::InOutSine)
                .OnComplete([this, held] {
                    if (!held) return;
                    held->SetActive(false);
                    starsPool.push_back(held);
                });
        }
        co_await engine::Seconds{spacing};
    }
}

// ---- the end of a round ----

engine::Routine CVNGameplayUIController::DoPhaseComplete(std::shared_ptr<CVNPhaseState> round) {
    // Input is blocked from here, so the player can't act during the pause and the ending.
    Blocker(true);
    co_await engine::Seconds{1};
    while (florishingAnswerSubmission) co_await engine::NextFrame{};
    // The controller is looked up only after the waits, since the level may have changed during
    // them. The round is compared by identity, so this routine never ends a round other than its
    // own.
    CVNGameplayController* game = CVNGameplayController::Instance();
    // The round may have been ended another way meanwhile (left, or ended by hand).
    if (!game || game->currentGame == nullptr || game->currentGame->currentPhase != round ||
        game->currentGame->levelCompleted) {
        phaseComplete_ = {};
        co_return;
    }
    if (round->MaxIncorrectGuesses()) {
        const bool online = NetworkConnectivityPinger::InstanceExists() && NetworkConnectivityPinger::Connected();
        // The offer comes only when online and not yet processed for this round. The round is left
        // open and the handle cleared, so a later update can start this sequence again; with
        // processedDontGiveUp set, that run goes on to the failure reveal.
        if (Econ().threeXsNoPointsEnabled && !round->processedDontGiveUp && online) {
            MetaGameBehavior::Current().ShowUGUIMonolith(kDontGiveUpPopup, false);
            Blocker(false);
            phaseComplete_ = {};
            co_return;
        }
        co_await DoLevelFailedAnimation(round);
    } else if (game->CheckShowScreenFlashy()) {
        ToggleScreenFlashy(true);
        co_await engine::Seconds{2};
    }
    // Cleared before the controller is called, so that a round begun from within that call finds
    // no end sequence marked as running.
    phaseComplete_ = {};
    if (gameplayGroup) {
        engine::Tweens::Kill(gameplayGroup.get());
        // Hides the board at once; StartGameplay is what fades it back in for the next round.
        gameplayGroup->SetAlpha(0);
    }
    if (CVNGameplayController* now = CVNGameplayController::Instance()) now->ProcessPhaseComplete();
    Blocker(false);
}

engine::Routine CVNGameplayUIController::DoLevelFailedAnimation(std::shared_ptr<CVNPhaseState> round) {
    // Only elements that still exist are handed to the mask, which dims the rest of the screen
    // while the missed answers are shown.
    std::vector<engine::Transform*> lifted;
    for (const auto& element : elementsToMaskOnIncorrect)
        if (element) lifted.push_back(element.get());
    if (GameMaskOverlay* mask = GameMaskOverlay::Instance()) {
        mask->SetOptions(engine::Color{0, 0, 0, 0.1f}, 0.5f, 0.15f);
        mask->ShowOverlay(lifted);
        mask->SetBlockRaycasts(true);
        mask->SetInteractable(true);
    }
    co_await engine::Seconds{0.5f};
    // HiddenAnswers returns a list of its own, so the loop is unaffected by what happens during
    // the waits. Missed answers show their plain myPointValue, not the round-adjusted points, and
    // appear half a second apart.
    for (const CVNAnswer* answer : round->HiddenAnswers()) {
        CVNAnswerDisplay* box = DisplayFor(answer);
        if (!box) continue;
        box->RevealAnswer(answer->myPointValue, answer->GetDefaultAnswer(), false);
        co_await engine::Seconds{0.5f};
    }
    co_await engine::Seconds{1};
    if (Econ().threeXsNoPointsEnabled && threeXsPointOverlay) {
        engine::Transform& overlay = threeXsPointOverlay->transform();
        threeXsPointOverlay->SetActive(true);
        overlay.SetLocalScale({0, 0, 1});
        engine::tween::Scale(overlay, 1.0f, 0.5f);
        // Slightly longer than the 0.5 second scale-up, so the punch starts from the full size
        // rather than fighting the first tween.
        co_await engine::Seconds{0.51f};
        engine::tween::PunchScale(overlay, {0.4f, 0.4f, 0.4f}, 0.25f, 0, 0);
        co_await engine::Seconds{0.3f};
    }
    co_await engine::Seconds{1.5f};
    // The mask is fetched again because the waits above span several seconds and it may be gone.
    if (GameMaskOverlay* mask = GameMaskOverlay::Instance()) mask->CloseOverlay();
    for (const auto& element : elementsToMaskOnIncorrect)
        if (element) engine::tween::Scale(*element, 1.0f, 0.2f);
    if (gameplayGroup) engine::tween::Fade(*gameplayGroup, 0, 0.2f);
    co_await engine::NextFrame{};
}

// Does nothing before the first StartGameplay. The round is passed along, so the reveal keeps to
// it even if round_ changes meanwhile.
void CVNGameplayUIController::DoEndPhaseEarlyAnimation() {
    if (round_) StartRoutine(EndPhaseEarlyRoutine(round_));
}

// Reveals the answers still hidden, with points adjusted for the round, unlike the failure reveal.
// Only after the last reveal and a two-second pause is the controller called, ProcessEndPhase
// first and EndPhaseEarly second.
engine::Routine CVNGameplayUIController::EndPhaseEarlyRoutine(std::shared_ptr<CVNPhaseState> round) {
    for (const CVNAnswer* answer : round->HiddenAnswers()) {
        CVNAnswerDisplay* box = DisplayFor(answer);
        if (!box) continue;
        box->RevealAnswer(round->GetAdjustedAnswerPoints(*answer), answer->GetDefaultAnswer(), false);
        co_await engine::Seconds{0.5f};
    }
    co_await engine::Seconds{2};
    co_await engine::NextFrame{};
    if (gameplayGroup) engine::tween::Fade(*gameplayGroup, 0, 0.2f);
    if (CVNGameplayController* game = CVNGameplayController::Instance()) {
        game->ProcessEndPhase(false);
        game->EndPhaseEarly();
    }
}

// ---- the rest ----

void CVNGameplayUIController::ToggleScreenFlashy(bool show) {
    if (!screenflashy) return;
    if (show)
        screenflashy->Show();
    else
        screenflashy->Hide();
}

void CVNGameplayUIController::ShowIncorrectAnswersDisplay(int correctAnswers, int phraseIndex) {
    if (incorrectAnswersDisplay) incorrectAnswersDisplay->ShowUpUI(correctAnswers, phraseIndex);
}

// The text stays up until the next StartGameplay hides it.
void CVNGameplayUIController::UpdateTutorialText(const std::string& text) {
    if (!tutorialText) return;
    tutorialText->SetText(text);
    tutorialText->gameObject().SetActive(true);
}

void CVNGameplayUIController::PlayGemParticles(engine::Vector3 endPosition, int particleCount, bool animateStatView) {
    if (gemAnim) gemAnim->PlayParticles(endPosition, particleCount, animateStatView);
}

// ---- end-round button ----

const CVNEcon& CVNEndPhaseButton::Econ() {
    // Looked up on first use, because the button can be asked for its economy before Awake has
    // filled it in.
    if (!econ_) econ_ = App::GetGameSpecificEcon<CVNEcon>();
    return *econ_;
}

void CVNEndPhaseButton::Awake() {
    econ_ = App::GetGameSpecificEcon<CVNEcon>();
    if (clickButton) clickButton->onClick().AddListener([this] { OnNextPhasePressed(); });
    if (unlockLevelText)
        unlockLevelText->SetText(engine::Format("{0}{1}", Localization::Localize("level_abbreviation_upper", "LVL"),
                                                Econ().fastFinishBoosterUnlockLevel));
}

int CVNEndPhaseButton::Price() const {
    // The first-use help knows of the free first use; without it the economy sets the price.
    if (CVNEndRoundBoosterFTUXController* ftux = CVNEndRoundBoosterFTUXController::Instance())
        return ftux->NextPhaseCost();
    // A const method can't fill econ_ through Econ(), so it falls back to a fresh lookup while the
    // field is null.
    const CVNEcon* econ = econ_ ? econ_ : App::GetGameSpecificEcon<CVNEcon>();
    return econ->fastFinishBoosterGemCost;
}

void CVNEndPhaseButton::RefreshPrice() {
    const int price = Price();
    // A free use hides the whole cost group instead of showing a price of 0.
    SetShown(costGroup.get(), price > 0);
    if (costText) costText->SetText(std::to_string(price));
}

void CVNEndPhaseButton::OnGameStart() {
    econ_ = App::GetGameSpecificEcon<CVNEcon>();
    RefreshPrice();
    const int unlock = Econ().fastFinishBoosterUnlockLevel;
    const int level = PlayerLevel();
    // A negative unlock level removes the button altogether. Otherwise it is visible to everyone
    // but can be pressed only from that level: with an unlock level of 5, level 4 sees it covered
    // and level 5 can use it.
    gameObject().SetActive(unlock >= 0);
    if (clickButton) clickButton->SetInteractable(level >= unlock);
    // At the unlock level itself the cover shows only while the first-use help runs.
    SetShown(locker.get(), level < unlock);
}

void CVNEndPhaseButton::OnNextPhasePressed() {
    // While the spotlight is up, the tap only closes it.
    if (CVNEndRoundBoosterFTUXController* ftux = CVNEndRoundBoosterFTUXController::Instance(); ftux && ftux->IsOnFTUX())
        return;
    EndPhaseEarly();
}

void CVNEndPhaseButton::EndPhaseEarly() {
    Player* player = App::Player();
    CVNGameplayController* game = CVNGameplayController::Instance();
    CVNPhaseState* round = game ? game->CurrentPhase() : nullptr;
    // endedEarly is set in the same call that takes the gems, so a second press during the reveal
    // stops here and is not charged.
    if (!player || !round || round->endedEarly || game->currentGame->levelCompleted) return;
    // Read once and used for the check, the particles and the charge. The price may differ after
    // SetHasUsedFree below, so asking again midway could charge another amount than was checked.
    const int price = Price();
    // Too few gems opens the store on its gem category and leaves the round untouched. The
    // category and purchase point are set before the store is shown.
    if (player->gems < price) {
        GameStoreManager::StoreCategoryFocus = Localization::Localize("gems_upper", "GEMS");
        PurchaseProxy::SetCurrentPurchasePoint(TrackerPurchasePoints::Fast_Finish_OOC);
        if (KVStoreProxy* store = MetaGameBehavior::Current().ShowUGUIMonolith<KVStoreProxy>(true))
            store->Init(true, {});
        return;
    }
    CVNGameplayUIController* screen = CVNGameplayUIController::Instance();
    // Particles fly only for a paid use, one for every 10 gems: a price of 45 sends 4. Without a
    // gem target they end at the button itself.
    if (price > 0 && screen && screen->gemAnim) {
        screen->gemAnim->SetOrigin(gameObject());
        const engine::Vector3 to = screen->gemTarget ? screen->gemTarget->position() : transform().position();
        screen->PlayGemParticles(to, price / 10, true);
    }
    player->AddGems(-price, kSource, "");
    ++player->Properties().LifetimeEndRound;
    player->Properties().Save(true);
    CVNEndRoundBoosterFTUXController::SetHasUsedFree(true);
    CPlayerPrefs::Save();
    // Marked before the animation starts, so the round already counts as ended early while its
    // answers are being revealed.
    round->endedEarly = true;
    if (screen) screen->DoEndPhaseEarlyAnimation();
    Blocker(true);
    // The free use is now spent, so the label is brought up to date with what the next use costs.
    RefreshPrice();
}

void CVNEndPhaseButton::DoUnlockAnimation() {
    if (!locker) return;
    engine::Transform& cover = locker->transform();
    locker->SetActive(true);
    // An existing group is reused, so playing this again doesn't add a second one. Alpha goes back
    // to 1 because an earlier run leaves it at 0.
    auto* group = locker->GetComponent<engine::CanvasGroup>();
    if (!group) group = &locker->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(1);
    engine::Ref<engine::GameObject> held = locker.get();
    // The cover is switched off only when the fade ends, and is tested first because it may have
    // been destroyed in that half second.
    engine::tween::Fade(*group, 0, 0.5f).SetEase(engine::Ease::InOutSine).OnComplete([held] {
        if (held) held->SetActive(false);
    });
    engine::tween::Scale(cover, 1.5f, 0.5f).SetEase(engine::Ease::InOutSine);
}
