#pragma once
// Averages that take at most one sample per day: of a value as it comes, or of
// a day's running total. Both keep their parts under the one name.
#include <string>

#include "services/AggregateEventCalculator.h"
#include "services/AverageEventCalculator.h"
#include "services/DailyEventComponent.h"

class DailyAverageCalculator {
public:
    explicit DailyAverageCalculator(const std::string& name) : daily_(name), average_(name) {}
    // Ignored while today's sample is in; otherwise taken and the day restarts.
    void Calculate(float newValue);
    float Average() const { return average_.average(); }
    bool IsTracked() const { return daily_.IsTracked(); }

private:
    DailyEventComponent daily_;
    AverageEventCalculator average_;
};

class DailyAverageAggregateCalculator {
public:
    explicit DailyAverageAggregateCalculator(const std::string& name)
        : daily_(name), average_(name), aggregate_(name) {}
    // Once a day has passed, the day's total enters the average as one sample
    // and the total restarts; then the value is added to the total.
    void Calculate(const engine::Decimal& valueToAggregate);
    // The average with today's total taken in as one more sample (not stored).
    float Average() const;
    const engine::Decimal& Aggregate() const { return aggregate_.aggregate(); }

private:
    DailyEventComponent daily_;
    AverageEventCalculator average_;
    AggregateEventCalculator aggregate_;
};
