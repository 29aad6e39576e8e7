#pragma once
// Indented text of nested lists and maps, for logs and debug pages.
//   multi-line: "{\n\t\"a\" : 1\n}"     single line: "{ \"a\" : 1 }"
// Texts are double-quoted without escaping; with `types`, unquoted values are
// followed by their type, "5 (Int32)".
#include <string>

#include "engine/json/JsonFwd.h"

class PrettyPrint {
public:
    static std::string printJSON(const engine::Json& obj, bool types = false, bool singleLineOutput = false);
};
