#pragma once
// A running average of some event value, kept under the plain preference
// "average_event_calculator_" + name as {"name", "average", "total"}. The
// arithmetic is in 32-bit floats, as the stored documents were always made.
#include <string>

class AverageEventCalculator {
public:
    static constexpr const char* kPrefix = "average_event_calculator_";

    // Loads the stored document when present; an unreadable one gives 0 and 0.
    explicit AverageEventCalculator(std::string name);

    // Takes the value in and stores the document.
    void Calculate(float valueToAdd);
    // The average Calculate would make, without storing it.
    float CalculateCurrent(float valueToAdd) const;

    const std::string& key() const { return key_; }
    float average() const { return average_; }
    int total() const { return total_; }
    std::string ToString() const;

private:
    // The sample count to weigh the average by: a count at the int maximum
    // restarts at 1, so the next sample lands and the count stays in range.
    int Weight() const;
    void Store() const;

    std::string key_;
    float average_ = 0;
    int total_ = 0;
};
