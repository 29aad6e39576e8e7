#pragma once
// The new-user flash sale. Least form: the running sale's handler, whether it
// is over for the player, and its once-per-run popup after a completed level;
// the offers issue adds the sale record and its popup window.
#include <vector>

class NewUserFlashSaleEventHandler {
public:
    // The running sale's handler; none while no sale runs.
    static NewUserFlashSaleEventHandler* Instance() { return instance; }
    static inline NewUserFlashSaleEventHandler* instance = nullptr;

    // The sale was bought (or, for a purchaser, its purchaser gate is unmet or off).
    bool eventCompleted = false;
    bool EventCompleted() const { return eventCompleted; }
    // Player level from which the popup may show.
    int unlockLevel = 3;
    // The player level when the sale's handler started this run.
    int levelAtStart = 0;

    // Shows the sale popup once per run of the app, when the level gate is met
    // and a level was completed since the handler started; true when it showed.
    bool OnMenuLoaded();
    int popupsShown = 0;

    static void ResetStatics() { instance = nullptr; }

private:
    bool shownThisRun_ = false;
};
