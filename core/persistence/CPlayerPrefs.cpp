/*
 * Reads and writes typed preferences, turning values into culture-independent text and, while the
 * switch is on, enciphering that text under a password made from key and salt. SetBool goes
 * through SetInt, and SetLong and SetFloat through SetString, so the switch is consulted in those
 * two setters. The getters mirror this path, with decrypt falling back to the stored text. Doubles
 * bypass the cipher in both directions.
 */
#include "core/persistence/CPlayerPrefs.h"

#include <exception>
#include <type_traits>

#include "core/persistence/PrefsSerializationManager.h"
#include "engine/base/Log.h"
#include "engine/crypto/Digest.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Culture.h"
#include "engine/text/NumberFormat.h"
#include "platform/crypto/PrefsCipher.h"

using engine::PlayerPrefs;

bool CPlayerPrefs::_useRijndael = true;
// Part of each password: a value enciphered under one salt needs that same salt to be set when it
// is read.
int CPlayerPrefs::salt = 0;

namespace {

const engine::Culture& Inv() { return engine::Culture::Invariant(); }

// Parses under the invariant culture, so the device's language does not change how a decimal point
// is read. Integral types use the integer style and the others the float style.
template <class T>
T ParseOr(std::string_view text, T fallback) {
    T value{};
    return engine::TryParse(text, value, std::is_integral_v<T> ? engine::NumberStyles::Integer
                                                                : engine::NumberStyles::Float,
                            Inv())
               ? value
               : fallback;
}

}  // namespace

platform::PrefsCipher& CPlayerPrefs::cipher() { return platform::PrefsCipher::Default(); }

bool CPlayerPrefs::HasKey(std::string_view key) { return PlayerPrefs::HasKey(key); }
void CPlayerPrefs::DeleteKey(std::string_view key) { PlayerPrefs::DeleteKey(key); }
void CPlayerPrefs::DeleteAll() { PlayerPrefs::DeleteAll(); }
void CPlayerPrefs::Save() { PrefsSerializationManager::SavePlayerPrefs(); }

std::string CPlayerPrefs::hashSum(std::string_view text) { return engine::Digest::ToHex(cipher().Digest(text)); }

std::string CPlayerPrefs::getEncryptionPassword(std::string_view key) {
    // Key "coins" with salt 7 hashes the text "coins7".
    std::string password = hashSum(std::string(key) + std::to_string(salt));
    // Zeros go in front: a digest text of 30 characters would gain two, while one of 32 or more is
    // left alone.
    if (password.size() < 32) password.insert(0, 32 - password.size(), '0');
    return password;
}

std::string CPlayerPrefs::encrypt(std::string_view key, std::string_view text) {
    return cipher().Encrypt(text, getEncryptionPassword(key));
}

// A failed decipher and a thrown exception both end in the same fallback, which logs and returns
// the stored text unchanged. That lets values written while the switch was off still be read after
// it is turned on.
std::string CPlayerPrefs::decrypt(std::string_view key) {
    try {
        const std::string stored = PlayerPrefs::GetString(key);
        if (auto plain = cipher().Decrypt(stored, getEncryptionPassword(key))) return *plain;
    } catch (const std::exception&) {
    }
    engine::Log::Error("CPlayerPref failed for " + std::string(key) + " trying regular");
    return PlayerPrefs::GetString(key, "");
}

void CPlayerPrefs::SetString(std::string_view key, std::string_view value) {
    if (_useRijndael)
        PlayerPrefs::SetString(key, encrypt(key, value));
    else
        PlayerPrefs::SetString(key, value);
}

void CPlayerPrefs::SetInt(std::string_view key, int value) {
    if (_useRijndael)
        PlayerPrefs::SetString(key, encrypt(key, std::to_string(value)));
    else
        PlayerPrefs::SetInt(key, value);
}

void CPlayerPrefs::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

// Goes through SetString rather than SetInt, so a long is stored as text even with the switch off.
void CPlayerPrefs::SetLong(std::string_view key, int64_t value) { SetString(key, std::to_string(value)); }

void CPlayerPrefs::SetFloat(std::string_view key, float value) { SetString(key, engine::ToString(value, {}, Inv())); }

void CPlayerPrefs::SetDouble(std::string_view key, double value) { PlayerPrefs::SetString(key, DoubleToString(value)); }

std::string CPlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    if (!PlayerPrefs::HasKey(key)) return std::string(defaultValue);
    if (_useRijndael) return decrypt(key);
    return PlayerPrefs::GetString(key);
}

int CPlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    if (!PlayerPrefs::HasKey(key)) return defaultValue;
    // A native int (written with enciphering off or by plain engine calls) is
    // read as it is; there is no text to decipher.
    if (!_useRijndael || PlayerPrefs::TypeOf(key) == engine::PrefType::Int)
        return PlayerPrefs::GetInt(key, defaultValue);
    return ParseOr<int>(decrypt(key), defaultValue);
}

bool CPlayerPrefs::GetBool(std::string_view key, bool defaultValue) {
    if (!PlayerPrefs::HasKey(key)) return defaultValue;
    // Only 1 counts as true, so a stored 2 reads as false. The inner default is 0, so with the
    // switch on an existing value that does not parse gives false even if defaultValue is true.
    return GetInt(key, 0) == 1;
}

int64_t CPlayerPrefs::GetLong(std::string_view key, int64_t defaultValue) {
    // The default travels as text and is parsed back; it is also the fallback when the stored text
    // is not a number.
    return ParseOr<long long>(GetString(key, std::to_string(defaultValue)), defaultValue);
}

float CPlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return ParseOr<float>(GetString(key, engine::ToString(defaultValue, {}, Inv())), defaultValue);
}

double CPlayerPrefs::GetDouble(std::string_view key, double defaultValue) {
    // Reads the engine store directly, to match SetDouble; going through GetString would try to
    // decipher plain text.
    const std::string text = PlayerPrefs::GetString(key, DoubleToString(defaultValue));
    if (text.empty()) return 0.0;
    return ParseOr<double>(text, defaultValue);
}

std::string CPlayerPrefs::DoubleToString(double value) { return engine::ToString(value, "R", Inv()); }

double CPlayerPrefs::StringToDouble(std::string_view text) {
    if (text.empty()) return 0.0;
    return ParseOr<double>(text, 0.0);
}
