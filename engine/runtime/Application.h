#pragma once
// Application state and events of the running engine (static accessors over
// Engine::Instance()).
#include <string>

#include "engine/runtime/Event.h"

namespace engine {

class Application {
public:
    static constexpr int kSleepNever = -1;
    static constexpr int kSleepSystemSetting = -2;
    // The engine's product name, the first word of the game's user agents.
    static constexpr const char* kProductName = "Tallowmere";

    static bool isPlaying();  // an engine exists and has not shut down
    static bool isPaused();
    static bool isFocused();
    static bool isQuitting();
    static const std::string& platform();
    static const std::string& version();
    static const std::string& persistentDataPath();
    static const std::string& temporaryCachePath();

    // Pauses or resumes: every active, enabled behaviour gets OnApplicationPause.
    static void SetPaused(bool paused);
    // Every active, enabled behaviour gets OnApplicationFocus.
    static void SetFocused(bool focused);
    // Asks the run loop to stop after the current frame; the quit sequence
    // (OnApplicationQuit, the quitting event) runs then.
    static void Quit();
    static bool quitRequested();

    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);  // <= 0: unpaced
    static int sleepTimeout();
    static void SetSleepTimeout(int value);    // recorded only

    // Raised once when the application quits, after OnApplicationQuit.
    static Event<>& quitting();
    // Raised after OnApplicationPause / OnApplicationFocus went out.
    static Event<bool>& pauseChanged();
    static Event<bool>& focusChanged();
};

struct ApplicationState {
    bool paused = false;
    bool focused = true;
    bool quitRequested = false;
    bool quitting = false;
    std::string platform = "android";
    std::string version = "0.0.0";
    std::string persistentDataPath;
    std::string temporaryCachePath;
    int targetFrameRate = -1;
    int sleepTimeout = Application::kSleepSystemSetting;
    Event<> quittingEvent;
    Event<bool> pauseChanged;
    Event<bool> focusChanged;
};

}  // namespace engine
