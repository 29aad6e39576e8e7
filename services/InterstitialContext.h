#pragma once
// The moments at which an interstitial ad may show.
enum class InterstitialContext : int {
    OnMinimize = 1,
    OnLevelComplete = 2,
    OnAppQuit = 3,
    DailyPhrase = 4,
    OnPhaseComplete = 5,
};
