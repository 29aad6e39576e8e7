/*
 * Keeps a running mean as an average and a sample count, reloaded from a JSON preference on
 * construction. Each new value is folded into both, and the document is then written back.
 */
#include "services/AverageEventCalculator.h"

#include <climits>

#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"

AverageEventCalculator::AverageEventCalculator(std::string name) : key_(kPrefix + name) {
    if (!engine::PlayerPrefs::HasKey(key_)) return;
    bool ok = false;
    engine::Json stored = engine::ParseJson(engine::PlayerPrefs::GetString(key_), &ok);
    if (!ok || !stored.is_object()) return;
    average_ = engine::GetFloat(stored, "average", 0.0f);
    total_ = engine::GetInt(stored, "total", 0);
    // Zero or more keeps the divisor n + 1 at 1 or above; a count of -1 would divide by zero.
    if (total_ < 0) total_ = 0;
}

int AverageEventCalculator::Weight() const { return total_ == INT_MAX ? 1 : total_; }

float AverageEventCalculator::CalculateCurrent(float valueToAdd) const {
    const float n = static_cast<float>(Weight());
    return (average_ * n + valueToAdd) / (n + 1.0f);
}

void AverageEventCalculator::Calculate(float valueToAdd) {
    // The average goes first, as it needs the old count: 4 over 3 samples plus 8 gives 20 / 4 = 5,
    // then the count becomes 4.
    average_ = CalculateCurrent(valueToAdd);
    total_ = Weight() + 1;
    Store();
}

std::string AverageEventCalculator::ToString() const {
    engine::Json doc = engine::Json::object();
    doc["name"] = key_;
    doc["average"] = engine::FloatToJson(average_);
    doc["total"] = total_;
    return engine::Dump(doc);
}

void AverageEventCalculator::Store() const { engine::PlayerPrefs::SetString(key_, ToString()); }
