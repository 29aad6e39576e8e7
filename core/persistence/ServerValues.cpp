/*
 * Turns JSON values into typed ones by way of a common text form, so 12 and "12" read alike. The
 * free functions return nothing for a value they cannot read. Reader looks keys up in one server
 * object and writes to a member only after a successful parse; an unreadable value goes through
 * Skip(), which records and logs its key, and the caller can carry on with the next one.
 */
#include "core/persistence/ServerValues.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "core/net/JsonDictionary.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/text/Culture.h"

namespace server_values {

namespace {

// The result is a view into the caller's text, which must outlive it. The casts are needed because
// std::isspace is undefined for negative char values.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<std::string> Text(const engine::Json& value) {
    if (value.is_null()) return std::nullopt;
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return std::string(value.get<bool>() ? "True" : "False");
    return engine::Dump(value);
}

// The whole trimmed text must be one number in range: " +42 " gives 42, while "42.0" stops at the
// dot and "3000000000" overflows, so both give nothing.
std::optional<int> Int(const engine::Json& value) {
    auto text = Text(value);
    if (!text) return std::nullopt;
    std::string_view t = Trim(*text);
    // std::from_chars accepts a leading minus but no plus.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    int out = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return out;
}

std::optional<engine::Decimal> Decimal(const engine::Json& value) {
    auto text = Text(value);
    if (!text) return std::nullopt;
    engine::Decimal out;
    if (!engine::Decimal::TryParse(*text, out, engine::NumberStyles::Any, engine::Culture::Invariant()))
        return std::nullopt;
    return out;
}

std::optional<float> Float(const engine::Json& value) {
    auto text = Text(value);
    if (!text) return std::nullopt;
    std::string_view t = Trim(*text);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    float out = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    // std::from_chars also reads "inf" and "nan" as floats; the finite check keeps them out of the
    // record.
    if (t.empty() || ec != std::errc() || end != t.data() + t.size() || !std::isfinite(out)) return std::nullopt;
    return out;
}

// Case and outer spaces do not matter, but 1 and 0 are not taken as flags.
std::optional<bool> Bool(const engine::Json& value) {
    auto text = Text(value);
    if (!text) return std::nullopt;
    std::string lower;
    for (char ch : Trim(*text)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (lower == "true") return true;
    if (lower == "false") return false;
    return std::nullopt;
}

// The seconds are parsed as a decimal, so a fraction reaches the conversion. 86400 stands for the
// start of 2 January 1970.
std::optional<engine::DateTime> UnixDate(const engine::Json& value) {
    auto text = Text(value);
    if (!text) return std::nullopt;
    engine::Decimal seconds;
    if (!engine::Decimal::TryParse(*text, seconds, engine::NumberStyles::Float, engine::Culture::Invariant()))
        return std::nullopt;
    return harbrook::storage::JsonDictionary::ConvertToUTC(seconds);
}

// Items go through Text(), so [1, "a"] gives "1" and "a". A single null item rejects the whole
// list, because a shortened one would pass for complete. An empty list is a valid, empty result.
std::optional<std::vector<std::string>> TextList(const engine::Json& value) {
    engine::Json list = value;
    if (value.is_string()) {
        bool ok = false;
        list = engine::ParseJson(value.get<std::string>(), &ok);
        if (!ok) return std::nullopt;
    }
    if (!list.is_array()) return std::nullopt;
    std::vector<std::string> out;
    for (const auto& item : list) {
        auto text = Text(item);
        if (!text) return std::nullopt;
        out.push_back(*text);
    }
    return out;
}

// The object is held by reference, so it must outlive the reader; a temporary passed here would
// leave diff_ dangling.
Reader::Reader(const engine::Json& diff, std::string owner) : diff_(diff), owner_(std::move(owner)) {}

// A key whose value is JSON null still counts as found. Anything but an object behaves like an
// object without keys. The pointer leads into diff_ and is good only while that stays unchanged.
const engine::Json* Reader::Find(std::string_view key) const {
    if (!diff_.is_object()) return nullptr;
    auto it = diff_.find(key);
    return it == diff_.end() ? nullptr : &*it;
}

bool Reader::Has(std::string_view key) const { return Find(key) != nullptr; }

// The value is looked up again just for the log line. The key is copied, since the caller's view
// may not last as long as skipped_.
void Reader::Skip(std::string_view key) {
    skipped_.emplace_back(key);
    const engine::Json* value = Find(key);
    engine::Log::Error(owner_ + ": server value of \"" + std::string(key) +
                       "\" does not parse, kept the local one: " + (value ? engine::Dump(*value) : std::string()));
}

// Absent and unreadable both come back empty, but only the second reaches Skip(), so Has() or
// Skipped() tells them apart. JSON null is present without a text form and therefore counts as
// unreadable.
template <class T>
std::optional<T> Reader::Read(std::string_view key, std::optional<T> (*parse)(const engine::Json&)) {
    const engine::Json* value = Find(key);
    if (!value) return std::nullopt;
    std::optional<T> parsed = parse(*value);
    if (!parsed) Skip(key);
    return parsed;
}

std::optional<int> Reader::ReadInt(std::string_view key) { return Read<int>(key, &Int); }
std::optional<engine::Decimal> Reader::ReadDecimal(std::string_view key) {
    return Read<engine::Decimal>(key, &server_values::Decimal);
}
std::optional<float> Reader::ReadFloat(std::string_view key) { return Read<float>(key, &Float); }
std::optional<bool> Reader::ReadBool(std::string_view key) { return Read<bool>(key, &Bool); }
std::optional<std::string> Reader::ReadText(std::string_view key) { return Read<std::string>(key, &Text); }

// As in the other Take methods, the member keeps its local value on false, which covers both an
// absent key and an unreadable one.
bool Reader::TakeText(std::string_view key, std::string& member) {
    auto v = ReadText(key);
    if (v) member = *v;
    return v.has_value();
}

bool Reader::TakeInt(std::string_view key, int& member) {
    auto v = ReadInt(key);
    if (v) member = *v;
    return v.has_value();
}

bool Reader::TakeDecimal(std::string_view key, engine::Decimal& member) {
    auto v = ReadDecimal(key);
    if (v) member = *v;
    return v.has_value();
}

bool Reader::TakeFloat(std::string_view key, float& member) {
    auto v = ReadFloat(key);
    if (v) member = *v;
    return v.has_value();
}

bool Reader::TakeBool(std::string_view key, bool& member) {
    auto v = ReadBool(key);
    if (v) member = *v;
    return v.has_value();
}

// Follows the same steps as Read(), with UnixDate() as the parser: an absent key returns before
// Skip() and is not logged.
bool Reader::TakeUnixDate(std::string_view key, engine::DateTime& member) {
    const engine::Json* value = Find(key);
    if (!value) return false;
    auto parsed = UnixDate(*value);
    if (!parsed) {
        Skip(key);
        return false;
    }
    member = *parsed;
    return true;
}

}  // namespace server_values
