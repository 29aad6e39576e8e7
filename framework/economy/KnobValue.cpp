/*
 * Reads settings from JSON by way of text, so the number 5 and the string "5" give the same
 * result. TextForm writes the value in the invariant culture and the Try methods parse it and
 * report failure. The To methods turn a failure into zero or false, and Read stores that result in
 * a field when the key is present.
 */
#include "framework/economy/KnobValue.h"

#include <algorithm>
#include <cctype>

#include "engine/json/Json.h"
#include "engine/text/Decimal.h"
#include "engine/text/NumberFormat.h"

namespace {
const engine::Culture& Inv() { return engine::Culture::Invariant(); }

// The casts to unsigned char are needed because isspace is undefined for negative char values.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (std::isspace(static_cast<unsigned char>(s.front())) || s.front() == '\0')) s.remove_prefix(1);
    while (!s.empty() && (std::isspace(static_cast<unsigned char>(s.back())) || s.back() == '\0')) s.remove_suffix(1);
    return s;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

// Null becomes empty text, while arrays and objects become their JSON dump.
std::string KnobValue::TextForm(const engine::Json& value) {
    using T = engine::Json::value_t;
    switch (value.type()) {
        case T::null: return {};
        case T::string: return value.get<std::string>();
        case T::boolean: return engine::ToString(value.get<bool>());
        case T::number_integer: return engine::ToString(value.get<long long>(), {}, Inv());
        case T::number_unsigned: return engine::ToString(value.get<unsigned long long>(), {}, Inv());
        case T::number_float: return engine::ToString(value.get<double>(), {}, Inv());
        default: return engine::Dump(value);
    }
}

bool KnobValue::TryInt(const engine::Json& value, int& out) {
    return engine::TryParse(TextForm(value), out, engine::NumberStyles::Integer, Inv());
}

bool KnobValue::TryFloat(const engine::Json& value, float& out) {
    // Group separators are accepted, so "1,500" reads as 1500.
    return engine::TryParse(TextForm(value), out, engine::NumberStyles::Float | engine::NumberStyles::AllowThousands,
                            Inv());
}

bool KnobValue::TryDecimal(const engine::Json& value, engine::Decimal& out) {
    return engine::Decimal::TryParse(TextForm(value), out, engine::NumberStyles::Number, Inv());
}

bool KnobValue::TryBool(const engine::Json& value, bool& out) {
    const std::string text = TextForm(value);
    std::string_view t = Trim(text);
    // Just the two words count, in either case and with outer blanks removed; the number 1 has the
    // text "1" and fails.
    if (EqualsNoCase(t, "True")) {
        out = true;
        return true;
    }
    if (EqualsNoCase(t, "False")) {
        out = false;
        return true;
    }
    return false;
}

int KnobValue::ToInt(const engine::Json& value) {
    int v = 0;
    // Text that is not a whole number, such as "abc", gives 0.
    return TryInt(value, v) ? v : 0;
}

float KnobValue::ToFloat(const engine::Json& value) {
    float v = 0;
    return TryFloat(value, v) ? v : 0.0f;
}

engine::Decimal KnobValue::ToDecimal(const engine::Json& value) {
    engine::Decimal v;
    return TryDecimal(value, v) ? v : engine::Decimal();
}

bool KnobValue::ToBool(const engine::Json& value) {
    bool v = false;
    return TryBool(value, v) && v;
}

const engine::Json* KnobValue::Get(const engine::Json& section, std::string_view key) {
    const engine::Json* v = engine::Find(section, key);
    // An explicit null counts as a missing key, so Read then leaves the field at its current value
    // and returns false.
    return v && !v->is_null() ? v : nullptr;
}

bool KnobValue::Read(const engine::Json& section, std::string_view key, int& field) {
    const engine::Json* v = Get(section, key);
    // A value that is present but cannot be parsed still overwrites the field, with 0, and the
    // result is true because it reports presence and not success.
    if (v) field = ToInt(*v);
    return v != nullptr;
}

bool KnobValue::Read(const engine::Json& section, std::string_view key, float& field) {
    const engine::Json* v = Get(section, key);
    if (v) field = ToFloat(*v);
    return v != nullptr;
}

bool KnobValue::Read(const engine::Json& section, std::string_view key, engine::Decimal& field) {
    const engine::Json* v = Get(section, key);
    if (v) field = ToDecimal(*v);
    return v != nullptr;
}

bool KnobValue::Read(const engine::Json& section, std::string_view key, bool& field) {
    const engine::Json* v = Get(section, key);
    if (v) field = ToBool(*v);
    return v != nullptr;
}
