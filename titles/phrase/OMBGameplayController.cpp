/*
 * Runs a phrase level from loading to reward. Start lets only the controller chosen for the
 * current mode call Init, which settles an uncollected win, loads a fresh state and hands it to
 * the screen. Key presses and powerups change that shared state, then refresh the screen and save
 * it. CheckAnswer decides a win and announces it through OnAnswerSubmitted, ProcessLevelComplete
 * stores the reward as owed, and RewardMultiPicked pays it and clears the debt. The current level
 * lives in currentGame, and most actions return early when no level is being played.
 */
#include "titles/phrase/OMBGameplayController.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "core/app/App.h"
#include "core/app/NotificationCenter.h"
#include "core/app/TrackerManager.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "core/persistence/PlayerProperties.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/MXRDateTime.h"
#include "core/util/PluginExtension.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/random/Random.h"
#include "engine/text/Culture.h"
#include "engine/text/Decimal.h"
#include "engine/ui/Layout.h"
#include "events/framework/KavelinEventsController.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/behaviour/TitleSceneRules.h"
#include "framework/economy/GameEcon.h"
#include "store/currency/GoldenApplesManager.h"
#include "titles/phrase/OMBEcon.h"
#include "titles/phrase/ui/OMBGameplayUIController.h"
#include "titles/phrase/ui/OMBKeyboard.h"
#include "ui/audio/KVAudioController.h"
#include "ui/audio/KVSoundController.h"
#include "ui/windows/KVMessagePopup.h"

namespace {

constexpr const char* kKeyStandardSound = "KeyboardStandard";
constexpr const char* kKeyNegativeSound = "KeyboardNegative";
constexpr const char* kHintUsedMessage = "OnHintUsed";

// Dereferenced without a check, so the running game's economy must exist and be an OMBEcon.
const OMBEcon& Econ() { return *App::GetGameSpecificEcon<OMBEcon>(); }

TrackerManager& Tracking() { return *TrackerManager::Instance(); }

OMBGameplayUIController* Screen() { return OMBGameplayUIController::Instance(); }

int PlayerLevel() { return MetaGameBehavior::Current().PlayerLevel(); }

void PlaySound(const char* id) {
    if (KVAudioController* audio = KVAudioController::Instance(); audio && audio->sound)
        audio->sound->PlayGameSpecificSound(id, false, 1.0f);
}

bool Holds(const std::vector<char32_t>& list, char32_t c) { return std::find(list.begin(), list.end(), c) != list.end(); }

// The level reached is tracked for the first levels and every tenth.
bool TracksLevelReached(int level) { return level <= 9 || level % 10 == 0; }

// Sets a slot's state and its shown character together, so the two lists cannot drift apart. The
// index must be inside both.
void ShowSlot(OMBGameplayState& game, size_t i, OMBLetterSlotState state, char32_t shown) {
    game.phraseSlotState[i] = state;
    game.phraseSlotDisplayValue[i] = shown;
}


// Gives the lowest index in the wanted state, or -1 when there is none; CaretIndex uses the same
// -1 for "no caret".
int FirstSlotIn(const OMBGameplayState& game, OMBLetterSlotState state) {
    for (size_t i = 0; i < game.phraseSlotState.size(); ++i)
        if (game.phraseSlotState[i] == state) return static_cast<int>(i);
    return -1;
}

int LastSlotIn(const OMBGameplayState& game, OMBLetterSlotState state) {
    // The test runs before the decrement, so the unsigned index never wraps: an empty board skips
    // the loop and slot 0 is still visited.
    for (size_t i = game.phraseSlotState.size(); i-- > 0;)
        if (game.phraseSlotState[i] == state) return static_cast<int>(i);
    return -1;
}

// The game clock's UTC date; a stored local reading is taken back to UTC first.
engine::DateTime UtcDate(engine::DateTime d) {
    // Without this step a moment stored at 23:30 UTC and read back as 01:30 local time, two hours
    // ahead, would count as the next day.
    if (d.Kind() == engine::DateTimeKind::Local) d = d.ToUniversalTime();
    return d.Date();
}

}  // namespace

void OMBGameplayController::Register() {
    engine::TypeRegistry::Register<OMBGameplayController>("OMBGameplayController");
    OMBGameplayUIController::Register();
}

