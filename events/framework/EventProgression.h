#pragma once
// A feature's progress record on the device, kept by the record itself: each
// kind says where and in which form it is stored.
#include <string>
#include <string_view>

#include "engine/json/JsonFwd.h"

class EventProgression {
public:
    virtual ~EventProgression() = default;
    virtual void LoadFromJSON() {}
    virtual void SaveToJSON() {}
    virtual void Delete() {}

    // Deletes `key` from the preference store when it is there.
    void DeleteKey(std::string_view key);
};

// The progress of one of the main title's live events: one JSON object stored
// as plain text under the record's key, the shared entries first, then the
// record's own. Loading reads each known entry that is present; an entry whose
// text is not a number or a flag reads as 0 or false, a missing one leaves the
// field alone, and stored text that is not a JSON object counts as absent.
class ZBLEventProgression : public EventProgression {
public:
    static constexpr const char* KEY_TIMESTAMP = "timestamp";
    static constexpr const char* KEY_LAST_PROG_TIMESTAMP = "last_prog_timestamp";
    static constexpr const char* KEY_EVENT_SHOWN = "isEventShown";
    static constexpr const char* KEY_EVENT_ID = "eventID";

    // The event record's server stamp the progress was earned under.
    int Timestamp = 0;
    int LastProgressTimestamp = 0;
    bool IsEventShown = false;

    void LoadFromJSON() override;
    // Writes the object and asks for one store write this frame.
    void SaveToJSON() override;
    void Delete() override;
    // The record's preference key; none in the base, which then stores nothing.
    virtual std::string PREF_EVENT_PROG() const { return {}; }

    // An entry read the stored way: a number or its text, else 0; a flag or
    // its word, else false.
    static int ReadIntEntry(const engine::Json& value);
    static bool ReadBoolEntry(const engine::Json& value);

protected:
    // The record's own entries, appended after the shared ones in its key order.
    virtual void WriteEntries(engine::Json& /*record*/) const {}
    // Reads the record's own entries that are present.
    virtual void ReadEntries(const engine::Json& /*record*/) {}
};
