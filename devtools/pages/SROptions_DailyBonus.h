#pragma once
// The daily bonus page of the debug options: a copy of the bonus's last
// collect time, shifted by the page's rows, written to the bonus only by
// "Set Value". Its Back row returns to the title page.
#include <optional>
#include <string>

#include "devtools/panel/MaxaroonSROptionsParent.h"
#include "engine/text/DateTime.h"

class SROptions_DailyBonus : public MaxaroonSROptionsParent<SROptions_DailyBonus> {
public:
    static constexpr const char* kLastCollect = "LastCollect_LocalTime";

    SROptions_DailyBonus();

    // The page's copy, read from the bonus on first use.
    engine::DateTime StoredTime();
    void Shift(engine::TimeSpan by);
    // The copy to the bonus, when the bonus runs.
    void SetValue();
    // "yyyy-MM-dd HH:mm:ss" of the copy in local time.
    std::string StoredText();

    // Unset until first read.
    std::optional<engine::DateTime> daily_bonus_last_collect_time;
};