OMBGameplayController* OMBGameplayController::Instance() {
    // Whichever controller of the scene object is held, the mode picks among them.
    OMBGameplayController* held = MonoSingleton<OMBGameplayController>::Instance();
    if (!held) return nullptr;
    // One scene object can carry several controllers, and the singleton may hold one that serves
    // another mode. The one chosen is stored back as the instance; when neither the mode nor the
    // standard one is found, null is returned and the held instance stays.
    OMBGameplayController* chosen = ForMode(held->gameObject());
    if (chosen && chosen != held) _Instance = chosen;
    return chosen;
}

// An exact match with the current mode wins wherever it stands in the list. Otherwise the first
// controller for normal mode stands in, and null means that there is neither.
OMBGameplayController* OMBGameplayController::ForMode(const engine::GameObject& holder) {
    OMBGameplayController* standard = nullptr;
    for (OMBGameplayController* c : holder.GetComponents<OMBGameplayController>()) {
        const OMBGameplayMode served = c->ModeServed();
        if (served == currentGameplayMode) return c;
        if (served == OMBGameplayMode::normal && !standard) standard = c;
    }
    return standard;
}

// ---- life cycle ----

void OMBGameplayController::Awake() {
    // A sibling on the same object may already hold the singleton, so this one leaves before the
    // singleton's own Awake runs. A holder on a different object still goes through that Awake.
    if (OMBGameplayController* held = _Instance.get(); held && held != this && &held->gameObject() == &gameObject())
        return;
    MonoSingleton<OMBGameplayController>::Awake();
}

void OMBGameplayController::Start() {
    // Controllers not chosen for the mode stay idle, so just one of the siblings sets up a level.
    if (!ChosenForMode()) return;
    // Set before Init, whose callbacks and screen calls may look the controller up through the
    // singleton.
    _Instance = this;
    Init();
}

void OMBGameplayController::OnDisable() {
    // Only the holder clears the reference; disabling an idle sibling must not drop the active
    // controller.
    if (_Instance.get() == this) _Instance.reset();
}

// ---- the level ----

void OMBGameplayController::Init() {
    // Must come first: it borrows currentGame to pay the earlier win, and the next line then
    // replaces that state with a fresh one.
    PayUnpaidLevel();
    currentGame = std::make_shared<OMBGameplayState>();
    IsSolveModeOn = false;
    CaretIndex = -1;
    // A callback left from the previous level would otherwise fire on this level's first correct
    // letter.
    tutorialActionOnCorrectLetterGuessed = nullptr;
    // Listeners get the shared state before SetupLevel has been called on it, so they may keep the
    // pointer but should not expect the phrase in it yet.
    OnLevelLoaded.Invoke(currentGame);
    OMBDataParser::SetupLevel(currentGame);
    if (!Playing()) {
        ShowNoPhrases();
        return;
    }

    currentGame->associatedEvents = engine::Json::object();
    if (KavelinEventsController* events = KavelinEventsController::Instance();
        events && KavelinEventsController::EventsEnabled() && events->GetCurrentEventsCount() > 0)
        KavelinEventsController::InjectEventsTrackingData(currentGame->associatedEvents, false);

    if (IsTokenFeatureTutorial()) {
        tutorialActionOnCorrectLetterGuessed = [](char32_t) {
            if (OMBGameplayUIController* screen = Screen()) screen->ShowSolveButtonTutorial();
        };
    } else if (IsKeyboardTutorial()) {
        // The blank asks for the first letter to teach, and it is picked before StartGameplay
        // passes the state to the screen. Later picks come from the callback after a correct
        // purchase.
        SetupKeyboardTutorial(OMBGameplayState::kBlank);
        tutorialActionOnCorrectLetterGuessed = [this](char32_t letter) { SetupKeyboardTutorial(letter); };
    }

    if (OMBGameplayUIController* screen = Screen()) screen->StartGameplay(currentGame);
    TrackLevelStart();
    // Comes last, so a reminder popup is requested only after the level is on screen and its start
    // has been tracked.
    LoadSolveButtonPressesTodayData();
}

void OMBGameplayController::ShowNoPhrases() {
    engine::Log::Error("OMBGameplayController: no phrase to play, the level cannot start.");
    KVMessagePopup* popup = MetaGameBehavior::Current().ShowUGUIMonolith<KVMessagePopup>(false);
    if (!popup) return;
    // The popup's single button leads to the lobby, since there is no board to go back to.
    const KVMessagePopup::ButtonCallback toLobby = [] {
        MetaGameBehavior::Current().LoadScene(SceneType::Lobby, false);
        return true;
    };
    popup->SetupMessage(kNoPhrasesTitle, kNoPhrasesMessage, {true}, {"OK"}, false, {toLobby}, engine::Decimal(), "",
                        engine::TextAnchor::MiddleCenter, nullptr, false);
}

