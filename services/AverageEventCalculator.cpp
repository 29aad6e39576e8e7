#include "services/AverageEventCalculator.h"

#include <climits>

#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"

AverageEventCalculator::AverageEventCalculator(std::string name) : key_("average_event_calculator_" + name) {
    if (!engine::PlayerPrefs::HasKey(key_)) return;
    bool ok = false;
    engine::Json stored = engine::ParseJson(engine::PlayerPrefs::GetString(key_), &ok);
    if (!ok || !stored.is_object()) return;
    average_ = engine::GetDouble(stored, "average", 0.0);
    count_ = engine::GetInt(stored, "count", 0);
    if (count_ < 0) count_ = 0;
}

double AverageEventCalculator::CalculateCurrent(double value) const {
    const double count = count_ == INT_MAX ? 1.0 : static_cast<double>(count_);
    return (average_ * count + value) / (count + 1.0);
}
