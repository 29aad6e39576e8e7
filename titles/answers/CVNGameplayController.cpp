/*
 * Drives a level from its first round to its payout, holding the level's progress in currentGame
 * and changing the current round in answer to typing, guesses, hints and retries. Each of these
 * changes the round state first and then hands it to the screen, which does the drawing. A round
 * that is played out passes through ProcessEndPhase, then through StartNextPhase or, after the
 * last round, LevelComplete. The order matters: a round is tracked before it is recorded among the
 * past rounds, and a level is tracked before the player's level rises. Once levelCompleted is set,
 * the calls that end rounds or the level do nothing.
 */
#include "titles/answers/CVNGameplayController.h"

#include <algorithm>

#include "core/app/App.h"
#include "core/app/TrackerManager.h"
#include "core/net/NetworkConnectivityPinger.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/object/TypeRegistry.h"
#include "engine/random/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Decimal.h"
#include "engine/ui/Layout.h"
#include "events/framework/GameEventsManager.h"
#include "events/framework/KavelinEventsController.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/behaviour/TitleSceneRules.h"
#include "framework/economy/GameEcon.h"
#include "offers/zblpiggybank/ZBLPiggyBankManager.h"
#include "services/AdsUIController.h"
#include "services/InterstitialContext.h"
#include "services/KVTimelineTracker.h"
#include "titles/answers/CVNDataParser.h"
#include "titles/answers/CVNEcon.h"
#include "titles/answers/CVNFirstUseHelp.h"
#include "titles/answers/CVNGameplayUIController.h"
#include "titles/answers/CVNGuessWidgets.h"
#include "ui/audio/KVAudioController.h"
#include "ui/audio/KVSoundController.h"
#include "ui/windows/KVMessagePopup.h"

namespace {

constexpr const char* kKeyClickSound = "KeyboardStandard";
constexpr const char* kExtraCoinShowLevelKey = "extraCoinShowLevel";
// The piggy bank counts as full above this many gems.
constexpr int kPiggyBankFullGems = 719;
// "Failed" goes with exactly this many X's, whatever the economy allows.
constexpr int kFailedXs = 3;
// The flash follows a last round with at most this many X's.
constexpr int kFlashyMaxXs = 2;

const CVNEcon& Econ() { return *App::GetGameSpecificEcon<CVNEcon>(); }

TrackerManager& Tracking() { return *TrackerManager::Instance(); }

// Can be null, so every use in this code tests it first and the rules run on without a screen.
CVNGameplayUIController* Screen() { return CVNGameplayUIController::Instance(); }

// The level reached is tracked for the first levels and every tenth.
bool TracksLevelReached(int level) { return level <= 9 || level % 10 == 0; }

}  // namespace

void CVNGameplayController::Register() {
    engine::TypeRegistry::Register<CVNGameplayController>("CVNGameplayController");
}

// ---- life cycle ----

void CVNGameplayController::Start() {
    // Set before Init, because Init starts the first round and the screen and popups reach the
    // controller through Instance().
    _Instance = this;
    Init();
}

void CVNGameplayController::OnDisable() {
    // Clears the instance only while it is still this object; a controller that has since taken
    // its place stays registered.
    if (_Instance.get() == this) _Instance.reset();
}

// ---- the level ----

void CVNGameplayController::Init() {
    MetaGameBehavior::Current().ShowAvailablePopups(false, "");
    if (GameEventsManager* events = GameEventsManager::Instance()) events->CheckAndRequestServerEvents();

    currentGame = std::make_shared<CVNGameplayState>();
    // The marker is a bare address. A round of the new level could be allocated where an old one
    // lay and be taken for already ended, so it is cleared with each new level.
    endedPhase_ = nullptr;
    Player* player = App::Player();
    currentGame->trackingLevel = player ? player->level() : 1;
    currentGame->TotalRemoveXsUsed = 0;
    currentGame->associatedEvents = engine::Json::object();
    // Gathered once, before the first round, so that "Level Start" and "Level Complete" report the
    // same set of events. An empty set is left out of both.
    if (KavelinEventsController::Instance() && KavelinEventsController::EventsEnabled())
        KavelinEventsController::InjectEventsTrackingData(currentGame->associatedEvents, false);

    StartNextPhase(false);
    // A level without a first round never began.
    if (!currentGame->currentPhase) return;
    TrackLevelStart();
}

