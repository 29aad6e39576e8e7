#pragma once
// A label showing a number of seconds as hours, minutes and seconds, counting
// it up or down once a second of game time.
#include <functional>
#include <string>

#include "engine/object/Component.h"

class TimerText : public engine::Behaviour {
public:
    bool countUp = true;
    bool runOnStart = false;
    int timeValue = 0;
    bool showHour = false;
    bool showHourZeroes = true;
    bool showMinute = true;
    bool showSecond = true;
    std::string prefixString;
    // Runs once a countdown has shown 0 for a second.
    std::function<void()> onCountDownComplete;
    bool isRunning = false;

    // Never below 0.
    void SetTime(int value);
    // May go below 0.
    void AddTime(int value);
    // Starts ticking when the object is active and the timer is not running yet.
    void Run();
    void Stop();

    std::string GetTimerText() const;
    virtual void UpdateText();

    static constexpr const char* kTemplatePath = "Widgets/TimerText";
    static void RegisterTemplate();

protected:
    void Start() override;
    void OnDisable() override;

private:
    engine::Routine Tick();
};
