/*
 * Both calculators ask the daily gate first; once it has opened, they feed the average one sample
 * and reset the gate.
 */
#include "services/DailyAverageCalculator.h"

#include "core/persistence/PrefsSerializationManager.h"

void DailyAverageCalculator::Calculate(float newValue) {
    if (daily_.IsTracked()) return;
    average_.Calculate(newValue);
    daily_.Reset();
}

void DailyAverageAggregateCalculator::Calculate(const engine::Decimal& valueToAggregate) {
    if (!daily_.IsTracked()) {
        // The finished day's total must enter the average before Flush clears it.
        average_.Calculate(aggregate_.aggregate().ToFloat());
        aggregate_.Flush();
        daily_.Reset();
    }
    aggregate_.Calculate(valueToAggregate, false);
    PrefsSerializationManager::SavePlayerPrefs();
}

float DailyAverageAggregateCalculator::Average() const {
    return average_.CalculateCurrent(aggregate_.aggregate().ToFloat());
}
