#pragma once
// User sync with the back-end and the switch that silences every request of the
// run. Reached as a handler singleton: the instance in the loaded scenes, else
// one made on first use.
#include "engine/object/Component.h"

class ServerHandler : public engine::Behaviour {
public:
    static ServerHandler* Instance();
    // Null when none exists (does not create one).
    static ServerHandler* Existing();

    // Asks for a user sync. `immediate` bypasses the in-flight guard; `reset`
    // starts over as a new player.
    void RequestDataFlush(bool immediate, bool reset);

    // False silences every request of the requester for the rest of the run.
    bool AllowServerConnection() const { return _allowServerConnect; }
    bool InRequesting() const { return inRequest; }

    // Calls of RequestDataFlush so far; the sync itself counts its requests.
    int flushRequests = 0;

protected:
    bool inRequest = false;
    bool _allowServerConnect = true;
};
