#pragma once
// The phrase level loop, a component of the game scene: it starts a level,
// buys letters with the level's tokens, runs solve mode and the check, ends
// the level, pays its reward once, runs the hint and remove powerups, the
// first-use levels and the solve reminder, and saves the level after every
// step. The keyboard, the screen, the powerup buttons, the level-complete
// popup and the multiplier chest reach it through Instance().
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app/Singletons.h"
#include "engine/json/Json.h"
#include "engine/runtime/Event.h"
#include "titles/phrase/OMBDataParser.h"
#include "titles/phrase/OMBGameplayState.h"

enum class OMBGameplayMode { normal = 0, qotd = 1, promoCategories = 2 };

class OMBGameplayController : public MonoSingleton<OMBGameplayController> {
public:
    using StatePtr = std::shared_ptr<OMBGameplayState>;

    static constexpr const char* kLevelCompletePopup = "OMBLevelCompletePopup";
    static constexpr const char* kSolveReminder = "OMBSolveReminder";
    static constexpr const char* kSolveButtonLastPressedKey = "solveButtonLastPressed";
    // The won level's state while its reward waits for the card pick, so an
    // app that ends in between still pays it at the next level start.
    static constexpr const char* kUnpaidLevelKey = "OMBGPSUNPAID";
    static constexpr const char* kNoPhrasesTitle = "SORRY";
    static constexpr const char* kNoPhrasesMessage = "No phrases are available right now. Please try again later.";
    static constexpr const char* kCoinSource = "Level Complete";
    static constexpr const char* kStarSource = "Gameplay";
    static constexpr const char* kFailIncorrectGuess = "Incorrect Guess";
    static constexpr const char* kFailQuit = "Quit";
    // Consonants the keyboard holds; past them only vowels are left to buy.
    static constexpr int kConsonantsOnKeyboard = 21;

    static inline OMBGameplayMode currentGameplayMode = OMBGameplayMode::normal;
    // Levels won by bought letters or hints since solve mode was last entered;
    // memory only.
    static inline int levelsCompleteWithoutSolveButtonPress = 0;

    StatePtr currentGame;
    // A phrase was checked; whether it was right.
    engine::Event<bool> OnAnswerSubmitted;
    engine::Event<bool> OnSolveModeToggled;
    engine::Event<> OnOutOfTokens;
    // A letter was bought; whether the phrase holds it.
    engine::Event<bool> OnLetterSubmitted;
    // A fresh state, before it is set up.
    engine::Event<const StatePtr&> OnLevelLoaded;
    // The state about to be saved; null when the save is about to be deleted.
    engine::Event<const StatePtr&> OnLevelSaved;
    std::function<void(char32_t)> tutorialActionOnCorrectLetterGuessed;
    bool IsSolveModeOn = false;
    // The slot the next typed letter fills; -1 outside solve mode.
    int CaretIndex = -1;

    // ---- overridable by the mode controllers, in this order ----
    void Start() override;
    virtual void Init();
    // True when the shown phrase is right (the player level has then risen).
    virtual bool CheckAnswer(bool triggerCallbackOnlyOnCorrect, bool fromSolveMode);
    virtual void RevealAnswer();
    virtual bool DoPowerupRemove();
    virtual void SpendGems(int gems, const std::string& source);
    virtual void ProcessLevelComplete(bool success);
    virtual bool IsTutorialLevel();
    virtual bool IsKeyboardTutorial();
    virtual bool IsTokenFeatureTutorial();
    // Saves the state; null deletes the save.
    virtual void UpdateGameSave(const StatePtr& updatedData);
    virtual engine::Json GatherLevelCompleteTrackingData(bool isSuccess, const std::string& failReason);
    // The gameplay mode this controller runs; the mode controllers sit beside
    // the standard one on the scene's controller object.
    virtual OMBGameplayMode ModeServed() const { return OMBGameplayMode::normal; }
    // The controller of `currentGameplayMode` among those on `holder`, else the standard one.
    static OMBGameplayController* ForMode(const engine::GameObject& holder);

    // The running controller: among the controllers on the held (else the
    // scene's) controller object, the one of the gameplay mode.
    static OMBGameplayController* Instance();
    const StatePtr& getCurrentGame() const { return currentGame; }

    // One key of the keyboard: a letter, 7 (quit) or 8 (backspace).
    void OnLetterPressed(char32_t letter);
    void SolveModeEnter(bool resetAnyUnconfirmedSlots);
    void SolveModeExit(bool removePlayerEntries);
    void ResetAnyUnconfirmedLetters();
    // The incorrect-guess panel's retry: the typed letters go, the bought stay.
    void GuessAgain();
    // The slots one hint revealed; none when nothing was left to reveal.
    std::optional<std::vector<int>> DoPowerupHint();
    // Pays the level's coins and stars by the multiplier, once per level.
    void RewardMultiPicked(int multiplier);
    void TrackLevelComplete(bool isSuccess, const std::string& failReason = "");
    void SetupKeyboardTutorial(char32_t letter);
    void LoadSolveButtonPressesTodayData();
    bool HasSeenSolveReminderToday() const;
    void CheckOnLevelLoaded();

    void Hack_CompleteLevel();
    void Hack_CompleteChapter();

    static void Register();
    static void ResetStatics() {
        _Instance.reset();
        searchedFailed = false;
        currentGameplayMode = OMBGameplayMode::normal;
        levelsCompleteWithoutSolveButtonPress = 0;
    }

protected:
    // A mode controller beside the held one is no second instance.
    void Awake() override;
    void OnDisable() override;
    // Only the controller the mode picks on its object runs the level.
    bool ChosenForMode() const { return ForMode(gameObject()) == this; }
    void ShowNoPhrases();

    // Every slot shows its right character.
    static void ConfirmEverySlot(OMBGameplayState& game);
    // A level with a phrase is running.
    bool Playing() const { return currentGame && currentGame->levelData.has_value(); }
    void RefreshScreen();

private:
    void BuyLetter(char32_t letter);
    void TypeLetter(char32_t letter);
    void CountLevelForSolveReminder();
    bool SolveReminderUnlocked() const;
    // A won level whose reward the app never paid: multiplier 1 now.
    void PayUnpaidLevel();
    void TrackLevelStart();
};
