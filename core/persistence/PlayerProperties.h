#pragma once
// The player's bag of further members, saved beside the record.
#include <string>

class PlayerProperties {
public:
    // UTC time of the last pause, "yyyy-MM-dd HH:mm:ss"; "unknown" until the first.
    std::string LastSeenDateString = "unknown";

    void LoadFromLocal();
    // Writes the members; with `writePrefs` the store is written too.
    void Save(bool writePrefs);
};
