#pragma once
// One prize of the campaign's prize list.
#include <optional>
#include <string>

#include "engine/json/JsonFwd.h"

namespace harbrook::sweepstakes {

class Distribution {
public:
    // From one element of the "prizes" list; a value that is not an object
    // gives a prize without type or value.
    explicit Distribution(const engine::Json& prize);

    // The prize's "type" text ("cash", ...).
    std::string Type;
    // For "cash" prizes, "value" to 2 decimals (halves to even).
    std::optional<double> value;
    // "frequency" as a whole number; 1 when missing.
    int Frequency = 1;

    double Value() const { return value.value_or(0.0); }
};

}  // namespace harbrook::sweepstakes
