/*
 * Turns a JSON value into text by walking it recursively and adding to one string. printJSON sets
 * up a Printer for the chosen layout; Append handles null, lists and maps and calls itself for
 * what they hold, and AppendScalar writes the remaining values and the map keys. The depth travels
 * as an argument, so nothing has to be restored when a nested call returns. As strings are not
 * escaped, the result is for reading and may not parse back as JSON.
 */
#include "core/util/PrettyPrint.h"

#include <limits>

#include "engine/json/Json.h"
#include "engine/text/NumberFormat.h"

namespace {

// The working state of one call.
struct Printer {
    std::string builder;
    bool dispTypes = false;
    // Written before each element and before the closing bracket; tab then follows once per level
    // of depth.
    std::string separator;
    std::string tab;

    void Indent(int level) {
        for (int i = 0; i < level; ++i) builder += tab;
    }

    void AppendScalar(const engine::Json& value) {
        using T = engine::Json::value_t;
        // Stays null in the default case, which leaves the type suffix out even when types are
        // asked for.
        const char* type = nullptr;
        switch (value.type()) {
            case T::string:
                builder += '"';
                builder += value.get_ref<const std::string&>();
                builder += '"';
                return;
            case T::boolean:
                builder += engine::ToString(value.get<bool>());
                type = "Boolean";
                break;
            case T::number_integer: {
                const long long v = value.get<long long>();
                builder += engine::ToString(v);
                // The name follows the size of the value, not how it is stored: 5 is "Int32",
                // 3000000000 is "Int64".
                type = v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max() ? "Int32" : "Int64";
                break;
            }
            case T::number_unsigned: {
                const unsigned long long v = value.get<unsigned long long>();
                builder += engine::ToString(v);
                // An unsigned value cannot be negative, so upper bounds are enough: 2147483647 is
                // "Int32", 2147483648 is "Int64", and "UInt64" starts at 9223372036854775808.
                type = v <= static_cast<unsigned long long>(std::numeric_limits<int>::max())         ? "Int32"
                       : v <= static_cast<unsigned long long>(std::numeric_limits<long long>::max()) ? "Int64"
                                                                                                      : "UInt64";
                break;
            }
            case T::number_float:
                builder += engine::ToString(value.get<double>());
                type = "Double";
                break;
            default:
                builder += engine::Dump(value);
                break;
        }
        if (dispTypes && type) {
            builder += " (";
            builder += type;
            builder += ')';
        }
    }

    void Append(const engine::Json& value, int level) {
        if (value.is_null()) {
            builder += "null";
        } else if (value.is_array()) {
            builder += '[';
            bool first = true;
            for (const auto& element : value) {
                if (!first) builder += ',';
                first = false;
                builder += separator;
                Indent(level + 1);
                Append(element, level + 1);
            }
            // Runs for an empty list too: at level 0 it prints as "[\n]", or as "[ ]" on a single
            // line.
            builder += separator;
            Indent(level);
            builder += ']';
        } else if (value.is_object()) {
            builder += '{';
            bool first = true;
            for (const auto& [key, member] : value.items()) {
                if (!first) builder += ',';
                first = false;
                builder += separator;
                Indent(level + 1);
                // Wrapping the key as a JSON string sends it through the string case, which quotes
                // it and returns before the type suffix.
                AppendScalar(engine::Json(key));
                builder += " : ";
                Append(member, level + 1);
            }
            builder += separator;
            Indent(level);
            builder += '}';
        } else {
            AppendScalar(value);
        }
    }
};

}  // namespace

std::string PrettyPrint::printJSON(const engine::Json& obj, bool types, bool singleLineOutput) {
    Printer p;
    p.dispTypes = types;
    p.separator = singleLineOutput ? " " : "\n";
    p.tab = singleLineOutput ? " " : "\t";
    p.Append(obj, 0);
    // A member of a local object is not moved implicitly on return; without std::move the whole
    // text would be copied.
    return std::move(p.builder);
}