// The first round comes here from Init without an ad; later rounds ask for one. The finished round
// is recorded before SetNewPhase replaces it, and when that finds no question the screen is not
// started.
void CVNGameplayController::StartNextPhase(bool playAds) {
    if (!currentGame) return;
    if (playAds)
        if (AdsUIController* ads = AdsUIController::Instance()) ads->ShowInterstitial(InterstitialContext::OnPhaseComplete);
    currentGame->RecordCurrentPhase();
    if (!currentGame->SetNewPhase()) {
        ShowNoQuestions();
        return;
    }
    if (CVNGameplayUIController* screen = Screen()) screen->StartGameplay(currentGame->currentPhase, false);
}

// The popup has a single OK button, whose callback loads the lobby. If the popup cannot be made,
// the logged error is all that happens.
void CVNGameplayController::ShowNoQuestions() {
    engine::Log::Error("CVNGameplayController: no question for the next round.");
    KVMessagePopup* popup = MetaGameBehavior::Current().ShowUGUIMonolith<KVMessagePopup>(false);
    if (!popup) return;
    const KVMessagePopup::ButtonCallback toLobby = [] {
        MetaGameBehavior::Current().LoadScene(SceneType::Lobby, false);
        return true;
    };
    popup->SetupMessage(kNoQuestionsTitle, kNoQuestionsMessage, {true}, {"OK"}, false, {toLobby}, engine::Decimal(), "",
                        engine::TextAnchor::MiddleCenter, nullptr, false);
}

// ---- the player's input ----

void CVNGameplayController::OnLetterPressed(char key) {
    // Without a current round every key is ignored, even the click key, which otherwise plays its
    // sound and leaves the typed word and the screen as they were.
    CVNPhaseState* phase = CurrentPhase();
    if (!phase) return;
    if (key == kClickKey) {
        if (KVAudioController* audio = KVAudioController::Instance(); audio && audio->sound)
            audio->sound->PlayGameSpecificSound(kKeyClickSound, false, 1.0f);
        return;
    }
    if (key == kBackspaceKey)
        phase->BackSpaceCharacter();
    else
        phase->AppendLetterToCurrentWord(key);
    if (CVNGameplayUIController* screen = Screen()) screen->UpdateGameplayState(currentGame->currentPhase);
}

void CVNGameplayController::CheckAnswer() {
    CVNPhaseState* phase = CurrentPhase();
    if (!phase) return;
    // The word comes back already corrected, and an empty one is dropped here. SubmitWords takes
    // its word as it is, which lets other callers submit an exact answer.
    const std::string word = phase->GetCurrentWordForSubmission();
    if (!word.empty()) SubmitWords(word);
}

void CVNGameplayController::SubmitWords(const std::string& word) {
    CVNPhaseState* phase = CurrentPhase();
    // Nothing typed is no guess: it earns no X.
    if (!phase || word.find_first_not_of(" \t\r\n\v\f") == std::string::npos) return;
    // Whether the guess matched is kept for the flourish below; the round itself has already taken
    // in the result, so the screen update shows the new state.
    const bool found = phase->ProcessWordSubmit(word);
    // Without the no-points rule there is no retry to offer.
    if (phase->MaxIncorrectGuesses() && !Econ().threeXsNoPointsEnabled) phase->processedDontGiveUp = true;
    // processedDontGiveUp is settled above, before the screen reads the round, so the refresh
    // already sees that no retry choice is pending.
    if (CVNGameplayUIController* screen = Screen()) {
        screen->UpdateGameplayState(currentGame->currentPhase);
        screen->FlourishAnswerSubmission(currentGame->currentPhase, found);
    }
}

