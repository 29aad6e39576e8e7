#pragma once
// How a knob value becomes a setting: its text form is parsed as the setting's
// type, always in the invariant culture (knob texts use "." whatever the
// device's separator is). A key that is absent, or holds null, leaves the
// setting alone; a present value that does not parse sets 0 (false).
#include <string>
#include <string_view>

#include "engine/json/JsonFwd.h"

namespace engine {
class Decimal;
}

class KnobValue {
public:
    // Texts as they are, booleans "True"/"False", numbers their shortest text,
    // lists and maps their JSON text.
    static std::string TextForm(const engine::Json& value);

    // Strict parses of the text form: false when it does not parse (out untouched).
    static bool TryInt(const engine::Json& value, int& out);
    static bool TryFloat(const engine::Json& value, float& out);
    static bool TryDecimal(const engine::Json& value, engine::Decimal& out);
    static bool TryBool(const engine::Json& value, bool& out);

    // Lenient parses: 0 (false) when the text does not parse.
    static int ToInt(const engine::Json& value);
    static float ToFloat(const engine::Json& value);
    static engine::Decimal ToDecimal(const engine::Json& value);
    static bool ToBool(const engine::Json& value);

    // The member `key` of `section` when present and not null, else null.
    static const engine::Json* Get(const engine::Json& section, std::string_view key);

    // Lenient reads of section[key] into `field`; true when the key was read.
    static bool Read(const engine::Json& section, std::string_view key, int& field);
    static bool Read(const engine::Json& section, std::string_view key, float& field);
    static bool Read(const engine::Json& section, std::string_view key, engine::Decimal& field);
    static bool Read(const engine::Json& section, std::string_view key, bool& field);
};
