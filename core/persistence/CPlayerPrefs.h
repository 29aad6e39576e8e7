#pragma once
// Typed preference access over the engine store. While enciphering is on, int,
// bool, long, float and string values are kept as text scrambled through the
// platform's preference cipher under a per-key password; a value that does not
// decipher is read as plain text. New installs switch enciphering off for good
// (the app start stores "no_cprefs").
//
// The scrambling is no protection: the password is rebuilt from the key and a
// salt that ships with the app. Keep no secret or integrity-relevant value here.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {
class PrefsCipher;
}

class CPlayerPrefs {
public:
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Asks for a store write (coalesced to one a frame by PrefsSerializationManager).
    static void Save();

    static void SetString(std::string_view key, std::string_view value);
    static void SetInt(std::string_view key, int value);
    static void SetBool(std::string_view key, bool value);
    static void SetLong(std::string_view key, int64_t value);
    static void SetFloat(std::string_view key, float value);
    // Lossless text, plain whatever the switch.
    static void SetDouble(std::string_view key, double value);

    // Missing keys give the default; so does stored text that is not a number
    // of the asked type.
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static int GetInt(std::string_view key, int defaultValue = 0);
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static int64_t GetLong(std::string_view key, int64_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    // Empty stored text gives 0.
    static double GetDouble(std::string_view key, double defaultValue = 0.0);

    static std::string DoubleToString(double value);
    static double StringToDouble(std::string_view text);

    static void useRijndael(bool on) { _useRijndael = on; }
    static bool isEnciphering() { return _useRijndael; }
    static void setSalt(int value) { salt = value; }
    static int getSalt() { return salt; }

    // The per-key password: hex digest of key + salt, at least 32 characters.
    static std::string getEncryptionPassword(std::string_view key);

    // The switch as at a fresh start (on). The salt is a setting and stays.
    static void ResetStatics() { _useRijndael = true; }

private:
    static std::string encrypt(std::string_view key, std::string_view text);
    static std::string decrypt(std::string_view key);
    static std::string hashSum(std::string_view text);
    static platform::PrefsCipher& cipher();

    static bool _useRijndael;
    static int salt;
};
