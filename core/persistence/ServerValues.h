#pragma once
// Reads the values of a server record the way the player merge takes them:
// every value by its text form. A key whose value does not parse is skipped
// and logged, and the merge goes on with the next key, so one bad value never
// leaves the wallet half server and half local.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonFwd.h"
#include "engine/text/DateTime.h"
#include "engine/text/Decimal.h"

namespace server_values {

// Texts as they are, booleans "True"/"False", numbers, lists and maps as their
// JSON text; none for null.
std::optional<std::string> Text(const engine::Json& value);
// A decimal integer of 32 bits.
std::optional<int> Int(const engine::Json& value);
// Any common number style, "." as the decimal separator.
std::optional<engine::Decimal> Decimal(const engine::Json& value);
// The invariant form.
std::optional<float> Float(const engine::Json& value);
// "true"/"false" in any letter case.
std::optional<bool> Bool(const engine::Json& value);
// Seconds since the Unix epoch as decimal text, as a UTC date.
std::optional<engine::DateTime> UnixDate(const engine::Json& value);
// A list of texts, given as a JSON list or as the JSON text of one.
std::optional<std::vector<std::string>> TextList(const engine::Json& value);

// One merge over a server object. Each Take... does nothing when the key is
// absent; when present and readable it stores the value and returns true;
// when present and unreadable it logs the key and returns false.
class Reader {
public:
    Reader(const engine::Json& diff, std::string owner);

    bool Has(std::string_view key) const;
    // The raw value; null when absent.
    const engine::Json* Find(std::string_view key) const;

    bool TakeText(std::string_view key, std::string& member);
    bool TakeInt(std::string_view key, int& member);
    bool TakeDecimal(std::string_view key, engine::Decimal& member);
    bool TakeFloat(std::string_view key, float& member);
    bool TakeBool(std::string_view key, bool& member);
    bool TakeUnixDate(std::string_view key, engine::DateTime& member);

    // The parsed value, logging an unreadable one; none when absent.
    std::optional<int> ReadInt(std::string_view key);
    std::optional<engine::Decimal> ReadDecimal(std::string_view key);
    std::optional<float> ReadFloat(std::string_view key);
    std::optional<bool> ReadBool(std::string_view key);
    std::optional<std::string> ReadText(std::string_view key);

    // The keys skipped so far for unreadable values, in order.
    const std::vector<std::string>& Skipped() const { return skipped_; }

private:
    void Skip(std::string_view key);
    template <class T>
    std::optional<T> Read(std::string_view key, std::optional<T> (*parse)(const engine::Json&));

    const engine::Json& diff_;
    std::string owner_;
    std::vector<std::string> skipped_;
};

}  // namespace server_values
