#pragma once
// A running total of some event value, exact to the decimal range, kept under
// the plain preference "aggregate_event_calculator_" + name as
// {"name", "aggregate"}. The aggregate is written as its decimal text, since a
// JSON number cannot carry 96 bits exactly.
#include <string>

#include "engine/json/JsonFwd.h"
#include "engine/text/Decimal.h"

class AggregateEventCalculator {
public:
    static constexpr const char* kPrefix = "aggregate_event_calculator_";

    // Loads the stored document when present; an unreadable one gives 0.
    explicit AggregateEventCalculator(std::string name);

    // Adds and stores while the sum stays in range. Past the maximum, with
    // `autoFlush` the aggregate restarts from 0 with the value; without it the
    // value is refused (logged) and the aggregate stays.
    void Calculate(const engine::Decimal& valueToAggregate, bool autoFlush = false);
    // Back to 0, stored.
    void Flush();

    const engine::Decimal& aggregate() const { return aggregate_; }
    const std::string& name() const { return key_; }
    engine::Json ToJson() const;
    std::string ToString() const;

private:
    void Store() const;

    std::string key_;
    engine::Decimal aggregate_;
};
