#pragma once
// The quiz scene's main controller: how the scene was entered, the running
// quiz and the ways a player leaves it. The quiz flow itself comes with the
// trivia core; until then whether a challenge is played is a plain field.
#include <memory>

#include "core/app/Singletons.h"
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

    bool IsPlayingChallenge() const { return playingChallenge; }
    // Leaving by the home button: ends a quiz that is not complete.
    void AbortQuiz();
    // Shows the challenge's failure and ends it.
    void AbortChallenge();

    // How often each ending ran (read by the scene rules' tests and the debug page).
    int abortedQuizzes = 0;
    int abortedChallenges = 0;

    static void ResetStatics() { entryType = ZBLMainControllerEntry::normal; }
};