void CVNGameplayController::DoHint(int cost, const std::string& tracking) {
    CVNPhaseState* phase = CurrentPhase();
    Player* player = App::Player();
    // Having exactly the price is enough: with 10 gems a hint for 10 goes ahead, with 9 nothing
    // happens.
    if (!phase || !player || player->gems < cost) return;
    // The answer is revealed before any gems are taken, so a hint that finds nothing to reveal
    // costs nothing and is neither counted nor tracked.
    if (!phase->ProcessHint()) return;
    player->AddGems(-cost, tracking, "");
    // Incremented before it is read, so a player whose counter stood at 0 sends "hint_used_1" with
    // the first hint.
    const int lifetime = ++player->Properties().LifetimeHints;
    player->Properties().Save(true);
    // The hint reminder counts its levels from the last hint.
    CVNHintReminderController::setLastLevelSeenOrHinted(player->level());
    CPlayerPrefs::Save();
    Tracking().track("hint_used");
    Tracking().track("hint_used_" + std::to_string(lifetime));
    if (CVNGameplayUIController* screen = Screen()) {
        screen->FlourishAnswerSubmission(currentGame->currentPhase, true);
        screen->UpdateGameplayState(currentGame->currentPhase);
    }
}

// ---- ending rounds ----

void CVNGameplayController::ProcessPhaseComplete() {
    // A late call after the level has closed stops here, so it can neither start another round nor
    // pay again.
    if (!currentGame || currentGame->levelCompleted) return;
    // Must come before the next round starts or the level completes, since both record the round,
    // and the tracked round number counts only the rounds recorded before it.
    ProcessEndPhase(false);
    if (currentGame->IsLastPhase())
        LevelComplete();
    else
        StartNextPhase(true);
}

// Unlike ProcessPhaseComplete, this does not call ProcessEndPhase, so by itself it neither
// advances the question progress nor sends "Question Data".
void CVNGameplayController::EndPhaseEarly() {
    if (!currentGame || currentGame->levelCompleted) return;
    if (currentGame->IsLastPhase())
        LevelComplete();
    else
        StartNextPhase(true);
}

void CVNGameplayController::ProcessEndPhase(bool fromHomeButton) {
    const CVNPhaseState* phase = CurrentPhase();
    // A second call for the same round returns here. Leaving by the home button and finishing the
    // round can both lead to this method, and a repeat would skip a question and track the round
    // twice.
    if (!phase || phase == endedPhase_) return;
    endedPhase_ = phase;
    CVNDataParser::SetLevelDataProgress(CVNDataParser::levelDataProgress() + 1);
    // A level left half-way keeps its consumed questions.
    if (fromHomeButton)
        if (Player* player = App::Player()) player->SaveState();
    TrackQuestionData(*phase, fromHomeButton);
    TrackPlayerAnswers(*phase);
}

void CVNGameplayController::LevelComplete() {
    if (!currentGame || currentGame->levelCompleted) return;
    CVNGameplayState& game = *currentGame;
    // Set before anything is tracked or paid, so a repeated call, even one made from the steps
    // below, returns at the top.
    game.levelCompleted = true;
    // Recording comes first because success is judged by the last entry of pastPhases, which has
    // to be the round just played.
    game.RecordCurrentPhase();
    const bool success = !game.pastPhases.empty() && game.pastPhases.back()->SuccessfullyCompletedLevel();
    title_rules::FadeOutMusic();
    // Tracking reads the player's level, which PayLevel raises. Finishing level 9 therefore
    // reports "level_9"; with the two calls swapped it would report level 10.
    TrackLevelComplete(success);
    // Runs for a failed level too: the player's level rises either way, and stars and coins are
    // added only when their totals are above zero.
    PayLevel();
    if (KavelinEventsController* events = KavelinEventsController::Instance()) events->OnLevelComplete(success ? 1 : 0);
    MetaGameBehavior::Current().ShowUGUIMonolith(kLevelCompletePopup, false);
}

