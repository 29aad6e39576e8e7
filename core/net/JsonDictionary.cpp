#include "core/net/JsonDictionary.h"

#include <cctype>
#include <utility>

#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/text/NumberFormat.h"

namespace harbrook::storage {

namespace {

// Why a getter fell back to its default; the name is the second log line.
enum class Failure { Format, Overflow, InvalidCast, NullValue };

const char* KindName(Failure failure) {
    switch (failure) {
        case Failure::Format: return "FormatError";
        case Failure::Overflow: return "OverflowError";
        case Failure::InvalidCast: return "InvalidCastError";
        case Failure::NullValue: return "NullValueError";
    }
    return "FormatError";
}

void LogFailure(std::string_view key, Failure failure) {
    engine::Log::Info("Error trying to get property " + std::string(key));
    engine::Log::Info(KindName(failure));
}

// The value's text form in the device culture; nullopt for null.
std::optional<std::string> TextForm(const engine::Json& value) {
    using T = engine::Json::value_t;
    switch (value.type()) {
        case T::null: return std::nullopt;
        case T::string: return value.get<std::string>();
        case T::boolean: return engine::ToString(value.get<bool>());
        case T::number_integer: return engine::ToString(value.get<long long>());
        case T::number_unsigned: return engine::ToString(value.get<unsigned long long>());
        case T::number_float: return engine::ToString(value.get<double>());
        default: return engine::Dump(value);
    }
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Tells an out-of-range number from text that is no number at all.
Failure WhyNotParsed(std::string_view text, engine::NumberStyles styles) {
    engine::Decimal d;
    if (engine::Decimal::TryParse(text, d, styles)) return Failure::Overflow;
    return Failure::Format;
}

std::shared_ptr<engine::Json> EmptyObject() { return std::make_shared<engine::Json>(engine::Json::object()); }

}  // namespace

JsonDictionary::JsonDictionary() : dataSource(EmptyObject()) {}

JsonDictionary::JsonDictionary(std::shared_ptr<engine::Json> map)
    : dataSource(map && map->is_object() ? std::move(map) : EmptyObject()) {}

JsonDictionary JsonDictionary::FromValue(const engine::Json& value) {
    if (!value.is_object()) return JsonDictionary();
    return JsonDictionary(std::make_shared<engine::Json>(value));
}

const engine::Json* JsonDictionary::Find(std::string_view key) const { return engine::Find(*dataSource, key); }

bool JsonDictionary::Contains(std::string_view key) const { return Find(key) != nullptr; }

bool JsonDictionary::getBool(std::string_view key) const {
    const engine::Json* v = Find(key);
    if (!v) return false;
    switch (v->type()) {
        case engine::Json::value_t::boolean: return v->get<bool>();
        case engine::Json::value_t::number_integer: return v->get<long long>() != 0;
        case engine::Json::value_t::number_unsigned: return v->get<unsigned long long>() != 0;
        case engine::Json::value_t::number_float: return v->get<double>() != 0.0;
        case engine::Json::value_t::null: return false;
        case engine::Json::value_t::string: {
            const std::string_view word = Trim(v->get_ref<const std::string&>());
            if (EqualsNoCase(word, "true")) return true;
            if (!EqualsNoCase(word, "false")) LogFailure(key, Failure::Format);
            return false;
        }
        default: LogFailure(key, Failure::InvalidCast); return false;
    }
}

int JsonDictionary::getInt(std::string_view key, int defaultValue) const {
    const engine::Json* v = Find(key);
    if (!v || v->is_null()) return defaultValue;
    const std::string text = *TextForm(*v);
    int out = 0;
    if (engine::TryParse(text, out, engine::NumberStyles::Integer)) return out;
    LogFailure(key, WhyNotParsed(text, engine::NumberStyles::Integer));
    return defaultValue;
}

float JsonDictionary::getFloat(std::string_view key, float defaultValue) const {
    const engine::Json* v = Find(key);
    if (!v) return defaultValue;
    const std::optional<std::string> text = TextForm(*v);
    if (!text) {
        LogFailure(key, Failure::NullValue);
        return defaultValue;
    }
    float out = 0;
    if (engine::TryParse(*text, out)) return out;
    LogFailure(key, Failure::Format);
    return defaultValue;
}

engine::Decimal JsonDictionary::getDecimal(std::string_view key, const engine::Decimal& defaultValue) const {
    const engine::Json* v = Find(key);
    if (!v) return defaultValue;
    const std::optional<std::string> text = TextForm(*v);
    if (!text) {
        LogFailure(key, Failure::NullValue);
        return defaultValue;
    }
    try {
        return engine::Decimal::Parse(*text, engine::NumberStyles::Any);
    } catch (const engine::DecimalOverflow&) {
        LogFailure(key, Failure::Overflow);
    } catch (const std::exception&) {
        LogFailure(key, Failure::Format);
    }
    return defaultValue;
}

std::string JsonDictionary::getString(std::string_view key, std::string_view defaultValue) const {
    const engine::Json* v = Find(key);
    if (!v) return std::string(defaultValue);
    std::optional<std::string> text = TextForm(*v);
    if (!text) {
        LogFailure(key, Failure::NullValue);
        return std::string(defaultValue);
    }
    return std::move(*text);
}

std::optional<JsonDictionary> JsonDictionary::getJsonDictionary(std::string_view key) const {
    const engine::Json* v = Find(key);
    if (!v) return std::nullopt;
    return FromValue(*v);
}

std::shared_ptr<engine::Json> JsonDictionary::getDictionary(std::string_view key) const {
    const engine::Json* v = Find(key);
    if (!v || !v->is_object()) return nullptr;
    return std::make_shared<engine::Json>(*v);
}

engine::DateTime JsonDictionary::ConvertToUTC(const engine::Decimal& seconds) {
    const engine::DateTime epoch = engine::DateTime::UnixEpoch;
    engine::Decimal millis;
    long long ms = 0;
    if (!engine::Decimal::TryMultiply(seconds, engine::Decimal(1000), millis) ||
        !engine::Decimal::Round(millis, 0, engine::MidpointRounding::AwayFromZero).TryToLong(ms)) {
        return seconds.IsNegative() ? engine::DateTime(0, engine::DateTimeKind::Utc)
                                    : engine::DateTime(engine::DateTime::MaxTicks, engine::DateTimeKind::Utc);
    }
    constexpr long long kLimit = engine::DateTime::MaxTicks / engine::TimeSpan::TicksPerMillisecond;
    if (ms > kLimit) ms = kLimit;
    if (ms < -kLimit) ms = -kLimit;
    // The constructor clamps to the date range.
    return engine::DateTime(epoch.Ticks() + ms * engine::TimeSpan::TicksPerMillisecond, engine::DateTimeKind::Utc);
}

long long JsonDictionary::TotalSeconds(engine::DateTime date) {
    return (date.Ticks() - engine::DateTime::UnixEpoch.Ticks()) / engine::TimeSpan::TicksPerSecond;
}

std::string JsonDictionary::ToString() const { return engine::Dump(*dataSource); }

}  // namespace harbrook::storage