void OMBGameplayController::PayUnpaidLevel() {
    // ProcessLevelComplete writes this key on a win and RewardMultiPicked removes it. Finding it
    // here means the win was stored but its reward was not picked.
    if (!CPlayerPrefs::HasKey(kUnpaidLevelKey)) return;
    auto unpaid = std::make_shared<OMBGameplayState>();
    if (OMBGameplayState::Deserialize(CPlayerPrefs::GetString(kUnpaidLevelKey), *unpaid)) {
        // The level data is looked up again by index, because tracking reports its phrase id. If
        // the lookup fails the reward is still paid.
        if (const OMBDataParser* parser = OMBDataParser::Instance())
            if (const OMBLevelObject* level = parser->GetSpecificLevelObject(unpaid->levelIndex))
                unpaid->levelData = *level;
        engine::Log::Warning("OMBGameplayController: paying the reward of a won level that was never collected");
        // RewardMultiPicked and TrackLevelComplete both work on currentGame, so the old level has
        // to stand there while it is settled. With no choice made, it pays at multiplier 1.
        currentGame = unpaid;
        RewardMultiPicked(1);
        TrackLevelComplete(true);
    } else {
        engine::Log::Error("OMBGameplayController: the unpaid level does not read; it is dropped");
    }
    // Also reached when the stored text does not read, so a broken entry is dropped once instead
    // of failing again at each level start.
    CPlayerPrefs::DeleteKey(kUnpaidLevelKey);
    engine::PlayerPrefs::Save();
}

void OMBGameplayController::TrackLevelStart() {
    engine::Json p = engine::Json::object();
    p["Daily Phrases"] = false;
    p["Phrase ID "] = currentGame->levelData->id;
    if (!currentGame->associatedEvents.empty()) p["Active Events"] = currentGame->associatedEvents;
    Tracking().track("Level Start", p);
}

void OMBGameplayController::RefreshScreen() {
    if (OMBGameplayUIController* screen = Screen()) screen->UpdateGameplayState(currentGame);
}

// ---- keys ----

void OMBGameplayController::OnLetterPressed(char32_t letter) {
    // The same entry point takes letters and the control keys; solve mode decides whether a letter
    // is typed into a slot or bought with tokens.
    if (!Playing()) return;
    if (IsSolveModeOn)
        TypeLetter(letter);
    else
        BuyLetter(letter);
}

// Buys a letter: the tokens are spent whether or not the phrase contains it, then the slots
// holding it are confirmed and the board is checked for a win. The quit key aborts the level, and
// other control keys do nothing here.
void OMBGameplayController::BuyLetter(char32_t letter) {
    OMBGameplayState& game = *currentGame;
    if (OMBKeyboard::IsLetter(letter)) {
        const OMBEcon& econ = Econ();
        const int cost = Holds(econ.vowels, letter) ? econ.vowelCost : econ.consonantCost;
        // A balance equal to the price is enough: 5 tokens buy a consonant at 5 and leave 0. The
        // refusal returns before anything changes, so there is nothing to redraw or save.
        if (game.tokensRemaining < cost) {
            PlaySound(kKeyNegativeSound);
            return;
        }
        game.tokensRemaining -= cost;
        // Recorded before the tutorial callback runs, because that callback leaves out bought
        // letters when it picks the next one to teach.
        game.lettersPurchased.push_back(letter);
        if (OMBKeyboard::IsVowel(letter))
            ++game.vowelsPurchased;
        else
            ++game.consonantsPurchased;

        // A slot matches by its own character or by its normalized one, so buying E also opens a
        // slot holding É. The slot then shows the phrase's character, not the key pressed.
        const std::u32string& normalized = game.phraseSlotCorrectValueNormalized();
        bool matched = false;
        for (size_t i = 0; i < game.phraseSlotState.size(); ++i) {
            const bool same = game.phraseSlotCorrectValue[i] == letter;
            if (same || (i < normalized.size() && normalized[i] == letter)) {
                ShowSlot(game, i, OMBLetterSlotState::Confirmed, game.phraseSlotCorrectValue[i]);
                matched = true;
            }
        }

        bool won = false;
        if (matched) {
            OnLetterSubmitted.Invoke(true);
            PlaySound(kKeyStandardSound);
            // Called through a copy, so the running function stays alive even if the member is
            // reassigned during the call.
            if (auto action = tutorialActionOnCorrectLetterGuessed) action(letter);
            // Quiet while the board is incomplete; only the letter that finishes the phrase sends
            // the answer event from here.
            if (CheckAnswer(true, false)) {
                won = true;
                CountLevelForSolveReminder();
            }
        } else {
            OnLetterSubmitted.Invoke(false);
            PlaySound(kKeyNegativeSound);
        }
        if (!won) {
            // Compares against the consonant price until all consonants on the keyboard are
            // bought, then against the vowel price. At the default prices 4 tokens raise the event
            // and 5 do not, but with no consonant left to buy 10 tokens raise it too, because a
            // vowel costs 15.
            const int price = game.consonantsPurchased < kConsonantsOnKeyboard ? econ.consonantCost : econ.vowelCost;
            if (game.tokensRemaining < price) OnOutOfTokens.Invoke();
        }
    } else if (letter == OMBKeyboard::KEY_QUIT) {
        PlaySound(kKeyStandardSound);
        if (OMBGameplayUIController* screen = Screen()) screen->AbortLevel();
    } else {
        return;
    }
    RefreshScreen();
    UpdateGameSave(currentGame);
}

