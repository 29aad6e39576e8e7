#pragma once
// User sync with the back-end and the switch that silences every request of the
// run. A handler singleton: the instance in the loaded scenes, else one made on
// first use.
#include "core/app/Singletons.h"

class ServerHandler : public DefaultHandler<ServerHandler> {
public:
    // The held or found handler; null when none exists (makes none).
    static ServerHandler* Existing();

    // Asks for a user sync. `immediate` bypasses the in-flight guard; `reset`
    // starts over as a new player.
    virtual void RequestDataFlush(bool immediate, bool reset);

    // False silences every request of the requester for the rest of the run.
    bool AllowServerConnection() const { return _allowServerConnect; }
    bool InRequesting() const { return inRequest; }

protected:
    bool inRequest = false;
    bool _allowServerConnect = true;
};
