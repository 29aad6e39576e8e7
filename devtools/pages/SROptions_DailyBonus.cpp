/*
 * Edits a last-collect time on a copy held by the page and hands it to the running daily bonus
 * only on request. Reading, shifting and writing back all go through StoredTime, so whichever
 * comes first loads the copy. After that the manager is not asked again, so a later change on its
 * side does not show here.
 */
#include "devtools/pages/SROptions_DailyBonus.h"

#include "engagement/KVDailyBonusManager.h"
#include "engine/text/Culture.h"

engine::DateTime SROptions_DailyBonus::StoredTime() {
    if (!daily_bonus_last_collect_time) daily_bonus_last_collect_time = KVDailyBonusManager::GetLastCollectTime();
    return *daily_bonus_last_collect_time;
}

// Shifts add up: "+1 day" followed by "-1 hour" leaves the copy 82800 seconds later.
void SROptions_DailyBonus::Shift(engine::TimeSpan by) {
    daily_bonus_last_collect_time = StoredTime() + by;
    DoOnPropertyChanged(kLastCollect);
}

void SROptions_DailyBonus::SetValue() {
    if (KVDailyBonusManager* bonus = KVDailyBonusManager::Instance()) bonus->ForceUpdateLastCollectTime(StoredTime());
}

std::string SROptions_DailyBonus::StoredText() {
    return StoredTime().ToLocalTime().ToString("yyyy-MM-dd HH:mm:ss", engine::Culture::Invariant());
}

SROptions_DailyBonus::SROptions_DailyBonus() {
    AddBackRow("Resets", BackTarget::TitlePage);
    AddAction("SetValue", "Set Value", "Daily Bonus", -11, [this] { SetValue(); });
    AddValue(kLastCollect, kLastCollect, "Daily Bonus", -10, [this] { return StoredText(); });
    struct Step {
        const char* member;
        const char* caption;
        const char* category;
        long long seconds;
    } steps[] = {{"DayForward", "+1 day", "Date Day", 86400},       {"DayBack", "-1 day", "Date Day", -86400},
                 {"HourForward", "+1 hour", "Date Hour", 3600},     {"HourBack", "-1 hour", "Date Hour", -3600},
                 {"MinutesForward", "+10 min", "Date Min", 600},    {"MinutesBack", "-10 min", "Date Min", -600}};
    // The seconds are copied into the lambda because the steps array is gone once the constructor
    // returns.
    for (const Step& s : steps)
        AddAction(s.member, s.caption, s.category, std::nullopt,
                  [this, n = s.seconds] { Shift(engine::TimeSpan::FromSeconds(static_cast<double>(n))); });
}
