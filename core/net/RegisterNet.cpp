#include "core/net/RegisterNet.h"

#include "core/net/NetworkThreadingHandler.h"
#include "core/net/ServerHandler.h"
#include "engine/object/TypeRegistry.h"

void RegisterNet() {
    NetworkThreadingHandler::HackThrottle = false;
    engine::TypeRegistry::Register<NetworkThreadingHandler>("NetworkThreadingHandler");
    ServerHandler::Register();
}