// Handles keys in solve mode, where typing is free: letters fill blank slots as Unconfirmed and
// backspace takes them out again. Confirmed slots are not changed.
void OMBGameplayController::TypeLetter(char32_t letter) {
    OMBGameplayState& game = *currentGame;
    PlaySound(kKeyStandardSound);
    if (OMBKeyboard::IsLetter(letter)) {
        // On a full board a further letter is ignored, so a typed one has to be erased first.
        if (FirstSlotIn(game, OMBLetterSlotState::Blank) >= 0) {
            const bool caretOnBlank = CaretIndex >= 0 && CaretIndex < static_cast<int>(game.phraseSlotState.size()) &&
                                      game.phraseSlotState[static_cast<size_t>(CaretIndex)] == OMBLetterSlotState::Blank;
            // The caret may be -1 or stand on a filled slot, in which case typing starts at the
            // leftmost blank.
            if (!caretOnBlank) CaretIndex = FirstSlotIn(game, OMBLetterSlotState::Blank);
            ShowSlot(game, static_cast<size_t>(CaretIndex), OMBLetterSlotState::Unconfirmed, letter);
            // The caret goes to the leftmost blank of the whole phrase, not to the next one on the
            // right. With blanks at 2, 5 and 7, typing at 5 moves it back to 2; once the board is
            // full it is -1.
            CaretIndex = FirstSlotIn(game, OMBLetterSlotState::Blank);
        }
    } else if (letter == OMBKeyboard::KEY_QUIT) {
        // Leaving solve mode first removes the typed letters, so the save made below does not
        // contain them.
        SolveModeExit(true);
        if (OMBGameplayUIController* screen = Screen()) screen->AbortLevel();
    } else if (letter == OMBKeyboard::KEY_BACKSPACE) {
        // Erases the rightmost typed slot, which need not be the latest: after typing at 5 and
        // then at 2, the first backspace clears 5.
        if (const int last = LastSlotIn(game, OMBLetterSlotState::Unconfirmed); last >= 0) {
            CaretIndex = last;
            ShowSlot(game, static_cast<size_t>(last), OMBLetterSlotState::Blank, OMBGameplayState::kBlank);
        }
    }
    RefreshScreen();
    UpdateGameSave(currentGame);
}

// ---- solve mode ----

void OMBGameplayController::SolveModeEnter(bool resetAnyUnconfirmedSlots) {
    if (IsSolveModeOn || !Playing()) return;
    // Using solve mode restarts the count of wins without it, which is what triggers the reminder.
    levelsCompleteWithoutSolveButtonPress = 0;
    IsSolveModeOn = true;
    if (resetAnyUnconfirmedSlots) ResetAnyUnconfirmedLetters();
    // Looked up after the optional reset, so slots that were just cleared count as blank.
    CaretIndex = FirstSlotIn(*currentGame, OMBLetterSlotState::Blank);
    OnSolveModeToggled.Invoke(true);
}

void OMBGameplayController::SolveModeExit(bool removePlayerEntries) {
    if (!IsSolveModeOn) return;
    // The flag drops before the event goes out, so a listener that calls this method again returns
    // at once.
    IsSolveModeOn = false;
    CaretIndex = -1;
    if (removePlayerEntries) ResetAnyUnconfirmedLetters();
    OnSolveModeToggled.Invoke(false);
}

