/*
 * Checks the form of a region code, then its territory status in ICU, and only then asks for the
 * three-letter code. threeLetter is written on success alone, error on failure alone.
 */
#include "engine/text/Region.h"

#include <unicode/uloc.h>
#include <unicode/uregion.h>

#include <cctype>

namespace engine {

bool ThreeLetterRegionCode(std::string_view twoLetter, std::string& threeLetter, std::string& error) {
    const std::string code(twoLetter);
    bool letters = code.size() == 2;
    for (char c : code) letters = letters && std::isupper(static_cast<unsigned char>(c));
    UErrorCode status = U_ZERO_ERROR;
    const URegion* region = letters ? uregion_getRegionFromCode(code.c_str(), &status) : nullptr;
    if (!region || U_FAILURE(status) || uregion_getType(region) != URGN_TERRITORY) {
        error = "The region name '" + code + "' is not a valid two-letter region code.";
        return false;
    }
    // ICU's ISO3 lookup takes a locale ID, so the region is paired with the undetermined language:
    // "US" becomes "und_US".
    const std::string locale = "und_" + code;
    const char* iso3 = uloc_getISO3Country(locale.c_str());
    if (!iso3 || std::string_view(iso3).size() != 3) {
        error = "The region '" + code + "' has no three-letter code.";
        return false;
    }
    threeLetter = iso3;
    return true;
}

}  // namespace engine
