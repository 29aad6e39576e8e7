#pragma once
// The analytics fan-out: every call goes to the trackers in the order they were
// added. The trackers themselves come with the tracking start-up component.
#include <string>

class TrackerManager {
public:
    // The one manager, made on first use.
    static TrackerManager* Instance();
    static void ResetStatics();

    // Sets a property sent with every later event, on every tracker.
    void superProperty(const std::string& propertyName, const std::string& propertyValue);
};