// Blanks the slots that are not Confirmed, which keeps bought and hinted letters on the board,
// then saves and redraws.
void OMBGameplayController::ResetAnyUnconfirmedLetters() {
    if (!Playing()) return;
    OMBGameplayState& game = *currentGame;
    for (size_t i = 0; i < game.phraseSlotState.size(); ++i)
        if (game.phraseSlotState[i] != OMBLetterSlotState::Confirmed)
            ShowSlot(game, i, OMBLetterSlotState::Blank, OMBGameplayState::kBlank);
    UpdateGameSave(currentGame);
    RefreshScreen();
}

// ---- checking and ending ----

bool OMBGameplayController::CheckAnswer(bool triggerCallbackOnlyOnCorrect, bool fromSolveMode) {
    // Judges the board as shown. A win raises the player's level right here, so call this once per
    // solved board. With triggerCallbackOnlyOnCorrect a wrong or unfinished board returns false
    // without an event, which is what purchases and hints rely on; without it the failure is
    // announced too.
    if (!Playing()) return false;
    OMBGameplayState& game = *currentGame;
    // A typed plain letter counts for its accented slot.
    const bool right = game.IsCurrentDisplayCorrectAnswer();
    // Any check ends solve mode, even the one after a hint. Typed letters stay on the board; on a
    // wrong answer GuessAgain is what clears them.
    if (IsSolveModeOn) {
        IsSolveModeOn = false;
        CaretIndex = -1;
        OnSolveModeToggled.Invoke(false);
    }
    if (right) {
        // The board shows the phrase's own letters, accents included.
        ConfirmEverySlot(game);
        game.solveModeUsedToAnswer = fromSolveMode;
        // Each unused token becomes a star: finishing with 85 tokens earns 85, before the reward
        // multiplier is applied.
        game.starsEarned = game.tokensRemaining;
        // From here on the player's level is already the next one, and the level reported by
        // TrackLevelComplete depends on that.
        if (Player* player = App::Player()) player->SetLevel(player->level() + 1);
    }
    if (!right && triggerCallbackOnlyOnCorrect) return false;
    OnAnswerSubmitted.Invoke(right);
    return right;
}

void OMBGameplayController::ProcessLevelComplete(bool success) {
    if (!currentGame) return;
    title_rules::FadeOutMusic();
    KavelinEventsController* events = KavelinEventsController::Instance();
    if (success) {
        // The events controller is told 1 for a win and 0 for a loss, in both cases before this
        // method opens a popup or calls the screen.
        if (events) events->OnLevelComplete(1);
        // The risen level and the unpaid reward reach the store with the
        // save's deletion, so neither a replay nor a lost reward can follow.
        if (Player* player = App::Player()) player->SaveState();
        // Stays stored until RewardMultiPicked removes it. If the app closes before the pick, the
        // next Init pays this state at multiplier 1.
        CPlayerPrefs::SetString(kUnpaidLevelKey, currentGame->Serialize());
        UpdateGameSave(nullptr);
        MetaGameBehavior::Current().ShowUGUIMonolith(kLevelCompletePopup, false);
    } else {
        if (events) events->OnLevelComplete(0);
        if (OMBGameplayUIController* screen = Screen()) screen->OnIncorrectAnswerSubmitted();
    }
}

void OMBGameplayController::GuessAgain() {
    if (!Playing()) return;
    // Counted before the reset, which saves the state, so the new number is part of that save.
    ++currentGame->retryAttempts;
    ResetAnyUnconfirmedLetters();
}

void OMBGameplayController::RevealAnswer() {
    if (!Playing()) return;
    // Fills the board without going through CheckAnswer, so giving up raises no level and sends no
    // answer event.
    ConfirmEverySlot(*currentGame);
    RefreshScreen();
    // Marks the reward as taken, so a later RewardMultiPicked on this state pays nothing.
    currentGame->hasCollectedChest = true;
    // Passing null deletes the save, so the revealed phrase cannot be resumed.
    UpdateGameSave(nullptr);
    if (OMBGameplayUIController* screen = Screen()) screen->ShowLevelFail(kFailIncorrectGuess);
}

