#pragma once
// Unicode services over UTF-8 text: case mapping, normalisation, character
// classes. Invalid UTF-8 bytes read as U+FFFD.
#include <string>
#include <string_view>

namespace engine {

class Culture;

// One-to-one (simple) case mapping per code point, so the text keeps its length
// in characters ("ß" stays "ß"). Turkish and Azeri map i/I to İ/ı.
std::string ToUpper(std::string_view text, const Culture& culture);
std::string ToLower(std::string_view text, const Culture& culture);
std::string ToUpper(std::string_view text);  // current culture
std::string ToLower(std::string_view text);  // current culture
std::string ToUpperInvariant(std::string_view text);
std::string ToLowerInvariant(std::string_view text);

// Equality ignoring case, independent of culture (simple case folding).
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// Canonical decomposition (NFD) and composition (NFC).
std::string NormalizeNfd(std::string_view text);
std::string NormalizeNfc(std::string_view text);

bool IsLetter(char32_t c);
bool IsDigit(char32_t c);
bool IsLetterOrDigit(char32_t c);
bool IsWhiteSpace(char32_t c);
// Upper-case letters (general category Lu).
bool IsUpper(char32_t c);
// Combining marks that take no space (general category Mn), as left by NFD.
bool IsNonSpacingMark(char32_t c);

std::u32string Utf8ToUtf32(std::string_view text);
std::string Utf32ToUtf8(std::u32string_view text);
void AppendUtf8(std::string& out, char32_t c);
// Number of code points.
size_t Utf8Length(std::string_view text);
// Decodes the code point at `pos` and advances `pos` past it.
char32_t NextCodePoint(std::string_view text, size_t& pos);

}  // namespace engine
