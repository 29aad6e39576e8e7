/*
 * Reads typed values back from the preference store, giving the caller's default when nothing
 * usable is there. Ints, floats and strings use the store's own getters; bools, decimals, doubles
 * and dates go through Text() and are then parsed.
 */
#include "core/persistence/SavedRows.h"

#include "core/util/MXRDateTime.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Culture.h"
#include "engine/text/NumberFormat.h"

namespace saved_rows {
namespace {

// The stored text, or nothing when the key holds no text.
std::optional<std::string> Text(const std::string& key) {
    // An entry of another type counts as missing: a bool key holding the int 1 gives the default,
    // not true.
    if (engine::PlayerPrefs::TypeOf(key) != engine::PrefType::String) return std::nullopt;
    return engine::PlayerPrefs::GetString(key);
}

// Folds ASCII letters only, whatever the locale, so "True" equals "true".
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
        if (x != y) return false;
    }
    return true;
}

}  // namespace

int Read(const std::string& key, int def) { return engine::PlayerPrefs::GetInt(key, def); }

float Read(const std::string& key, float def) { return engine::PlayerPrefs::GetFloat(key, def); }

std::string Read(const std::string& key, const std::string& def) { return engine::PlayerPrefs::GetString(key, def); }

bool Read(const std::string& key, bool def) {
    auto text = Text(key);
    if (!text) return def;
    if (EqualsNoCase(*text, "true")) return true;
    if (EqualsNoCase(*text, "false")) return false;
    // Other texts, such as "1", "yes" or an empty one, are neither true nor false.
    return def;
}

engine::Decimal Read(const std::string& key, const engine::Decimal& def) {
    auto text = Text(key);
    engine::Decimal out;
    // The fixed culture keeps "1.5" readable on a device whose language writes a decimal comma. A
    // failed parse returns def, never a half-filled out.
    if (text && engine::Decimal::TryParse(*text, out, engine::NumberStyles::Any, engine::Culture::Invariant()))
        return out;
    return def;
}

double Read(const std::string& key, double def) {
    auto text = Text(key);
    double out = 0;
    if (text && engine::TryParse(*text, out, engine::NumberStyles::Float | engine::NumberStyles::AllowThousands,
                                 engine::Culture::Invariant()))
        return out;
    return def;
}

engine::DateTime Read(const std::string& key, engine::DateTime def) {
    auto text = Text(key);
    // The default is handed on as well, to cover text that is present but is no date.
    return text ? MXRDateTime::ParseInvariant(*text, def) : def;
}

}  // namespace saved_rows