// Pays the level's coins and stars once. With 120 tokens left, 120 stars, an event reward of 10
// and multiplier 3 it gives 360 coins and 10 + 360 = 370 stars; the event reward is not
// multiplied.
void OMBGameplayController::RewardMultiPicked(int multiplier) {
    if (!currentGame) return;
    OMBGameplayState& game = *currentGame;
    // Stored even when nothing is paid, because the completion tracking reports it.
    game.rewardMultiplier = multiplier;
    if (!game.hasCollectedChest) {
        const int coins = multiplier * game.tokensRemaining;
        Player* player = App::Player();
        if (coins > 0 && player) player->AddCredits(engine::Decimal(coins), kCoinSource, "", nullptr, true);
        const int stars = game.eventReward + multiplier * game.starsEarned;
        if (stars > 0)
            if (GoldenApplesManager* manager = GoldenApplesManager::Instance())
                manager->CreditBalance(stars, kStarSource, false, "", false, nullptr);
    }
    game.hasCollectedChest = true;
    // The stored debt goes only after the credits above, so an interruption before this point
    // leaves the level to be paid at the next Init.
    if (CPlayerPrefs::HasKey(kUnpaidLevelKey)) {
        CPlayerPrefs::DeleteKey(kUnpaidLevelKey);
        engine::PlayerPrefs::Save();
    }
}

// ---- powerups ----

std::optional<std::vector<int>> OMBGameplayController::DoPowerupHint() {
    // Reveals one random hidden letter wherever it occurs and returns the opened slot indices, or
    // no value when there is no level or nothing hidden. The search below takes in typed but
    // unconfirmed slots as well, since those are still unsolved.
    if (!Playing()) return std::nullopt;
    OMBGameplayState& game = *currentGame;
    // One entry per hidden slot, so a letter filling three slots is three times as likely.
    std::vector<char32_t> candidates;
    for (size_t i = 0; i < game.phraseSlotState.size(); ++i)
        if (game.phraseSlotState[i] != OMBLetterSlotState::Confirmed) candidates.push_back(game.phraseSlotCorrectValue[i]);
    if (candidates.empty()) return std::nullopt;
    const char32_t c =
        candidates[static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(candidates.size())))];

    const std::u32string& normalized = game.phraseSlotCorrectValueNormalized();
    // The drawn character came from this string, so the search finds it, and its position gives
    // the keyboard form. For É the plain letter E is what goes into the purchased list, because
    // the keyboard has no accented key.
    const size_t first = game.phraseSlotCorrectValue.find(c);
    const char32_t plain = first < normalized.size() ? normalized[first] : c;
    game.lettersPurchased.push_back(plain);

    std::vector<int> revealed;
    for (size_t i = 0; i < game.phraseSlotState.size(); ++i) {
        const char32_t right = game.phraseSlotCorrectValue[i];
        // Drawing É opens the slots with É and those with a plain E; drawing E also opens an É,
        // through the normalized text.
        const bool hit = right == c || right == plain || (i < normalized.size() && normalized[i] == c);
        if (!hit) continue;
        ShowSlot(game, i, OMBLetterSlotState::Confirmed, right);
        revealed.push_back(static_cast<int>(i));
    }
    if (!revealed.empty()) {
        ++game.hintsUsed;
        int lifetime = 0;
        if (Player* player = App::Player()) {
            // The lifetime count is raised and saved before it names the second event, so a
            // player's first hint is sent as hint_used_1.
            lifetime = ++player->Properties().LifetimeHints;
            player->Properties().Save(true);
        }
        Tracking().track("hint_used");
        Tracking().track("hint_used_" + std::to_string(lifetime));
        // With the default limit of 4, hints on levels up to 4 post no message and level 5 is the
        // first that does.
        if (game.trackingLevel > Econ().powerupHintFreeUsageLevelLimit)
            if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) bus->PostNotification(this, kHintUsedMessage);
    }
    RefreshScreen();
    // A hint can open the last hidden slot, so the board is checked here as after a purchase, and
    // such a win counts towards the solve reminder.
    if (CheckAnswer(true, false)) CountLevelForSolveReminder();
    UpdateGameSave(currentGame);
    return revealed;
}

