#pragma once
// A once-a-day gate, kept under the plain preference "daily_event_component_"
// + name as {"name", "updatedAt"}: tracked for 24 hours (UTC) after each reset.
#include <string>

#include "engine/text/DateTime.h"

class DailyEventComponent {
public:
    static constexpr const char* kPrefix = "daily_event_component_";

    // Loads the stored stamp; without a document it resets (stamps now), so a
    // fresh one counts as tracked at once. An unreadable stamp reads as now.
    explicit DailyEventComponent(std::string name);

    void Reset();
    // Less than a whole day since the stamp; never for the minimum date.
    bool IsTracked() const;

    const std::string& name() const { return key_; }
    engine::DateTime updatedAt() const { return updatedAt_; }
    std::string ToString() const;

private:
    std::string key_;
    engine::DateTime updatedAt_;
};
