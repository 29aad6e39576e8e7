/*
 * Shows a number of seconds as text and moves it by one per second in a routine. Run sets
 * isRunning and starts Tick, which loops while the flag holds; Stop and OnDisable clear it, and a
 * finished countdown clears it itself. SetTime and AddTime change the value in place, so a running
 * count goes on from the new one.
 */
#include "core/util/TimerText.h"

#include <algorithm>

#include "core/util/CExtension.h"
#include "engine/object/GameObject.h"
#include "core/util/WidgetStyle.h"
#include "engine/resources/Templates.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// A dark pill holding the countdown's label (the timer writes its own object's text).
void TimerText::RegisterTemplate() {
    engine::Templates::Register(kTemplatePath, [](engine::GameObject& root) {
        WidgetStyle::Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {640, 104});
        WidgetStyle::PillImage(root, WidgetStyle::Hex(0x0B1A3D, 0.55f), 104).SetRaycastTarget(false);
        engine::Text& label = WidgetStyle::Label(root, "Label", "0m 0s", 54);
        label.gameObject().GetComponent<engine::RectTransform>()->SetSizeDelta({-48, 0});
        auto& timer = label.gameObject().AddComponent<TimerText>();
        timer.countUp = false;
        timer.showHour = true;
    });
}

void TimerText::Start() {
    // The label shows its starting value even when the timer is not started here.
    UpdateText();
    if (runOnStart) Run();
}

// Deactivation stops the ticking routine; the flag follows so Run works again.
void TimerText::OnDisable() { isRunning = false; }

void TimerText::SetTime(int value) {
    timeValue = std::max(value, 0);
    UpdateText();
}

void TimerText::AddTime(int value) {
    timeValue += value;
    UpdateText();
}

void TimerText::Run() {
    // A second routine on the same value would make it count twice as fast, so Run does nothing
    // while one is active.
    if (!gameObject().activeInHierarchy() || isRunning) return;
    isRunning = true;
    StartRoutine(Tick());
}

void TimerText::Stop() {
    // Clearing the flag alone would leave the routine in its one-second wait, and a Run within
    // that second would then have two of them counting.
    StopAllRoutines();
    isRunning = false;
}

std::string TimerText::GetTimerText() const {
    // Hours count every whole hour, days included, so a countdown longer than
    // a day still reads right.
    const int hours = timeValue / 3600;
    // For 90061 seconds this gives 25 hours, 1 minute and 1 second.
    const int minutes = (timeValue / 60) % 60;
    const int seconds = timeValue % 60;
    // With showHourZeroes off, the hour part appears only from 3600 seconds on, so 3599 reads "59m
    // 59s".
    const bool hourShown = showHour && (showHourZeroes || hours > 0);
    if (hourShown && showMinute && showSecond) return engine::Format("{0}h {1}m {2}s", hours, minutes, seconds);
    if (hourShown && showMinute) return engine::Format("{0}h {1}m", hours, minutes);
    return engine::Format("{0}m {1}s", minutes, seconds);
}

void TimerText::UpdateText() {
    std::string text = GetTimerText();
    if (!prefixString.empty()) text = engine::Format("{0}{1}", prefixString, text);
    CExtension::SetText(gameObject(), text);
}

engine::Routine TimerText::Tick() {
    while (isRunning) {
        // The text is written before the wait, so each value stays up for its full second. A
        // countdown from 2 shows 2, 1 and 0, and completes after three seconds.
        UpdateText();
        co_await engine::Seconds{1};
        if (countUp) {
            ++timeValue;
        } else if (timeValue != 0) {
            --timeValue;
        } else {
            if (onCountDownComplete) onCountDownComplete();
            isRunning = false;
        }
    }
}