// Takes random useless letters off the keyboard. Only letters that are not in the phrase, not
// bought and not already removed can be drawn; the result is false when none is left.
bool OMBGameplayController::DoPowerupRemove() {
    if (!Playing()) return false;
    OMBGameplayState& game = *currentGame;
    std::vector<char32_t> candidates;
    for (const auto& row : OMBKeyboard::LettersPerRow())
        for (char32_t key : row) {
            if (!OMBKeyboard::IsLetter(key)) continue;
            // The phrase as written: an accented form does not hold the plain letter.
            if (game.phraseSlotCorrectValue.find(key) != std::u32string::npos) continue;
            if (Holds(game.lettersPurchased, key) || Holds(game.lettersPowerupRemoved, key)) continue;
            candidates.push_back(key);
        }
    // Near the end fewer letters may remain than one use takes: with 4 candidates and a quantity
    // of 6, 4 are removed.
    const int count = std::min(Econ().powerupRemoveQty, static_cast<int>(candidates.size()));
    if (count > 0) {
        for (int n = 0; n < count; ++n) {
            const size_t pick =
                static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(candidates.size())));
            game.lettersPowerupRemoved.push_back(candidates[pick]);
            // The pick leaves the pool, so one use cannot draw the same letter twice, and the next
            // draw's range shrinks with it.
            candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
        }
        ++game.removesUsed;
    }
    RefreshScreen();
    UpdateGameSave(currentGame);
    return count > 0;
}

void OMBGameplayController::SpendGems(int gems, const std::string& source) {
    // The amount is passed as a positive number and negated here. The balance is not compared
    // first, so the caller has to know the player can pay.
    if (Player* player = App::Player()) player->AddGems(-gems, source, "");
}

// ---- analytics ----

void OMBGameplayController::TrackLevelComplete(bool isSuccess, const std::string& failReason) {
    // A lost level does not raise the player's level; it moves the parser's stored offset on by
    // one instead.
    if (!isSuccess) OMBDataParser::SetInitialLevelOffset(OMBDataParser::InitialLevelOffset() + 1);
    Tracking().track("Level Complete", GatherLevelCompleteTrackingData(isSuccess, failReason));
    Player* player = App::Player();
    // After a win this is already the raised level, so solving level 9 also sends level_10.
    const int level = player ? player->level() : 0;
    if (TracksLevelReached(level)) Tracking().track("level_" + std::to_string(level));
}

// Builds the completion properties without letting an exception out. A missing level is thrown on
// purpose into the same handler, which logs it, and the caller receives the fields gathered up to
// that point.
engine::Json OMBGameplayController::GatherLevelCompleteTrackingData(bool isSuccess, const std::string& failReason) {
    engine::Json p = engine::Json::object();
    try {
        if (!currentGame) throw std::runtime_error("no level");
        const OMBGameplayState& game = *currentGame;
        if (isSuccess)
            p["Level Success"] = true;
        else
            p["Level Failed"] = failReason;
        p["Consonants Purchased"] = game.consonantsPurchased;
        p["Vowels Purchased"] = game.vowelsPurchased;
        p["Unused Token Balance"] = game.tokensRemaining;
        p["Multiplier Awarded"] = game.rewardMultiplier;
        p["Hints Used"] = game.hintsUsed;
        p["Remove Hints Used"] = game.removesUsed;
        // The level data can be missing when an old unpaid level is settled and its lookup failed;
        // the id is then sent as an empty string.
        p["Phrase ID"] = game.levelData ? game.levelData->id : std::string();
        p["Solve Used"] = game.solveModeUsedToAnswer;
        if (KavelinEventsController* events = KavelinEventsController::Instance()) events->AppendLevelCompleteData(p);
        if (!game.associatedEvents.empty()) p["Active Events"] = game.associatedEvents;
    } catch (const std::exception&) {
        Player* player = App::Player();
        engine::Log::Error("Error Tracking OMBGameplayController: Level Complete on level " +
                           std::to_string(player ? player->level() : 0));
    }
    return p;
}

// ---- first-use levels ----

bool OMBGameplayController::IsTutorialLevel() { return IsKeyboardTutorial() || IsTokenFeatureTutorial(); }
bool OMBGameplayController::IsKeyboardTutorial() { return PlayerLevel() == 1; }
bool OMBGameplayController::IsTokenFeatureTutorial() { return PlayerLevel() == 2; }

