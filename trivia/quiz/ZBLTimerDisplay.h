#pragma once
// The per-question countdown: the whole seconds left as text, a tick to the
// powerups every frame and the time-out answer "!" when the time is up.
#include <functional>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Object.h"
#include "engine/routine/Routine.h"
#include "engine/text/DateTime.h"

namespace engine {
class Text;
}

class ZBLTimerDisplay : public engine::Behaviour {
public:
    // Debug pages: the clock runs out without submitting anything.
    static inline bool QAHACK_NO_TIMER_END = false;

    engine::Ref<engine::Text> pointsText;
    // Called every frame with the seconds left.
    std::function<void(int)> OnTick;
    engine::DateTime startTime;
    float quizDuration = 0;
    engine::RoutineHandle timeRemainingTimer;

    // The countdown runs while the display is enabled.
    bool playingGame() const { return enabled(); }

    void Setup();
    // Enables the display and keeps the start and length; starts the check
    // routine when none runs (a running one picks the new values up).
    void UpdateTime(engine::DateTime start, float seconds);
    void StopTimer();
    // The length minus the whole seconds gone.
    float TimeRemaining() const;
    std::string TimeRemainingText() const;

private:
    engine::Routine CheckTimeRemaining();
    double Elapsed() const;
};