// Closes the level without PayLevel and without the results window: no stars or coins are given,
// and the player's level rises only on success.
void CVNGameplayController::Hack_CompleteLevel() {
    if (!currentGame || currentGame->levelCompleted || !currentGame->currentPhase) return;
    CVNGameplayState& game = *currentGame;
    constexpr int kRounds = 3;
    constexpr int kMaxXs = 3;
    while (game.currentPhase && static_cast<int>(game.pastPhases.size()) < kRounds) {
        CVNPhaseState& phase = *game.currentPhase;
        // A round with nothing found gets one hidden answer, chosen at random and submitted by its
        // default wording. Rounds that already have a find are left as they are.
        if (phase.discoveredAnswers.empty()) {
            const std::vector<const CVNAnswer*> hidden = phase.HiddenAnswers();
            if (!hidden.empty())
                phase.ProcessWordSubmit(
                    hidden[static_cast<size_t>(engine::Random::Shared().Next(static_cast<int>(hidden.size())))]
                        ->GetDefaultAnswer());
        }
        // Never a negative count, however many answers were found.
        phase.incorrectGuesses = std::max(0, kMaxXs - static_cast<int>(phase.discoveredAnswers.size()));
        // The round's question is used up, as when it is played to its end.
        ProcessEndPhase(false);
        game.RecordCurrentPhase();
        // The count is tested first, so no further round is drawn once three are recorded. When
        // SetNewPhase finds no question the loop ends with fewer rounds.
        if (static_cast<int>(game.pastPhases.size()) < kRounds && !game.SetNewPhase()) break;
    }
    game.levelCompleted = true;
    const bool success = game.currentPhase && game.currentPhase->SuccessfullyCompletedLevel();
    title_rules::FadeOutMusic();
    TrackLevelComplete(success);
    if (success)
        if (Player* player = App::Player()) {
            player->SetLevel(player->level() + 1);
            player->SaveState();
        }
    if (KavelinEventsController* events = KavelinEventsController::Instance()) events->OnLevelComplete(success ? 1 : 0);
    if (CVNGameplayUIController* screen = Screen()) screen->UpdateGameplayState(game.currentPhase);
}

void CVNGameplayController::PayLevel() {
    Player* player = App::Player();
    if (!player || !currentGame) return;
    const int stars = currentGame->GetTotalStarReward();
    const int coins = currentGame->GetQuizBaseReward();
    if (stars > 0) {
        player->SetStars(player->stars() + stars);
        player->TrackNonCoinReward(kRewardSource, "", "Stars", std::to_string(stars), nullptr);
    }
    if (coins > 0) player->AddCredits(engine::Decimal(coins), kRewardSource, "", nullptr, true);
    player->SetLevel(player->level() + 1);
    // The rewards and the rise reach the store together.
    player->SaveState();
}

bool CVNGameplayController::CheckShowScreenFlashy() const {
    const CVNPhaseState* phase = CurrentPhase();
    // CurrentPhase returns a round only when currentGame exists, so currentGame can be used here
    // without its own test.
    return phase && currentGame->IsLastPhase() && phase->SuccessfullyCompletedLevel() &&
           phase->incorrectGuesses <= kFlashyMaxXs;
}

