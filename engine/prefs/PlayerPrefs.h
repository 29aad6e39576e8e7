#pragma once
// The key-value preference store: int, float and string values by key.
//
// Writes go to memory and are read back at once; Save() commits every change
// since the last save to "prefs.sqlite" in the data folder in one transaction
// (WAL journal, synchronous=FULL), so a crash keeps exactly the last saved state
// and never a half-written one. Each value keeps its type: reading a key with the
// getter of another type gives the default. A corrupted file is logged, moved
// aside as "prefs.sqlite.corrupt-<n>" and replaced by an empty store.
//
// Without Open() the store lives in memory only (logged once). Main thread use;
// calls are serialised internally all the same.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class PrefType { None, Int, Float, String };

class PlayerPrefs {
public:
    static constexpr const char* kFileName = "prefs.sqlite";

    // Opens (creating if needed) the store in `dataDir`, replacing whatever the
    // process held in memory. Returns false when the file cannot be used at all;
    // the store then stays in memory only.
    static bool Open(const std::string& dataDir);
    // Closes the file. Unsaved changes are dropped (call Save first to keep them);
    // the store falls back to memory-only, empty.
    static void Close();
    static bool IsOpen();
    // Path of the open file, or "" when memory-only.
    static std::string FilePath();

    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int def = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float def = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view def = {});

    static bool HasKey(std::string_view key);
    static PrefType TypeOf(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Commits all changes since the last save in one transaction. Returns false
    // (and keeps the changes pending for the next Save) when the write fails or
    // no file is open.
    static bool Save();
    static bool HasUnsavedChanges();

    // Every key, sorted; for debug tools.
    static std::vector<std::string> Keys();
    // Incremented by every Set/Delete/DeleteAll; lets views refresh cheaply.
    static uint64_t ChangeCount();
};

}  // namespace engine
