#pragma once
// Typed reads out of one JSON object (a server answer, a knob section, a
// catalogue record). No getter ever fails: a missing key gives the default, a
// value that does not convert logs two information lines ("Error trying to
// get property <key>" and the error's kind) and gives the default.
//
// Numbers are read through their text form in the device culture, the same
// culture that writes that text, so numeric values read back unchanged.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/JsonFwd.h"
#include "engine/text/DateTime.h"
#include "engine/text/Decimal.h"

namespace harbrook::storage {

class JsonDictionary {
public:
    // A new empty object.
    JsonDictionary();
    // Wraps the object without copying it, so changes made through any holder
    // are seen by all. Null or a value that is not an object gives a new empty one.
    explicit JsonDictionary(std::shared_ptr<engine::Json> map);
    // A reader over a copy of `value` (empty when it is not an object).
    static JsonDictionary FromValue(const engine::Json& value);

    bool Contains(std::string_view key) const;
    // true/false as they are; numbers are true when not 0; texts by their word
    // ("TRUE " is true); null is false.
    bool getBool(std::string_view key) const;
    // Null gives the default without a log.
    int getInt(std::string_view key, int defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0.0f) const;
    // Any number style: sign, blanks, thousands separators, exponent, parentheses, currency sign.
    engine::Decimal getDecimal(std::string_view key, const engine::Decimal& defaultValue = engine::Decimal()) const;
    // Booleans give "True"/"False", numbers their text, lists and maps their JSON text.
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
    // A reader over a copy of the value when it is an object, else an empty
    // reader; none when the key is absent.
    std::optional<JsonDictionary> getJsonDictionary(std::string_view key) const;
    // A copy of the value when it is an object, else null.
    std::shared_ptr<engine::Json> getDictionary(std::string_view key) const;

    // 1970-01-01 00:00:00 UTC plus `seconds`, to the nearest millisecond
    // (saturating at the ends of the date range).
    static engine::DateTime ConvertToUTC(const engine::Decimal& seconds);
    // Whole seconds from 1970-01-01 00:00:00 to the date's clock reading
    // (whatever its zone), cut toward zero.
    static long long TotalSeconds(engine::DateTime date);

    // The JSON text of the object.
    std::string ToString() const;

    // Never null; always an object.
    std::shared_ptr<engine::Json> dataSource;

private:
    const engine::Json* Find(std::string_view key) const;
};

}  // namespace harbrook::storage
