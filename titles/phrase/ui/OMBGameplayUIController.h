#pragma once
// The phrase level's screen, as far as the level loop drives it: building the
// screen for a level, refreshing it, the quit confirmation, the level-fail
// end, the wrong-guess answer and the solve-button help. The loop calls these
// only while a screen exists.
#include <memory>
#include <string>

#include "core/app/Singletons.h"

class OMBGameplayState;

class OMBGameplayUIController : public MonoSingleton<OMBGameplayUIController> {
public:
    using StatePtr = std::shared_ptr<OMBGameplayState>;

    virtual void StartGameplay(const StatePtr& state);
    // Keyboard, answer board and token display, in that order.
    virtual void UpdateGameplayState(const StatePtr& state);
    // The quit confirmation; its "YES" ends the level as "Quit".
    virtual void AbortLevel();
    // Pays what the level earned, tracks its end, deletes its save and shows
    // the level-fail panel.
    virtual void ShowLevelFail(const std::string& failReason);
    virtual void OnIncorrectAnswerSubmitted();
    virtual void ShowSolveButtonTutorial();

    static void Register();
};
