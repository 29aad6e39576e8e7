/*
 * Shows one phrase level from start to end and passes the player's taps on to the gameplay
 * controller. Start subscribes to that controller's events, StartGameplay draws the first state,
 * and UpdateGameplayState redraws keyboard, answer and tokens from later ones. Solve mode,
 * submitted answers and running out of tokens arrive as events, and their handlers switch canvas
 * groups, panels and the overlay. Layout references are tested before use, so a layout may leave
 * parts out.
 */
#include "titles/phrase/ui/OMBGameplayUIController.h"

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/persistence/Player.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/text/Decimal.h"
#include "engine/text/Format.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "services/AdsManager.h"
#include "services/KVAdsControlPopup.h"
#include "store/currency/GoldenApplesManager.h"
#include "titles/phrase/OMBEcon.h"
#include "titles/phrase/OMBGameplayController.h"
#include "titles/phrase/OMBGameplayState.h"
#include "titles/phrase/modes/OMBPromoCategoriesGameplayController.h"
#include "titles/phrase/ui/OMBAnswerDisplay.h"
#include "titles/phrase/ui/OMBGameplayPanels.h"
#include "titles/phrase/ui/OMBKeyboard.h"
#include "titles/phrase/ui/OMBPowerupButton.h"
#include "trivia/progression/ZBLQuestionComplete.h"
#include "ui/audio/KVAudioController.h"
#include "ui/audio/KVMusicController.h"
#include "ui/audio/KVSoundController.h"
#include "ui/widgets/ftux/GameMaskOverlay.h"
#include "ui/windows/JNXWindowManager.h"
#include "ui/windows/JNXWindowQueueController.h"
#include "ui/windows/KVMessagePopup.h"

