#pragma once
// Non-throwing helpers over engine::Json. Bad input never escapes as an exception:
// parsing reports failure through a flag and the getters fall back to a default.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/json/JsonFwd.h"

namespace engine {

// Parses JSON text. On malformed input returns a discarded value (is_discarded())
// and sets *ok to false. Never throws.
Json ParseJson(std::string_view text, bool* ok = nullptr);

// Compact text: no spaces, members in insertion order. Strings with invalid UTF-8
// are written with U+FFFD in place of the bad bytes instead of failing.
std::string Dump(const Json& value);
// Indented text (two spaces per level by default).
std::string DumpIndented(const Json& value, int indent = 2);

// A float as a JSON number that prints as the float's shortest text (0.1f is
// written 0.1, not 0.100000001490116).
Json FloatToJson(float value);

// Typed reads of a member of an object. A missing key, a non-object `obj`, a null
// or a value of the wrong kind gives `def`. Numbers convert as follows:
//  - GetInt: an integer in 32-bit range, or a floating number whose value is a
//    whole number in that range (7.0 gives 7). Fractions (7.5) and values out of
//    range give `def`: nothing is silently truncated or wrapped.
//  - GetLong: the same for 64-bit.
//  - GetFloat / GetDouble: any number (integers convert).
//  - GetBool: only true/false.
//  - GetString: only strings.
int GetInt(const Json& obj, std::string_view key, int def = 0);
int64_t GetLong(const Json& obj, std::string_view key, int64_t def = 0);
float GetFloat(const Json& obj, std::string_view key, float def = 0.0f);
double GetDouble(const Json& obj, std::string_view key, double def = 0.0);
bool GetBool(const Json& obj, std::string_view key, bool def = false);
std::string GetString(const Json& obj, std::string_view key, std::string_view def = {});

// The same conversions applied to a value itself; false when it does not convert.
bool AsInt(const Json& value, int& out);
bool AsLong(const Json& value, int64_t& out);
bool AsDouble(const Json& value, double& out);

// The member under `key`, or nullptr when `obj` is not an object or lacks it.
const Json* Find(const Json& obj, std::string_view key);

}  // namespace engine