// Chooses the letter the first level teaches next. The blank starts the sequence; after that only
// the letter being taught moves it on, and another correct letter leaves it in place.
void OMBGameplayController::SetupKeyboardTutorial(char32_t letter) {
    if (!Playing()) return;
    OMBGameplayState& game = *currentGame;
    if (letter != OMBGameplayState::kBlank && letter != game.currentTutorialLetter) return;
    // Collects each unbought letter of the phrase once. For HELLO with L bought the list is H, E,
    // O, and the shuffle makes one of them the next lesson.
    std::vector<char32_t> left;
    for (char32_t c : game.phraseSlotCorrectValueNormalized())
        // Marks and digits are shown from the start and have no key.
        if (OMBKeyboard::IsLetter(c) && !Holds(game.lettersPurchased, c) && !Holds(left, c)) left.push_back(c);
    // With no letter left to teach, currentTutorialLetter keeps its last value.
    if (left.empty()) return;
    PluginExtension::Shuffle(left, static_cast<std::uint32_t>(engine::Random::Shared().Next()));
    game.currentTutorialLetter = left.front();
}

// ---- the solve reminder ----

bool OMBGameplayController::SolveReminderUnlocked() const {
    // The default unlock level of -1 keeps this false, which stops both the counting and the
    // popup.
    return GameEcon::IsEnabledAndLevelMet(PlayerLevel(), Econ().solveReminderUnlockLevel);
}

// Called after wins by a bought letter or a hint. Wins on a day when the reminder was already
// shown are not counted.
void OMBGameplayController::CountLevelForSolveReminder() {
    if (SolveReminderUnlocked() && !HasSeenSolveReminderToday()) ++levelsCompleteWithoutSolveButtonPress;
}

void OMBGameplayController::LoadSolveButtonPressesTodayData() {
    // Three counted wins without entering solve mode bring up the reminder at the next level
    // start, at most once per UTC day.
    if (!SolveReminderUnlocked() || HasSeenSolveReminderToday() || levelsCompleteWithoutSolveButtonPress < 3) return;
    levelsCompleteWithoutSolveButtonPress = 0;
    MetaGameBehavior::Current().ShowUGUIMonolith(kSolveReminder, false);
    // Despite the key's name, this records when the reminder was shown. The round-trip "o" format
    // with the invariant culture keeps the text independent of the device's language, and
    // ParseInvariant reads it back.
    CPlayerPrefs::SetString(kSolveButtonLastPressedKey,
                            DateTimeCheat::UtcNow().ToString("o", engine::Culture::Invariant()));
    engine::PlayerPrefs::Save();
}

bool OMBGameplayController::HasSeenSolveReminderToday() const {
    if (!CPlayerPrefs::HasKey(kSolveButtonLastPressedKey)) return false;
    // Text that does not parse becomes MinValue, which is not today's date, so a damaged entry
    // allows the reminder rather than blocking it.
    const engine::DateTime shown =
        MXRDateTime::ParseInvariant(CPlayerPrefs::GetString(kSolveButtonLastPressedKey), engine::DateTime::MinValue);
    return UtcDate(shown) == UtcDate(DateTimeCheat::UtcNow());
}

// Opens the whole board with the phrase's own characters. Purchase counters and tokens stay
// untouched.
void OMBGameplayController::ConfirmEverySlot(OMBGameplayState& game) {
    for (size_t i = 0; i < game.phraseSlotState.size(); ++i)
        ShowSlot(game, i, OMBLetterSlotState::Confirmed, game.phraseSlotCorrectValue[i]);
}

// Sends the load event again with whatever state is held now, for listeners that need it outside
// Init.
void OMBGameplayController::CheckOnLevelLoaded() { OnLevelLoaded.Invoke(currentGame); }

// ---- saving ----

void OMBGameplayController::UpdateGameSave(const StatePtr& updatedData) {
    // Listeners hear of the change before the parser stores it. A null state is valid and means
    // that the saved level is deleted.
    OnLevelSaved.Invoke(updatedData);
    OMBDataParser::UpdateSavedLevel(updatedData.get());
}

// ---- debug ----

void OMBGameplayController::Hack_CompleteLevel() {
    if (!Playing()) return;
    ConfirmEverySlot(*currentGame);
    // Passing false lets the answer event go out, so the win follows the same path as a submitted
    // solution.
    CheckAnswer(false, false);
    RefreshScreen();
}

void OMBGameplayController::Hack_CompleteChapter() {
    Player* player = App::Player();
    if (!player) return;
    // Kept at 1 or more because it is the divisor below.
    const int perChapter = std::max(1, Econ().levelsPerChapter);
    const int level = player->level();
    // Jumps to the last level of the chapter, and the completion then adds one. With 10 levels per
    // chapter, level 13 becomes 13 + 9 - 3 = 19 and ends at 20.
    player->SetLevel(level + perChapter - 1 - (level % perChapter));
    Hack_CompleteLevel();
}
