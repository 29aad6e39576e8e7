/*
 * Converts colours from and to text: TryParseHtml reads a name or a "#" hex form, and ToHtmlRGBA
 * writes eight hex digits without the "#".
 */
#include "engine/base/Math.h"

#include <cctype>
#include <cstdio>
#include <map>

namespace engine {

// Accepts names in any case and 3, 4, 6 or 8 hex digits after "#". On false, out is left
// untouched.
bool Color::TryParseHtml(const std::string& text, Color& out) {
    static const std::map<std::string, Color> names = {
        {"red", Color::red()},         {"cyan", {0, 1, 1, 1}},          {"blue", Color::blue()},
        {"darkblue", {0, 0, 0.63f, 1}}, {"lightblue", {0.68f, 0.85f, 0.9f, 1}},
        {"purple", {0.5f, 0, 0.5f, 1}}, {"yellow", {1, 1, 0, 1}},        {"lime", {0, 1, 0, 1}},
        {"fuchsia", {1, 0, 1, 1}},      {"magenta", {1, 0, 1, 1}},       {"white", Color::white()},
        {"silver", {0.75f, 0.75f, 0.75f, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"black", Color::black()},      {"orange", {1, 0.65f, 0, 1}},
        {"brown", {0.65f, 0.16f, 0.16f, 1}}, {"maroon", {0.5f, 0, 0, 1}}, {"green", {0, 0.5f, 0, 1}},
        {"olive", {0.5f, 0.5f, 0, 1}},  {"navy", {0, 0, 0.5f, 1}},       {"teal", {0, 0.5f, 0.5f, 1}},
        {"aqua", {0, 1, 1, 1}},         {"clear", Color::clear()},
    };
    if (text.empty()) return false;
    if (text[0] != '#') {
        std::string lower;
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values other than EOF.
        for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        auto it = names.find(lower);
        if (it == names.end()) return false;
        out = it->second;
        return true;
    }
    std::string hex = text.substr(1);
    for (char c : hex)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    // Relies on the isxdigit check above: "f" gives 15, and any other kind of character would give
    // nonsense.
    auto nib = [](char c) -> int {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return c <= '9' ? c - '0' : c - 'a' + 10;
    };
    auto byte = [&](size_t i) { return nib(hex[i]) * 16 + nib(hex[i + 1]); };
    if (hex.size() == 3 || hex.size() == 4) {
        int v[4] = {255, 255, 255, 255};
        // Multiplying by 17 doubles the digit: "8" becomes 136, the same as "88", and "F" becomes
        // 255. Alpha stays 255 when only three digits are given.
        for (size_t i = 0; i < hex.size(); ++i) v[i] = nib(hex[i]) * 17;
        out = Color::FromBytes(v[0], v[1], v[2], v[3]);
        return true;
    }
    if (hex.size() == 6 || hex.size() == 8) {
        // "#FF8000" gives 255, 128, 0 and, without a fourth pair, an alpha of 255.
        out = Color::FromBytes(byte(0), byte(2), byte(4), hex.size() == 8 ? byte(6) : 255);
        return true;
    }
    return false;
}

std::string Color::ToHtmlRGBA() const {
    // Clamps first, so each channel fits two digits; 0.5 becomes 127.5, rounds to 128 and prints
    // as "80".
    auto to8 = [](float v) { return static_cast<int>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", to8(r), to8(g), to8(b), to8(a));
    return buf;
}

}  // namespace engine
