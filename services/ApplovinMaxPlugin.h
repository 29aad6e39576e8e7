#pragma once
// The ad layer's hooks into the game while an ad is on screen.
class ApplovinMaxPlugin {
public:
    // Mutes the scene's sound and music while an ad shows (true) and restores
    // them from the settings afterwards (false); nothing without an audio controller.
    static void PauseAudio(bool pause);
};
