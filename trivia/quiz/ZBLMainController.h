#pragma once
// The quiz scene's main controller: how the scene was entered, the running
// quiz and the ways a player leaves it. The quiz flow itself comes with the
// trivia core; until then whether a challenge is played is a plain field.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app/Singletons.h"
#include "engine/json/JsonFwd.h"
#include "engine/routine/Routine.h"
#include "events/trivia/ZBLCategorySelectionInfo.h"
#include "trivia/quiz/ZBLQuizProgress.h"

enum class ZBLMainControllerEntry { normal = 0, questionOfTheDay = 1, promoCategory = 2, dailyQuizShow = 3 };

class ZBLMainController : public MonoSingleton<ZBLMainController> {
public:
    static ZBLMainControllerEntry entryType;
    // At or below this player level the offer draws its primary categories unweighted.
    static constexpr int getRerollFTUXLEVEL() { return 10; }
    // The chosen entry-cost and star tier (preference "curMulti", default 0);
    // 0 while the variable entry is locked. Writes are capped at the last tier.
    static int currentMultiplier();
    static void setCurrentMultiplier(int value);

    // The running quiz, or none.
    std::shared_ptr<ZBLQuizProgress> currentGame;
    // A challenge quiz (question of the day or a declared challenge) is played.
    bool playingChallenge = false;

    // Asked while no question of the day is played: the quiz is a challenge.
    std::function<bool()> PlayingChallenge;
    // The quiz was entered through an event; this title has none, so the
    // powerups never treat an entry as one.
    virtual bool eventEntryType() const { return false; }
    // A question of the day is played, or the field or the hook says so.
    bool IsPlayingChallenge() const;
    // Leaving by the home button: ends a quiz that is not complete.
    void AbortQuiz();
    // Shows the challenge's failure and ends it.
    void AbortChallenge();

    // How often each ending ran (read by the scene rules' tests and the debug page).
    int abortedQuizzes = 0;
    int abortedChallenges = 0;


    // ---- scene start by entry type (ZBLMainController_Scene.cpp) ----
    // In the game scene, starts the quiz the scene was entered for.
    void Start() override;
    void OnGameSceneStart();
    // The question of the day: its question set under "QOTD", without the intro.
    void InitQOTD();
    // The special category the handler shows, played at once.
    void InitPromoCategories();
    // Called by the special-category popup with its entry.
    void InitSpecialCategories(const ZBLCategorySelectionInfo& selectedSubCat, const std::string& primaryCategory);
    // The daily quiz show: its board when the start popup was seen today, else the popup.
    void InitDailyQuizShow();
    // The question of the day's bonus question, from its reward popup.
    void StartNextQOTDQuestion();
    // Once every question of the set was seen, the set starts over.
    void CheckQOTDQuestionSet();
    // Debug pages: every question is answered correctly as its clock starts.
    static inline bool QAHACK_CORRECT = false;

    // ---- entry, category offer and reroll (ZBLMainController_Entry.cpp) ----
    static constexpr const char* rerollUsedKey = "rerollUsed";
    static constexpr const char* lastLowGemKey = "lastLowGem";
    static constexpr const char* spentGemsKey = "showlg";
    // "lastLowGem" is ISO 8601 UTC text; this is the value for "never".
    static constexpr const char* kNeverLowGem = "0001-01-01T00:00:00Z";

    // Set by the level-complete screen once it paid and was left; cleared by Init.
    bool ReceivedLevelCompleteReward = false;
    // Balances just before a won quiz is paid; the level-complete screen
    // counts up from these and pays nothing itself.
    long long coinsBeforeQuizReward = 0;
    long long starsBeforeQuizReward = 0;
    // The offer of this quiz came from a reroll.
    bool rerolled = false;
    // Gems were spent in the last quiz (preference "showlg").
    static bool spentGemsLastQuiz();
    static void setSpentGemsLastQuiz(bool value);

    // Builds, keeps or rerolls the three-category offer and opens the selection
    // window with it. `currentlySelectedCategores` is the offer being rerolled.
    virtual void Init(const std::optional<std::vector<std::string>>& currentlySelectedCategores, bool fromReroll,
                      bool tryPopups);
    // Rolls and stores a new offer; false when none could be made even after
    // rebuilding the availability cache.
    bool GetNewCategories(const std::optional<std::vector<std::string>>& exclude);
    // Some offered sub-category is no longer available (active special
    // categories excepted where a primary list is missing).
    bool CheckDataIsOld(const std::vector<std::string>& offer);
    // The free-gems video in its low-gems form, at most once per UTC day of the
    // game clock, after a quiz in which gems were spent.
    void CheckLowGems();
    bool CheckCanReroll() const { return true; }
    // Free below level 10, then ZBLEcon.categoryRerollCost gems; short of gems
    // it opens the gem store and runs the failure action.
    void RerollCategory(const std::function<void()>& onRerollSuccess, const std::function<void()>& onRerollFailed);
    // No offer could be made: a message popup whose OK returns to the lobby.
    void ShowNoCategories();

    // Hooks other features set; empty by default.
    std::function<void()> OnQuizBegin;
    std::function<void(const std::shared_ptr<ZBLQuizProgress>&)> OnQuestionBegin;
    std::function<std::shared_ptr<ZBLQuizProgress>()> GetNewQuizFromFeature;
    std::function<std::shared_ptr<QuestionData>()> GetExternalFeatureQuestion;

