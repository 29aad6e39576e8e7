#pragma once
// A running average of some event value, kept under the plain preference
// "average_event_calculator_" + name as {"average": a, "count": n}. The ads
// and analytics subsystem records the values; readers ask what the average
// would be with one more value.
#include <string>

class AverageEventCalculator {
public:
    // Loads the stored average and count when present.
    explicit AverageEventCalculator(std::string name);

    // (average * count + value) / (count + 1), without storing it. A count at
    // the int maximum is taken as 1.
    double CalculateCurrent(double value) const;

    const std::string& key() const { return key_; }
    double average() const { return average_; }
    int count() const { return count_; }

private:
    std::string key_;
    double average_ = 0;
    int count_ = 0;
};
