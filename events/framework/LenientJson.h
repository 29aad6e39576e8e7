#pragma once
// Readers of the back-end's loosely typed values: an integer may come as a JSON
// integer or as text holding one, a flag as true/false or as such a word in any
// letter case. Anything else (a fraction, other text) does not read.
#include <string_view>

#include "engine/json/JsonFwd.h"

namespace events_json {

// A JSON integer in 32-bit range, or text of an optionally signed run of digits.
bool ReadInt(const engine::Json& value, int& out);
// true/false, or the text "true"/"false" in any letter case.
bool ReadBool(const engine::Json& value, bool& out);
// Optionally signed digits only, in 32-bit range.
bool ParseIntText(std::string_view text, int& out);

}  // namespace events_json