// Found answers are not touched, and neither is processedDontGiveUp. The retry type goes out as
// "Retry" with the round's data, and the counter as "Total Remove Xs Used" with the level's.
void CVNGameplayController::ClearAllXs(int retryType) {
    CVNPhaseState* phase = CurrentPhase();
    if (!phase) return;
    phase->retryUsed = retryType;
    ++currentGame->TotalRemoveXsUsed;
    phase->incorrectGuesses = 0;
    // The half-typed word and the last guess go along with the X's, so the refreshed screen does
    // not show the guess that led to the retry.
    phase->currentWordForSubmission.clear();
    phase->lastSubmittedAnswer = nullptr;
    if (CVNGameplayUIController* screen = Screen()) {
        screen->ToggleScreenFlashy(false);
        screen->UpdateGameplayState(currentGame->currentPhase);
        if (CVNGuessesRemainingIndicator* xs = screen->GuessesRemainingIndicator.get()) {
            xs->HideSignAnima();
            xs->UpdateIncorrectGuessesUI(*phase);
        }
    }
}

// Only marks the choice as made and refreshes the screen. The X count stays, and no round is ended
// in this method.
void CVNGameplayController::DontClearAllXs() {
    CVNPhaseState* phase = CurrentPhase();
    if (!phase) return;
    phase->processedDontGiveUp = true;
    if (CVNGameplayUIController* screen = Screen()) screen->UpdateGameplayState(currentGame->currentPhase);
}

// ---- tracking ----

void CVNGameplayController::InjectTrackingInfo(const std::string& key, const engine::Json& value) {
    // The object gathers properties until TrackLevelComplete merges and drops it, so an injection
    // must come before the level closes to go out with that level.
    if (!injectedTrackingInfo) injectedTrackingInfo = std::make_shared<engine::Json>(engine::Json::object());
    if (injectedTrackingInfo->contains(key)) {
        engine::Log::Warning("Attempting to inject duplicate key of " + key + " to level compelte tracking");
        return;
    }
    (*injectedTrackingInfo)[key] = value;
}

std::string CVNGameplayController::GetRemoNumber(int num) {
    switch (num) {
        case 1: return "I";
        case 2: return "II";
        case 3: return "III";
        default: return std::to_string(num);
    }
}

void CVNGameplayController::TrackLevelStart() {
    engine::Json p = engine::Json::object();
    p["Daily Phrases"] = false;
    if (currentGame && !currentGame->associatedEvents.empty()) p["Active Events"] = currentGame->associatedEvents;
    Tracking().track("Level Start", p);
}

void CVNGameplayController::TrackQuestionData(const CVNPhaseState& phase, bool fromHomeButton) {
    engine::Json p = engine::Json::object();
    p["Answers"] = static_cast<int>(phase.levelData.answers.size());
    p["Correct"] = static_cast<int>(phase.discoveredAnswers.size());
    p["Difficulty"] = -1;
    // The key is present only for a round with exactly three X's, as 0, or one left by the home
    // button with another count, as 1. Other rounds send no "Failed" at all.
    if (phase.incorrectGuesses == kFailedXs || fromHomeButton) p["Failed"] = phase.incorrectGuesses == kFailedXs ? 0 : 1;
    p["Hint Used"] = phase.hintsUsed;
    p["ID"] = phase.levelData.id;
    p["Stars Earned"] = phase.GetPhaseTotalPoints();
    p["Xs Obtained"] = phase.incorrectGuesses;
    // The round is not yet among the past ones, hence the plus one: with two rounds recorded, the
    // third reports 3.
    p["Round"] = currentGame ? static_cast<int>(currentGame->pastPhases.size()) + 1 : 1;
    p["End Round Used"] = phase.endedEarly;
    p["Retry"] = phase.retryUsed;
    Tracking().track("Question Data", p);
}

