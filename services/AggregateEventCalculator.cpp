/*
 * Keeps a running decimal sum under a prefixed preference key, so it survives restarts. The
 * constructor restores the sum from stored JSON, and each change writes the whole document back.
 */
#include "services/AggregateEventCalculator.h"

#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Culture.h"

AggregateEventCalculator::AggregateEventCalculator(std::string name) : key_(kPrefix + name) {
    if (!engine::PlayerPrefs::HasKey(key_)) return;
    bool ok = false;
    engine::Json stored = engine::ParseJson(engine::PlayerPrefs::GetString(key_), &ok);
    // Unreadable content is ignored and the sum keeps its initial value; the stored text stays
    // until the next Store.
    if (!ok || !stored.is_object()) return;
    const engine::Json* value = engine::Find(stored, "aggregate");
    if (!value) return;
    engine::Decimal parsed;
    if (value->is_string()) {
        // The form ToJson writes. Invariant culture keeps the decimal point independent of the
        // device's language.
        if (engine::Decimal::TryParse(value->get<std::string>(), parsed, engine::NumberStyles::Number,
                                      engine::Culture::Invariant()))
            aggregate_ = parsed;
    } else if (value->is_number_integer()) {
        // Reading unsigned values separately keeps those above the signed 64-bit limit.
        aggregate_ = value->is_number_unsigned() ? engine::Decimal(value->get<unsigned long long>())
                                                 : engine::Decimal(value->get<long long>());
    } else if (value->is_number_float()) {
        if (engine::Decimal::TryFromDouble(value->get<double>(), parsed)) aggregate_ = parsed;
    }
}

void AggregateEventCalculator::Calculate(const engine::Decimal& valueToAggregate, bool autoFlush) {
    engine::Decimal sum;
    // TryAdd reports overflow instead of wrapping, and aggregate_ changes only on success.
    if (engine::Decimal::TryAdd(aggregate_, valueToAggregate, sum)) {
        aggregate_ = sum;
        Store();
        return;
    }
    if (autoFlush) {
        Flush();
        // The sum restarts from the value that did not fit; the earlier total is dropped.
        aggregate_ = valueToAggregate;
        Store();
        return;
    }
    engine::Log::Error("Won't aggregate " + key_ + " any longer since it's reached max size. Did you forget to flush?");
}

void AggregateEventCalculator::Flush() {
    aggregate_ = engine::Decimal::Zero;
    Store();
}

engine::Json AggregateEventCalculator::ToJson() const {
    engine::Json doc = engine::Json::object();
    doc["name"] = key_;
    // Written as text, since a JSON number read back as a double could lose decimal digits.
    doc["aggregate"] = aggregate_.ToInvariantString();
    return doc;
}

std::string AggregateEventCalculator::ToString() const { return engine::Dump(ToJson()); }

void AggregateEventCalculator::Store() const { engine::PlayerPrefs::SetString(key_, ToString()); }
