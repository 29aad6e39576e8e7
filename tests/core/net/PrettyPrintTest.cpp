// The indented printer for logs and debug pages.
#include <gtest/gtest.h>

#include "core/util/PrettyPrint.h"
#include "engine/json/Json.h"

namespace {

using engine::Json;

// Compares the whole output of printJSON for a table of values, so a row pins tabs, line breaks,
// spacing and type labels together.
struct PrintCase {
    const char* name;
    Json value;
    bool types;
    bool singleLine;
    const char* expected;
};

TEST(PrettyPrint, Table) {
    // Filled with z before a, so keeping the order of insertion can be told from sorting.
    Json ordered = Json::object();
    ordered["z"] = 1;
    ordered["a"] = Json::array({true, nullptr});
    // Each depth adds one tab, and an empty list still breaks the line between its brackets.
    // 5000000000 is above 2147483647, hence Int64 where 5 is Int32. In single-line mode a line
    // break and each tab become one space, so "[\n\t\tTrue" turns into "[" and three spaces before
    // True.
    const std::vector<PrintCase> table = {
        {"empty list", Json::array(), false, false, "[\n]"},
        {"empty map", Json::object(), false, false, "{\n}"},
        {"one pair", Json({{"a", 1}}), false, false, "{\n\t\"a\" : 1\n}"},
        {"nested list", Json::array({Json::array({1})}), false, false, "[\n\t[\n\t\t1\n\t]\n]"},
        {"null", Json(), false, false, "null"},
        {"null with types", Json(), true, false, "null"},
        {"int with types", Json(5), true, false, "5 (Int32)"},
        {"long with types", Json(5000000000LL), true, false, "5000000000 (Int64)"},
        {"double with types", Json(2.5), true, false, "2.5 (Double)"},
        {"bool with types", Json(false), true, false, "False (Boolean)"},
        {"text with types", Json("x"), true, false, "\"x\""},
        {"text is not escaped", Json("a\"b"), false, false, "\"a\"b\""},
        {"map order kept", ordered, false, false, "{\n\t\"z\" : 1,\n\t\"a\" : [\n\t\tTrue,\n\t\tnull\n\t]\n}"},
        {"single line", ordered, false, true, "{  \"z\" : 1,  \"a\" : [   True,   null  ] }"},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PrettyPrint::printJSON(c.value, c.types, c.singleLine), c.expected);
    }
}

}  // namespace
