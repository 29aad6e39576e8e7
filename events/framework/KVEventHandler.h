#pragma once
// The base of the live-event handlers: what other features ask of an event.
// Only the display name so far; the live events fill in the rest.
#include <string>

class KVEventHandler {
public:
    virtual ~KVEventHandler() = default;
    // The event's display name (the key of the trivia event icons).
    virtual std::string GetEventDisplayName() const { return eventDisplayName; }

    std::string eventDisplayName;
    // The server type text of the event's record, e.g. "BigQuiz".
    std::string EventType;
};
