/*
 * Wraps the JSON library so that parsing and typed reads report trouble by value instead of
 * throwing. The Get functions look a key up with Find, convert it through a type check and fall
 * back to `def`, so a missing key and a wrong type look the same to the caller. The As functions
 * leave `out` untouched when they return false.
 */
#include "engine/json/Json.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine {

Json ParseJson(std::string_view text, bool* ok) {
    // allow_exceptions=false: a parse error yields a discarded value.
    Json value = Json::parse(text.begin(), text.end(), nullptr, false);
    if (ok) *ok = !value.is_discarded();
    return value;
}

std::string Dump(const Json& value) {
    // The replace handler writes invalid UTF-8 as U+FFFD, where the library's default would throw.
    return value.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}

std::string DumpIndented(const Json& value, int indent) {
    // A negative indent would mean compact output to dump; 0 keeps the line breaks.
    return value.dump(indent < 0 ? 0 : indent, ' ', false, nlohmann::detail::error_handler_t::replace);
}

Json FloatToJson(float value) {
    if (!std::isfinite(value)) return Json(static_cast<double>(value));  // written as null
    char buf[32];
    // Goes through the shortest decimal text that names this float. Widened directly, 0.1f would
    // be written as 0.10000000149011612; by way of "0.1" it is written as 0.1 and still converts
    // back to the same float.
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    double d = static_cast<double>(value);
    std::from_chars(buf, res.ptr, d);
    return Json(d);
}

// The pointer leads into `obj`, so it must not be used after that value is changed or destroyed.
const Json* Find(const Json& obj, std::string_view key) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

bool AsLong(const Json& value, int64_t& out) {
    if (value.is_number_integer()) {
        if (value.is_number_unsigned()) {
            uint64_t u = value.get<uint64_t>();
            // 9223372036854775808 fits uint64_t but would turn negative in the cast, so it is
            // refused.
            if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
            out = static_cast<int64_t>(u);
            return true;
        }
        out = value.get<int64_t>();
        return true;
    }
    if (value.is_number_float()) {
        // Whole-valued floats pass: 1e3 gives 1000, while 3.5 is refused. The lower bound is
        // inclusive because -2^63 is itself an int64 value.
        double d = value.get<double>();
        // 2^63 is the first double past the int64 range.
        if (!std::isfinite(d) || d != std::trunc(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0)
            return false;
        out = static_cast<int64_t>(d);
        return true;
    }
    return false;
}

bool AsInt(const Json& value, int& out) {
    int64_t v;
    if (!AsLong(value, v)) return false;
    // 3000000000 passes AsLong but not a 32-bit int, so GetInt returns its default instead of a
    // wrapped number.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
}

bool AsDouble(const Json& value, double& out) {
    if (!value.is_number()) return false;
    out = value.get<double>();
    return true;
}

int GetInt(const Json& obj, std::string_view key, int def) {
    const Json* v = Find(obj, key);
    int out;
    return v && AsInt(*v, out) ? out : def;
}

int64_t GetLong(const Json& obj, std::string_view key, int64_t def) {
    const Json* v = Find(obj, key);
    int64_t out;
    return v && AsLong(*v, out) ? out : def;
}

double GetDouble(const Json& obj, std::string_view key, double def) {
    const Json* v = Find(obj, key);
    double out;
    return v && AsDouble(*v, out) ? out : def;
}

float GetFloat(const Json& obj, std::string_view key, float def) {
    const Json* v = Find(obj, key);
    double out;
    if (!v || !AsDouble(*v, out)) return def;
    // A double such as 1e39 has no finite float, and casting it would be undefined behaviour.
    if (std::fabs(out) > static_cast<double>(std::numeric_limits<float>::max())) return def;
    return static_cast<float>(out);
}

bool GetBool(const Json& obj, std::string_view key, bool def) {
    const Json* v = Find(obj, key);
    // No conversion takes place: 1 or "true" gives `def`.
    return v && v->is_boolean() ? v->get<bool>() : def;
}

std::string GetString(const Json& obj, std::string_view key, std::string_view def) {
    const Json* v = Find(obj, key);
    if (v && v->is_string()) return v->get_ref<const std::string&>();
    return std::string(def);
}

}  // namespace engine
