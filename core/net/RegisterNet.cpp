/*
 * Registers the request layer's component types and puts class-wide state back to its starting
 * values, so nothing carries over from an earlier engine in the same process.
 */
#include "core/net/RegisterNet.h"

#include "core/app/DeeplinkComponent.h"
#include "core/app/KVManagerLoader.h"
#include "core/net/AwardController.h"
#include "core/net/DeeplinkDelegate.h"
#include "core/net/DLCManager.h"
#include "core/net/FeatureSettings.h"
#include "core/net/NetworkConnectivityPinger.h"
#include "core/net/NetworkThreadingHandler.h"
#include "core/net/ServerHandler.h"
#include "core/net/SettingsHandler.h"
#include "core/net/SettingsHandlerDebugger.h"
#include "engine/object/TypeRegistry.h"

void RegisterNet() {
    NetworkThreadingHandler::HackThrottle = false;
    engine::TypeRegistry::Register<NetworkThreadingHandler>("NetworkThreadingHandler");
    // Clears the handler's once-per-run flag as well, so awards and notices are restored again.
    ServerHandler::Register();
    DLCManager::ResetStatics();
    SettingsHandler::ResetStatics();
    SettingsHandler::Register();
    SettingsHandlerDebugger::Register();
    FeatureSettings::Register();
    AwardController::Register();
    DeeplinkComponent::ResetStatics();
    DeeplinkDelegate::Register();
    NetworkConnectivityPinger::Register();
    // These two templates are handed to the loader here, while NetworkConnectivityPinger adds its
    // own inside Register.
    KVManagerLoader::AddManagerTemplate(SettingsHandler::kTemplatePath);
    KVManagerLoader::AddManagerTemplate(AwardController::kTemplatePath);
}
