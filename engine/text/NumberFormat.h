#pragma once
// Number text in the style the game's code expects: standard format strings
// ("N0", "F2", "D2", "P0", "E3", "X", "G", "R") and custom ones ("#,##0",
// "0000.00", "0.##", "###", sections split by ';'), written with a culture's
// separators. Without a culture argument the current culture applies.
//
// Rounding: integers and decimals round half away from zero on their exact
// digits; float and double are correctly rounded from their binary value for
// "F", "N", "P", "E" and "G<n>", while custom formats first take 15 (double) or
// 7 (float) significant digits. Plain ToString (and "R") gives the shortest text
// that reads back to the same value. A value that rounds to zero is written
// without a minus sign. An invalid format logs an error and falls back to "G".
#include <string>
#include <string_view>

#include "engine/text/Culture.h"
#include "engine/text/TextTypes.h"

namespace engine {

std::string ToString(int value, std::string_view format = {}, const Culture& culture = Culture::Current());
std::string ToString(long value, std::string_view format = {}, const Culture& culture = Culture::Current());
std::string ToString(long long value, std::string_view format = {}, const Culture& culture = Culture::Current());
std::string ToString(unsigned value, std::string_view format = {}, const Culture& culture = Culture::Current());
std::string ToString(unsigned long value, std::string_view format = {},
                     const Culture& culture = Culture::Current());
std::string ToString(unsigned long long value, std::string_view format = {},
                     const Culture& culture = Culture::Current());
std::string ToString(float value, std::string_view format = {}, const Culture& culture = Culture::Current());
std::string ToString(double value, std::string_view format = {}, const Culture& culture = Culture::Current());
// "True" / "False", the stored form of booleans.
std::string ToString(bool value);

// Parsing. Defaults: Integer style for whole numbers, Float | AllowThousands
// for float and double. Whole numbers fail on overflow or a non-zero fraction;
// float and double give +/-infinity beyond their range. `out` is left alone on
// failure.
bool TryParse(std::string_view text, int& out, NumberStyles styles = NumberStyles::Integer,
              const Culture& culture = Culture::Current());
bool TryParse(std::string_view text, long& out, NumberStyles styles = NumberStyles::Integer,
              const Culture& culture = Culture::Current());
bool TryParse(std::string_view text, long long& out, NumberStyles styles = NumberStyles::Integer,
              const Culture& culture = Culture::Current());
bool TryParse(std::string_view text, float& out, NumberStyles styles = NumberStyles::Float | NumberStyles::AllowThousands,
              const Culture& culture = Culture::Current());
bool TryParse(std::string_view text, double& out,
              NumberStyles styles = NumberStyles::Float | NumberStyles::AllowThousands,
              const Culture& culture = Culture::Current());

// Throwing forms (FormatError) for callers that treat bad text as a fault.
int ParseInt(std::string_view text, NumberStyles styles = NumberStyles::Integer,
             const Culture& culture = Culture::Current());
long long ParseLong(std::string_view text, NumberStyles styles = NumberStyles::Integer,
                    const Culture& culture = Culture::Current());
float ParseFloat(std::string_view text, NumberStyles styles = NumberStyles::Float | NumberStyles::AllowThousands,
                 const Culture& culture = Culture::Current());
double ParseDouble(std::string_view text, NumberStyles styles = NumberStyles::Float | NumberStyles::AllowThousands,
                   const Culture& culture = Culture::Current());

}  // namespace engine
