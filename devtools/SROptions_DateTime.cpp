/*
 * Fills the date page with rows and buttons and turns each press into a static call on the
 * simulated clock or the engine's time scale. A handler changes the value first and then passes
 * the member's name to NotifyPropertyChanged, so the rows re-read a value that is already new. The
 * handlers capture plain numbers and not the page.
 */
#include "devtools/SROptions_DateTime.h"

#include <charconv>
#include <utility>

#include "core/util/DateTimeCheat.h"
#include "devtools/panel/TimeControls.h"
#include "engine/runtime/Time.h"
#include "engine/text/Culture.h"
#include "engine/text/DateTime.h"

void SROptions_DateTime::NotifyPropertyChanged(const std::string& name) {
    MaxaroonSROptionsParent<SROptions_DateTime>::NotifyPropertyChanged(name);
    // A time-scale change stops at the base call; the strip depends on the simulated date alone.
    if (name == kSimulatedDate) MXRDateTimeDisplay::UpdateDateTimeDisplay();
}

void SROptions_DateTime::ShiftDays(int days) {
    DateTimeCheat::AddDaysStatic(days, true);
    NotifyPropertyChanged(kSimulatedDate);
}

void SROptions_DateTime::ShiftSeconds(int seconds) {
    DateTimeCheat::AddSecondsStatic(seconds, true);
    NotifyPropertyChanged(kSimulatedDate);
}

void SROptions_DateTime::SetTimeScale(float scale) {
    engine::Time::SetTimeScale(scale);
    NotifyPropertyChanged(kCurrentTimeScale);
}

std::string SROptions_DateTime::SimulatedText() {
    return DateTimeCheat::GetSimulatedDateTime().ToString("yyyy-MM-dd HH:mm:ss", engine::Culture::Invariant());
}

std::string SROptions_DateTime::TimeScaleText() {
    // The shortest text that reads back as the same value ("0.2", not
    // "0.200000003"), with a point whatever the device's language.
    char text[32];
    // to_chars writes no terminating zero, so the string is built from the start and the returned
    // end. The buffer is ample for the shortest form of a float.
    const auto end = std::to_chars(text, text + sizeof text, engine::Time::timeScale()).ptr;
    return std::string(text, end);
}

SROptions_DateTime::SROptions_DateTime() {
    AddBackRow("Date / Time", BackTarget::TitlePage);
    AddValue(kSimulatedDate, "Simulated", "Date Day", -1, [] { return SimulatedText(); });
    const std::pair<const char*, int> days[] = {{"+21", 21}, {"+14", 14}, {"+1", 1},
                                                {"-21", -21}, {"-14", -14}, {"-1", -1}};
    // The sign in the caption keeps the member names apart: "Days+21" and "Days-21". The number is
    // copied into the handler because the array is gone when the button is pressed.
    for (const auto& [caption, n] : days)
        AddAction(std::string("Days") + caption, caption, "Date Day", std::nullopt, [n = n] { ShiftDays(n); });
    AddAction("ResetDate", "Reset Date", "Date Day", 99, [] {
        DateTimeCheat::ResetDateStatic();
        NotifyPropertyChanged(kSimulatedDate);
    });
    // The steps are all held in seconds, so hours and minutes share ShiftSeconds: "+10 min" is 10
    // * 60 = 600.
    struct Shift {
        const char* member;
        const char* caption;
        const char* category;
        int seconds;
    } shifts[] = {{"HourForward", "+1 hour", "Date Hour", 3600},  {"HourBack", "-1 hour", "Date Hour", -3600},
                  {"MinutesForward", "+10 min", "Date Min", 600}, {"MinutesBack", "-10 min", "Date Min", -600},
                  {"SecondsForward", "+15 sec", "Date Sec", 15},  {"SecondsBack", "-15 sec", "Date Sec", -15}};
    for (const Shift& s : shifts)
        AddAction(s.member, s.caption, s.category, std::nullopt, [n = s.seconds] { ShiftSeconds(n); });
    AddValue(kCurrentTimeScale, "Current", "TimeScale", 0, [] { return TimeScaleText(); });
    const std::pair<const char*, float> scales[] = {{".25", 0.25f}, {".5", 0.5f}, {".75", 0.75f},
                                                    {"1", 1.0f},    {"1.5", 1.5f}, {"2", 2.0f}};
    // The caption completes the member name, as in "TimeScale.25", while the float beside it is
    // what gets applied.
    for (const auto& [caption, scale] : scales)
        AddAction(std::string("TimeScale") + caption, caption, "TimeScale", std::nullopt,
                  [scale = scale] { SetTimeScale(scale); });
}
