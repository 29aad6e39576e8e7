#pragma once
// The QA bot's analytics destination: every tracked event gets the test
// globals and the device data and goes to the bot's requester, at once for
// errors and the stop, queued otherwise.
#include <string>

#include "engine/json/JsonFwd.h"
#include "services/Tracker.h"

namespace harbrook::Autopilot {

class AutopilotTracker : public Tracker {
public:
    static constexpr const char* kErrorsEvent = "auto_errors";
    static constexpr const char* kStopEvent = "auto_stop_actions";

    // Listens to every event name.
    AutopilotTracker();

    void identify(const std::string& id) override;
    void trackEvent(const std::string& eventName, const engine::Json& data) override;
    // The other operations send nothing.
    void trackEvent(const std::string& eventName, const std::string& propertyName,
                    const std::string& propertyValue) override;
    void increment(const std::string& eventName, double eventValue) override;
    void peopleIncrement(const std::string& eventName, double eventValue) override;
    void peopleProperty(const std::string& propertyName, const std::string& propertyValue) override;
    void superProperty(const std::string& propertyName, const std::string& propertyValue) override;
    void trackCharge(double quantity, const engine::Json& data) override;

    // The player's state as the globals object, in its fixed key order; a
    // player that cannot be read throws, after the keys built so far.
    static void AddGlobals(engine::Json& globals);
    // "player_id" to "client_version", in order; throws like AddGlobals.
    void AddDeviceData(engine::Json& event) const;

    std::string deviceId;
    std::string clientVersion;
};

}  // namespace harbrook::Autopilot
