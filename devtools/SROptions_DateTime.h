#pragma once
// The date page of the debug options: moves the game clock's offset by days,
// hours, minutes and seconds, removes it, and sets the engine's time scale.
// Its Back row returns to the title page. Its rows re-read when the simulated
// date moves and the page is open; the date strip follows every move.
#include <string>

#include "devtools/panel/MaxaroonSROptionsParent.h"

class SROptions_DateTime : public MaxaroonSROptionsParent<SROptions_DateTime> {
public:
    static constexpr const char* kSimulatedDate = "SimulatedDate";
    static constexpr const char* kCurrentTimeScale = "CurrentTimeScale";

    SROptions_DateTime();

    // The page's rows re-read (while it exists); a move of the simulated date
    // also refreshes the date strip, page or not.
    static void NotifyPropertyChanged(const std::string& name);

    static void ShiftDays(int days);
    static void ShiftSeconds(int seconds);
    static void SetTimeScale(float scale);

    // "yyyy-MM-dd HH:mm:ss" of the simulated local time.
    static std::string SimulatedText();
    // The time scale in invariant text: "0.25", "1".
    static std::string TimeScaleText();
};