namespace {

constexpr float kOverlayFadeSeconds = 0.15f;
constexpr float kPulseAlpha = 0.35f;
constexpr float kPulseSeconds = 0.85f;

const OMBEcon& Econ() { return *App::GetGameSpecificEcon<OMBEcon>(); }

int PlayerLevel() { return MetaGameBehavior::Current().PlayerLevel(); }

// Null is ignored, so callers can pass an unset layout reference straight in. A component switches
// its whole game object, not just itself.
void SetShown(engine::Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}
void SetShown(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// Input and raycast blocking move together, so a disabled group also lets taps through to what
// lies beneath it. Alpha 0 makes the group invisible but leaves its object active, unlike
// SetShown.
void SetGroup(engine::CanvasGroup* group, bool interactable, float alpha) {
    if (!group) return;
    group->SetInteractable(interactable);
    group->SetBlocksRaycasts(interactable);
    group->SetAlpha(alpha);
}

// Pass true to subscribe, when the queue's manager may not exist yet, and false on teardown, so
// that leaving the screen does not create a manager just to remove a listener.
JNXWindowManager* MainQueue(bool create) {
    JNXWindowQueueController* queues = JNXWindowQueueController::Instance();
    if (!queues) return nullptr;
    return create ? queues->GetOrCreateWindowManagerForQueue(JNXWindowQueueController::kMainQueue)
                  : queues->GetWindowManagerForQueue(JNXWindowQueueController::kMainQueue);
}

OMBGameplayController* Game() { return OMBGameplayController::Instance(); }

}  // namespace

void OMBGameplayUIController::Register() {
    engine::TypeRegistry::Register<OMBGameplayUIController>("OMBGameplayUIController");
    engine::TypeRegistry::Register<OMBKeyboard>("OMBKeyboard");
    engine::TypeRegistry::Register<OMBKeyButton>("OMBKeyButton");
    engine::TypeRegistry::Register<OMBAnswerDisplay>("OMBAnswerDisplay");
    engine::TypeRegistry::Register<OMBAnswerTile>("OMBAnswerTile");
    engine::TypeRegistry::Register<OMBTokenDisplay>("OMBTokenDisplay");
    engine::TypeRegistry::Register<OMBIncorrectGuessDisplay>("OMBIncorrectGuessDisplay");
    engine::TypeRegistry::Register<OMBLevelFailDisplay>("OMBLevelFailDisplay");
    engine::TypeRegistry::Register<OMBPowerupHintButton>("OMBPowerupHintButton");
    engine::TypeRegistry::Register<OMBPowerupRemoveButton>("OMBPowerupRemoveButton");
    OMBIncorrectGuessDisplay::Register();
}

// ---- start of the screen ----

void OMBGameplayUIController::Awake() {
    MonoSingleton<OMBGameplayUIController>::Awake();
    // The screen stays invisible until StartGameplay fades it in over 0.3 s, so an unfilled board
    // is not seen.
    if (gameplayCanvasGroup) gameplayCanvasGroup->SetAlpha(0);
    econ = App::GetGameSpecificEcon<OMBEcon>();
}

// The controller must exist by now for its events to be heard. The buttons are wired either way,
// as their handlers look the controller up when tapped.
void OMBGameplayUIController::Start() {
    econ = App::GetGameSpecificEcon<OMBEcon>();
    if (OMBGameplayController* game = Game()) {
        subscribedTo_ = game;
        solveModeToken_ = game->OnSolveModeToggled.Add([this](bool on) { OnSolveModeToggled(on); });
        answerToken_ = game->OnAnswerSubmitted.Add([this](bool right) { OnAnswerSubmitted(right); });
        outOfTokensToken_ = game->OnOutOfTokens.Add([this] { OnOutOfTokens(); });
    }
    if (JNXWindowManager* main = MainQueue(true)) windowClosedToken_ = main->queue().onWindowClosed.Add([this] { ToggleTopUI(); });
    if (buttonSolve) buttonSolve->onClick().AddListener([this] { OnButtonSolveClicked(); });
    if (buttonExitSolve)
        buttonExitSolve->onClick().AddListener([] {
            if (OMBGameplayController* game = Game()) game->SolveModeExit(true);
        });
    if (howToPlayButton) howToPlayButton->onClick().AddListener([this] { OnHowToPlayClicked(); });
    if (removeAdsButton) removeAdsButton->onClick().AddListener([this] { OnRemoveAdsClicked(); });
    if (freeGemsButton) freeGemsButton->onClick().AddListener([this] { OnFreeGemsClicked(); });
}

void OMBGameplayUIController::OnDestroy() {
    // Only the controller heard: a scene loaded meanwhile may hold a new one.
    if (OMBGameplayController* game = subscribedTo_.get()) {
        if (solveModeToken_) game->OnSolveModeToggled.Remove(solveModeToken_);
        if (answerToken_) game->OnAnswerSubmitted.Remove(answerToken_);
        if (outOfTokensToken_) game->OnOutOfTokens.Remove(outOfTokensToken_);
    }
    solveModeToken_ = answerToken_ = outOfTokensToken_ = 0;
    if (windowClosedToken_)
        if (JNXWindowManager* main = MainQueue(false)) main->queue().onWindowClosed.Remove(windowClosedToken_);
    windowClosedToken_ = 0;
    // The pulse loops without end and drives an image of this screen, so it has to be stopped
    // here.
    if (solveButtonHighlightTween.IsActive()) solveButtonHighlightTween.Kill();
}

// ---- a level ----

void OMBGameplayUIController::SetupBoard(const StatePtr& state) {
    // UpdateKeyboard builds the keys the first time it runs, so the keyboard needs no setup call.
    // The state must not be null, as the token count is read from it directly.
    if (keyBoard) keyBoard->UpdateKeyboard(state);
    if (answerDisplay) answerDisplay->Setup(state);
    if (tokenDisplay) tokenDisplay->Setup(state->tokensRemaining);
}

void OMBGameplayUIController::StartGameplay(const StatePtr& newState) {
    if (!newState) return;
    econ = App::GetGameSpecificEcon<OMBEcon>();
    if (KVAudioController* audio = KVAudioController::Instance(); audio && audio->music)
        audio->music->Play(MusicType::Gameplay, 0);
    if (gameplayCanvasGroup) engine::tween::Fade(*gameplayCanvasGroup, 1, 0.3f);
    OMBGameplayController* game = Game();
    // The tutorial path draws its own board and leaves early, so the top bar rules and the hint
    // button's Initialize are skipped for those levels.
    if (game && game->IsTutorialLevel()) {
        ShowTutorial(newState);
        return;
    }
    SetShown(tutorialText.get(), false);
    SetupBoard(newState);
    ToggleTopUI();
    if (buttonPowerupHint) buttonPowerupHint->Initialize();
}

void OMBGameplayUIController::UpdateGameplayState(const StatePtr& updatedState) {
    if (!updatedState) return;
    if (keyBoard) keyBoard->UpdateKeyboard(updatedState);
    if (answerDisplay) answerDisplay->UpdateState(updatedState);
    if (tokenDisplay) tokenDisplay->UpdateState(updatedState);
}

// ---- first-use levels ----

void OMBGameplayUIController::ShowTutorial(const StatePtr& newState) {
    if (bannerText) bannerText->SetText(Localization::Localize("how_to_play_upper", "HOW TO PLAY"));
    SetShown(banner.get(), false);
    // On a keyboard tutorial this call also writes the help text, because UpdateKeyboard ends in
    // UpdateTutorialKeyboard, which calls back into UpdateTutorialText. That is why the keyboard
    // branch below sets no text.
    SetupBoard(newState);
    // The solve row stays hidden and untouchable until ShowSolveButtonTutorial brings it back at
    // alpha 1.
    SetSolveRow(false, 0);
    OMBGameplayController* game = Game();
    if (game && game->IsKeyboardTutorial()) {
        SetGroup(topBarCanvasGroup.get(), false, 0);
        SetGroup(topBarButtonsGroup.get(), false, 0);
        return;
    }
    if (game && game->IsTokenFeatureTutorial()) {
        SetGroup(topBarButtonsGroup.get(), false, 0);
        // The help takes its numbers from the econ. With costs of 1 and 2 the fallback second line
        // reads: Consonants cost 1. Vowels cost 2.
        const OMBEcon& e = Econ();
        const std::string first =
            engine::Format(Localization::Localize("OMB_FTUX2_ln1", "Begin each level with {0} Tokens."), e.defaultTokens);
        const std::string second = engine::Format(
            Localization::Localize("OMB_FTUX2_ln2", "Consonants cost {0}. Vowels cost {1}."), e.consonantCost, e.vowelCost);
        UpdateTutorialText(engine::Format("{0}\n{1}", first, second));
    }
}

void OMBGameplayUIController::UpdateTutorialText(const std::string& text) {
    if (!tutorialText) return;
    tutorialText->SetText(text);
    tutorialText->gameObject().SetActive(true);
}

// Reached from OnOutOfTokens on the token tutorial. The help text, free gems and hint give way to
// the solve row that ShowTutorial hid.
void OMBGameplayUIController::ShowSolveButtonTutorial() {
    SetShown(tutorialText.get(), false);
    SetShown(freeGemsButton.get(), false);
    SetShown(buttonPowerupHint.get(), false);
    SetSolveRow(true, 1);
    SetShown(solveButtonTutorial.get(), true);
}

void OMBGameplayUIController::SetSolveRow(bool on, float alpha) { SetGroup(solveRowCanvasGroup.get(), on, alpha); }

void OMBGameplayUIController::SetTopBar(bool interactable) {
    if (topBarCanvasGroup) {
        topBarCanvasGroup->SetInteractable(interactable);
        topBarCanvasGroup->SetBlocksRaycasts(interactable);
    }
}

// ---- the top bar ----

void OMBGameplayUIController::ToggleTopUI() {
    SetShown(eventsButton.get(), false);
    const Player* player = App::Player();
    const int level = PlayerLevel();
    // The null test comes first because the rest reads the player. Remove ads and how to play are
    // never turned on together: at level 1 the level test fails, so how to play shows.
    const bool removeAds =
        player && !player->RemovedAds() && level >= 2 && AdsManager::ShowAdsControlButtons(false);
    SetShown(removeAdsButton.get(), removeAds);
    SetShown(howToPlayButton.get(), !removeAds);
    if (buttonPowerupHint) {
        const OMBEcon& e = Econ();
        // One condition is enough. The powerupHintFtuxLevel check can show the button even where
        // the unlock check fails, and a promo state shows it whatever the player's level.
        const bool shown = OMBPromoCategoriesGameplayController::PromoState(Game()) != nullptr ||
                           GameEcon::IsEnabledAndLevelMet(level, e.powerupHintUnlockLevel) ||
                           GameEcon::IsEnabledAndLevelMet(level, e.powerupHintFtuxLevel);
        buttonPowerupHint->gameObject().SetActive(shown);
    }
}

void OMBGameplayUIController::OnHowToPlayClicked() { MetaGameBehavior::Current().ShowUGUIMonolith("OMBHowToPlayPopup", false); }

void OMBGameplayUIController::OnRemoveAdsClicked() {
    if (auto* popup = MetaGameBehavior::Current().ShowUGUIMonolith<KVAdsControlPopup>(false))
        popup->InitEntryTag(AdEntryTag::rewarded_ads_control_button);
}

void OMBGameplayUIController::OnFreeGemsClicked() { ZBLQuestionComplete::ShowRewardedVideoPopup(CurrencyRewardType::Gems); }

// ---- solve mode ----

void OMBGameplayUIController::OnButtonSolveClicked() {
    OMBGameplayController* game = Game();
    if (!game) return;
    // One button does both jobs: the first tap enters solve mode, and a tap while it is on submits
    // the answer.
    if (game->IsSolveModeOn)
        game->CheckAnswer(false, true);
    else
        game->SolveModeEnter(false);
}

void OMBGameplayUIController::OnSolveModeToggled(bool isOn) {
    GameMaskOverlay* mask = GameMaskOverlay::Instance();
    if (isOn) {
        // Comes before the mask test so that solve mode can still be left when there is no
        // overlay.
        SetShown(buttonExitSolve.get(), true);
        if (!mask) return;
        mask->SetBlockRaycasts(true);
        mask->SetInteractable(true);
        mask->SetOptions(engine::Color(0, 0, 0, kOverlayAlpha), kOverlayFadeSeconds, kOverlayFadeSeconds);
        // The parts solve mode needs are handed over to stand above the dark layer. Absent ones
        // are left out.
        std::vector<engine::Transform*> lifted;
        if (answerDisplay) lifted.push_back(&answerDisplay->transform());
        if (keyBoard) lifted.push_back(&keyBoard->transform());
        if (buttonSolve) lifted.push_back(&buttonSolve->transform());
        if (buttonExitSolve) lifted.push_back(&buttonExitSolve->transform());
        mask->ShowOverlay(lifted);
        return;
    }
    if (mask) {
        mask->SetOptions(std::nullopt, kOverlayFadeSeconds, 0);
        mask->CloseOverlay();
    }
    SetShown(buttonExitSolve.get(), false);
}

void OMBGameplayUIController::OnAnswerSubmitted(bool isCorrect) {
    // Top bar taps stop for both outcomes as soon as an answer is in. GuessAgain turns them back
    // on.
    if (topBarCanvasGroup) topBarCanvasGroup->SetBlocksRaycasts(false);
    if (!isCorrect) {
        if (OMBGameplayController* game = Game()) game->ProcessLevelComplete(false);
        return;
    }
    if (KVAudioController* audio = KVAudioController::Instance(); audio && audio->sound)
        audio->sound->PlayGameSpecificSound(kCorrectSound, false, 1.0f);
    if (answerDisplay) answerDisplay->DoLevelCompleteAnimation();
    // The call fires 0.55 s later, when the screen may already be destroyed, so it holds a Ref and
    // checks it instead of using this. The 0.3 s fade follows, ending about 0.85 s after the
    // answer.
    engine::Ref<OMBGameplayUIController> self(this);
    engine::Tweens::DelayedCall(kLevelCompleteDelay, [self] {
        OMBGameplayUIController* screen = self.get();
        if (!screen) return;
        if (OMBGameplayController* game = Game()) game->ProcessLevelComplete(true);
        if (screen->gameplayCanvasGroup) engine::tween::Fade(*screen->gameplayCanvasGroup, 0, 0.3f);
    }, true);
}

// ---- a wrong solve ----

void OMBGameplayUIController::OnIncorrectAnswerSubmitted() {
    // Passing the present alpha back switches off input without changing the look. The null test
    // is needed because the argument is evaluated before SetGroup makes its own.
    SetGroup(solveRowCanvasGroup.get(), false, solveRowCanvasGroup ? solveRowCanvasGroup->alpha() : 1);
    if (topBarCanvasGroup) topBarCanvasGroup->SetInteractable(false);
    if (answerDisplay) answerDisplay->DoLevelFailAnimation();
    if (incorrectGuessDisplay) incorrectGuessDisplay->Show();
}

// Undoes the input blocks set by OnIncorrectAnswerSubmitted and OnAnswerSubmitted, so a block
// added there needs its release here. Unconfirmed letters are reset last, after input is restored.
void OMBGameplayUIController::GuessAgain() {
    OMBGameplayController* game = Game();
    if (game && game->currentGame) ++game->currentGame->retryAttempts;
    if (topBarCanvasGroup) topBarCanvasGroup->SetBlocksRaycasts(true);
    if (incorrectGuessDisplay) incorrectGuessDisplay->Hide();
    SetGroup(solveRowCanvasGroup.get(), true, solveRowCanvasGroup ? solveRowCanvasGroup->alpha() : 1);
    SetTopBar(true);
    if (game) game->ResetAnyUnconfirmedLetters();
}

// ---- out of tokens ----

void OMBGameplayUIController::OnOutOfTokens() {
    OMBGameplayController* game = Game();
    // On the token tutorial, running out is the cue for the solve lesson, which replaces the
    // banner and pulse.
    if (game && game->IsTutorialLevel() && game->IsTokenFeatureTutorial()) {
        ShowSolveButtonTutorial();
        return;
    }
    if (tokenDisplay) tokenDisplay->ShowOutOfTokens();
    // An earlier pulse is killed first, or two endless sequences would set the same alpha against
    // each other.
    if (solveButtonHighlightTween.IsActive()) solveButtonHighlightTween.Kill();
    engine::Image* glow = ootSolveButtonHighlight.get();
    if (!glow) return;
    engine::Color c = glow->color();
    // Starting from 0 gives the first pulse the same shape as the rest: each 1.7 s cycle ends at
    // 0, so Restart joins up without a jump.
    c.a = 0;
    glow->SetColor(c);
    glow->gameObject().SetActive(true);
    solveButtonHighlightTween = engine::Tweens::NewSequence()
                                    .Append(engine::tween::Fade(*glow, kPulseAlpha, kPulseSeconds))
                                    .Append(engine::tween::Fade(*glow, 0, kPulseSeconds))
                                    .SetLoops(-1, engine::LoopType::Restart);
}

// ---- quitting and failing ----

void OMBGameplayUIController::AbortLevel() {
    KVMessagePopup* popup = MetaGameBehavior::Current().ShowUGUIMonolith<KVMessagePopup>(false);
    if (!popup) return;
    // The popup may outlast the screen, so the YES callback holds a Ref and does nothing if the
    // screen is gone.
    engine::Ref<OMBGameplayUIController> self(this);
    const KVMessagePopup::ButtonCallback yes = [self] {
        if (OMBGameplayUIController* screen = self.get()) screen->ShowLevelFail(OMBGameplayController::kFailQuit);
        return true;
    };
    const KVMessagePopup::ButtonCallback no = [] { return true; };
    popup->SetupMessage(Localization::Localize("are_you_sure", "Are You Sure?"),
                        Localization::Localize("omb_quit_popup_body", "Are you sure you want to abandon your progress?"),
                        {true, true}, {Localization::Localize("yes_upper", "YES"), Localization::Localize("no_upper", "NO")},
                        false, {yes, no}, engine::Decimal::MinusOne, "credits", engine::TextAnchor::MiddleCenter, nullptr,
                        false);
}

void OMBGameplayUIController::ShowLevelFail(const std::string& failReason) {
    OMBGameplayController* game = OMBGameplayController::Instance();
    if (!game) return;
    // Held locally so that the chest flag below is set on the level that failed, even if the calls
    // in between replace the controller's current game.
    const auto state = game->currentGame;
    // Nothing is credited for a level that earned nothing, so no empty reward is tracked.
    if (state && state->starsEarned > 0)
        if (GoldenApplesManager* stars = GoldenApplesManager::Instance())
            stars->CreditBalance(state->starsEarned, OMBGameplayController::kStarSource, false, "", false, nullptr);
    game->TrackLevelComplete(false, failReason);
    game->UpdateGameSave(nullptr);
    // A failed level's reward is forfeited: the panel's play button must ask
    // the entry fee again rather than continue the level for free.
    if (state) state->hasCollectedChest = true;
    if (levelFailDisplay) levelFailDisplay->Show();
    // Sent even when no stars were credited, and after the credit call, so that listeners reading
    // the balance come after it.
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter())
        bus->PostNotification(this, GoldenApplesManager::ON_BALANCE_UPDATE);
}