void CVNGameplayController::TrackPlayerAnswers(const CVNPhaseState& phase) {
    const CVNEcon& econ = Econ();
    KVTimelineTracker* timeline = KVTimelineTracker::Instance();
    if (!econ.shouldTrackPlayerAnswers || !timeline) return;
    // The number of guesses that can score: one for each answer plus the wrong guesses allowed.
    // With 5 answers and 3 wrong guesses, n is 8.
    const int n = static_cast<int>(phase.levelData.answers.size()) + econ.incorrectGuessesAllowed;
    engine::Json submitted = engine::Json::array();
    // A retry can bring more guesses than n, and the extra ones are cut so that no score falls to
    // zero or below. When n is 0 the loop does not run, so nothing is divided by it.
    const int count = std::min(n, static_cast<int>(phase.playerSubmittedAnswersRawData.size()));
    for (int i = 0; i < count; ++i) {
        engine::Json entry = engine::Json::object();
        // Earlier guesses score higher. With n at 8 the first gets 100, the second 700 / 8 = 87
        // and the eighth 100 / 8 = 12.
        entry["answer"] = phase.playerSubmittedAnswersRawData[static_cast<size_t>(i)];
        // floor((1 - i / n) * 100) in whole numbers, free of rounding drift.
        entry["score"] = (n - i) * 100 / n;
        submitted.push_back(std::move(entry));
    }
    engine::Json data = engine::Json::object();
    data["submitted_answers"] = std::move(submitted);
    data["question"] = phase.levelData.question;
    data["id"] = phase.levelData.id;
    timeline->LevelComplete(data);
}

// Needs a current game, which both callers check beforehand. The properties set here and by the
// live events come first, and the injected ones only fill keys still free.
void CVNGameplayController::TrackLevelComplete(bool success) {
    CVNGameplayState& game = *currentGame;
    const CVNEcon& econ = Econ();
    Player* player = App::Player();
    const int level = player ? player->level() : game.trackingLevel;

    engine::Json p = engine::Json::object();
    if (success)
        p["Level Success"] = true;
    else
        p["Level Failed"] = nullptr;
    if (KavelinEventsController* events = KavelinEventsController::Instance()) events->AppendLevelCompleteData(p);
    if (!game.associatedEvents.empty()) p["Active Events"] = game.associatedEvents;
    p["Stars Earned"] = game.GetQuizBaseStarReward();
    p["Total Hints Used "] = game.GetTotalHintUsed();
    p["Total Remove Xs Used"] = game.TotalRemoveXsUsed;
    if (ZBLPiggyBankManager* piggy = ZBLPiggyBankManager::Instance(); piggy && piggy->IsUnlocked()) {
        const int perLevel = success ? econ.PiggyBankGemsAddLevel() : 0;
        // With 700 gems banked, a level adding 19 makes 719 and is not yet full, while one adding
        // 20 makes 720 and is. A failed level adds nothing.
        p["PiggyBank Full"] = piggy->CurrentTotallyBanked() + perLevel > kPiggyBankFullGems;
    }
    const bool online = NetworkConnectivityPinger::InstanceExists() && NetworkConnectivityPinger::Connected();
    // The default of -1 stands for an offer not shown before: at level 10 the distance is then 11.
    // With a frequency of 3, an offer shown at level 10 is due again from level 13.
    const int shownAt = engine::PlayerPrefs::GetInt(kExtraCoinShowLevelKey, -1);
    // An unlock level of -1 turns the offer off, whatever the player's level and connection.
    p["RV Extra Coins Present"] = econ.levelCompleteRewardedVideoUnlockLevel != -1 && online &&
                                  level - shownAt >= econ.levelCompleteRewardedVideoFrequency &&
                                  level >= econ.levelCompleteRewardedVideoUnlockLevel;
    if (injectedTrackingInfo && injectedTrackingInfo->is_object()) {
        for (auto it = injectedTrackingInfo->begin(); it != injectedTrackingInfo->end(); ++it) {
            // A key already set keeps its value; the injected one is logged and skipped, and the
            // remaining ones still go in.
            if (p.contains(it.key())) {
                engine::Log::Error("attempting to add duplicate level end tracking key of " + it.key());
                continue;
            }
            p[it.key()] = it.value();
        }
    }
    // Dropped once merged, so that the next level does not send the same properties again.
    injectedTrackingInfo.reset();
    Tracking().track("Level Complete", p);
    if (TracksLevelReached(level)) Tracking().track("level_" + std::to_string(level));
}
