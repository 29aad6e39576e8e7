#pragma once
// The event-specific part of an events-list row, set up with the handler it
// shows. Only the handler link so far; the events list fills in the rest.
#include "engine/object/Component.h"

class KVEventHandler;

class EventListItemContent : public engine::Behaviour {
public:
    virtual void Setup(KVEventHandler* eventHandler) { handler = eventHandler; }
    // Not owned: the controller keeps the handler.
    KVEventHandler* handler = nullptr;
};
