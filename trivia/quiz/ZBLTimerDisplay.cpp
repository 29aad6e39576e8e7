/*
 * Runs the countdown as a routine that wakes every frame and derives the time left from the UTC
 * clock and the stored start, so slow frames do not stretch it. UpdateTime feeds it, StopTimer
 * ends it, and running out submits "!" and disables the display.
 */
#include "trivia/quiz/ZBLTimerDisplay.h"

#include <cmath>

#include "core/util/DateTimeCheat.h"
#include "engine/ui/Text.h"
#include "trivia/quiz/ZBLMainController.h"
#include "ui/currency/CurrencySounds.h"

void ZBLTimerDisplay::Setup() {
    if (pointsText) pointsText->SetText("");
}

void ZBLTimerDisplay::UpdateTime(engine::DateTime start, float seconds) {
    SetEnabled(true);
    startTime = start;
    quizDuration = seconds;
    if (!timeRemainingTimer) timeRemainingTimer = StartRoutine(CheckTimeRemaining());
}

void ZBLTimerDisplay::StopTimer() {
    StopAllRoutines();
    // UpdateTime starts a routine only when this handle is empty.
    timeRemainingTimer = {};
}

double ZBLTimerDisplay::Elapsed() const { return (DateTimeCheat::UtcNow() - startTime).TotalSeconds(); }

// With a length of 20 and 4.7 seconds gone this gives 20 - 4 = 16.
float ZBLTimerDisplay::TimeRemaining() const { return quizDuration - static_cast<float>(std::trunc(Elapsed())); }

std::string ZBLTimerDisplay::TimeRemainingText() const {
    return std::to_string(static_cast<long long>(std::floor(TimeRemaining())));
}

engine::Routine ZBLTimerDisplay::CheckTimeRemaining() {
    co_await engine::NextFrame{};
    while (true) {
        const double elapsed = Elapsed();
        // The old text is compared so that the sound plays once per change, not on every frame
        // showing "3".
        const std::string previous = pointsText ? pointsText->text() : std::string();
        const std::string now = TimeRemainingText();
        if (pointsText) pointsText->SetText(now);
        if (!previous.empty() && previous != now && (now == "3" || now == "2" || now == "1"))
            CurrencySounds::PlayGameSpecific("Counting Down");
        if (elapsed >= quizDuration) {
            timeRemainingTimer = {};
            if (QAHACK_NO_TIMER_END) co_return;
            if (ZBLMainController* controller = ZBLMainController::Instance()) controller->OnAnswerClicked("!");
            CurrencySounds::PlayGameSpecific("Time Up");
            SetEnabled(false);
            co_return;
        }
        // The cast drops the fraction after subtracting: 20 - 4.7 gives 15 here while the text
        // shows 16.
        if (OnTick) OnTick(static_cast<int>(quizDuration - elapsed));
        co_await engine::NextFrame{};
    }
}