    // The chosen category becomes the quiz: counted, tracked, and its intro shown.
    void OnCategorySelected(const ZBLCategorySelectionInfo& selectedSubCat, const std::string& selectedPrimaryCat);
    virtual std::shared_ptr<ZBLQuizProgress> CreatZBLQuizProgress(std::shared_ptr<ZBLSubCategoryData> quizCategoryData);
    // A new live state and question, then the intro screen.
    void SetupAndAnimateNewQuiz();
    // Picks the question (a replacement keeps the slot after an extra life) and
    // lays out its answers and clock.
    bool SetupQuestionFromLevelData(ZBLQuizProgress& quiz);
    void StartNextQuestion();
    // The question's clock starts.
    void StartQuiz();
    // A tap on an answer, or "!" when the clock ran out.
    virtual void OnAnswerClicked(const std::string& answer);
    // Debug pages: every reveal wait of the question screen lasts 0.1 s.
    static inline bool QAHACK_HURRY = false;
    bool RetrieveLevelDataFromFeature();
    // The 50/50: removes two wrong answers and restarts the clock with the
    // remaining time plus 1 s.
    void RemoveTwo(int cost, float remainingTime);
    // Replaces the question at the next slot and restarts its clock.
    void RerollQuestion(int cost, float remainingTime);
    // At the end or abort of a quiz: whether gems were spent in it.
    void CheckShouldShowLowGems();
    // ---- end of entry block ----


    // ---- answers, extra lives and completion (ZBLMainController_Answers.cpp) ----
    static constexpr const char* noAnswerSelectedCharacter = "!";
    std::function<void(bool)> OnQuestionAnswered;
    std::function<void(bool, const std::shared_ptr<ZBLQuizProgress>&)> OnQuizComplete;
    std::function<bool()> ShowLevelComplete;
    std::function<bool()> ShowLevelFailed;
    // The timed routine after an answer; OnAnswerClicked starts it.
    virtual engine::Routine displayAnswerResult(bool correct);
    virtual bool CanAddlevel();
    virtual void ConcludeQuestionComplete();
    // Spends the free life on the last answered question.
    void OnExtraLifeClicked();
    // Buys a life with ZBLEcon.extraLifeCost gems; false when short.
    bool PurchaseExtraLife(bool updateGems, bool addExtraLife);
    // Every question of the quiz's bank was seen: the sub-category is finished.
    bool IsOutOfQuestions();
    void ShowOutOfQuestionsPopup(bool showFlyout);
    void ProcessQuizComplete(bool success);
    // Seconds to wait after an answer before the next screen.
    static float AnswerResultWait();
    // The main title pays a won quiz here, not on its level-complete screen.
    bool PaysWinOnCompletion() const;
    // ---- end of answers block ----

    // ---- quiz rewards and level-end tracking (ZBLMainController_Rewards.cpp) ----
    // Pays the quiz once: the points as stars (won: plus the streak bonus, times
    // the card multiplier, with coins), times the entry tier where it applies;
    // then starts EventLevelComplete. The main title's loss pays the base stars.
    virtual void RewardMultiPicked(int multi);
    // Pays the base stars once, with no multiplier and no coins.
    void RewardStars();
    // After 2 s: the server event list, then the live events hear of the reward.
    engine::Routine EventLevelComplete();
    // The level-end properties of `levelToTrack`, or none when there is no quiz
    // or filling failed.
    std::shared_ptr<engine::Json> TrackLevelEnd(const std::shared_ptr<ZBLQuizProgress>& levelToTrack, bool abortedQuiz);
    void DailyQuizTrackLevelEnd();
    // "ZBL Level Start" with the quiz's properties.
    void TrackLevelStart();
    // ---- end of rewards block ----

    static void ResetStatics() {
        entryType = ZBLMainControllerEntry::normal;
        QAHACK_HURRY = false;
        QAHACK_CORRECT = false;
    }

protected:
    // ---- steps shared with the editions' controllers ----
    // Before a new offer: "rerollUsed" is cleared when nothing is offered or
    // omitted; a reroll (names passed) clears the offer and notes the omitted
    // names and the level. False without a trivia save.
    bool RerollBookkeeping(const std::optional<std::vector<std::string>>& currentlySelectedCategores);
    // The title's start-up popups; a failure while showing them is logged and
    // start-up goes on.
    void ShowStartPopupsGuarded();
    // Test devices: the forced sub-categories replace the offered ones slot by
    // slot, for the first `slots` slots.
    void ApplyTestDeviceCategories(int slots);
    // Seconds since the question's clock started on the game clock, never negative.
    static double ElapsedSinceQuestionStart(const ZBLGameplayState& state);
    // A tap that arrives once the clock has run out counts as the time-out "!".
    static std::string AnswerOrTimeOut(const ZBLGameplayState& state, const std::string& answer, double elapsed);
    // Whole seconds left on the clock: ceil(min(duration, duration - elapsed)).
    static int PointsForCorrectAnswer(const ZBLGameplayState& state, double elapsed);
    // The answer after a lost question's extra life counts in neither lifetime
    // total; `logRetry` writes the editions' log line. Call before RecordAnswer.
    void ExtraLifeRetryBookkeeping(bool correct, bool logRetry);
    // Appends the answered question to the quiz's records, with no extra life on it.
    void RecordAnswer(const ZBLGameplayState& state, const QuestionData& question);

private:
    // A daily quiz show answer: recorded, then the board, the next round or the end.
    void DailyQuizShowStep(bool correct);
    // The main title's won quiz: coins and base stars, once.
    void PayQuizWin();
};
