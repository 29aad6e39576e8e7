#include "core/net/ServerHandler.h"

#include "engine/object/GameObject.h"

ServerHandler* ServerHandler::Existing() {
    if (_Instance) return _Instance.get();
    return engine::Object::FindObjectOfType<ServerHandler>();
}

// The sync itself (request, answer, merge) comes with the user-sync issue.
void ServerHandler::RequestDataFlush(bool /*immediate*/, bool /*reset*/) {}
