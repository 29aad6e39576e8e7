#pragma once
// Region codes from ICU's region data.
#include <string>
#include <string_view>

namespace engine {

// The three-letter ISO 3166 code of a two-letter region code ("US" gives
// "USA"). False, with the reason in `error`, when the text is not the code of
// a region.
bool ThreeLetterRegionCode(std::string_view twoLetter, std::string& threeLetter, std::string& error);

}  // namespace engine
