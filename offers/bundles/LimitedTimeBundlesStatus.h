#pragma once
// The bundles popup's persisted pacing: how many quizzes were won since it last
// opened and how often it opened during the current offer. Stored as one
// object under "ltb_status"; the older "ltb_popup_lvl" is read once, then gone.
#include <functional>
#include <optional>

#include "engine/text/DateTime.h"
#include "events/framework/EventProgression.h"

class LimitedTimeBundlesStatus : public EventProgression {
public:
    static constexpr const char* kPrefKey = "ltb_status";
    static constexpr const char* kLegacyLevelsKey = "ltb_popup_lvl";

    engine::DateTime CurrentOfferEndTime = engine::DateTime::MinValue;
    int LevelsSincePopupShown = 0;
    int TimesPopupShown = 0;

    // An expired stored end leaves the counters at 0, so a new offer counts
    // afresh.
    void LoadFromJSON() override;
    // "end" is the current window's end when one is current, else the loaded one.
    void SaveToJSON() override;

    // The end of the window current now, none without a manager or window.
    // The bundles manager answers it; unset, the loaded end is written.
    static inline std::function<std::optional<engine::DateTime>()> CurrentWindowEnd;
};
