#pragma once
// One live-event record of the back-end's schedule. All times are UTC. Records
// are shared: the manager's list and the handler serving the event hold the
// same object, so an update in place reaches both.
#include <memory>
#include <string>

#include "engine/json/JsonFwd.h"
#include "engine/text/DateTime.h"

class GameEventV2 {
public:
    enum class Phase { None = 0, Advertised = 1, Running = 2, Ended = 3, Remove = 4 };

    // The stored date form: invariant on every device culture, to the second.
    static constexpr const char* kDateFormat = "yyyy-MM-dd'T'HH:mm:ss'Z'";
    static constexpr int kDefaultRunDays = 7;

    int serverTimestamp = 0;
    engine::DateTime lastTimestamp = engine::DateTime::MinValue;
    engine::DateTime timeStart;
    engine::DateTime timeEnd;
    engine::DateTime timeExpire;
    int id = 0;
    std::string name;
    std::string type;
    bool masterEnable = true;
    std::string dlcJson;
    std::string eventDataJson;
    // eventDataJson parsed; null when that text is not a JSON object.
    std::shared_ptr<engine::Json> eventData;
    int minPlayerLevel = 0;
    // Over but still listed; never stored.
    bool inExpireInterval = false;

    // A new record from one back-end record: "id" is required, absent times
    // take the defaults (start now, end a week later, expiry at the end).
    // False when a value is missing or unreadable; the record is then unusable.
    bool init(const engine::Json& record);
    bool init(const engine::Json& record, engine::DateTime serverNow);
    // Overwrites the fields whose keys are present; relative times count from
    // the server clock, read once. False at the first unreadable value.
    bool update(const engine::Json& record);
    bool update(const engine::Json& record, engine::DateTime serverNow);

    engine::Json Serialize() const;
    // Every key optional; a present one must hold the stored form.
    bool Deserialize(const engine::Json& object);

    // At the game clock's now.
    Phase GetPhase() const;
    Phase GetPhase(engine::DateTime now) const;

    static std::string FormatDate(engine::DateTime utc);
    static bool ParseDate(const std::string& text, engine::DateTime& out);

private:
    void SetEventData(std::string json);
};
